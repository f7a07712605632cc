#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class IniFile;

// The program-wide editor settings of section "Editor", held for the whole run.
struct EditorSettings {
    int tabWidth = 4;              // "Tabwidth"
    int rand = 80;                 // "Rand": column of the right edge
    int autosave = 0;              // "Autosave": minutes; <= 0 off
    int highlighterMode = 0;       // "Highlighterwahl"
    int backup = 1;                // "Backup": 0 none, 1 .bak, 2 history
    int extraLineSpacing = 0;      // "ExtraLineSpacing"
    int backgroundColour = int(0xFF000005);   // "Farbe": background (system window colour)
    int caretLineColour = 0x0000FFFF; // "AktivelineFarbe": caret line (yellow)
    bool horizScrollbar = true;    // "HorizScrollbar"
    bool vertScrollbar = true;     // "VertScrollbar"
    bool wordwrap = false;         // "Wordwrap"
    bool readOnly = false;         // "NurLesen"
    bool noQuestionOverwrite = false; // "NoQuestionOverwrite": true = ask before overwriting
    bool helpAtStart = false;      // "DokuatStart"
    bool hideGutter = false;       // "LinkerRand": true = hide the gutter
    bool selectionAsText = false;  // "SelectionAsText"
    bool indentComments = false;       // "Kommentare"
    bool splitBracesFirst = false;         // "Klammern"
    bool parentheses = false;    // "RundeKlammern"
    bool mainToolBar = true;  // "Haupttoolpalette"
    bool editorToolBar = true; // "Editortoolpalette"
    bool noExtension = true;  // "KeineErweiterung"
    bool highlighterSearchBar = true; // "Highlightersuchpalette"
    bool structureIndent = false;    // "StrukterEinruecken"

    // Font of all editors ("Groesse", "Schriftart").
    int fontSize = 9;
    QString fontName = QStringLiteral("Courier New");

    // Section "Einstellungen", "editoptions": bit i = editor option i.
    quint32 editOptions = 59755005u;

    void read(const IniFile &ini);  // section "Editor" and the font keys
    void write(IniFile &ini) const; // in the order of the table
    void readOptions(const IniFile &ini);
    void writeOptions(IniFile &ini) const;

    // The keys of section "Editor" in the order they are written (font keys excluded).
    static QStringList keys();
};

// Editor option bits of "editoptions".
enum EditorOption : int {
    eoAltSetsColumnMode = 0,
    eoAutoIndent,
    eoAutoSizeMaxScrollWidth,
    eoDisableScrollArrows,
    eoDragDropEditing,
    eoDropFiles,
    eoEnhanceHomeKey,
    eoEnhanceEndKey,
    eoGroupUndo,
    eoHalfPageScroll,
    eoHideShowScrollbars,
    eoKeepCaretX,
    eoNoCaret,
    eoNoSelection,
    eoRightMouseMovesCursor,
    eoScrollByOneLess,
    eoScrollHintFollows,
    eoScrollPastEof,
    eoScrollPastEol,
    eoShowScrollHint,
    eoShowSpecialChars,
    eoSmartTabDelete,
    eoSmartTabs,
    eoSpecialLineDefaultFg,
    eoTabIndent,
    eoTabsToSpaces,
    eoTrimTrailingSpaces,
    EditorOptionCount
};

// Caption of option i in the fine-tuning form.
QString editorOptionCaption(int bit);

inline bool hasOption(quint32 set, EditorOption o) { return (set >> int(o)) & 1u; }

// The settings of this run.
EditorSettings &editorSettings();

// Tab width as the settings form accepts it: 2..20.
int clampTabWidth(int w);
