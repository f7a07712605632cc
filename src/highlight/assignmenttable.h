#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class IniFile;

// One row of the extension assignment table.
struct AssignmentRow {
    QString highlighter; // language name
    QString description;
    QString filter;      // patterns separated by ";"
};

// The application-wide table that assigns file extensions to highlighters. Rows are
// tested in their current order; the order is stored with the table.
class AssignmentTable {
public:
    QList<AssignmentRow> rows;

    // Reads rows 0..Anzahl of the settings file (a missing table reads as one empty row),
    // stopping at the first missing row; returns a message for the user when rows were missing.
    QString load(const IniFile &ini);
    void save(IniFile &ini) const;
    QString load(const QString &fileName);
    bool save(const QString &fileName) const;

    // Rebuilds from (language name, default filter) pairs, sorted by name.
    void rebuild(const QList<std::pair<QString, QString>> &highlighters);
    void sortByName();
    void sortByDescription();

    QString firstHighlighter(const QString &extension) const;
    QStringList highlighters(const QString &extension) const;
    QStringList allHighlighters() const;
    // Sorts by description and returns the file types: "Alles (*.*)", then one per row.
    QStringList dialogFilters();

    // "Description (*.a)|*.a" -> description and filter.
    static std::pair<QString, QString> splitFilter(const QString &defaultFilter);
    // The substring a row's filter must contain for an extension; empty when none can match.
    static QString extensionPattern(const QString &extension);
};

AssignmentTable &assignmentTable();
// "Anzahl" of section "Highlighter" in the settings file (0 when missing).
int storedAssignmentCount(const QString &fileName);
// Mask of a file type "Name (*.a;*.b)": "*.a;*.b"; the whole text when it has no parentheses.
QString maskOfFileType(const QString &type);
