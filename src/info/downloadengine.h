#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

// What the network module (libquillon-network.so, loaded on first use) offers: one transfer at a
// time, with the request settings of Download. The program itself does not link the toolkit's
// network library, which would cost every start its loading and memory.
class DownloadEngine {
public:
    struct Handlers {
        std::function<void(qint64 received, qint64 total)> progress;
        // ok false: data empty, error the network layer's text; an empty error: no answer in time.
        std::function<void(bool ok, const QByteArray &data, const QString &error)> finished;
    };
    virtual ~DownloadEngine() = default;
    // A transfer still running is dropped first; finished follows once, from the event loop.
    virtual void start(const QUrl &url, int timeoutMs, Handlers handlers) = 0;
    virtual void abort() = 0;
    virtual bool isRunning() const = 0;
};

// The module's one entry point.
extern "C" {
using MakeDownloadEngine = DownloadEngine *(*)();
}
constexpr char kMakeDownloadEngine[] = "quillonMakeDownloadEngine";
constexpr char kNetworkModule[] = "libquillon-network.so";
