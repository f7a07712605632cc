/*
 * Reads and writes user-defined language definitions stored as INI files. Each word list is a
 * section of numbered "Zeile" keys below an "Anzahl" count. g_currentFile is shared state:
 * readHighlighterDefinition and writeDefinitionHeader set it, and the other writers open whatever
 * file it names, so a save must write the header first. Each writer reopens the file, changes its
 * keys and rewrites it through store. splitWordList normalises edited word lists before they reach
 * a highlighter.
 */
#include "highlight/highlighterdef.h"

#include "document/textlines.h"
#include "highlight/generalhighlighter.h"
#include "platform/inifile.h"

#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace {
QString g_currentFile;

QStringList readList(const IniFile &ini, const QString &section)
{
    QStringList out;
    const int n = ini.readInteger(section, QStringLiteral("Anzahl"), 0);
    if (n <= 0)
        return out;
    // Missing keys read as empty and are dropped, so only the keys present are visited:
    // a damaged "Anzahl" of two billion costs nothing.
    std::vector<int> indices;
    for (const QString &key : ini.keys(section)) {
        if (!key.startsWith(QStringLiteral("Zeile"), Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const int i = key.mid(5).toInt(&ok);
        // Only canonical indices below the count are kept. With Anzahl 3, the keys Zeile0, Zeile2,
        // Zeile05 and Zeile7 give indices 0 and 2, because "05" differs from QString::number(5)
        // and 7 is out of range.
        if (ok && i >= 0 && i < n && key.mid(5) == QString::number(i))
            indices.push_back(i);
    }
    // Keys are matched without regard to case, so two spellings of one key can yield the same
    // index. Sorting and unique keep each index once, in numeric order.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    for (int i : indices) {
        const QString v = ini.readString(section, QStringLiteral("Zeile%1").arg(i));
        // Blank values are dropped, so the list can be shorter than Anzahl.
        if (!v.trimmed().isEmpty())
            out << v;
    }
    return out;
}

bool store(IniFile &ini, QString *error)
{
    if (ini.updateFile())
        return true;
    if (error)
        *error = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2")
                     .arg(ini.fileName(), ini.lastError());
    return false;
}
} // namespace

QString currentDefinitionFile()
{
    return g_currentFile;
}

GeneralHighlighter *readHighlighterDefinition(const QString &fileName, QObject *owner, QString *extension)
{
    g_currentFile = fileName;
    auto *h = new GeneralHighlighter(owner);
    IniFile ini;
    // When the name is not a regular file, the IniFile stays default-constructed and the reads
    // below fall back to their default arguments.
    if (QFileInfo(fileName).isFile()) {
        ini = IniFile(fileName);
    }
    // Batching the many setters means at most one changed() for the whole load.
    h->beginUpdate();
    QStringList list = readList(ini, QStringLiteral("Keywords"));
    h->setKeyWords(&list);
    list = readList(ini, QStringLiteral("Parameter"));
    h->setParameter(&list);
    list = readList(ini, QStringLiteral("Operanden"));
    h->setOperands(&list);
    list = readList(ini, QStringLiteral("Reserved"));
    h->setSysvariables(&list);

    QString sample;
    for (const QString &line : readList(ini, QStringLiteral("Example")))
        sample += line + QStringLiteral("\r\n");
    h->setSampleSource(sample);

    const QString general = QStringLiteral("Allgemein");
    h->setLanguageName(ini.readString(general, QStringLiteral("Sprache")));
    h->setFilter(ini.readString(general, QStringLiteral("Filter")));
    if (extension)
        *extension = ini.readString(general, QStringLiteral("Erweiterung"));
    h->setDetectPreprocessor(ini.readBool(general, QStringLiteral("DetectPreProzessor"), false));
    h->stringMultiLine = ini.readBool(general, QStringLiteral("MultilineStrings"), false);
    const int delim = ini.readInteger(general, QStringLiteral("Stringdelimiter"), 2);
    // The stored number maps 0 to single quotes, 1 to double quotes, and anything else, including
    // the default 2, to both.
    h->setStringDelim(delim == 0 ? SdSingleQuote : delim == 1 ? SdDoubleQuote : SdSingleAndDoubleQuote);

    const QString comment = QStringLiteral("Comment");
    CommentStyles styles = 0;
    if (ini.readBool(comment, QStringLiteral("Ansi"), false)) styles |= commentBit(CsAnsiStyle);
    if (ini.readBool(comment, QStringLiteral("C"), false)) styles |= commentBit(CsCStyle);
    if (ini.readBool(comment, QStringLiteral("CPP"), false)) styles |= commentBit(CsCPPStyle);
    if (ini.readBool(comment, QStringLiteral("Basic"), false)) styles |= commentBit(CsBasStyle);
    if (ini.readBool(comment, QStringLiteral("Pascal"), false)) styles |= commentBit(CsPasStyle);
    if (ini.readBool(comment, QStringLiteral("Assembler"), false)) styles |= commentBit(CsAsmStyle);
    h->setComments(styles);
    h->endUpdate();
    return h;
}

bool writeDefinitionHeader(const QString &fileName, const QString &languageName, const QString &filter,
                           const QString &extension, QString *error)
{
    g_currentFile = fileName;
    IniFile ini(fileName);
    const QString general = QStringLiteral("Allgemein");
    ini.writeString(general, QStringLiteral("Sprache"), languageName);
    ini.writeString(general, QStringLiteral("Filter"), filter);
    ini.writeString(general, QStringLiteral("Erweiterung"), extension);
    return store(ini, error);
}

bool writeDefinitionOptions(bool detectPreprocessor, bool multiLineStrings, int stringDelim, QString *error)
{
    IniFile ini(g_currentFile);
    const QString general = QStringLiteral("Allgemein");
    ini.writeBool(general, QStringLiteral("MultilineStrings"), multiLineStrings);
    ini.writeBool(general, QStringLiteral("DetectPreProzessor"), detectPreprocessor);
    ini.writeInteger(general, QStringLiteral("Stringdelimiter"), stringDelim);
    return store(ini, error);
}

bool writeDefinitionList(const QString &section, const QStringList &list, QString *error)
{
    IniFile ini(g_currentFile);
    // Zeile keys at or beyond the new count, left behind by an earlier and longer list, stay in
    // the file. readList ignores them because it only visits indices below Anzahl.
    ini.writeInteger(section, QStringLiteral("Anzahl"), int(list.size()));
    for (int i = 0; i < int(list.size()); ++i)
        ini.writeString(section, QStringLiteral("Zeile%1").arg(i), list.at(i));
    return store(ini, error);
}

bool writeDefinitionComments(bool ansi, bool c, bool cpp, bool basic, bool pascal, bool assembler, QString *error)
{
    IniFile ini(g_currentFile);
    const QString comment = QStringLiteral("Comment");
    ini.writeBool(comment, QStringLiteral("Ansi"), ansi);
    ini.writeBool(comment, QStringLiteral("C"), c);
    ini.writeBool(comment, QStringLiteral("CPP"), cpp);
    ini.writeBool(comment, QStringLiteral("Basic"), basic);
    ini.writeBool(comment, QStringLiteral("Pascal"), pascal);
    ini.writeBool(comment, QStringLiteral("Assembler"), assembler);
    return store(ini, error);
}

bool writeHighlighterDefinition(const QString &fileName, const GeneralHighlighter &h, const QString &extension,
                                QString *error)
{
    const CommentStyles s = h.comments();
    const QStringList sample = TextLines::split(h.sampleSource());
    // The && chain stops at the first failed write and leaves its reason in error. The header goes
    // first because it sets the file that the remaining writers open.
    return writeDefinitionHeader(fileName, h.languageName(), h.filter(), extension, error)
           && writeDefinitionOptions(h.detectPreprocessor(), h.stringMultiLine, int(h.stringDelim()), error)
           && writeDefinitionList(QStringLiteral("Example"), sample, error)
           && writeDefinitionList(QStringLiteral("Keywords"), h.keyWords(), error)
           && writeDefinitionList(QStringLiteral("Operanden"), h.operands(), error)
           && writeDefinitionList(QStringLiteral("Parameter"), h.parameters(), error)
           && writeDefinitionList(QStringLiteral("Reserved"), h.sysvariables(), error)
           && writeDefinitionComments(s & commentBit(CsAnsiStyle), s & commentBit(CsCStyle),
                                      s & commentBit(CsCPPStyle), s & commentBit(CsBasStyle),
                                      s & commentBit(CsPasStyle), s & commentBit(CsAsmStyle), error);
}

void splitWordList(QStringList &lines)
{
    const int original = int(lines.size());
    // Only the original entries are visited; pieces split off are appended at the end. Example: "a
    // b,c" appends "a", then "b", and keeps "c" in its own slot, so the word order changes.
    for (int i = 0; i < original; ++i) {
        QString s = lines.at(i).trimmed();
        for (QChar sep : {QChar(u' '), QChar(u',')}) {
            int p;
            while ((p = s.indexOf(sep)) >= 0) {
                lines.append(s.left(p).trimmed());
                s = s.mid(p + 1).trimmed();
            }
        }
        lines[i] = s;
    }
    // Removing blanks last also drops the empty pieces that adjacent separators produce, as in
    // "a,,b".
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const QString &l) { return l.trimmed().isEmpty(); }),
                lines.end());
}
