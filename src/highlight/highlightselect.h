#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class SynCustomHighlighter;
class TEditform;
class TMainform;

// A language handler of a window: a row of the language table (1..59), or the handler
// for user-defined highlighters (number 0) with the index it applies.
struct HighlighterHandler {
    int number = -1;     // -1: none
    int userIndex = -1;  // for number 0 taken from a list entry; -1 = the window's Tag
    bool operator==(const HighlighterHandler &o) const { return number == o.number && userIndex == o.userIndex; }
};

// The highlighter state of one document window.
class HighlighterChoice : public QObject {
    Q_OBJECT
public:
    explicit HighlighterChoice(TEditform *form);

    TEditform *form;
    HighlighterHandler Myhighlighter;            // empty in a new window
    QList<HighlighterHandler> Clickprozeduren;   // parallel to Syntaxliste
    int Tag = 0;                                 // user-defined highlighter last chosen by menu
    QAction *choosedhighlighter = nullptr;
    QLabel *highligthercaption = nullptr;
    QComboBox *Syntaxliste = nullptr;
    SynCustomHighlighter *current = nullptr;
    QStringList saveDialogFilters;               // "Alles (*.*)" and the highlighter's type
    QString saveDialogDefaultExt;
};

HighlighterChoice *highlighterChoice(TEditform *form);

// Menu "Synta&x", its language tool buttons and list box, "Kexwords"; once per window.
void installHighlighterCommands(TEditform *form);
// Main window: catalogue, colour slots, assignment table and their menu items.
void installHighlighterMainCommands(TMainform *main);

// Runs a language handler on a window (sender: the menu item, list box or window).
void runHighlighterHandler(TEditform *form, const HighlighterHandler &h, QObject *sender = nullptr);
void applyLanguage(TEditform *form, int number);
void SelectHighlighterByName(TEditform *form, const QString &lowerName);
void ApplyHighlighter(TEditform *form, SynCustomHighlighter *h);
void ApplyUserHighlighter(TEditform *form, int index);
void SetDefhighligtherClick(TEditform *form, QObject *sender);
void Syntaxelemente(TEditform *form);
void SyntaxlisteClick(TEditform *form);
void AttachHighlighter(TEditform *form, SynCustomHighlighter *h);
void selectPopupForHighlighter(TEditform *form);
void Kexwords1Click(TEditform *form);

// Chooses and applies the highlighter for a file name ("Highlighterwahl" 0, 1 or 2).
void ZuordnungFor(TEditform *form, const QString &fileName);

// Colours.
void ColorFontAdjust(TEditform *form);
void ChangeSyntaxAttributes();
// Colours the attributes named in "Attribute=Slot;..." from the slots.
void colourHighlighter(SynCustomHighlighter *h, const char *extras);
// Comment, keyword, identifier, string, symbol and whitespace attributes from the slots.
void colourDefaults(SynCustomHighlighter *h);
// Default and extra attributes of a catalogue highlighter from the slots.
void recolourHighlighter(SynCustomHighlighter *h);

// File types of open and save dialogs (sorts the table by description).
QStringList Getfilter();
// Saves, reloads and sorts the assignment table by name.
void UpdateHighLigthter();
// Rebuilds the assignment table from the catalogue and saves it.
void resetAssignmentTable();
// Loads the table from the settings file; a stored count of 0 (or none) rebuilds it.
void loadAssignmentTableAtStart();

// Loads a code-template list for a window when auto-completion is present (set by its area).
void setTemplateListLoader(std::function<void(TEditform *, const QString &file)> loader);
