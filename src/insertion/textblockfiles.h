#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Text blocks, "personal.info" and code templates are text files: read like documents (a
// byte-order mark, else UTF-8 when valid, else windows-1252) and written as UTF-8.

struct TextFileLines {
    QStringList lines;   // a final line break does not start another line
    bool binary = false; // the file holds NUL bytes
};

// The lines of a file; none, with a German message in *error, when it cannot be read.
std::optional<TextFileLines> readTextLines(const QString &path, QString *error);
// The same for a command: a file that cannot be read, or holds NUL bytes, is reported to the
// user as an error and gives none.
std::optional<QStringList> readTextLinesOrTell(const QString &path);
// The lines joined with CR LF after every line, as the line list of a file gives them back.
QString linesAsText(const QStringList &lines);
// Writes the text as UTF-8 without byte-order mark, every line break as CR LF; false with a
// German message in *error.
bool writeUtf8TextFile(const QString &path, const QString &text, QString *error);
// "Die Datei ... ist keine Textdatei."
QString notATextFileMessage(const QString &path);
