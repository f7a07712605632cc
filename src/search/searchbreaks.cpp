/*
 * Converts line breaks between document text and one-line search fields, and rewrites regular
 * expressions so that their breaks match CR LF, LF or CR. A shared scanner, walk, cuts a pattern
 * into pieces and breaks while it tracks character classes and \Q...\E quotes. regexPattern
 * rebuilds the pattern from those callbacks, and regexSpansLines only watches them. toField and
 * fromField do not undo each other for a lone LF or CR: both come back as CR LF.
 */
#include "search/searchbreaks.h"

namespace SearchBreaks {
namespace {
// CR LF is tried before LF and CR, so a Windows break counts as one match and not two.
const QString AnyBreak = QStringLiteral("(?:\\r\\n|\\n|\\r)");

// Walks a pattern and calls out for each piece: a line break (typed, "\n", or "\r\n", outside
// a class) or any other run of the pattern, kept as it stands.
template <typename Piece, typename Break>
void walk(const QString &p, Piece piece, Break lineBreak)
{
    bool inClass = false;
    bool quoted = false; // between \Q and \E
    const qsizetype n = p.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = p[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < n && p[i + 1] == u'E') {
                quoted = false;
                // \E ends the quote and is passed on unchanged.
                piece(QStringView(p).sliced(i, 2));
                ++i;
            } else if (c == u'\r' || c == u'\n') {
                // A typed break inside \Q...\E: end the quote around it.
                const qsizetype len = (c == u'\r' && i + 1 < n && p[i + 1] == u'\n') ? 2 : 1;
                // With true, regexPattern closes the quote, inserts the break group and opens the
                // quote again; a length of 2 also skips the LF of a CR LF.
                lineBreak(true);
                i += len - 1;
            } else {
                piece(QStringView(p).sliced(i, 1));
            }
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            const qsizetype len = (c == u'\r' && i + 1 < n && p[i + 1] == u'\n') ? 2 : 1;
            // Inside a class a typed break stays a literal member, because an alternation cannot
            // stand inside a class.
            if (inClass)
                piece(QStringView(p).sliced(i, len));
            else
                lineBreak(false);
            i += len - 1;
            continue;
        }
        if (c == u'\\' && i + 1 < n) {
            const QChar e = p[i + 1];
            // Outside a class "\n" is a break, but "\r" counts only when "\n" follows it directly:
            // "a\r\nb" gives a, one break, b.
            if (!inClass && e == u'n') {
                lineBreak(false);
                ++i;
                continue;
            }
            if (!inClass && e == u'r' && i + 3 < n && p[i + 2] == u'\\' && p[i + 3] == u'n') {
                lineBreak(false);
                i += 3;
                continue;
            }
            // \Q starts literal mode; its two characters still go out unchanged, so the quote
            // stays in the result.
            if (e == u'Q' && !inClass)
                quoted = true;
            // Every other escape is kept as a two-character piece, so its second character, such
            // as the "[" in "\[", is never read as syntax.
            piece(QStringView(p).sliced(i, 2));
            ++i;
            continue;
        }
        if (!inClass && c == u'[') {
            inClass = true;
            // "]" right after "[" or "[^" is a member, not the end.
            qsizetype j = i + 1;
            if (j < n && p[j] == u'^')
                ++j;
            if (j < n && p[j] == u']')
                ++j;
            piece(QStringView(p).sliced(i, j - i));
            i = j - 1;
            continue;
        }
        // Escapes inside a class were consumed above as pairs, so "\]" does not end the class.
        if (inClass && c == u']')
            inClass = false;
        piece(QStringView(p).sliced(i, 1));
    }
}
} // namespace

QString toField(const QString &text)
{
    // Text without breaks is returned unchanged.
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            out += QChar(FieldMarker);
            // CR LF gives a single marker, so "a\r\nb\nc" shows as a, marker, b, marker, c.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString fromField(const QString &shown)
{
    if (!shown.contains(QChar(FieldMarker)))
        return shown;
    QString out = shown;
    out.replace(QChar(FieldMarker), QLatin1String("\r\n"));
    return out;
}

QString regexPattern(const QString &pattern)
{
    QString out;
    out.reserve(pattern.size() + 16);
    walk(
        pattern, [&out](QStringView s) { out += s; },
        [&out](bool quoted) {
            if (quoted)
                out += QStringLiteral("\\E") + AnyBreak + QStringLiteral("\\Q");
            else
                out += AnyBreak;
        });
    return out;
}

bool regexSpansLines(const QString &pattern)
{
    bool spans = false;
    walk(
        pattern,
        [&spans](QStringView s) {
            // \R is PCRE's escape for any break; it passes through unchanged, yet it still means
            // the pattern spans lines.
            if (s == u"\\R")
                spans = true;
        },
        [&spans](bool) { spans = true; });
    return spans;
}
} // namespace SearchBreaks
