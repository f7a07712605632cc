#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One word of a command line after splitting.
struct SplitWord {
    QString text;
    bool quoted = false; // some part of it stood in quotes or behind a backslash
    qsizetype end = 0;   // where the word ends in the command line
};

// Splits a command line into words the way a POSIX shell splits them, and does nothing else:
// blanks, tabs and line breaks separate words; '...' keeps everything literally; "..." keeps
// everything but \" \\ \$ \` and an escaped line break; a backslash outside quotes keeps the
// next character. Characters such as ; | & > $ ( ) stay ordinary characters. A quote left
// open runs to the end of the text.
QList<SplitWord> splitWords(const QString &commandLine);
QStringList splitArguments(const QString &commandLine);

// A word written so that splitWords() gives it back unchanged.
QString quoteArgument(const QString &word);
