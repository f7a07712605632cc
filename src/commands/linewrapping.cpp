/*
 * Rewrites CR LF text by converting break styles and by wrapping, joining or quoting lines.
 * wrapLine does the wrapping. reformatText and reformatQuoted first turn single breaks into
 * blanks, keep paragraph breaks as CR LF, and then pass the joined text to wrapLine, which breaks
 * it again at the margin. wrapAtMargin instead wraps each line of the selection on its own. Every
 * function works on a copy and returns the new text; CrLf and splitLines come from the shared
 * helpers.
 */
#include "commands/textcommands.h"

#include "commands/textcommandsshared.h"
#include "search/controlchars.h"

// Line break styles, wrapping at the margin, reflowing and quoting paragraphs.

namespace TextCommands {

QString toCrBreaks(const QString &text)
{
    QString r = text;
    // CR LF pairs must go first: replacing lone LF first would turn each pair into two CRs, for
    // example "a\r\nb" into "a\r\rb".
    r.replace(CrLf, QStringLiteral("\r"));
    r.replace(u'\n', u'\r');
    return r;
}

QString toLfBreaks(const QString &text)
{
    QString r = text;
    // Pairs go first for the same reason, so that each CR LF becomes one LF and not two.
    r.replace(CrLf, QStringLiteral("\n"));
    r.replace(u'\r', u'\n');
    return r;
}

QString wrapLine(const QString &line, int maxCol)
{
    const qsizetype n = line.size();
    // A short line still goes through the loop when it holds a CR, so that its CR LF pairs are
    // copied through as line ends.
    if (n <= maxCol && !line.contains(u'\r'))
        return line;
    QString out;
    out.reserve(n + n / 16);
    qsizetype lineStart = 0, lastBreak = -1;
    // Holds the open quote character, or 0 outside quotes; only the same character closes it, so a
    // ' inside "..." is plain text. An unclosed quote leaves the rest of the line unbroken.
    char16_t quote = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = line[i].unicode();
        if (!quote && c == u'\r' && i + 1 < n && line[i + 1] == u'\n') {
            out.append(QStringView(line).mid(lineStart, i + 2 - lineStart));
            ++i;
            lineStart = i + 1;
            lastBreak = -1;
            continue;
        }
        if (c == u' ' || c == u'\t') {
            if (!quote)
                lastBreak = i;
        } else if (c == u'"' || c == u'\'') {
            if (quote == c)
                quote = 0;
            else if (!quote)
                quote = c;
        }
        // Breaks once the line so far exceeds maxCol and a blank lies after its first character,
        // so a word longer than maxCol stays whole. Example with maxCol 5 and "abc defg": at 'e'
        // the count reaches 6, so "abc " and CR LF go out, and "defg" follows at the end.
        if (!quote && i - lineStart + 1 > maxCol && lastBreak > lineStart) {
            // The break character stays at the end of the line.
            out.append(QStringView(line).mid(lineStart, lastBreak + 1 - lineStart));
            lineStart = lastBreak + 1;
            lastBreak = -1;
            // No CR LF is added when the blank was the last character, so wrapLine never ends its
            // result with an added break.
            if (lineStart < n)
                out += CrLf;
        }
    }
    out.append(QStringView(line).mid(lineStart));
    return out;
}

QString wrapAtMargin(const QString &text, int maxCol)
{
    QString out;
    out.reserve(text.size() + 64);
    for (const QString &l : splitLines(text)) {
        out += wrapLine(l, maxCol);
        // Every line, the last one included, gets CR LF, so the result ends in a break even when
        // text did not.
        out += CrLf;
    }
    return out;
}

QString lineBreakReplacement(const QString &entry)
{
    if (entry == QLatin1String("Leerzeichen"))
        return QStringLiteral(" ");
    if (entry == QLatin1String("Komma"))
        return QStringLiteral(",");
    if (entry == QLatin1String("Semikolon"))
        return QStringLiteral(";");
    if (entry == QLatin1String("Tab"))
        return QStringLiteral("\t");
    if (entry == QLatin1String("\",\""))
        return QStringLiteral("\",\"");
    // Only this entry goes through decodeHash; text that matches no entry comes back as typed.
    if (entry == QLatin1String("</td></tr>#13#10<tr><td>"))
        return ControlChars::decodeHash(entry);
    return entry;
}

QString reformatText(const QString &text, int margin, bool collapseBlanks)
{
    const qsizetype n = text.size();
    QString s;
    s.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // Example: "a\r\n  b" becomes "a b". A single break turns into one blank and the next
        // line's leading blanks are skipped; --i undoes the loop's ++i so that the first kept
        // character is read.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
            // A doubled break keeps only its first pair as CR LF and steps over that pair's LF.
            // The second pair is judged on the next pass, so "a\r\n\r\nb" gives "a\r\n b".
            if (i + 3 < n && text[i + 2] == u'\r' && text[i + 3] == u'\n') {
                s += CrLf;
                ++i;
                continue;
            }
            s += u' ';
            i += 2;
            while (i < n && text[i] == u' ')
                ++i;
            --i;
            continue;
        }
        s += c == u'\t' ? QChar(u' ') : c;
    }
    // Keeps the first blank of each run; tabs have already become blanks at this point.
    if (collapseBlanks) {
        QString t;
        t.reserve(s.size());
        for (qsizetype i = 0; i < s.size(); ++i)
            if (!(s[i] == u' ' && i > 0 && s[i - 1] == u' '))
                t += s[i];
        s = t;
    }
    return wrapLine(s, margin);
}

QString reformatQuoted(const QString &text, int margin)
{
    const qsizetype n = text.size();
    QString s;
    s.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
            // Quoted means the next line starts with '>'. That line is joined to this one with a
            // blank, and its leading '>' and blank characters are dropped, so "> a\r\n> b" gives
            // "> a b". Unlike reformatText, tabs are kept.
            const bool quoted = i + 2 < n && text[i + 2] == u'>';
            const bool doubled = i + 3 < n && text[i + 2] == u'\r' && text[i + 3] == u'\n';
            if (quoted || !doubled) {
                s += u' ';
                i += 2;
                while (i < n && (text[i] == u' ' || (quoted && text[i] == u'>')))
                    ++i;
                --i;
            } else {
                s += CrLf;
                ++i;
            }
            continue;
        }
        s += c;
    }
    return wrapLine(s, margin);
}

QString quoteLines(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        out += text[i];
        // A '>' goes in front of each line that follows a break, except before an empty line or
        // the end of the text; the first line gets none. Examples: "a\r\nb\r\n" gives
        // "a\r\n>b\r\n", and "a\r\n\r\nb" gives "a\r\n\r\n>b".
        if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
            out += u'\n';
            ++i;
            // Nothing after the last break: the next line is not part of the selection.
            const bool doubled = i + 2 < n && text[i + 1] == u'\r' && text[i + 2] == u'\n';
            if (!doubled && i + 1 < n)
                out += u'>';
        }
    }
    return out;
}

} // namespace TextCommands
