/*
 * Holds the menu and key file logic that needs no window. It reads and writes files through
 * IniFile, maps sections onto item states or key-table entries, and provides the duplicate checks,
 * the overview sorts and the HTML export. Menu sections are named by objectName and store Shortcut
 * as text, plus Caption and Visible. Key sections are named by the trimmed display name and store
 * Shortcut as an integer code. Callers read a whole file, change the IniFile in memory, then write
 * it back whole.
 */
#include "menus/menufiles.h"

#include "menus/menunames.h"
#include "menus/shortcuts.h"
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QFileInfo>

#include <algorithm>

using namespace MenuFileNames;

namespace {
QString key(const char *name) { return QLatin1String(name); }
} // namespace

bool readMenuFile(const QString &fileName, IniFile &file)
{
    file.clear();
    const QFileInfo info(fileName);
    if (!info.isFile() || info.size() > kMaxMenuFileSize)
        return false;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The read is capped at the same limit, so a file that grew after the size check still loads
    // at most that many bytes.
    file.loadFromData(f.read(kMaxMenuFileSize));
    return true;
}

bool writeMenuFile(const QString &fileName, const IniFile &file)
{
    // The result of mkpath is not checked; if the folder cannot be made, open fails and false is
    // returned.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QSaveFile f(fileName);
    return f.open(QIODevice::WriteOnly) && f.write(file.toData()) >= 0 && f.commit();
}

void applyMenuFile(const IniFile &file, std::span<MenuItemState> items, MissingVisibility missing)
{
    for (MenuItemState &item : items) {
        // Separators and unnamed items are left untouched, so they keep their visibility even
        // under MissingVisibility::Visible.
        if (item.caption == u"-" || item.name.isEmpty())
            continue;
        if (file.valueExists(item.name, key(kShortcutKey)))
            item.key = parseShortcut(file.readString(item.name, key(kShortcutKey)));
        if (file.valueExists(item.name, key(kCaptionKey)))
            item.caption = file.readString(item.name, key(kCaptionKey)).left(kMaxCaptionLength);
        // Example: an item that is hidden now and has no Visible key stays hidden under
        // KeepCurrent but is shown under Visible. A Visible key in the file wins in both cases.
        const bool visibleDefault = missing == MissingVisibility::Visible || item.visible;
        item.visible = file.readBool(item.name, key(kVisibleKey), visibleDefault);
    }
}

bool visibleFromText(const QString &textIn)
{
    const QString text = textIn.trimmed();
    // Example: " false " gives false, "0" gives false, "2" gives true, and any text that
    // parseInteger rejects gives true.
    if (text.compare(QLatin1String(kFalseText), Qt::CaseInsensitive) == 0)
        return false;
    int value = 0;
    return !IniFile::parseInteger(text, &value) || value != 0;
}

void writeMenuRows(IniFile &file, const QList<MenuGridRow> &rows)
{
    for (const MenuGridRow &row : rows) {
        // A row without a name has no section to go into, so it is dropped.
        if (row.name.isEmpty())
            continue;
        file.writeString(row.name, key(kShortcutKey), row.shortcut);
        file.writeString(row.name, key(kCaptionKey), row.caption);
        file.writeBool(row.name, key(kVisibleKey), visibleFromText(row.visible));
    }
}

QList<std::pair<int, int>> keysFromFile(const IniFile &file, const QStringList &displayNames)
{
    QList<std::pair<int, int>> out;
    for (int i = 0; i < displayNames.size(); ++i) {
        const QString section = displayNames[i].trimmed();
        if (!file.valueExists(section, key(kShortcutKey)))
            continue;
        // Numbers past 32 bits must not wrap into a valid shortcut.
        bool ok = false;
        const qlonglong code = file.readString(section, key(kShortcutKey)).trimmed().toLongLong(&ok);
        // Non-numbers, codes outside 0..0xFFFF and codes that shortcutFromCode rejects are all
        // skipped. Each pair keeps the display name's index i for setEntryKey.
        if (!ok || code < 0 || code > 0xFFFF)
            continue;
        if (const std::optional<int> k = shortcutFromCode(int(code)))
            out.append({i, *k});
    }
    return out;
}

void writeKeys(IniFile &file, const QStringList &displayNames, const QList<int> &keys)
{
    // Stops at the shorter list. A key without a code writes nothing, so any Shortcut already in
    // that section stays as it was.
    for (int i = 0; i < displayNames.size() && i < keys.size(); ++i)
        if (const std::optional<int> code = shortcutCode(keys[i]))
            file.writeInteger(displayNames[i].trimmed(), key(kShortcutKey), *code);
}

int clearDuplicateShortcuts(QStringList &shortcuts)
{
    int count = 0;
    // Each later case-insensitive match is cleared, and a cleared entry is then skipped as a first
    // element. Example: ["Ctrl+A", "ctrl+a", "CTRL+A"] empties the last two and returns 2.
    for (int a = 0; a < shortcuts.size(); ++a) {
        if (shortcuts[a].isEmpty())
            continue;
        const QString lower = shortcuts[a].toLower();
        for (int b = a + 1; b < shortcuts.size(); ++b)
            if (shortcuts[b].toLower() == lower) {
                shortcuts[b].clear();
                ++count;
            }
    }
    return count;
}

QList<std::pair<int, int>> duplicateShortcutPairs(const QStringList &shortcuts)
{
    QList<std::pair<int, int>> pairs;
    // Nothing is cleared here, so three equal texts give three pairs: (0,1), (0,2) and (1,2).
    for (int a = 0; a < shortcuts.size(); ++a) {
        if (shortcuts[a].isEmpty())
            continue;
        const QString lower = shortcuts[a].toLower();
        for (int b = a + 1; b < shortcuts.size(); ++b)
            if (shortcuts[b].toLower() == lower)
                pairs.append({a, b});
    }
    return pairs;
}

void sortOverview(QList<OverviewRow> &rows, OverviewSort sort)
{
    // std::stable_sort keeps equal rows in their current order, so a sort applied after another
    // keeps the earlier order within equal values.
    auto by = [&rows](auto field) {
        std::stable_sort(rows.begin(), rows.end(),
                         [field](const OverviewRow &a, const OverviewRow &b) { return field(a) < field(b); });
    };
    switch (sort) {
    case OverviewSort::ByShortcut:
        by([](const OverviewRow &r) { return shortcutText(r.key); });
        break;
    case OverviewSort::ByTitle:
        by([](const OverviewRow &r) { return r.title; });
        break;
    case OverviewSort::ByMenu:
        by([](const OverviewRow &r) { return r.order; });
        break;
    case OverviewSort::ByGroup:
        // By the integer notation, so the modifier bits group the rows.
        by([](const OverviewRow &r) { return shortcutCode(r.key).value_or(0); });
        break;
    }
}

QString htmlTable(const QString &title, const QStringList &headers, const QList<QStringList> &rows,
                  const QStringList &rowColours)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") +
                   title.toHtmlEscaped() + QStringLiteral("</title>\n</head>\n<body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<tr>");
    for (const QString &h : headers)
        html += QStringLiteral("<th>") + h.toHtmlEscaped() + QStringLiteral("</th>");
    html += QStringLiteral("</tr>\n");
    for (int r = 0; r < rows.size(); ++r) {
        // Rows beyond the colour list, or with an empty colour, get a plain <tr>.
        const QString colour = r < rowColours.size() ? rowColours[r] : QString();
        html += colour.isEmpty() ? QStringLiteral("<tr>")
                                 : QStringLiteral("<tr style=\"background-color:%1\">").arg(colour.toHtmlEscaped());
        for (const QString &cell : rows[r])
            html += QStringLiteral("<td>") + cell.toHtmlEscaped() + QStringLiteral("</td>");
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table>\n</body>\n</html>\n");
}
