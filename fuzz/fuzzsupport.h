#pragma once

// Shared helpers of the fuzz targets: inputs become files the readers open by name, and an
// input may carry a second part (after a line "----") that is fed to what the reader configures.

#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace fuzz {

// A private folder for this process, removed by nobody: the files are overwritten each run.
inline QString scratchFile(const char *name)
{
    static const QString dir = [] {
        QString d = QDir::tempPath() + QStringLiteral("/quillon-fuzz-%1").arg(qint64(::getpid()));
        QDir().mkpath(d);
        return d;
    }();
    return dir + u'/' + QLatin1String(name);
}

inline QString writeScratch(const char *name, QByteArrayView bytes)
{
    const QString path = scratchFile(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    if (f.write(bytes.data(), bytes.size()) != bytes.size())
        std::abort();
    return path;
}

struct Parts {
    QByteArrayView file;
    QByteArrayView text; // empty when the input has no second part
};

inline Parts splitInput(const uint8_t *data, size_t size)
{
    const QByteArrayView all(reinterpret_cast<const char *>(data), qsizetype(size));
    static const QByteArrayView marker("\n----\n");
    const qsizetype at = all.indexOf(marker);
    if (at < 0)
        return {all, {}};
    return {all.first(at), all.sliced(at + marker.size())};
}

// Lines of the second part, or a small program when there is none.
inline QStringList textLines(QByteArrayView text, const char *fallback)
{
    const QString s = text.isEmpty() ? QString::fromUtf8(fallback) : QString::fromUtf8(text);
    return s.split(u'\n');
}

// A finding that is not a crash: print it and stop like a sanitizer would.
[[noreturn]] inline void fail(const char *what)
{
    std::fprintf(stderr, "==FUZZ== property violated: %s\n", what);
    std::abort();
}

} // namespace fuzz
