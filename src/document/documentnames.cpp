/*
 * Builds the names of .bak, history and automatic copies from a document's name, and deletes
 * numbered runs of them. Every name is built with withExtension and extensionOf, which both rely
 * on extensionDot. Deletion walks the copy numbers from 0 upward and stops at the first gap or at
 * the first copy that cannot be removed.
 */
#include "document/documentnames.h"

#include <QFile>

namespace {
// Position of the extension's dot in name, or -1. Only the file-name part counts, and a
// leading dot (".profile") names a hidden file, it does not start an extension.
qsizetype extensionDot(const QString &name)
{
    // Examples: "foo.pas" gives slash -1, dot 3, and 3 > 0, so 3; "dir/.profile" gives slash 3,
    // dot 4, and 4 is not > 4, so -1; "a.b/c" gives dot 1 < slash, so -1.
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > slash + 1 ? dot : -1;
}

QString withExtension(const QString &name, const QString &newExt)
{
    const qsizetype dot = extensionDot(name);
    // Without an extension newExt is appended; otherwise it replaces the old extension together
    // with its dot.
    return (dot < 0 ? name : name.left(dot)) + newExt;
}

QString extensionOf(const QString &name)
{
    const qsizetype dot = extensionDot(name);
    return dot < 0 ? QString() : name.mid(dot);
}

constexpr int kMaxCopies = 1000;

template <typename NameOf>
int deleteNumbered(NameOf nameOf)
{
    int deleted = 0;
    // Inclusive bound: numbers 0 through 1000 are tried, at most 1001 names.
    for (int n = 0; n <= kMaxCopies; ++n) {
        const QString copy = nameOf(n);
        // remove is tried only for a copy that exists; a gap in the numbers ends the run even if
        // higher copies are still on disk.
        if (!QFile::exists(copy) || !QFile::remove(copy))
            break;
        ++deleted;
    }
    return deleted;
}
} // namespace

QString bakFileName(const QString &name) { return withExtension(name, QStringLiteral(".bak")); }

QString historyFileName(const QString &name, int n)
{
    return withExtension(name, QLatin1Char('.') + QString::number(n) + extensionOf(name));
}

QString autosaveFileName(const QString &name, int n, const QString &autosaveFolder)
{
    // Only the part after the last slash is kept; a name without a slash gives -1 + 1 = 0 and
    // stays whole.
    const QString fileName = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    QString folder = autosaveFolder;
    // An empty folder adds no slash, so the result is a bare file name.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + withExtension(fileName, QStringLiteral("-auto.") + QString::number(n) + extensionOf(fileName));
}

bool isUntitledName(const QString &name) { return name.startsWith(QLatin1String("Unbenannt"), Qt::CaseSensitive); }

int deleteAutosaveFiles(const QString &name, const QString &autosaveFolder)
{
    return deleteNumbered([&](int n) { return autosaveFileName(name, n, autosaveFolder); });
}

int deleteHistoryFiles(const QString &name)
{
    return deleteNumbered([&](int n) { return historyFileName(name, n); });
}
