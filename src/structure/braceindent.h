#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class ProgressListener;

// Strings, character literals and comments of C-like text, tracked across lines.
struct CLiteralState {
    enum Kind { None, String, Char, BlockComment } kind = None;
};

// hidden[i] becomes 1 for every character of line that lies inside a literal or comment.
void cLiteralMask(QStringView line, CLiteralState &state, std::vector<char> &hidden);

struct BraceOptions {
    int tabWidth = 4;
    bool indentComments = false;    // also re-indent lines of comment only or blanks
    bool parentheses = false; // parentheses nest as well
};

// Indents lines by the nesting of braces (and parentheses when asked), in place. false when
// listener stopped the run: the lines are then partly done and are to be thrown away.
bool braceIndent(QStringList &lines, const BraceOptions &options, ProgressListener *listener = nullptr);
// Puts every brace outside literals on a line of its own; the list may grow.
void splitBraces(QStringList &lines);

// Aligns label, instruction, operand and comment columns of assembler lines, in place.
void alignAssembler(QStringList &lines);
