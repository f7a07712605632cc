#include "commands/textcommands.h"

#include "platform/codepages.h"

// Text taken from one code page to the other (ANSI and OEM).

namespace TextCommands {

bool dosToWindows(const QString &text, QString *out)
{
    // The text's ANSI bytes are taken for OEM bytes.
    return CodePages::reinterpret(text, CodePages::ansiName(), CodePages::oemName(), out);
}

bool windowsToDos(const QString &text, QString *out)
{
    return CodePages::reinterpret(text, CodePages::oemName(), CodePages::ansiName(), out);
}

} // namespace TextCommands
