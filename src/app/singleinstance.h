#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

// The channel by which a later instance hands its command line to the first one.
// The channel's name is derived from "OneInstUtilWnd:" + the program path, the user and the
// data folder, so instances with different data folders never meet. The socket is limited
// to the user. A message is: sender's process id (int32), character count (int32), then
// the command line as UTF-16; the reply is one int32, Handled or NotHandled.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr qint32 Handled = 0x51554C31;
    static constexpr qint32 NotHandled = Handled - 1;

    // Only one object may exist per process.
    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    static QString channelName(const QString &programPath);
    // Blocks until the first instance has answered; true when it took the command line over.
    static bool sendToFirst(const QString &channel, const QString &commandLine, int timeoutMs = 10000);
    // Becomes the first instance; false if another process already is.
    bool listen(const QString &channel);

    // Tokens end at a blank outside double quotes; the quotes stay part of the token;
    // runs of blanks between tokens are skipped.
    static QStringList SplitCommandLine(const QString &commandLine);
    // Builds a command line from arguments: each one with a blank quoted.
    static QString JoinCommandLine(const QStringList &args);

signals:
    // The receiver opens the files; *allow stays false to bring this instance to the front.
    void newInstance(const QStringList &tokens, bool *allow);

private:
    void handleConnection();
    QLocalServer *m_server = nullptr;
};
