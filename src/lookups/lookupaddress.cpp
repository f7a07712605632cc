/*
 * Maps each look-up service to a settings key, a default host and the fixed query text around the
 * looked-up words, and builds the address from them. lookupHost reads a host from the settings
 * file, lookupUrl joins the host and the text, and the blog address is read and written under its
 * own section. The row table is indexed by the enum, so its rows must stay in the enum's order.
 */
#include "lookups/lookupaddress.h"

#include "lookups/lookupnames.h"
#include "platform/inifile.h"

using namespace LookupNames;

namespace {

struct ServiceRow {
    const char *hostKey;
    const char *defaultHost;
    const char *before; // path and query up to the text
    const char *after;  // what follows the text
};

const ServiceRow &rowOf(LookupService s)
{
    // One row per LookupService in declaration order; both dictionary directions share one host
    // key and differ only in the query text.
    static const ServiceRow rows[] = {
        {kWebSearchHostKey, "www.google.de", "/search?hl=de&q=", "&btnG=Google-Suche&meta="},
        {kNewsgroupHostKey, "groups.google.de", "/groups?q=", "&hl=de"},
        {kDictionaryHostKey, "dict.leo.org",
         "/?lp=ende&lang=de&searchLoc=1&cmpType=relaxed&relink=on&sectHdr=on&spellToler=on&search=", ""},
        {kDictionaryHostKey, "dict.leo.org",
         "/?lp=ende&lang=de&searchLoc=-1&cmpType=relaxed&relink=on&sectHdr=on&spellToler=on&search=", ""},
    };
    return rows[int(s)];
}

constexpr char kDefaultBlog[] = "http://localhost/wp-admin/post-new.php";

} // namespace

QString lookupHost(const IniFile &settings, LookupService service)
{
    const ServiceRow &row = rowOf(service);
    const QString host = settings.readString(QLatin1String(kLookupSection), QLatin1String(row.hostKey)).trimmed();
    // A blank or whitespace-only entry counts as missing, so the row's default host is used.
    return host.isEmpty() ? QLatin1String(row.defaultHost) : host;
}

QUrl lookupUrl(LookupService service, const QString &host, const QString &text)
{
    const ServiceRow &row = rowOf(service);
    QString base = host.trimmed();
    while (base.endsWith(u'/'))
        base.chop(1);
    if (!base.contains(QLatin1String("://")))
        base.prepend(QLatin1String("http://"));
    // Text "a&b c" goes in as "a%26b%20c", between the row's fixed before and after parts.
    const QByteArray address = QUrl(base).toEncoded() + row.before + QUrl::toPercentEncoding(text) + row.after;
    return QUrl::fromEncoded(address, QUrl::StrictMode);
}

QString blogAddress(const IniFile &settings)
{
    return settings.readString(QLatin1String(kBlogSection), QLatin1String(kBlogAddressKey), QLatin1String(kDefaultBlog));
}

void setBlogAddress(IniFile &settings, const QString &address)
{
    settings.writeString(QLatin1String(kBlogSection), QLatin1String(kBlogAddressKey), address);
}
