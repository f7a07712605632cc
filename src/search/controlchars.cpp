#include "search/controlchars.h"

namespace ControlChars {
namespace {
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

// Appends code point v; false when v is no character (the notation then stays as typed).
bool appendCode(QString &out, quint64 v)
{
    if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
        return false;
    out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&v), 1);
    return true;
}
} // namespace

QString decodeSlash(const QString &s)
{
    if (!s.contains(u'\\'))
        return s;
    QString out;
    out.reserve(s.size());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (c != u'\\' || i + 1 >= n) {
            out += c;
            continue;
        }
        const QChar e = s[i + 1];
        switch (e.unicode()) {
        case '0': out += QChar(0); ++i; continue;
        case '\\': out += u'\\'; ++i; continue;
        case 'a': out += QChar(7); ++i; continue;
        case 'b': out += QChar(8); ++i; continue;
        case 'f': out += QChar(12); ++i; continue;
        case 't': out += QChar(9); ++i; continue;
        case 'v': out += QChar(11); ++i; continue;
        case 'n': out += QLatin1String("\r\n"); ++i; continue;
        case 'x': {
            qsizetype j = i + 2;
            quint64 v = 0;
            bool overflow = false;
            while (j < n && hexValue(s[j]) >= 0) {
                v = v * 16 + quint64(hexValue(s[j]));
                if (v > 0x10FFFF)
                    overflow = true;
                ++j;
            }
            if (j > i + 2 && !overflow && appendCode(out, v)) {
                i = j - 1;
                continue;
            }
            out += c; // no digits: nothing changes
            continue;
        }
        default:
            out += c; // not a notation: the backslash stays, the next character is read normally
            continue;
        }
    }
    return out;
}

QString decodeCaret(const QString &s)
{
    if (!s.contains(u'^'))
        return s;
    QString out;
    out.reserve(s.size());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (c == u'^' && i + 1 < n) {
            char16_t u = s[i + 1].unicode();
            if (u >= 'a' && u <= 'z')
                u -= 32;
            if (u >= 64 && u <= 95) {
                out += QChar(u - 64);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString decodeHash(const QString &s)
{
    if (!s.contains(u'#'))
        return s;
    QString out;
    out.reserve(s.size());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (c == u'#') {
            qsizetype j = i + 1;
            quint64 v = 0;
            bool overflow = false;
            while (j < n && s[j].unicode() >= '0' && s[j].unicode() <= '9') {
                v = v * 10 + quint64(s[j].unicode() - '0');
                if (v > 0x10FFFF)
                    overflow = true;
                ++j;
            }
            if (j > i + 1 && !overflow && appendCode(out, v)) {
                i = j - 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString encodeHash(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if (c.unicode() < 32)
            out += QStringLiteral("#%1").arg(int(c.unicode()), 2, 10, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString decode(const QString &s, bool slash, bool caret, bool hash)
{
    QString r = s;
    if (slash) r = decodeSlash(r);
    if (caret) r = decodeCaret(r);
    if (hash) r = decodeHash(r);
    return r;
}
} // namespace ControlChars
