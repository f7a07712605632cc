#pragma once

#include <QString>
#include <QStringList>
#include <bitset>

class ProgressListener;

// Letter-case modes of a rule set; values are the stored "Modus" numbers.
enum LetterCase : int { CaseUnchanged = 0, CaseLower = 1, CaseUpper = 2, CaseWords = 3 };

using CharSet = std::bitset<256>;

// One rule set of the rule-based structurer.
struct RuleSet {
    QString stringDelimiter1;
    QString stringDelimiter2;
    QString commentStart1;
    QString commentStart2;
    QString commentEnd1;
    QString commentEnd2;
    QString lineComment;
    QStringList indentWords;
    QStringList outdentWords;
    QStringList oneLineOutdentWords;
    QStringList keywords;
    int letterCase = CaseUnchanged; // int: a file may hold a value outside 0..3
    CharSet identifierChars;
    QString identifierDescription;
    int identChars = 0;
    bool multiLineStrings = false;
    bool blockSpecialChars = false;
    bool noIndent = false;
    int stopAtLine = 0;
};

// A document window's own copy for indentation on Enter, with its loaded flag.
struct WindowRuleSet {
    RuleSet set;
    bool loaded = false;
};

// The program-wide current rule set; its four lists stay sorted, case-insensitive, without duplicates.
RuleSet &currentStructureRules();

// Adds word to a sorted case-insensitive list unless an equal entry is there already.
void addSortedUnique(QStringList &list, const QString &word);
QStringList sortedUnique(const QStringList &words);

// The identifier set described by text such as "A-zA-Z0-9".
CharSet identifierSet(const QString &description);

// Highlighter folder + the language name cleaned of characters a file name may not hold.
QString strucFileName(const QString &languageName);
// Replaces the extension of path (the part from the last dot of the file name) by ext.
QString changeFileExt(const QString &path, const QString &ext);

// Reads the rule file (extension changed to ".struc") into the current rule set.
// False, with the set untouched, when the file does not exist.
bool loadStrucFile(const QString &path);
// Writes the current rule set into the rule file; false when the file cannot be written.
bool saveStrucFile(const QString &path);

// Re-indents and respells lines 0..Stopatline in place; returns Identchars × the level reached.
// When listener stops the run, lines are partly done and are to be thrown away.
int structureLines(RuleSet &set, QStringList &lines, ProgressListener *listener = nullptr);

void normalizeWordList(QStringList &list);

// Trim as the rule files and structurers use it: every character up to the blank counts.
QString trimControl(const QString &s);
