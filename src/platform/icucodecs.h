#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

// Every character set ICU can convert, by the names users know them by (IANA where there is
// one). Used where the user picks an encoding by hand; the fast paths for ANSI, UTF-8 and
// UTF-16 stay in the text-file code.
namespace IcuCodecs {

// The encodings most files come in, in the order a chooser offers them.
QStringList commonNames();
// Every encoding ICU offers: the common ones first, then the rest sorted case-insensitively.
QStringList availableNames();
// The name under which a chooser lists an encoding given by any of its aliases; empty when
// ICU does not know it.
QString displayName(const QString &name);
// ICU can open a converter of that name or alias.
bool isKnown(const QString &name);

struct Decoded {
    QString text;
    // Byte sequences that are not valid in the encoding; each became U+FFFD.
    int invalidSequences = 0;
};
// False only when the encoding is unknown.
bool decode(const QString &name, QByteArrayView bytes, Decoded *out);

// The first character that has no place in the encoding.
struct Unencodable {
    char32_t codePoint = 0;
    qsizetype index = -1; // in UTF-16 units of the text
};
// False when the encoding is unknown (bad->index stays -1) or a character cannot be written
// in it (*bad tells which); *out is then untouched.
bool encode(const QString &name, QStringView text, QByteArray *out, Unencodable *bad = nullptr);

// The text with every character the encoding cannot hold replaced by `replacement`.
QString withUnencodableReplaced(const QString &name, const QString &text, QChar replacement);

} // namespace IcuCodecs
