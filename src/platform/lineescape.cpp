/*
 * Keeps a value on one line: escape prefixes the marker and writes backslash, CR and LF as
 * two-character escapes; unescape reverses that only for text starting with the marker and returns
 * any other text unchanged.
 */
#include "platform/lineescape.h"

namespace LineEscape {
namespace {
const QString BreakMarker = QStringLiteral("\\ml:");
} // namespace

QString escape(const QString &value)
{
    // A value that already starts with the marker is escaped too, so "\ml:x" is stored as
    // "\ml:\\ml:x" and reads back as itself.
    if (!value.contains(u'\r') && !value.contains(u'\n') && !value.startsWith(BreakMarker))
        return value;
    QString out = BreakMarker;
    out.reserve(value.size() + 8);
    for (const QChar c : value) {
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else
            out += c;
    }
    return out;
}

QString unescape(const QString &stored)
{
    if (!stored.startsWith(BreakMarker))
        return stored;
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = BreakMarker.size(); i < stored.size(); ++i) {
        const QChar c = stored[i];
        if (c == u'\\' && i + 1 < stored.size()) {
            const QChar e = stored[i + 1];
            // Any other backslash, a trailing one included, is copied as it stands.
            if (e == u'n' || e == u'r' || e == u'\\') {
                out += e == u'n' ? QChar(u'\n') : e == u'r' ? QChar(u'\r') : e;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace LineEscape
