#include "platform/codepages.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
QString g_ansi = QStringLiteral("windows-1252");
QString g_oem = QStringLiteral("IBM850");

QString decodeWith(const QString &codec, const QByteArray &bytes)
{
    QStringDecoder dec(codec.toLatin1().constData());
    if (!dec.isValid())
        return QString::fromLatin1(bytes);
    return dec.decode(bytes);
}

QByteArray encodeWith(const QString &codec, QStringView text)
{
    QStringEncoder enc(codec.toLatin1().constData());
    if (!enc.isValid())
        return text.toLatin1();
    return enc.encode(text);
}
} // namespace

namespace CodePages {
QString ansiName() { return g_ansi; }
void setAnsiName(const QString &name) { g_ansi = name; }
QString oemName() { return g_oem; }
void setOemName(const QString &name) { g_oem = name; }

QString fromAnsi(const QByteArray &bytes) { return decodeWith(g_ansi, bytes); }
QByteArray toAnsi(QStringView text) { return encodeWith(g_ansi, text); }
QString fromOem(const QByteArray &bytes) { return decodeWith(g_oem, bytes); }
QByteArray toOem(QStringView text) { return encodeWith(g_oem, text); }

bool isValidUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        quint32 cp = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
        static const quint32 minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

QString decodeUtf8OrAnsi(const QByteArray &bytes)
{
    if (isValidUtf8(bytes)) {
        QString s = QString::fromUtf8(bytes);
        if (s.startsWith(QChar(0xFEFF)))
            s.remove(0, 1);
        return s;
    }
    return fromAnsi(bytes);
}
} // namespace CodePages
