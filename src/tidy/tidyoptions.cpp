/*
 * Turns the stored tidy options into libtidy option names and values, and converts text to and
 * from the byte encodings libtidy reads and writes. Each encoding is an index into one table that
 * gives its caption, its libtidy name and its Qt codec. Indexes out of range fall back to UTF-8.
 * The remaining functions give list captions and format messages and counts into the German lines
 * of the results window and the batch report.
 */
#include "tidy/tidyoptions.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

struct Encoding {
    const char *caption;
    const char *tidyName;
    const char *codec; // nullptr: bytes are Latin-1
};

// libtidy's order; the list index is what the settings file keeps.
constexpr Encoding kEncodings[] = {
    {"Raw", "raw", nullptr},
    {"ASCII", "ascii", "US-ASCII"},
    {"Latin1", "latin1", nullptr}, // byte values are the characters, as with raw
    {"UTF8", "utf8", "UTF-8"},
    {"ISO2022", "iso2022", "ISO-2022-JP"},
    {"MacRoman", "mac", "macintosh"},
    {"Win1252", "win1252", "windows-1252"},
    {"UTF16le", "utf16le", "UTF-16LE"},
    {"UTF16be", "utf16be", "UTF-16BE"},
    {"UTF16", "utf16", "UTF-16BE"}, // libtidy writes big-endian
    {"Big5", "big5", "Big5"},
    {"ShiftJIS", "shiftjis", "Shift_JIS"},
};
constexpr int kUtf8Index = 3;

const Encoding &encodingAt(int index)
{
    // For example, -1 or 12 give the UTF-8 entry at index 3.
    return index >= 0 && index < int(std::size(kEncodings)) ? kEncodings[index] : kEncodings[kUtf8Index];
}

QByteArray yesNo(bool on) { return on ? QByteArrayLiteral("yes") : QByteArrayLiteral("no"); }

// Some converters replace what they cannot encode without saying so: only a round trip tells.
bool encodeStrictly(const char *codec, QStringView text, QByteArray *out)
{
    QStringEncoder encoder(codec, QStringConverter::Flag::Stateless);
    QStringDecoder decoder(codec, QStringConverter::Flag::Stateless);
    if (!encoder.isValid() || !decoder.isValid())
        return false;
    QByteArray bytes = encoder(text);
    // An encoder error, or a decode that does not return the same text, rejects the result. For
    // example, a character silently replaced by a question mark fails the comparison.
    if (encoder.hasError() || QString(decoder(bytes)) != text)
        return false;
    *out = std::move(bytes);
    return true;
}

QByteArray characterReference(char32_t codePoint)
{
    // A decimal reference: code point 8364 gives "&#8364;".
    return "&#" + QByteArray::number(uint(codePoint)) + ';';
}

} // namespace

TidyOptionList tidyOptionSettings(const TidyOptions &o, TidyOutputMode mode, bool dropFontTagsKnown)
{
    TidyOptionList s;
    auto set = [&s](const char *name, QByteArray value) { s.append({QByteArray(name), std::move(value)}); };
    set("add-xml-decl", yesNo(o.addXmlDecl));
    set("drop-proprietary-attributes", yesNo(o.dropProprietaryAttributes));
    set("drop-empty-paras", yesNo(o.dropEmptyParas));
    // drop-font-tags is sent only when the loaded libtidy knows it; otherwise the request is
    // folded into clean.
    if (dropFontTagsKnown)
        set("drop-font-tags", yesNo(o.dropFontTags));
    set("join-classes", yesNo(o.joinClasses));
    set("join-styles", yesNo(o.joinStyles));
    set("quote-marks", yesNo(o.fixQuotes));
    set("quote-nbsp", yesNo(o.fixQuotes));
    set("quote-ampersand", yesNo(o.fixQuotes));
    // "clean" turns font tags into style rules: the closest the library comes to dropping them.
    set("clean", yesNo(o.makeClean || (o.dropFontTags && !dropFontTagsKnown)));
    set("bare", yesNo(o.wordCleanup));
    set("word-2000", yesNo(o.wordCleanup));
    set("fix-backslash", yesNo(o.fixBackslash));
    set("fix-uri", yesNo(o.fixUri));
    set("indent-attributes", yesNo(o.indentAttributes));
    set("join-classes", yesNo(o.joinClasses));
    set("join-styles", yesNo(o.joinStyles));
    set("merge-divs", o.mergeDivs ? "1" : "0");
    set("ncr", yesNo(o.ncr));
    set("replace-color", yesNo(o.replaceColors));
    set("input-xml", yesNo(o.inputXml));
    set("wrap-attributes", yesNo(o.wrapAttributes));
    set("logical-emphasis", yesNo(o.logicalEmphasis));
    set("output-html", yesNo(mode == TidyOutputMode::Html || mode == TidyOutputMode::Auto));
    set("output-xhtml", yesNo(mode == TidyOutputMode::Xhtml));
    set("output-xml", yesNo(mode == TidyOutputMode::Xml));
    set("output-encoding", tidyEncodingName(o.outputEncoding));
    set("input-encoding", tidyEncodingName(o.inputEncoding));
    set("indent-spaces", QByteArray::number(qAbs(o.indent)));
    set("indent", o.indent < 0 ? "yes" : o.indent == 0 ? "no" : "auto");
    set("wrap", QByteArray::number(qMax(0, o.wrap)));
    set("tidy-mark", "yes");
    set("newline", "CRLF");
    set("lower-literals", "yes");
    // The doctype is sent only when it is one of the known captions; any other value leaves
    // libtidy's own default.
    if (tidyDoctypeCaptions().contains(o.doctype))
        set("doctype", o.doctype.toLatin1());
    set("enclose-block-text", yesNo(o.encloseBlockText));
    set("enclose-text", yesNo(o.encloseText));
    return s;
}

TidyOutputMode resolveOutputMode(int outputModeIndex, QByteArrayView start)
{
    // Indexes outside 0 to Auto give HTML. A concrete mode is returned as given, and only Auto
    // looks at the text.
    if (outputModeIndex < 0 || outputModeIndex > int(TidyOutputMode::Auto))
        return TidyOutputMode::Html;
    const auto mode = TidyOutputMode(outputModeIndex);
    if (mode != TidyOutputMode::Auto)
        return mode;
    // Only the first 4096 bytes, lower-cased, are searched, so markers further down are missed.
    const QByteArray head = start.first(qMin<qsizetype>(start.size(), 4096)).toByteArray().toLower();
    // Checked before the XML test, so a page with both an XML declaration and the XHTML namespace
    // counts as XHTML.
    if (head.contains("xmlns=\"http://www.w3.org/1999/xhtml\"") || head.contains("dtd xhtml"))
        return TidyOutputMode::Xhtml;
    // For example, "<?xml version="1.0"?><html>" has an html element and so falls through to HTML.
    if (head.trimmed().startsWith("<?xml") && !head.contains("<html"))
        return TidyOutputMode::Xml;
    return TidyOutputMode::Html;
}

QStringList tidyEncodingCaptions()
{
    QStringList out;
    for (const Encoding &e : kEncodings)
        out << QLatin1String(e.caption);
    return out;
}

QByteArray tidyEncodingName(int index) { return encodingAt(index).tidyName; }

QByteArray encodeForTidy(QStringView text, int encodingIndex)
{
    const Encoding &e = encodingAt(encodingIndex);
    if (&e == &kEncodings[kUtf8Index])
        return text.toUtf8();
    QByteArray out;
    // One strict pass over the whole text comes first; the per-character loop runs only when that
    // pass fails or there is no codec.
    if (e.codec && encodeStrictly(e.codec, text, &out))
        return out;
    // Character by character, with a reference for each one the encoding lacks.
    out.clear();
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate with a following unit is taken as a two-unit pair; any other unit is
        // taken alone.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView ch = text.mid(i, n);
        const char32_t cp = n == 2 ? QChar::surrogateToUcs4(ch[0], ch[1]) : ch[0].unicode();
        QByteArray piece;
        if (!e.codec)
            piece = cp <= 0xFF ? QByteArray(1, char(cp)) : characterReference(cp);
        else if (!encodeStrictly(e.codec, ch, &piece))
            piece = characterReference(cp);
        out += piece;
        i += n;
    }
    return out;
}

QString decodeFromTidy(QByteArrayView bytes, int encodingIndex)
{
    const Encoding &e = encodingAt(encodingIndex);
    // Without a codec, or with one Qt cannot open, each byte maps to the character of the same
    // value.
    if (!e.codec)
        return QString::fromLatin1(bytes);
    QStringDecoder decoder(e.codec);
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder(bytes);
}

QByteArray tidyLineBreak(int encodingIndex)
{
    // Indexes 7 to 9 are the UTF-16 entries. Little-endian puts each break character's low byte
    // first, while big-endian and plain UTF16 put the zero byte first. All other encodings use
    // single-byte CR LF.
    switch (encodingIndex) {
    case 7:
        return QByteArray("\r\0\n\0", 4);
    case 8:
    case 9:
        return QByteArray("\0\r\0\n", 4);
    default:
        return QByteArrayLiteral("\r\n");
    }
}

QStringList tidyOutputModeCaptions()
{
    // The trailing empty entry has no TidyOutputMode; resolveOutputMode turns indexes past Auto
    // into HTML.
    return {QStringLiteral("html"), QStringLiteral("xhtml"), QStringLiteral("xml"), QStringLiteral("auto"), QString()};
}

QStringList tidyDoctypeCaptions()
{
    return {QStringLiteral("omit"), QStringLiteral("html5"), QStringLiteral("auto"), QStringLiteral("strict"),
            QStringLiteral("loose")};
}

QString tidyLevelName(int level)
{
    static const QString names[] = {QStringLiteral("Info"),   QStringLiteral("Warnung"),
                                    QStringLiteral("Konfiguration"), QString::fromUtf8("Zugänglichkeit"),
                                    QStringLiteral("Fehler"), QStringLiteral("Dokumentenfehler"),
                                    QStringLiteral("Fataler Fehler")};
    // A level outside the seven names gives an empty name.
    return level >= 0 && level < int(std::size(names)) ? names[level] : QString();
}

// Pieced together rather than through arg(): a messy page has a hundred thousand messages.
QString tidyMessageLine(const TidyReportMessage &m)
{
    return QLatin1String("(Zeile: ") + QString::number(m.line) + QLatin1String(", Spalte: ") +
           QString::number(m.column) + QLatin1String("), ") + tidyLevelName(m.level) + QLatin1String(": ") + m.text;
}

QString tidyCountsCaption(const TidyCounts &c)
{
    // For example, counts 1, 2, 0, 0 give "1 Fehler 2 Warnungen 0 Konfigurationsfehler 0
    // Zugangsfehler".
    return QStringLiteral("%1 Fehler %2 Warnungen %3 Konfigurationsfehler %4 Zugangsfehler")
        .arg(c.errors)
        .arg(c.warnings)
        .arg(c.configErrors)
        .arg(c.accessWarnings);
}

QString tidyReportLine(const QString &fileName, const TidyCounts &counts)
{
    // One batch report line: the file name ahead of the counts caption.
    return QStringLiteral("Datei: %1: ").arg(fileName) + tidyCountsCaption(counts);
}
