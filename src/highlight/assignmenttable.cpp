/*
 * Keeps the application-wide list of extension-to-highlighter rows, stores it in the sections
 * "Highlighter" and "Eintrag<i>" of the settings file, and answers which highlighters a file
 * extension maps to. load and save are the two ends of the file round trip. rebuild fills the
 * table from highlighter defaults through splitFilter. Lookups turn an extension into a lower-case
 * pattern with extensionPattern and test each row's filter in the table's current order, so
 * sorting decides which row firstHighlighter finds. dialogFilters sorts the table by description
 * before listing it.
 */
#include "highlight/assignmenttable.h"

#include "platform/inifile.h"

namespace {
const QString sectionHighlighter = QStringLiteral("Highlighter");

// Plain exchange sort: the resulting order of equal keys is part of the stored table.
template <typename Key>
void exchangeSort(QList<AssignmentRow> &rows, Key key)
{
    // Keys are compared upper-cased, so case is ignored, and equal keys are never swapped, though
    // later swaps can still move them. For example, keys B, a, A: at i=0, B is swapped with a,
    // giving a, B, A. At i=1, B is swapped with A, giving a, A, B.
    for (qsizetype i = 0; i + 1 < rows.size(); ++i)
        for (qsizetype j = i + 1; j < rows.size(); ++j)
            if (QString::compare(key(rows[i]).toUpper(), key(rows[j]).toUpper(), Qt::CaseSensitive) > 0)
                std::swap(rows[i], rows[j]);
}
} // namespace

QString AssignmentTable::load(const IniFile &ini)
{
    rows.clear();
    const QString countKey = QStringLiteral("Anzahl");
    // A missing count reads as 0, so only row 0 is read. A stored -1, which save writes for an
    // empty table, makes the loop run no times and leaves the table empty.
    const int count = ini.readInteger(sectionHighlighter, countKey, 0);
    // Each row is a section of the file, so the file bounds the count; a damaged count of two
    // billion must not mean two billion rows. Row 0 is read even when missing (an empty table).
    for (int i = 0; i <= count; ++i) {
        const QString s = QStringLiteral("Eintrag%1").arg(i);
        // Example: with Anzahl=2 and no section Eintrag2, rows 0 and 1 are kept, and the message
        // names 3 entries with 2 found.
        if (i > 0 && !ini.sectionExists(s)) {
            return QStringLiteral("Die Zuordnungstabelle der Einstellungsdatei ist beschädigt: \"%1\" im Abschnitt "
                                  "\"%2\" nennt %3 Einträge, gefunden wurden %4. Es gelten die gefundenen Einträge.")
                .arg(countKey, sectionHighlighter)
                .arg(qint64(count) + 1)
                .arg(i);
        }
        // The keys are crosswise: "Bezeichnung" holds the language, "Sprache" the description.
        rows.append({ini.readString(s, QStringLiteral("Bezeichnung")), ini.readString(s, QStringLiteral("Sprache")),
                     ini.readString(s, QStringLiteral("Filter"))});
    }
    // An empty string means that every counted row was found.
    return {};
}

void AssignmentTable::save(IniFile &ini) const
{
    // Rows beyond the new count would be read back by nobody; drop them so the file stays tidy.
    // The sections present are visited, not the stored count, which may be damaged.
    const QString prefix = QStringLiteral("Eintrag");
    for (const QString &section : ini.sections()) {
        bool ok = false;
        // A section whose name is not "Eintrag" (case ignored) followed by a number gets ok=false
        // and is kept. With 3 rows, both Eintrag3 and EINTRAG7 are erased.
        const int i = section.startsWith(prefix, Qt::CaseInsensitive) ? section.mid(prefix.size()).toInt(&ok) : -1;
        if (ok && i >= int(rows.size()))
            ini.eraseSection(section);
    }
    // Stores the highest row index, which load reads back as rows 0..count. An empty table stores
    // -1.
    ini.writeInteger(sectionHighlighter, QStringLiteral("Anzahl"), int(rows.size()) - 1);
    for (int i = 0; i < rows.size(); ++i) {
        const QString s = QStringLiteral("Eintrag%1").arg(i);
        ini.writeString(s, QStringLiteral("Bezeichnung"), rows[i].highlighter);
        ini.writeString(s, QStringLiteral("Sprache"), rows[i].description);
        ini.writeString(s, QStringLiteral("Filter"), rows[i].filter);
    }
}

QString AssignmentTable::load(const QString &fileName) { return load(IniFile(fileName)); }

bool AssignmentTable::save(const QString &fileName) const
{
    IniFile ini(fileName);
    // When IniFile reports an error on opening, nothing is written and false is returned.
    // Otherwise the result is that of updateFile.
    if (!ini.lastError().isEmpty())
        return false;
    save(ini);
    return ini.updateFile();
}

std::pair<QString, QString> AssignmentTable::splitFilter(const QString &f)
{
    // Examples: "Pascal Files (*.pas)|*.pas" gives "Pascal Files (*.pas)" and "*.pas". "Text
    // *.txt" has no bar and splits before "*.", giving "Text " and "*.txt". Text with neither
    // becomes the description, with the filter "*.*".
    const qsizetype bar = f.indexOf(u'|');
    if (bar >= 0)
        return {f.left(bar), f.mid(bar + 1)};
    const qsizetype star = f.indexOf(QStringLiteral("*."));
    if (star >= 0)
        return {f.left(star), f.mid(star)};
    return {f, QStringLiteral("*.*")};
}

void AssignmentTable::rebuild(const QList<std::pair<QString, QString>> &highlighters)
{
    rows.clear();
    for (const auto &[name, filter] : highlighters) {
        const auto [description, mask] = splitFilter(filter);
        rows.append({name, description, mask});
    }
    sortByName();
}

void AssignmentTable::sortByName()
{
    exchangeSort(rows, [](const AssignmentRow &r) -> const QString & { return r.highlighter; });
}

void AssignmentTable::sortByDescription()
{
    exchangeSort(rows, [](const AssignmentRow &r) -> const QString & { return r.description; });
}

QString AssignmentTable::extensionPattern(const QString &extension)
{
    // An extension shorter than two characters gives an empty pattern, which both lookups treat as
    // "no match".
    if (extension.size() < 2)
        return QString();
    QString p = extension;
    if (!p.startsWith(u'*'))
        p.prepend(u'*');
    // Example: "pas" becomes "*pas", which has no dot at index 1, so it becomes "*.pas". ".PAS"
    // becomes "*.PAS" and stays. Both end as "*.pas;".
    if (p.size() < 2 || p[1] != u'.')
        p = QStringLiteral("*.") + p.mid(1);
    // The callers append ';' to each filter, so the trailing ';' matches only a whole entry.
    // "*.c;" is not found in "*.cpp;*.h;" but is found in "*.cpp;*.c;".
    return p.toLower() + u';';
}

QStringList AssignmentTable::highlighters(const QString &extension) const
{
    QStringList out;
    const QString p = extensionPattern(extension);
    if (p.isEmpty())
        return out;
    for (const AssignmentRow &r : rows)
        if ((r.filter.toLower() + u';').contains(p))
            out << r.highlighter;
    return out;
}

QString AssignmentTable::firstHighlighter(const QString &extension) const
{
    const QString p = extensionPattern(extension);
    if (p.isEmpty())
        return QString();
    // Rows are tested in their current order, so after a re-sort a different row may win for the
    // same extension.
    for (const AssignmentRow &r : rows)
        if ((r.filter.toLower() + u';').contains(p))
            return r.highlighter;
    return QString();
}

QStringList AssignmentTable::allHighlighters() const
{
    QStringList out;
    for (const AssignmentRow &r : rows)
        out << r.highlighter;
    return out;
}

QStringList AssignmentTable::dialogFilters()
{
    // Reorders the table itself, so later lookups and save see the order by description.
    sortByDescription();
    QStringList out{QStringLiteral("Alles (*.*)")};
    for (const AssignmentRow &r : rows)
        out << r.description + u'(' + r.filter + u')';
    return out;
}

AssignmentTable &assignmentTable()
{
    // Created on first call and shared by every caller.
    static AssignmentTable t;
    return t;
}

int storedAssignmentCount(const QString &fileName)
{
    // Reads the file directly, independent of the table held in memory.
    return IniFile(fileName).readInteger(sectionHighlighter, QStringLiteral("Anzahl"), 0);
}

QString maskOfFileType(const QString &type)
{
    const qsizetype open = type.lastIndexOf(u'(');
    // Example: in "X (*.a)", open is 2 and the size is 7, so mid(3, 3) gives "*.a". Text without a
    // final ')' is returned whole.
    if (open < 0 || !type.endsWith(u')'))
        return type;
    return type.mid(open + 1, type.size() - open - 2);
}
