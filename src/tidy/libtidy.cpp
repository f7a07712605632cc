/*
 * Loads libtidy at run time with dlopen and fills the LibTidy table by resolving each listed
 * function with dlsym. When the library or a symbol is missing, it keeps a German message saying
 * so. The result is built once in a function-local static, so the first call to libTidy() or
 * libTidyLoadProblem() does the loading and later calls share it.
 */
#include "tidy/libtidy.h"

#include <QStringList>

#include <dlfcn.h>

namespace {
struct Loaded {
    LibTidy functions;
    bool ok = false;
    QString problem;
};

Loaded load()
{
    Loaded l;
    void *handle = dlopen(QUILLON_LIBTIDY_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        l.problem = QStringLiteral("HTML Tidy kann nicht ausgeführt werden: die "
                                   "Bibliothek %1 lässt sich nicht laden (%2).")
                        .arg(QLatin1String(QUILLON_LIBTIDY_SONAME), QString::fromLocal8Bit(dlerror()));
        return l;
    }
    QStringList missing;
#define QUILLON_LIBTIDY_RESOLVE(name)                                                                                  \
    l.functions.name = reinterpret_cast<decltype(l.functions.name)>(dlsym(handle, #name));                             \
    if (!l.functions.name)                                                                                             \
        missing << QStringLiteral(#name);
    // Every symbol is tried even after one fails, so the message names all the missing ones at
    // once.
    QUILLON_LIBTIDY_FUNCTIONS(QUILLON_LIBTIDY_RESOLVE)
#undef QUILLON_LIBTIDY_RESOLVE
    if (!missing.isEmpty()) {
        l.problem = QStringLiteral("HTML Tidy kann nicht ausgeführt werden: der "
                                   "Bibliothek %1 fehlen %2.")
                        .arg(QLatin1String(QUILLON_LIBTIDY_SONAME), missing.join(QStringLiteral(", ")));
        return l;
    }
    l.ok = true;
    return l;
}

const Loaded &loaded()
{
    static const Loaded l = load(); // the library stays loaded for the rest of the run
    return l;
}
} // namespace

const LibTidy *libTidy()
{
    return loaded().ok ? &loaded().functions : nullptr;
}

QString libTidyLoadProblem()
{
    return loaded().problem;
}
