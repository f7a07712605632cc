#include "commands/textcommands.h"

#include "platform/codepages.h"

// Text taken from one code page to the other (ANSI and OEM).

namespace TextCommands {

namespace {

bool encode(const QString &codec, const QString &text, QByteArray *out) { return CodePages::encode(codec, text, out); }

bool decode(const QString &codec, const QByteArray &bytes, QString *out) { return CodePages::decode(codec, bytes, out); }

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
