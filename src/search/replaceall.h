#pragma once

#include <QString>

class RegExpr;

// The settings of one replace-all run.
struct SearchRecord {
    QString searchText;
    QString replaceText;
    QString fileName; // file name of the document worked on
    bool ignoreCase = false;
    bool regularExpression = false;
    bool controlCharHash = false;
    bool controlCharSlash = false;
    bool controlCharDash = false;
    bool onlyWords = false;

    bool operator==(const SearchRecord &) const = default;
};

// Replaces every occurrence of rec.Suchtext in text and returns the number of replacements;
// text changes only when the result is above 0. In regular-expression mode the result is
// 1 when anything changed, however many matches there were. A pattern that does not
// compile gives 0 and its German description in *error; so does an expression that meets the
// engine's limits somewhere in text (then *limitHit is set and text stays as it was).
int replaceAllMatches(const SearchRecord &rec, QString &text, QString *error = nullptr, bool *limitHit = nullptr);

// Word characters of the whole-word test: 0-9, A-Z, a-z, '_' and the German letters.
bool isReplaceWordChar(QChar c);

// The program-wide settings of the extended replace dialog.
SearchRecord &searchRecord();
// The program-wide expression object of the replace runs (modifier r off at creation).
RegExpr &sharedRegExpr();
