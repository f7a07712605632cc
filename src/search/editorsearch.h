#pragma once

#include "search/textsearch.h"

#include <QString>
#include <functional>

class SourceEdit;

// The answer to "replace this occurrence?".
enum class ReplaceAction { Replace, Skip, All, Cancel };
// Asked once per match while prompting; the match is selected in the editor when asked.
using ReplacePrompt = std::function<ReplaceAction(const QString &found, const QString &replacement)>;

// The editor's search-and-replace: finds (and with ssoReplace / ssoReplaceAll replaces) the
// search text from the caret or the start of the scope, line by line, and selects the last
// match. Returns the number of matches found (without a replace option) or replaced;
// *found tells whether anything matched at all.
// Replacing everything without prompting is one undoable edit.
int searchReplace(SourceEdit *ed, const QString &search, const QString &replace, SearchOptions options, bool regex,
                  const ReplacePrompt &prompt = {}, QString *error = nullptr, bool *found = nullptr);
