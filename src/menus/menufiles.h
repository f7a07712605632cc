#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <span>
#include <utility>

class IniFile;

// Menu and key files: what they say about the items of a window and the entries of the
// editor's key table, without the windows themselves.

// A menu or key file bigger than this is no file of ours; it is ignored as unusable.
constexpr qint64 kMaxMenuFileSize = 4 * 1024 * 1024;
// Longer captions are cut to this length.
constexpr int kMaxCaptionLength = 255;

// Reads a menu or key file; false (and an empty `file`) when it is missing, unreadable or
// too big to be one.
bool readMenuFile(const QString &fileName, IniFile &file);
// Writes it safely (temporary file, then rename), creating the folder; false on failure.
bool writeMenuFile(const QString &fileName, const IniFile &file);

// One menu item of a window, as a menu file sees it.
struct MenuItemState {
    QString name;    // objectName: the section
    QString caption; // "-" for separators, which the files skip
    int key = 0;     // Qt key combination, 0 for none
    bool visible = true;
};

// What an item's visibility becomes when its section has no "Visible".
enum class MissingVisibility { KeepCurrent, Visible };

// Applies the file's sections over the items: "Shortcut" as text (an unparsable text gives
// no shortcut), "Caption", "Visible"; a missing key keeps the item's current value, except
// the visibility under MissingVisibility::Visible.
void applyMenuFile(const IniFile &file, std::span<MenuItemState> items, MissingVisibility missing);

// A row of the menu editor's grid as typed.
struct MenuGridRow {
    QString name;
    QString caption;
    QString shortcut;
    QString visible; // "True", "False", 1, 0; anything else reads as true
};
// Writes the rows into the file's sections (the caller writes the file).
void writeMenuRows(IniFile &file, const QList<MenuGridRow> &rows);
// The "Sichtbar" text as a boolean: false only for a valid false text.
bool visibleFromText(const QString &text);

// The editor's key table as the key file sees it: the display name of each entry and the
// keys to give them. Sections with an unusable "Shortcut" are skipped. A section is named by
// the display name without the blank it may end in (INI section names are trimmed).
QList<std::pair<int, int>> keysFromFile(const IniFile &file, const QStringList &displayNames);
// Writes "Shortcut" of each entry into its section; a key without an integer code is left out.
void writeKeys(IniFile &file, const QStringList &displayNames, const QList<int> &keys);

// The editors' duplicate check: of every pair of rows with equal shortcut texts (case does not
// matter) the later one is emptied. Returns how many were emptied.
int clearDuplicateShortcuts(QStringList &shortcuts);
// The overview's duplicate check: every pair of rows a < b with equal, non-empty shortcut texts.
QList<std::pair<int, int>> duplicateShortcutPairs(const QStringList &shortcuts);

// A row of the shortcut overview.
struct OverviewRow {
    QString type; // "Menü", "Popup Menü" or "Editor"
    QString title;
    int key = 0;
    int order = 0; // position when filled
};
enum class OverviewSort { ByShortcut, ByTitle, ByMenu, ByGroup };
// The four sorts of the overview; rows that compare equal keep their order.
void sortOverview(QList<OverviewRow> &rows, OverviewSort sort);

// A whole HTML page holding one table; every text is escaped. `rowColours` (optional) gives a
// background colour ("#rrggbb") per row.
QString htmlTable(const QString &title, const QStringList &headers, const QList<QStringList> &rows,
                  const QStringList &rowColours = {});
