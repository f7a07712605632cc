#pragma once

#include <QObject>
#include <QUrl>

#include <memory>

class DownloadEngine;

// Fetches one whole resource over HTTP(S) into memory, following redirects that do not lower the
// security, with progress reports. A server that sends nothing for timeout() milliseconds ends the
// transfer with an error, so a dead connection never hangs the check. The transfer itself runs in
// the network module, loaded on the first start().
class Download : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 15000;

    explicit Download(QObject *parent = nullptr);
    ~Download() override;

    void setTimeout(int ms) { m_timeoutMs = ms; }
    int timeout() const { return m_timeoutMs; }

    // Starts fetching url; a transfer still running is dropped. finished() follows once.
    void start(const QUrl &url);
    void abort();
    bool isRunning() const;

signals:
    // total is -1 while the server has not told the length.
    void progress(qint64 received, qint64 total);
    // On failure data is empty and error says why (the network layer's text); an empty error means
    // the server did not answer in time.
    void finished(bool ok, const QByteArray &data, const QString &error);

private:
    std::unique_ptr<DownloadEngine> m_engine;
    int m_timeoutMs = kDefaultTimeoutMs;
};
