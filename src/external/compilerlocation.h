#pragma once

#include <QString>

#include <optional>

// A place in a source file named by a line of compiler or interpreter output.
struct SourceLocation {
    QString file; // as the line names it, possibly relative
    int line = 1;
    int column = 1;
};

// Reads the place from a line of output:
//   gcc, clang:  a.c:12:5: error: ...       (also "In file included from a.h:3:")
//   javac:       A.java:12: error: ...
//   fpc:         a.pas(12,5) Error: ...
//   python:        File "a.py", line 12, in <module>
// Lines that name no place give std::nullopt.
std::optional<SourceLocation> parseCompilerLocation(const QString &line);
