// The network module: Download's transfers through the toolkit's network access.
#include "info/downloadengine.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {
// Runs one GET at a time. Starting a new transfer drops the current reply, and its outcome reaches
// the caller only through the progress and finished handlers.
class NetworkDownload final : public DownloadEngine {
public:
    // Aborting disconnects the reply, so its lambdas, which capture this, cannot run after
    // destruction.
    ~NetworkDownload() override { abort(); }

    void start(const QUrl &url, int timeoutMs, Handlers handlers) override
    {
        // Starting while a transfer runs cancels the old reply first, so its finished signal can
        // never reach the new handlers.
        abort();
        m_handlers = std::move(handlers);
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        // A transfer with no data for timeoutMs is aborted and ends as a cancelled or timeout
        // error, which onFinished reports with an empty error text.
        request.setTransferTimeout(timeoutMs);
        // The version file must be the server's current one, not a cached copy.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        m_reply = m_network.get(request);
        // The reply is the context object, so these connections end when the reply is deleted.
        QObject::connect(m_reply, &QNetworkReply::downloadProgress, m_reply, [this](qint64 received, qint64 total) {
            if (m_handlers.progress)
                m_handlers.progress(received, total);
        });
        QObject::connect(m_reply, &QNetworkReply::finished, m_reply, [this] { onFinished(); });
    }

    void abort() override
    {
        if (!m_reply)
            return;
        QNetworkReply *reply = m_reply;
        // m_reply is cleared and the reply disconnected before abort(), so the finished signal
        // that abort emits does not call onFinished.
        m_reply = nullptr;
        reply->disconnect();
        reply->abort();
        // deleteLater, because abort may run from inside one of the reply's own signals.
        reply->deleteLater();
    }

    bool isRunning() const override { return m_reply != nullptr; }

private:
    void onFinished()
    {
        QNetworkReply *reply = m_reply;
        if (!reply)
            return;
        // m_reply is cleared before the handler runs, so a start() from inside the handler does
        // not abort or delete this reply twice.
        m_reply = nullptr;
        reply->deleteLater();
        const auto finished = m_handlers.finished; // the handler may start the next transfer
        if (reply->error() != QNetworkReply::NoError) {
            // A transfer timeout ends as "cancelled": only our own abort() could cancel otherwise.
            const bool timedOut = reply->error() == QNetworkReply::OperationCanceledError ||
                                  reply->error() == QNetworkReply::TimeoutError;
            // An empty error text tells the caller that the transfer timed out, rather than
            // failing in another way.
            if (finished)
                finished(false, {}, timedOut ? QString() : reply->errorString());
            return;
        }
        if (finished)
            finished(true, reply->readAll(), {});
    }

    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
    Handlers m_handlers;
};
} // namespace

// C linkage and default visibility let the factory be looked up by its plain name; the caller owns
// the returned engine.
extern "C" __attribute__((visibility("default"))) DownloadEngine *quillonMakeDownloadEngine()
{
    return new NetworkDownload;
}
