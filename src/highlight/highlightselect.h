#pragma once

#include "platform/commandtable.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class Highlighter;
class DocumentWindow;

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
    explicit HighlighterChoice(DocumentWindow *form);

    DocumentWindow *form;
    HighlighterHandler chosenHandler;            // empty in a new window
    QList<HighlighterHandler> menuHandlers;   // parallel to Syntaxliste
    int lastUserHighlighter = 0;                                 // user-defined highlighter last chosen by menu
    QAction *chosenHighlighterLabel = nullptr;
    QLabel *highlighterCaption = nullptr;
    QComboBox *syntaxList = nullptr;
    Highlighter *current = nullptr;
    QStringList saveDialogFilters;               // "Alles (*.*)" and the highlighter's type
    QString saveDialogDefaultExt;
};

HighlighterChoice *highlighterChoice(DocumentWindow *form);

// The highlighter commands of a document window: the submenus of "Synta&x" and "Kexwords".
CommandTable<DocumentWindow> highlightCommands();
// An item per language of the catalogue's table, in its submenu; the handler is the language number.
using LanguageCommandTable = std::span<const Command<int>>;
LanguageCommandTable languageCommands();
// Menu "Synta&x", its language tool buttons and list box, "Kexwords"; once per window.
void installHighlighterCommands(DocumentWindow *form);
// Catalogue, colour slots and assignment table, loaded while the main window is being created
// and saved when the program ends.
void loadHighlighterTables();

// Runs a language handler on a window (sender: the menu item, list box or window).
void runHighlighterHandler(DocumentWindow *form, const HighlighterHandler &h, QObject *sender = nullptr);
void applyLanguage(DocumentWindow *form, int number);
void selectHighlighterByName(DocumentWindow *form, const QString &lowerName);
void applyHighlighter(DocumentWindow *form, Highlighter *h);
void applyUserHighlighter(DocumentWindow *form, int index);
void setDefaultHighlighter(DocumentWindow *form, QObject *sender);
void editSyntaxAttributes(DocumentWindow *form);
void showSyntaxList(DocumentWindow *form);
void attachHighlighter(DocumentWindow *form, Highlighter *h);
void selectPopupForHighlighter(DocumentWindow *form);
void editKeywords(DocumentWindow *form);

// Chooses and applies the highlighter for a file name ("Highlighterwahl" 0, 1 or 2).
void assignHighlighterFor(DocumentWindow *form, const QString &fileName);

// Colours.
void adjustColorsAndFont(DocumentWindow *form);
// Re-applies font and colours to every window (last to first) and saves their schemes.
void changeSyntaxAttributes(const QList<DocumentWindow *> &forms);
// Colours the attributes named in "Attribute=Slot;..." from the slots.
void colourHighlighter(Highlighter *h, const char *extras);
// Comment, keyword, identifier, string, symbol and whitespace attributes from the slots.
void colourDefaults(Highlighter *h);
// Default and extra attributes of a catalogue highlighter from the slots.
void recolourHighlighter(Highlighter *h);

// File types of open and save dialogs (sorts the table by description).
QStringList filterFor();
// Saves, reloads and sorts the assignment table by name.
void updateHighlighters();
// Rebuilds the assignment table from the catalogue and saves it.
void resetAssignmentTable();
// Loads the table from the settings file; a stored count of 0 (or none) rebuilds it.
void loadAssignmentTableAtStart();

// Loads a code-template list for a window when auto-completion is present (set by its area).
void setTemplateListLoader(std::function<void(DocumentWindow *, const QString &file)> loader);
