#include "commands/textcommands.h"

#include "platform/codepages.h"

#include <QStringDecoder>
#include <QStringEncoder>

// Text taken from one code page to the other (ANSI and OEM).

namespace TextCommands {

namespace {

bool encode(const QString &codec, const QString &text, QByteArray *out)
{
    QStringEncoder enc(codec.toLatin1().constData());
    if (!enc.isValid())
        return false;
    QByteArray b = enc.encode(text);
    if (enc.hasError())
        return false;
    *out = b;
    return true;
}

bool decode(const QString &codec, const QByteArray &bytes, QString *out)
{
    QStringDecoder dec(codec.toLatin1().constData());
    if (!dec.isValid())
        return false;
    QString s = dec.decode(bytes);
    if (dec.hasError())
        return false;
    *out = s;
    return true;
}

} // namespace

bool dosToWindows(const QString &text, QString *out)
{
    // The text's ANSI bytes are taken for OEM bytes.
    QByteArray bytes;
    QString r;
    if (!encode(CodePages::ansiName(), text, &bytes) || !decode(CodePages::oemName(), bytes, &r))
        return false;
    *out = r;
    return true;
}

bool windowsToDos(const QString &text, QString *out)
{
    QByteArray bytes;
    QString r;
    if (!encode(CodePages::oemName(), text, &bytes) || !decode(CodePages::ansiName(), bytes, &r))
        return false;
    *out = r;
    return true;
}

} // namespace TextCommands
