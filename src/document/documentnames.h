#pragma once

#include <QString>

// Names of the copies written for a document, and their deletion. A name's extension is the
// part of its file name from the last dot on (empty when there is none; a leading dot does
// not count).

// foo.pas -> foo.bak; .profile -> .profile.bak
QString bakFileName(const QString &name);
// foo.pas, 3 -> foo.3.pas (in the document's folder); Unbenannt2, 3 -> Unbenannt2.3
QString historyFileName(const QString &name, int n);
// foo.pas, 3 -> <autosaveFolder>/foo-auto.3.pas; Unbenannt2, 3 -> <autosaveFolder>/Unbenannt2-auto.3
QString autosaveFileName(const QString &name, int n, const QString &autosaveFolder);
// The first nine characters are "Unbenannt" (exact case).
bool isUntitledName(const QString &name);

// Delete copies 0, 1, ... up to 1000, stopping at the first missing one. Return how many
// were deleted; a copy that cannot be deleted also ends the run.
int deleteAutosaveFiles(const QString &name, const QString &autosaveFolder);
int deleteHistoryFiles(const QString &name);
