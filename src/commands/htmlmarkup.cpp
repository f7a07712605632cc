/*
 * Cleans text for HTML and turns plain text into HTML. stripControlCodes and stripTags drop
 * characters and named tags, and stripAttributes cuts the attributes out of a fixed set of block
 * and table tags. textToHtml wraps lines in paragraphs and turns addresses into links. Each
 * function builds a new string from its whole input and keeps nothing between calls.
 */
#include "commands/textcommands.h"

#include "commands/textcommandsshared.h"

// Control codes and tags removed, attributes stripped, plain text made HTML.

namespace TextCommands {

namespace {

// Whether c may continue a link address: ASCII letters and digits plus the punctuation listed, so
// a blank, quote, comma or '<' ends the link.
bool isUrlChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '#' || u == '%' ||
           u == '(' || u == ')' || u == '-' || u == '.' || u == '/' || u == ':' || u == '=' || u == '?' || u == '@';
}

} // namespace

QString stripControlCodes(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Units below 32 are dropped except tab, line feed and carriage return, so "a\x07b"
        // becomes "ab" while line breaks survive.
        if (u < 32 && u != 9 && u != 10 && u != 13)
            continue;
        out += c;
    }
    return out;
}

QString stripTags(const QString &text, const QStringList &tagNames)
{
    QStringList prefixes;
    // Each name gives an opening and a closing prefix, so {"b"} yields "<b" and "</b".
    for (const QString &t : tagNames)
        prefixes << QLatin1Char('<') + t.toLower() << QStringLiteral("</") + t.toLower();
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype p = 0; p < n; ++p) {
        if (text[p] == u'<') {
            bool skipped = false;
            for (const QString &pre : prefixes) {
                if (!continuesWithCi(text, p, pre))
                    continue;
                const qsizetype after = p + pre.size();
                // A prefix counts only when a blank or '>' follows it, so "<b" removes "<b>" and
                // "<b id=1>" but leaves "<br>".
                if (after < n && (text[after] == u' ' || text[after] == u'>')) {
                    const qsizetype gt = text.indexOf(u'>', after);
                    // p lands on the '>' so the loop's ++p steps past it; with no later '>' the
                    // rest of the text is dropped.
                    p = gt < 0 ? n : gt;
                    skipped = true;
                    break;
                }
            }
            if (skipped)
                continue;
        }
        out += text[p];
    }
    return out;
}

QString stripAttributes(const QString &text)
{
    static const char *openers[] = {"<h1 ", "<h2 ", "<h3 ", "<h4 ", "<h5 ", "<h6 ", "<p ",
                                    "<table ", "<tr ", "<td ", "<tbody ", "<col ", "<th "};
    QString s = text;
    for (const char *o : openers) {
        const QLatin1String opener(o);
        qsizetype p = s.indexOf(opener, 0, Qt::CaseInsensitive);
        if (p < 0)
            continue;
        QString out;
        out.reserve(s.size());
        qsizetype last = 0;
        while (p >= 0) {
            // blank is the opener's trailing space: text up to it is copied and copying resumes at
            // the '>', so "<p class=x>" becomes "<p>"; an opener with no later '>' leaves the rest
            // as it was.
            const qsizetype blank = p + opener.size() - 1;
            const qsizetype gt = s.indexOf(u'>', p + opener.size());
            if (gt < 0)
                break;
            out.append(QStringView(s).mid(last, blank - last));
            last = gt;
            p = s.indexOf(opener, gt, Qt::CaseInsensitive);
        }
        out.append(QStringView(s).mid(last));
        s = out;
    }
    return s;
}

QString textToHtml(const QStringList &lines)
{
    QStringList para;
    para.reserve(lines.size());
    for (const QString &l : lines)
        para << (l.trimmed().isEmpty() ? l : QStringLiteral("<p>") + l + QStringLiteral("</p>"));
    QString s = tableCharsToEntities(joinWithBreaks(para), nullptr);
    for (const char *prefix : {"http://", "mailto:", "ftp://"}) {
        const QLatin1String pre(prefix);
        qsizetype p = s.indexOf(pre, 0, Qt::CaseInsensitive);
        if (p < 0)
            continue;
        QString out;
        out.reserve(s.size() + 256);
        qsizetype last = 0;
        while (p >= 0) {
            qsizetype e = p;
            while (e < s.size() && isUrlChar(s[e]))
                ++e;
            const QStringView link = QStringView(s).mid(p, e - p);
            out.append(QStringView(s).mid(last, p - last));
            out += QLatin1String("<a href=\"");
            out += link;
            out += QLatin1String("\">");
            out += link;
            out += QLatin1String("</a>");
            last = e;
            p = s.indexOf(pre, e, Qt::CaseSensitive);
        }
        out.append(QStringView(s).mid(last));
        s = out;
    }
    return s;
}

} // namespace TextCommands
