#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class Highlighter;
class GeneralHighlighter;

// One row of the language table.
struct LanguageRow {
    int number;               // 1-based position
    const char *name;         // LanguageName
    const char *submenu;      // "Synta&x" submenu caption; null for no menu item
    const char *caption;      // menu item caption
    const char *handler;      // handler and menu item object name
    const char *instance;     // instance (object) name
    const char *extension;    // the save dialog's default extension
    const char *popup;        // context menu for the window
    const char *extras;       // "Attribute=Slot;..." recoloured after the common step
    QKeyCombination key = QKeyCombination::fromCombined(0); // of the menu item; none by default
};

// The 59 rows, in order.
const QList<LanguageRow> &languageTable();
// 1-based number of the row whose name equals `name` without regard to case; 0 for none.
int languageNumber(const QString &name);

// The shared highlighter objects: one per built-in language, created once, and the
// user-defined ones read from the Highlighter folder at creation, followed by PATS.
class HighlighterCatalogue : public QObject {
    Q_OBJECT
public:
    explicit HighlighterCatalogue(QObject *parent = nullptr);

    // Built-in instance of row `number` (1..59); null outside.
    Highlighter *instance(int number) const;
    // Built-ins in component order (stock first, then PATS, ATS, R), PATS excluded.
    QList<Highlighter *> builtIns() const;
    const QList<GeneralHighlighter *> &defaultHighlighters() const { return m_user; }
    // Sample text for a built-in language.
    static QString sampleText(const QString &languageName);

private:
    QList<Highlighter *> m_rows; // index = number - 1
    QList<Highlighter *> m_order;
    QList<GeneralHighlighter *> m_user;
};

// The program's catalogue, created on first use.
HighlighterCatalogue &highlighterCatalogue();
// Drops the catalogue so that the next use reads the Highlighter folder again. Only while
// no editor shows one of its highlighters.
void recreateHighlighterCatalogue();
