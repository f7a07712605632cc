/*
 * Starts downloads through an engine made by a shared library that is loaded only when the first
 * transfer needs it. networkModule() looks for the library at each place moduleCandidates() lists,
 * loads it and resolves the factory. It caches the result, failure included, for the life of the
 * process. Download then creates one engine and forwards its progress and finished callbacks as
 * its own signals.
 */
#include "info/download.h"

#include "info/downloadengine.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <dlfcn.h>

namespace {
// The module lies beside the program library (or, for a test program, in the build folder).
QStringList moduleCandidates()
{
    QStringList out;
    Dl_info info{};
    // dladdr on a function of this file yields the path of the binary that contains it, so the
    // first candidate lies in that binary's folder.
    if (dladdr(reinterpret_cast<void *>(&moduleCandidates), &info) && info.dli_fname)
        out << QFileInfo(QFile::decodeName(info.dli_fname)).absoluteDir().filePath(QLatin1String(kNetworkModule));
    out << QStringLiteral(QUILLON_BUILD_DIR "/") + QLatin1String(kNetworkModule);
    return out;
}

struct Module {
    MakeDownloadEngine make = nullptr;
    QString problem;
};

const Module &networkModule()
{
    static const Module m = [] {
        Module m;
        QString last;
        for (const QString &path : moduleCandidates()) {
            if (!QFileInfo::exists(path))
                continue;
            if (void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL)) {
                m.make = reinterpret_cast<MakeDownloadEngine>(dlsym(handle, kMakeDownloadEngine));
                if (m.make)
                    return m;
            }
            // dlerror covers both a failed dlopen and a missing entry point; the last such text
            // goes into the message.
            last = QString::fromLocal8Bit(dlerror());
        }
        m.problem =
            QStringLiteral("Das Netzwerkmodul %1 lässt sich nicht laden%2")
                .arg(QLatin1String(kNetworkModule), last.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + last);
        return m;
    }();
    return m;
}
} // namespace

Download::Download(QObject *parent) : QObject(parent) {}

Download::~Download() = default;

void Download::start(const QUrl &url)
{
    abort();
    if (!m_engine) {
        const Module &module = networkModule();
        if (!module.make) {
            // Told from the event loop, as a transfer's end would be.
            QTimer::singleShot(0, this, [this, problem = module.problem] { emit finished(false, {}, problem); });
            return;
        }
        m_engine.reset(module.make());
    }
    // The handlers check this guard, so a callback that comes after the Download is deleted emits
    // nothing.
    QPointer<Download> self(this);
    DownloadEngine::Handlers handlers;
    handlers.progress = [self](qint64 received, qint64 total) {
        if (self)
            emit self->progress(received, total);
    };
    handlers.finished = [self](bool ok, const QByteArray &data, const QString &error) {
        if (self)
            emit self->finished(ok, data, error);
    };
    m_engine->start(url, m_timeoutMs, std::move(handlers));
}

void Download::abort()
{
    if (m_engine)
        m_engine->abort();
}

bool Download::isRunning() const
{
    return m_engine && m_engine->isRunning();
}
