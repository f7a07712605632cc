/*
 * Converts text between characters and HTML: named entities from one table, numeric references for
 * other non-ASCII characters, and back again. entityTable() feeds a lazily built EntityIndex,
 * which maps characters to entities and packed entity names back to characters. entityPass scans
 * the text once, over UTF-16 or UTF-8 through the Utf16Text and Utf8Text traits, and applies the
 * steps chosen by bit flags; the forward functions differ only in those flags. htmlInUmlaute goes
 * the other way by chaining three passes. Every count argument is added to and never reset.
 */
#include "commands/textcommands.h"

#include "commands/textcommandsshared.h"

#include <QHash>
#include <algorithm>
#include <type_traits>

// Characters to HTML entities and numeric references, and back.

namespace TextCommands {

const QList<EntityRow> &entityTable()
{
    // Built once on first call from UTF-16 literal pairs. The rows keep their listed order, and
    // that order decides which row wins where a character or an entity name appears twice.
    static const QList<EntityRow> table = [] {
        const char16_t *rows[][2] = {
            {u"ä", u"&auml;"},    {u"ö", u"&ouml;"},    {u"ü", u"&uuml;"},    {u"Ä", u"&Auml;"},
            {u"Ö", u"&Ouml;"},    {u"Ü", u"&Uuml;"},    {u"ß", u"&szlig;"},   {u"(c)", u"&copy;"},
            {u"£", u"&pound;"},   {u"ø", u"&oslash;"},  {u"Ø", u"&Oslash;"},  {u"\u2022", u"&midot;"},
            {u"\u2013", u"&shy;"}, {u"¡", u"&iexcl;"},  {u"¤", u"&curren;"},  {u"¥", u"&yen;"},
            {u"§", u"&para;"},    {u"®", u"&reg;"},     {u"¢", u"&cent;"},    {u"¦", u"&brvbar;"},
            {u"¨", u"&uml;"},     {u"©", u"&copy;"},    {u"ª", u"&ordf;"},    {u"«", u"&laquo;"},
            {u"<<", u"&laquo;"},  {u"¬", u"&not;"},     {u"¯", u"&macr;"},    {u"°", u"&deg;"},
            {u"±", u"&plusm;"},   {u"+-", u"&plusm;"},  {u"²", u"&sup2;"},    {u"³", u"&sup3;"},
            {u"´", u"&acute;"},   {u"µ", u"&micro;"},   {u"¶", u"&para;"},    {u"·", u"&middot;"},
            {u"¸", u"&cedil;"},   {u"¹", u"&supl;"},    {u"º", u"&ordm;"},    {u"»", u"&raquo;"},
            {u">>", u"&raquo;"},  {u"¼", u"&frac14;"},  {u"½", u"&frac12;"},  {u"¾", u"&frac34;"},
            {u"¿", u"&iquest;"},  {u"À", u"&Agrave;"},  {u"Á", u"&Aacute;"},  {u"Â", u"&Acirc;"},
            {u"Ã", u"&Atilde;"},  {u"Å", u"&Aring;"},   {u"Æ", u"&AElig;"},   {u"Ç", u"&Ccedil;"},
            {u"È", u"&Egrave;"},  {u"É", u"&Eacute;"},  {u"Ê", u"&Ecirc;"},   {u"Ë", u"&Euml;"},
            {u"Ì", u"&Igrave;"},  {u"Í", u"&Iacute;"},  {u"Î", u"&Icirc;"},   {u"Ï", u"&Iuml;"},
            {u"Ð", u"&ETH;"},     {u"Ñ", u"&Ntilde;"},  {u"Ò", u"&Ograve;"},  {u"Ó", u"&Oacute;"},
            {u"Ô", u"&Ocirc;"},   {u"Õ", u"&Otilde;"},  {u"×", u"&times;"},   {u"Ù", u"&Ugrave;"},
            {u"Ú", u"&Uacute;"},  {u"Û", u"&Ucirc;"},   {u"Ý", u"&Yacute;"},  {u"Þ", u"&THORN;"},
            {u"à", u"&agrave;"},  {u"á", u"&aacute;"},  {u"â", u"&acirc;"},   {u"ã", u"&atilde;"},
            {u"å", u"&aring;"},   {u"æ", u"&aelig;"},   {u"ç", u"&ccedil;"},  {u"è", u"&egrave;"},
            {u"é", u"&eacute;"},  {u"ê", u"&ecirc;"},   {u"ì", u"&igrave;"},  {u"í", u"&iacute;"},
            {u"î", u"&icirc;"},   {u"ï", u"&iuml;"},    {u"ð", u"&eth;"},     {u"ñ", u"&ntilde;"},
            {u"ò", u"&ograve;"},  {u"ó", u"&oacute;"},  {u"ô", u"&ocirc;"},   {u"õ", u"&otilde;"},
            {u"÷", u"&divide;"},  {u"ø", u"&oslash;"},  {u"ù", u"&ugrave;"},  {u"ú", u"&uacute;"},
            {u"û", u"&ucirc;"},   {u"ý", u"&yacute;"},  {u"þ", u"&thorn;"},   {u"ÿ", u"&yuml;"},
        };
        QList<EntityRow> t;
        for (const auto &r : rows)
            t.append({QString::fromUtf16(r[0]), QString::fromUtf16(r[1])});
        return t;
    }();
    return table;
}

namespace {

// Entity names are at most 8 ASCII letters and digits: packed into one number for lookups.
template <typename Char>
quint64 packName(const Char *p, qsizetype len)
{
    // Only 1 to 8 characters fit the 64-bit key, one byte each. A longer or empty name, or one
    // with a character outside ASCII letters and digits, packs to 0.
    if (len < 1 || len > 8)
        return 0;
    quint64 key = 0;
    for (qsizetype i = 0; i < len; ++i) {
        const auto c = std::make_unsigned_t<Char>(p[i]);
        if (c >= 128 || !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return 0;
        // Packs in big-endian order: "auml" becomes 0x61756D6C. Every packed byte is nonzero, so
        // names of different lengths never share a key.
        key = (key << 8) | c;
    }
    return key;
}

// Lookups that let one pass give the result of the table's row-by-row passes: no row's
// replacement can create or break a match of another row (entities are ASCII letters,
// digits, '&' and ';'; the multi-character rows use only ( c ) < > + -).
struct EntityIndex {
    const QString *latin[256] = {}; // single-character rows below 256, first row wins
    const QString *bullet = nullptr; // U+2022
    const QString *dash = nullptr;   // U+2013
    QHash<quint64, QString> byName; // "auml" -> characters of the first row with it
    // Walks the table once. Only single-character rows enter the character lookups, and each
    // character keeps its first row. Every row's name is indexed, again first row only, so "copy"
    // maps back to "(c)", which is listed before "©", and "para" maps back to "§".
    EntityIndex()
    {
        for (const EntityRow &r : entityTable()) {
            if (r.chars.size() == 1) {
                const char16_t c = r.chars[0].unicode();
                // The table's only single characters above 255 are U+2022 and U+2013, so two
                // pointers cover them; any other character gets no slot.
                const QString **slot = c < 256 ? &latin[c] : c == 0x2022 ? &bullet : c == 0x2013 ? &dash : nullptr;
                if (slot && !*slot)
                    *slot = &r.entity;
            }
            // The +1 skips the '&', and size() - 2 drops both '&' and ';', so "&auml;" packs
            // "auml".
            const quint64 key =
                packName(reinterpret_cast<const char16_t *>(r.entity.constData()) + 1, r.entity.size() - 2);
            if (!byName.contains(key))
                byName.insert(key, r.chars);
        }
    }
    // nullptr means the character has no table entity.
    const QString *forChar(char16_t c) const
    {
        return c < 256 ? latin[c] : c == 0x2022 ? bullet : c == 0x2013 ? dash : nullptr;
    }
};

const EntityIndex &entityIndex()
{
    static const EntityIndex idx;
    return idx;
}

// Bit flags combined by the public wrappers. For example, umlauteInHtml passes Table | Unescape |
// References, which is 7.
enum EntitySteps { Table = 1, Unescape = 2, References = 4 };

// The text kinds the pass reads: UTF-16 or (well-formed) UTF-8. Entities are ASCII either way.
struct Utf16Text {
    using Char = char16_t;
    using Out = QString;
    // The character at p (one or two units) and its length.
    static char32_t decode(const char16_t *p, const char16_t *end, qsizetype *len)
    {
        // A pair of surrogates is one character with one reference.
        if (QChar::isHighSurrogate(p[0]) && end - p > 1 && QChar::isLowSurrogate(p[1])) {
            *len = 2;
            return QChar::surrogateToUcs4(p[0], p[1]);
        }
        *len = 1;
        // A lone surrogate is returned as itself with length 1, like any other unit.
        return p[0];
    }
    static void append(QString &out, const char16_t *from, qsizetype n) { out.append(QStringView(from, n)); }
    static void append(QString &out, const QString &ascii) { out += ascii; }
};

struct Utf8Text {
    using Char = char;
    using Out = QByteArray;
    // Called only for bytes from 128 up, which in well-formed UTF-8 are lead bytes, so the lead
    // byte alone sets the length. Example: "ä" is C3 A4, which gives (0x03 << 6) | 0x24 = 0xE4.
    static char32_t decode(const char *p, const char *, qsizetype *len)
    {
        const auto c = uchar(p[0]);
        if (c < 0xE0) {
            *len = 2;
            return char32_t(((c & 0x1F) << 6) | (uchar(p[1]) & 0x3F));
        }
        if (c < 0xF0) {
            *len = 3;
            return char32_t(((c & 0x0F) << 12) | ((uchar(p[1]) & 0x3F) << 6) | (uchar(p[2]) & 0x3F));
        }
        *len = 4;
        return char32_t(((c & 0x07) << 18) | ((uchar(p[1]) & 0x3F) << 12) | ((uchar(p[2]) & 0x3F) << 6) |
                        (uchar(p[3]) & 0x3F));
    }
    static void append(QByteArray &out, const char *from, qsizetype n) { out.append(from, n); }
    static void append(QByteArray &out, const QString &ascii)
    {
        // Entities and references are pure ASCII, so each UTF-16 unit narrows to one byte.
        for (QChar c : ascii)
            out.append(char(c.unicode()));
    }
};

// One pass for: with Table the table's characters to entities; with Unescape "&amp;name;" to "&name;";
// with References every other character from 128 up to "&#code". made: the replacements; an
// empty result when there were none.
template <typename Text>
typename Text::Out entityPass(const typename Text::Char *const p0, qsizetype size, int steps, int *made)
{
    using Char = typename Text::Char;
    // The entities of the four multi-character table rows, matched by hand in the ASCII switch
    // below.
    static const QString copy = QStringLiteral("&copy;"), laquo = QStringLiteral("&laquo;"),
                         raquo = QStringLiteral("&raquo;"), plusm = QStringLiteral("&plusm;");
    const EntityIndex &idx = entityIndex();
    const Char *const end = p0 + size;
    // q is the scan position. last marks the start of input not yet copied to out.
    const Char *q = p0, *last = p0;
    typename Text::Out out;
    *made = 0;
    // Copies the pending input up to to. The first call reserves a quarter extra for the longer
    // entities, so nothing is allocated until a replacement happens.
    auto flush = [&](const Char *to) {
        if (out.isEmpty())
            out.reserve(size + size / 4 + 16);
        Text::append(out, last, to - last);
    };
    auto replace = [&](const Char *at, const QString &entity, qsizetype len) {
        flush(at);
        Text::append(out, entity);
        q = at + len;
        last = q;
        ++*made;
    };
    while (q < end) {
        const auto c = std::make_unsigned_t<Char>(*q);
        if (c < 128) {
            switch (c) {
            case '&':
                // Needs at least seven units from the '&' ("&amp;x;"), then a name of at most
                // eight characters closed by ';' that the table knows. So "&amp;auml;" becomes
                // "&auml;", while "&amp;nbsp;" stays as it is.
                if ((steps & Unescape) && end - q > 6 && q[1] == 'a' && q[2] == 'm' && q[3] == 'p' && q[4] == ';') {
                    const Char *n = q + 5;
                    const Char *semi = n;
                    while (semi < end && semi - n <= 8 && *semi != ';')
                        ++semi;
                    if (semi < end && *semi == ';' && idx.byName.contains(packName(n, semi - n))) {
                        flush(q + 1); // keep the '&', drop "amp;"
                        last = n;
                        q = semi + 1;
                        ++*made;
                        continue;
                    }
                }
                break;
            case '(':
                // Each hand-matched pair needs its full length left in the text, so "(c" at the
                // very end stays unchanged.
                if ((steps & Table) && end - q >= 3 && q[1] == 'c' && q[2] == ')') {
                    replace(q, copy, 3);
                    continue;
                }
                break;
            case '<':
                if ((steps & Table) && end - q >= 2 && q[1] == '<') {
                    replace(q, laquo, 2);
                    continue;
                }
                break;
            case '>':
                if ((steps & Table) && end - q >= 2 && q[1] == '>') {
                    replace(q, raquo, 2);
                    continue;
                }
                break;
            case '+':
                if ((steps & Table) && end - q >= 2 && q[1] == '-') {
                    replace(q, plusm, 2);
                    continue;
                }
                break;
            default:
                break;
            }
            // Any other ASCII character is kept and only moves q forward.
            ++q;
            continue;
        }
        qsizetype len = 1;
        const char32_t cp = Text::decode(q, end, &len);
        // The index holds UTF-16 units, so characters beyond U+FFFF skip the table and can only
        // become references.
        if (const QString *e = (steps & Table) && cp < 0x10000 ? idx.forChar(char16_t(cp)) : nullptr) {
            replace(q, *e, len);
            continue;
        }
        if (!(steps & References)) {
            q += len;
            continue;
        }
        // Writes the decimal code point backwards into buf and then prefixes "&#", so "€" (8364)
        // becomes "&#8364" with no ';'. Sixteen slots hold up to seven digits plus the two prefix
        // characters.
        flush(q);
        Char buf[16];
        int k = 16;
        char32_t v = cp;
        do {
            buf[--k] = Char('0' + v % 10);
            v /= 10;
        } while (v);
        buf[--k] = Char('#');
        buf[--k] = Char('&');
        Text::append(out, buf + k, 16 - k);
        q += len;
        last = q;
        ++*made;
    }
    // Without any replacement, out stays empty, and the callers learn this through made.
    if (*made)
        flush(end);
    return out;
}

QString entityPass(const QString &text, int steps, int *count)
{
    int made = 0;
    QString out = entityPass<Utf16Text>(reinterpret_cast<const char16_t *>(text.constData()), text.size(), steps, &made);
    // Returns the input itself when nothing changed. count grows only by the replacements actually
    // made.
    if (!made)
        return text;
    if (count)
        *count += made;
    return out;
}

} // namespace

QString tableCharsToEntities(const QString &text, int *count) { return entityPass(text, Table, count); }

// Adds Unescape, so text escaped twice ("&amp;auml;") comes out as "&auml;" in the same pass as
// the table replacements.
QString charsToEntities(const QString &text, int *count) { return entityPass(text, Table | Unescape, count); }

// References alone: every character from 128 up becomes "&#code", whether or not it has a table
// row.
QString nonAsciiToReferences(const QString &text, int *count) { return entityPass(text, References, count); }

QString umlauteInHtml(const QString &text, int *count)
{
    return entityPass(text, Table | Unescape | References, count);
}

QByteArray umlauteInHtmlUtf8(QByteArrayView utf8, int *count)
{
    // Unlike the QString wrappers, this returns the pass's empty array when nothing was replaced,
    // not the input bytes.
    int made = 0;
    QByteArray out = entityPass<Utf8Text>(utf8.data(), utf8.size(), Table | Unescape | References, &made);
    if (count)
        *count += made;
    return out;
}

namespace {

QString entitiesToTableChars(const QString &text, int *count)
{
    const EntityIndex &idx = entityIndex();
    QString out;
    const qsizetype n = text.size();
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    qsizetype last = 0;
    int made = 0;
    // Each '&' starts a candidate. j runs over up to nine ASCII letters and digits, and the name
    // must end in ';' and be at least two characters long. "&Auml;rger" gives "Ärger", while an
    // unknown "&nbsp;" is left and the search goes on after its '&'.
    qsizetype i = text.indexOf(u'&');
    while (i >= 0) {
        qsizetype j = i + 1;
        while (j < n && j - i <= 9 && p[j] < 128 && QChar::isLetterOrNumber(p[j]))
            ++j;
        if (j < n && p[j] == u';' && j - i - 1 >= 2) {
            auto it = idx.byName.constFind(packName(p + i + 1, j - i - 1));
            if (it != idx.byName.constEnd()) {
                if (out.isEmpty())
                    out.reserve(n);
                out.append(QStringView(text).mid(last, i - last));
                out += *it;
                ++made;
                last = j + 1;
                // Resumes after the ';', so inserted characters are never scanned again.
                i = text.indexOf(u'&', last);
                continue;
            }
        }
        i = text.indexOf(u'&', i + 1);
    }
    if (!made)
        return text;
    out.append(QStringView(text).mid(last));
    if (count)
        *count += made;
    return out;
}

bool isHex(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}
bool isDec(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// Characters above U+FFFF need a surrogate pair.
void appendCodePoint(QString &out, char32_t cp)
{
    if (cp > 0xFFFF) {
        out += QChar(QChar::highSurrogate(cp));
        out += QChar(QChar::lowSurrogate(cp));
    } else {
        out += QChar(char16_t(cp));
    }
}

// A code point that can stand in a document (lone surrogates would corrupt it on saving).
bool isStorableCodePoint(quint64 v) { return v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF); }

// "&#x41;" / "&#65;": the digits and the one character after them give way to the character.
QString numericReferences(const QString &text, bool hex, int *count)
{
    const QLatin1String opener = hex ? QLatin1String("&#x") : QLatin1String("&#");
    QString out;
    const qsizetype n = text.size();
    qsizetype last = 0;
    int made = 0;
    qsizetype i = text.indexOf(opener);
    while (i >= 0) {
        const qsizetype ds = i + opener.size();
        qsizetype de = ds;
        while (de < n && (hex ? isHex(text[de]) : isDec(text[de])))
            ++de;
        quint64 v = 0;
        // One to ten digits are accepted; a longer run is rejected before the value can overflow.
        bool ok = de > ds && de - ds <= 10;
        for (qsizetype k = ds; ok && k < de; ++k)
            v = v * (hex ? 16 : 10) + quint64(QChar(text[k]).digitValue() >= 0 ? QChar(text[k]).digitValue()
                                                                              : (text[k].toLower().unicode() - 'a' + 10));
        // Values that are surrogates or beyond U+10FFFF are left as text.
        ok = ok && v <= 0x7fffffff && isStorableCodePoint(v);
        if (ok) {
            if (out.isEmpty())
                out.reserve(n);
            out.append(QStringView(text).mid(last, i - last));
            appendCodePoint(out, char32_t(v));
            ++made;
            // Also skips the one character after the digits, clamped at the end, so "&#65" closing
            // the text still becomes "A".
            last = std::min(n, de + 1);
            i = text.indexOf(opener, last);
        } else {
            // After a rejected reference the search resumes past the opener, so "&#x" with no
            // digits is left as it is.
            i = text.indexOf(opener, ds);
        }
    }
    if (!made)
        return text;
    out.append(QStringView(text).mid(last));
    if (count)
        *count += made;
    return out;
}

} // namespace

QString htmlInUmlaute(const QString &text, int *count)
{
    // Named entities go first, then hexadecimal references, then decimal ones. count accumulates
    // across all three passes.
    return numericReferences(numericReferences(entitiesToTableChars(text, count), true, count), false, count);
}

} // namespace TextCommands
