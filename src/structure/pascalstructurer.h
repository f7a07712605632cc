#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One row of the Pascal token table.
struct PascalTokenRow {
    QString openWords;    // words that open this block
    QString ignoredWords;   // words that open no block while this row is on top
    QString followWords; // words that continue the block; their line is outdented
    QString endWords; // words that close the block
    int indent = 2;
    int followIndent = 2;
};

constexpr int kMaxTokenRows = 35;
constexpr int kMaxIgnoredPhrases = 20;
constexpr int kTokenStackSize = 100;

struct PascalTokenTable {
    std::vector<PascalTokenRow> rows;
    QStringList ignored;
};

PascalTokenTable builtInTokenTable();

// Reads a tokens.key file; a missing file or missing counts give the built-in parts.
// Counts above the limits are cut; notice then holds a German note for the status line.
PascalTokenTable readTokenTable(const QString &fileName, QString *notice = nullptr);

// The program-wide table, filled once at start.
const PascalTokenTable &tokenTable();
void setTokenTable(const PascalTokenTable &table);
// Reads folders().settings + "tokens.key" into the program-wide table; returns the notice.
QString loadTokenTable();

class ProgressListener;

struct PascalIndentResult {
    bool ok = true;
    bool cancelled = false; // the listener stopped the run (ok is false, no error)
    QString error; // German message naming the line when ok is false
    int line = 0;  // 1-based line of the failure
};

// Re-indents lines in place. On a stack overflow or underflow, or when listener stops the
// run, the lines are left unchanged.
PascalIndentResult indentPascal(QStringList &lines, const PascalTokenTable &table = tokenTable(),
                                ProgressListener *listener = nullptr);
