#pragma once

#include <QString>
#include <QStringList>

// What a start is asked to do, read from its parameters before any window exists.
struct CommandLine {
    enum class Mode { OpenFiles, Help, Version, Batch, Thumbnail, Error };
    Mode mode = Mode::OpenFiles;
    QStringList params;  // OpenFiles: the parameters as given; Batch: everything after "--batch";
                         // Thumbnail: input, output, size
    QString error;       // Error: the message for the user
    bool endOfOptions = false; // OpenFiles: the parameters began with "--", which is no file

    static CommandLine parse(const QStringList &params, bool german);
};

// True when messages on the terminal should be German (the locale's language is German).
bool germanLocale();

// The text of "--help" and "--version", ending in a line break.
QString helpText(bool german);
QString versionText(bool german);

// Exit codes of a start that ends on the terminal.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a file could not be read, converted or written
inline constexpr int kExitUsage = 2;   // unknown option or command, missing argument
