#include "search/controlchars.h"

namespace ControlChars {
namespace {
// The value of a digit in base 10 or 16; -1 for anything else.
int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int v = -1;
    if (u >= '0' && u <= '9')
        v = u - '0';
    else if (u >= 'A' && u <= 'F')
        v = u - 'A' + 10;
    else if (u >= 'a' && u <= 'f')
        v = u - 'a' + 10;
    return v < base ? v : -1;
}

// The digits (in `base`) from s[from] on, as a code: appended to out when there is at least
// one digit and the code is a character. *end is then past the digits. Otherwise false, and
// the notation stays as typed.
bool appendCode(QString &out, const QString &s, qsizetype from, int base, qsizetype *end)
{
    qsizetype j = from;
    quint64 v = 0;
    bool tooBig = false;
    for (int d; j < s.size() && (d = digitValue(s[j], base)) >= 0; ++j) {
        v = v * quint64(base) + quint64(d);
        tooBig = tooBig || v > 0x10FFFF;
    }
    if (j == from || tooBig || (v >= 0xD800 && v <= 0xDFFF))
        return false;
    const char32_t cp = char32_t(v);
    out += QString::fromUcs4(&cp, 1);
    *end = j;
    return true;
}

// Copies s; where `marker` starts a notation, decodeAt(out, i) appends what it stands for
// and returns the index past it, or -1 when there is none at i (the marker then stays).
template <typename DecodeAt>
QString decodeNotations(const QString &s, QChar marker, DecodeAt decodeAt)
{
    if (!s.contains(marker))
        return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size();) {
        const qsizetype next = s[i] == marker ? decodeAt(out, i) : -1;
        if (next < 0)
            out += s[i++];
        else
            i = next;
    }
    return out;
}
} // namespace

QString decodeSlash(const QString &s)
{
    return decodeNotations(s, u'\\', [&s](QString &out, qsizetype i) -> qsizetype {
        if (i + 1 >= s.size())
            return -1;
        switch (s[i + 1].unicode()) {
        case '0': out += QChar(0); break;
        case '\\': out += u'\\'; break;
        case 'a': out += QChar(7); break;
        case 'b': out += QChar(8); break;
        case 'f': out += QChar(12); break;
        case 't': out += QChar(9); break;
        case 'v': out += QChar(11); break;
        case 'n': out += QLatin1String("\r\n"); break;
        case 'x': {
            qsizetype end;
            return appendCode(out, s, i + 2, 16, &end) ? end : -1; // no digits: nothing changes
        }
        default:
            return -1; // not a notation: the backslash stays, the next character is read normally
        }
        return i + 2;
    });
}

QString decodeCaret(const QString &s)
{
    return decodeNotations(s, u'^', [&s](QString &out, qsizetype i) -> qsizetype {
        if (i + 1 >= s.size())
            return -1;
        char16_t u = s[i + 1].unicode();
        if (u >= 'a' && u <= 'z')
            u -= 32;
        if (u < 64 || u > 95)
            return -1;
        out += QChar(u - 64);
        return i + 2;
    });
}

QString decodeHash(const QString &s)
{
    return decodeNotations(s, u'#', [&s](QString &out, qsizetype i) -> qsizetype {
        qsizetype end;
        return appendCode(out, s, i + 1, 10, &end) ? end : -1;
    });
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
