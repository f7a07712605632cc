#pragma once

#include <QObject>
#include <QStringList>

// The channel by which a later instance hands its command line to the first one.
// The channel is a local socket in the user's own runtime folder (XDG_RUNTIME_DIR, or a
// private folder of ours), named from "OneInstUtilWnd:" + the program path, the user and the
// data folder, so instances with different data folders never meet. Both sides check that
// the other end belongs to the same user. A message is: sender's process id (int32),
// character count (int32), then the command line as UTF-16; the reply is one int32,
// Handled or NotHandled. The first instance replies as soon as it has queued the command
// line, and hands it on from its event loop, never from inside the socket's own signals.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr qint32 Handled = 0x51554C31;
    static constexpr qint32 NotHandled = Handled - 1;

    enum class HandOver {
        Handled,    // the first instance took the command line over
        NoListener, // nobody listens (no socket, or one left behind): become the first
        NoAnswer,   // someone listens but did not answer in time
        NotOurs,    // the socket or its listener belongs to another user: never talk to it
    };

    // Only one object may exist per process.
    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // Full path of the channel's socket; empty when no private folder could be had.
    // runtimeFolderProblem() then says why.
    static QString channelName(const QString &programPath);
    static QString runtimeFolderProblem();
    // Blocks until the first instance has answered or timeoutMs passed.
    static HandOver handOver(const QString &channel, const QString &commandLine, int timeoutMs = 10000);
    // Becomes the first instance; false if another process of this user already is. A socket
    // left behind, or one that another user put in our place, is removed first.
    bool listen(const QString &channel);

    // Tokens end at a blank outside double quotes; the quotes stay part of the token;
    // runs of blanks between tokens are skipped.
    static QStringList splitCommandLine(const QString &commandLine);
    // Builds a command line from arguments: each one with a blank quoted. An absolute name
    // with a double quote or a control character, which quoting cannot carry, goes as a
    // file URL instead.
    static QString joinCommandLine(const QStringList &args);
    // The file name a received token stands for: a file URL decoded, anything else as it is.
    static QString fileNameOfToken(const QString &token);

signals:
    // Delivered from the event loop after the sender got its reply.
    void newInstance(const QStringList &tokens);

private:
    void handleConnection();
    int m_listener = -1; // the listening socket
    QString m_channel;
    quint64 m_socketInode = 0;
};
