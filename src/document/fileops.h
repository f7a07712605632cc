#pragma once

#include <QString>

// Makes an existing file writable for its owner before it is written (the program's
// "clear read-only, hidden and system attributes"); failures are ignored.
void clearFileAttributes(const QString &name);
// The extension of a file name including its dot; empty when there is none.
QString extractFileExt(const QString &name);
