#include "commands/textcommands.h"

// Links of a page made to point at its web site.

namespace TextCommands {

QString normalizeWebsite(const QString &address)
{
    QString a = address.trimmed();
    if (!a.endsWith(u'/'))
        a += u'/';
    const QString head = a.left(8).toLower();
    // A secure address is kept as it is rather than getting a second scheme in front.
    if (!head.startsWith(QLatin1String("http://")) && !head.startsWith(QLatin1String("https://")))
        a.prepend(QStringLiteral("http://"));
    return a;
}

QString adjustLocalLinks(const QString &text, const QString &website)
{
    const QLatin1String href("href=\"");
    qsizetype p = text.indexOf(href);
    if (p < 0)
        return text;
    QString out;
    out.reserve(text.size() + 1024);
    qsizetype last = 0;
    while (p >= 0) {
        const qsizetype q = p + href.size();
        if (text.mid(q, 7).toLower() != QLatin1String("http://")) {
            qsizetype e = q;
            while (e < text.size() && (text[e] == u'.' || text[e] == u'/'))
                ++e;
            out.append(QStringView(text).mid(last, q - last));
            out += website;
            last = e;
        }
        p = text.indexOf(href, q);
    }
    out.append(QStringView(text).mid(last));
    return out;
}

} // namespace TextCommands
