#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

// The two legacy code pages of the program, ANSI (windows-1252) and OEM (IBM850), and the
// rule for what counts as UTF-8. Every conversion through a code page goes through here.
namespace CodePages {
QString ansiName();
void setAnsiName(const QString &name);
QString oemName();
void setOemName(const QString &name);
// Whether ANSI is windows-1252, which document files convert by their own table.
bool ansiIsWindows1252();

// Lenient: an unknown code page gives Latin-1, characters without a place are replaced.
QString fromAnsi(const QByteArray &bytes);
QByteArray toAnsi(QStringView text);
QString fromOem(const QByteArray &bytes);
QByteArray toOem(QStringView text);

// Strict: false when the code page is unknown or a character or byte has no counterpart in
// it; *out is then untouched.
bool encode(const QString &codePage, QStringView text, QByteArray *out);
bool decode(const QString &codePage, QByteArrayView bytes, QString *out);
// The text as it reads when its bytes in code page `from` are taken for bytes of code page
// `to`; strict as above.
bool reinterpret(QStringView text, const QString &from, const QString &to, QString *out);

// Converters for ANSI text that arrives in pieces (invalid when the name is unknown).
QStringDecoder ansiDecoder();
QStringEncoder ansiEncoder();

// One UTF-8 sequence at p: its code point and length, or length 0 when the bytes are not a
// complete sequence in shortest form up to U+10FFFF. Encoded surrogates (as left by a
// broken UTF-16 file) are decoded so that they survive a round trip, but flagged: they are
// not valid UTF-8.
struct Utf8Sequence {
    char32_t codePoint = 0;
    int length = 0;
    bool surrogate = false;
};
inline Utf8Sequence decodeUtf8Sequence(const unsigned char *p, const unsigned char *end)
{
    const unsigned char c = *p;
    int length;
    char32_t cp;
    char32_t minimum;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        cp = c & 0x1F;
        minimum = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        cp = c & 0x0F;
        minimum = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        cp = c & 0x07;
        minimum = 0x10000;
    } else {
        return {};
    }
    if (end - p < length)
        return {};
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return {};
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF)
        return {};
    return {cp, length, cp >= 0xD800 && cp <= 0xDFFF};
}

// Every byte of at least 0x80 belongs to a valid sequence (see above; no surrogates).
bool isValidUtf8(QByteArrayView bytes);
// UTF-8 when the bytes are valid UTF-8 (a leading BOM dropped), otherwise ANSI.
QString decodeUtf8OrAnsi(const QByteArray &bytes);
} // namespace CodePages
