#pragma once

#include <QtGlobal>

// The search options of a document window (the editor's search-and-replace options).
enum SearchOption : int {
    ssoMatchCase = 1,
    ssoWholeWord = 2,
    ssoBackwards = 4,
    ssoEntireScope = 8,
    ssoSelectedOnly = 16,
    ssoReplace = 32,
    ssoReplaceAll = 64,
    ssoPrompt = 128,
};
using SearchOptions = int;

// A match of a search: where it starts and how long it is.
struct TextMatch {
    qsizetype pos = -1;
    qsizetype len = 0;
};
