#pragma once

#include "highlight/generalhighlighter.h"

// A preset of the general highlighter that may add line comments the general rules cannot
// express ("#", "@", "&&", "*" in the first column, ...) and words that start with a
// character other than a letter ("$piece", "%local", "@global").
class PresetHighlighter : public GeneralHighlighter {
    Q_OBJECT
public:
    struct LineComment {
        QString marker;           // lower-case
        bool atLineStart = false; // only after nothing but blanks
    };
    explicit PresetHighlighter(QObject *parent = nullptr) : GeneralHighlighter(parent) {}

    QList<LineComment> lineComments;
    QString wordStartChars;

protected:
    bool presetRule() override;
};

// Our own lexer for a language of the catalogue that has no lexer in QScintilla: R, ATS
// BASIC, PATS BASIC, URI and the presets below. Null for any other name (compared without
// regard to case). The result belongs to `parent`.
Highlighter *makePresetHighlighter(const QString &languageName, QObject *parent = nullptr);

// The names makePresetHighlighter knows, in the catalogue's spelling.
QStringList presetLanguageNames();
