#pragma once

// The bare program's way to open a file: QFile in 1 MiB pieces into Scintilla's loader, the
// new document swapped in. The loader is called through its function table (slots Release,
// AddData, ConvertToDocument), as the editor does: its interface header is not installed with
// the library, and a look-alike class would be a second, unrelated definition.

#include <Qsci/qsciscintilla.h>

#include <QFile>
#include <QString>

#include <cstddef>

inline bool bareLoad(QsciScintilla &e, const QString &name)
{
    using Sci = QsciScintillaBase;
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    void *loader = reinterpret_cast<void *>(e.SendScintilla(Sci::SCI_CREATELOADER, f.size(), 0L));
    if (!loader)
        return false;
    void *const *table = *static_cast<void *const *const *>(loader);
    const auto addData = reinterpret_cast<int (*)(void *, const char *, std::ptrdiff_t)>(table[1]);
    const auto convertToDocument = reinterpret_cast<void *(*)(void *)>(table[2]);
    QByteArray buf(1 << 20, Qt::Uninitialized);
    for (qint64 n; (n = f.read(buf.data(), buf.size())) > 0;)
        addData(loader, buf.constData(), n);
    void *doc = convertToDocument(loader);
    e.SendScintilla(Sci::SCI_SETDOCPOINTER, 0, doc);
    e.SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0, doc);
    e.SendScintilla(Sci::SCI_SETCODEPAGE, Sci::SC_CP_UTF8);
    return true;
}
