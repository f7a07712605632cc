/*
 * Turns an entry of the program list and a file name into a program, its arguments and its
 * environment, and stores the list in the settings file. buildCommandLine finds the entry by
 * extension and removes every "#" from its command. It puts the placeholder values into the
 * environment, splits the command into words and fills in the placeholders. It fills each word
 * separately, or, when the entry has "#", the whole text before the split. readProgramEntries and
 * writeProgramEntries map each entry to a numbered pair of keys: the extension and the command.
 */
#include "external/externalcommand.h"

#include "document/fileops.h"
#include "external/argumentsplitter.h"
#include "external/externalnames.h"
#include "platform/inifile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace ExternalNames;

namespace {

// Keeps everything up to and including the last "/": "a/b.c" gives "a/", and a name without "/"
// gives an empty string.
QString folderOf(const QString &path) { return path.left(path.lastIndexOf(u'/') + 1); }

// Replaces the first occurrence of each placeholder, in table order, scanning the texts in
// order. Two placeholders can never overlap, so all places are found in the original texts
// and filled from the back: a value that itself holds "%e" stays as it is.
void substitutePlaceholders(QStringList &texts, const QStringList &values)
{
    struct Place {
        qsizetype text;
        qsizetype pos;
        qsizetype placeholder;
    };
    QList<Place> places;
    // Only the first values.size() placeholders are looked for. Each one records only its first
    // hit, searching the texts in order.
    for (qsizetype k = 0; k < values.size(); ++k) {
        const QString token = u'%' + QChar::fromLatin1(kPlaceholders[k].letter);
        for (qsizetype t = 0; t < texts.size(); ++t) {
            const qsizetype pos = texts[t].indexOf(token);
            if (pos >= 0) {
                places << Place{t, pos, k};
                break;
            }
        }
    }
    // Places are sorted from the back (later text first, then higher position), so replacing one
    // never moves a place still to be filled. For "/x/a.c", "%f.%e": %e at 3 becomes "/x/a", then
    // %f at 0 becomes "a.c", giving "a.c./x/a".
    std::sort(places.begin(), places.end(),
              [](const Place &a, const Place &b) { return a.text != b.text ? a.text > b.text : a.pos > b.pos; });
    for (const Place &p : places)
        texts[p.text].replace(p.pos, 2, values[p.placeholder]);
}

} // namespace

QStringList placeholderValues(const QString &fileName, const QString &currentFolder)
{
    // For "/x/a.c": ext ".c", folder "/x/", name "a.c".
    const QString ext = extractFileExt(fileName);
    const QString folder = folderOf(fileName);
    const QString name = fileName.mid(folder.size());
    // The order must match kPlaceholders, because the index into this list is the index of the
    // placeholder.
    return {
        fileName,
        fileName.left(fileName.size() - ext.size()),
        name,
        name.left(name.size() - ext.size()),
        folder,
        QString(), // no drive letters here
        folder,
        QDir(currentFolder).relativeFilePath(fileName),
    };
}

QString fileExtension(const QString &fileName) { return extractFileExt(fileName).toLower(); }

QString entryExtension(const QString &entry)
{
    // An entry without a blank is all extension and has an empty command.
    const qsizetype blank = entry.indexOf(u' ');
    return blank < 0 ? entry : entry.left(blank);
}

QString entryCommand(const QString &entry)
{
    const qsizetype blank = entry.indexOf(u' ');
    return blank < 0 ? QString() : entry.mid(blank + 1);
}

// Compared case-sensitively: only the file's extension is lower-cased here, by fileExtension.
int findProgramEntry(const QStringList &entries, const QString &extension)
{
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].startsWith(extension))
            return int(i);
    return -1;
}

std::optional<ExternalCommand> buildCommandLine(const QStringList &entries, const QString &fileName,
                                                const QString &currentFolder, QString *error)
{
    const QString ext = fileExtension(fileName);
    const int index = findProgramEntry(entries, ext);
    if (index < 0) {
        if (error)
            *error = QString::fromUtf8(kNoProgramFor).arg(ext);
        return std::nullopt;
    }
    QString command = entryCommand(entries[index]);
    // All "#" marks are removed, so none reaches the program; only their presence matters.
    const bool protect = !command.contains(QLatin1Char(kNoQuotesMark));
    command.remove(QLatin1Char(kNoQuotesMark));

    ExternalCommand c;
    const QStringList values = placeholderValues(fileName, currentFolder);
    for (qsizetype k = 0; k < values.size(); ++k)
        c.environment << qMakePair(QString::fromLatin1(kPlaceholders[k].variable), values[k]);

    const qsizetype percent = command.indexOf(u'%');
    // Without "%", program stays empty; runExternalProgram reports that as a missing program.
    if (percent < 0)
        return c;
    c.execute = command.left(percent).trimmed();
    // A program path with blanks in it needs no quotes when it names an existing file.
    // Otherwise the whole command is split, so quotes may span the first "%".
    QStringList words;
    QString rest = command;
    if (QFileInfo(c.execute).isFile()) {
        words << c.execute;
        // Only the text from the first "%" on is split then, so the blanks in the program path
        // stay in one word.
        rest = command.mid(percent);
    }
    if (protect) {
        const QList<SplitWord> split = splitWords(rest);
        QStringList texts;
        for (const SplitWord &w : split)
            texts << w.text;
        // Filling in after the split keeps each value inside its word, even when it contains
        // blanks or quotes.
        substitutePlaceholders(texts, values);
        for (qsizetype i = 0; i < split.size(); ++i)
            if (split[i].quoted || !texts[i].isEmpty()) // an unquoted word left empty ("%d") vanishes
                words << texts[i];
    } else {
        QStringList text{rest};
        substitutePlaceholders(text, values);
        // With "#", the filled-in text is split again, so blanks or quotes in a value make or join
        // words.
        words += splitArguments(text.first());
    }
    // value(0) gives an empty program when the command has no words.
    c.program = words.value(0);
    c.arguments = words.mid(1);
    // A program named without "/" (say "gcc") gets an empty working folder.
    c.workingFolder = folderOf(c.program);
    return c;
}

QStringList readProgramEntries(const IniFile &ini)
{
    const QString section = QLatin1String(kSection);
    // A missing count gives 0 entries.
    const int count = ini.readInteger(section, QLatin1String(kCountKey), 0);
    QStringList entries;
    for (int i = 0; i < count; ++i) {
        const QString extKey = QLatin1String(kExtensionKey) + QString::number(i);
        const QString commandKey = QLatin1String(kCommandKey) + QString::number(i);
        // Reading stops at the first index missing either key; later indices are ignored even when
        // present.
        if (!ini.valueExists(section, extKey) || !ini.valueExists(section, commandKey))
            break;
        // Joined with one blank, so entryExtension and entryCommand split it back, provided the
        // extension holds no blank.
        entries << ini.readString(section, extKey) + u' ' + ini.readString(section, commandKey);
    }
    return entries;
}

void writeProgramEntries(IniFile &ini, const QStringList &entries)
{
    const QString section = QLatin1String(kSection);
    // The old count is read before it is overwritten; it bounds the stale keys removed below.
    const int before = ini.readInteger(section, QLatin1String(kCountKey), 0);
    ini.writeInteger(section, QLatin1String(kCountKey), int(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        ini.writeString(section, QLatin1String(kExtensionKey) + QString::number(i), entryExtension(entries[i]));
        ini.writeString(section, QLatin1String(kCommandKey) + QString::number(i), entryCommand(entries[i]));
    }
    // Entries beyond the new end would come back if the count were edited by hand.
    for (qsizetype i = entries.size(); i < before; ++i) {
        ini.deleteKey(section, QLatin1String(kExtensionKey) + QString::number(i));
        ini.deleteKey(section, QLatin1String(kCommandKey) + QString::number(i));
    }
}
