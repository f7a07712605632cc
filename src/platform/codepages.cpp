/*
 * Converts text through the program's two legacy code pages, whose names live in globals that are
 * read on every call, and judges whether bytes are UTF-8. Lenient calls fall back to Latin-1 and
 * replace whatever has no counterpart. Strict calls convert into a temporary and copy it to *out
 * only when the conversion was complete. isValidUtf8 walks the bytes using decodeUtf8Sequence from
 * the header.
 */
#include "platform/codepages.h"

namespace {
// The setters change these names for later calls, but converters made earlier by ansiDecoder()
// keep the old page.
QString g_ansi = QStringLiteral("windows-1252");
QString g_oem = QStringLiteral("IBM850");

// Runs input through a converter (QStringDecoder or QStringEncoder) for the named code page.
// Where asked, *complete tells whether the code page is known (else fallback stands in) and
// everything had a counterpart in it (else it is replaced).
template <typename Converter, typename Input, typename Fallback>
auto convert(const QString &codePage, Input input, bool *complete, Fallback fallback) -> decltype(fallback(input))
{
    Converter converter(codePage.toLatin1().constData());
    if (!converter.isValid()) {
        if (complete)
            *complete = false;
        return fallback(input);
    }
    // Checking hasError() after the run tells whether anything was replaced.
    decltype(fallback(input)) out = converter(input);
    if (complete)
        *complete = !converter.hasError();
    return out;
}

QString decodeWith(const QString &codePage, QByteArrayView bytes, bool *complete = nullptr)
{
    return convert<QStringDecoder>(codePage, bytes, complete, [](QByteArrayView b) { return QString::fromLatin1(b); });
}

QByteArray encodeWith(const QString &codePage, QStringView text, bool *complete = nullptr)
{
    return convert<QStringEncoder>(codePage, text, complete, [](QStringView t) { return t.toLatin1(); });
}

template <typename Out, typename Input, typename Converter>
bool convertStrictly(const QString &codePage, Input input, Out *out, Converter converter)
{
    bool complete;
    Out converted = converter(codePage, input, &complete);
    if (complete)
        *out = std::move(converted);
    return complete;
}
} // namespace

namespace CodePages {
QString ansiName() { return g_ansi; }
void setAnsiName(const QString &name) { g_ansi = name; }
QString oemName() { return g_oem; }
void setOemName(const QString &name) { g_oem = name; }

// The name is compared in lower case, so "Windows-1252" and "CP1252" also count, but other aliases
// do not.
bool ansiIsWindows1252()
{
    const QString n = g_ansi.toLower();
    return n == QLatin1String("windows-1252") || n == QLatin1String("cp1252");
}

QString fromAnsi(const QByteArray &bytes) { return decodeWith(g_ansi, bytes); }
QByteArray toAnsi(QStringView text) { return encodeWith(g_ansi, text); }
QString fromOem(const QByteArray &bytes) { return decodeWith(g_oem, bytes); }
QByteArray toOem(QStringView text) { return encodeWith(g_oem, text); }

bool encode(const QString &codePage, QStringView text, QByteArray *out)
{
    return convertStrictly(codePage, text, out, encodeWith);
}

bool decode(const QString &codePage, QByteArrayView bytes, QString *out)
{
    return convertStrictly(codePage, bytes, out, decodeWith);
}

bool reinterpret(QStringView text, const QString &from, const QString &to, QString *out)
{
    QByteArray bytes;
    // This stops at the first failure and leaves *out untouched; bytes is only a scratch buffer.
    return encode(from, text, &bytes) && decode(to, bytes, out);
}

QStringDecoder ansiDecoder() { return QStringDecoder(g_ansi.toLatin1().constData()); }
QStringEncoder ansiEncoder() { return QStringEncoder(g_ansi.toLatin1().constData()); }

bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        // ASCII bytes need no check. A byte of 0x80 or more must start a complete shortest-form
        // sequence: "\xC3\xA9" passes, while a lone "\xC3" at the end or "\xC0\x80" fails.
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const Utf8Sequence s = decodeUtf8Sequence(p, end);
        if (s.length == 0 || s.surrogate)
            return false;
        p += s.length;
    }
    return true;
}

QString decodeUtf8OrAnsi(const QByteArray &bytes)
{
    if (isValidUtf8(bytes)) {
        // One byte order mark is dropped; a U+FEFF after it is text and stays.
        const bool mark = bytes.startsWith("\xEF\xBB\xBF");
        // ConvertInitialBom makes the decoder turn a leading BOM into U+FEFF instead of dropping
        // it. As a result, only the three bytes sliced off here are removed.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return utf8(QByteArrayView(bytes).sliced(mark ? 3 : 0));
    }
    // Bytes that are not valid UTF-8 are read leniently as ANSI.
    return fromAnsi(bytes);
}
} // namespace CodePages
