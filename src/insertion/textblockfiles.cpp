/*
 * Reads and writes the helper text files through the document file layer. readTextLines decodes a
 * loaded file into lines and flags NUL bytes. readTextLinesOrTell shows any failure to the user.
 * writeUtf8TextFile hands UTF-8 bytes to writeTextFile.
 */
#include "insertion/textblockfiles.h"

#include "document/textfile.h"
#include "document/textlines.h"
#include "platform/prompter.h"

#include <QDir>

std::optional<TextFileLines> readTextLines(const QString &path, QString *error)
{
    LoadedText loaded;
    if (!readTextFile(path, &loaded, error))
        return std::nullopt;
    TextFileLines out;
    // The NUL check runs on the raw bytes, before decoding.
    out.binary = loaded.utf8.contains('\0');
    out.lines = TextLines::split(QString::fromUtf8(loaded.utf8));
    return out;
}

std::optional<QStringList> readTextLinesOrTell(const QString &path)
{
    QString message;
    const std::optional<TextFileLines> read = readTextLines(path, &message);
    // A binary file reads without error, so the loader gave no message and the not-a-text-file
    // text is used instead.
    if (read && read->binary)
        message = notATextFileMessage(path);
    if (!read || read->binary) {
        prompter().messageDlg(message, MsgType::Error, MsgButtons::Ok);
        return std::nullopt;
    }
    return read->lines;
}

// The trailing line break is added only when there are lines, so an empty list gives an empty
// text.
QString linesAsText(const QStringList &lines) { return TextLines::join(lines, !lines.isEmpty()); }

bool writeUtf8TextFile(const QString &path, const QString &text, QString *error)
{
    TextFormat format;
    format.encoding = TextFormat::Encoding::Utf8;
    return writeTextFile(path, text.toUtf8(), format, error);
}

QString notATextFileMessage(const QString &path)
{
    return QStringLiteral("Die Datei \"%1\" ist keine Textdatei.").arg(QDir::toNativeSeparators(path));
}
