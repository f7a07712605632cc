/*
 * Restructures text of any language by rules from .struc files, changing letter case and
 * re-indenting lines in place. RuleRun takes from the program-wide RuleSet the identifier
 * characters, comment and string markers, indent, outdent and one-line word lists and a keyword
 * list. It scans each line once; words outside comments and strings are case-converted in
 * finishWord and looked up in LevelTable, whose flags move a level that carries across lines.
 * loadStrucFile and saveStrucFile map that RuleSet to INI sections. The list helpers keep word
 * lists sorted case-insensitively and free of case-insensitive duplicates.
 */
#include "structure/rulestructurer.h"

#include "platform/progress.h"

#include "platform/inifile.h"
#include "settings/folders.h"

#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace {

// Wider levels than this only come from damaged rule files; they would make lines of gigabytes.
constexpr int kMaxIdentchars = 256;

// Case-insensitive order for the stored word lists; the lookup tables built from them re-sort by
// ordinal upper case.
int compareCI(const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive); }

// Upper case of a word into buf; ASCII takes a fast path since nearly every identifier is ASCII.
void upperInto(QStringView w, QString &buf)
{
    bool ascii = true;
    for (QChar c : w)
        if (c.unicode() >= 128) {
            ascii = false;
            break;
        }
    // Non-ASCII words use Qt's full upper-casing, which can change the length, so the result may
    // not line up with the word letter for letter.
    if (!ascii) {
        buf = w.toString().toUpper();
        return;
    }
    buf.resize(w.size());
    QChar *out = buf.data();
    for (qsizetype i = 0; i < w.size(); ++i) {
        const char16_t c = w[i].unicode();
        out[i] = (c >= 'a' && c <= 'z') ? QChar(c - 32) : QChar(c);
    }
}

// Ordinal comparison without the overhead of a general string compare; words are short.
inline int compareOrdinal(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const QChar *pa = a.data(), *pb = b.data();
    for (qsizetype i = 0; i < n; ++i)
        if (pa[i] != pb[i])
            return pa[i].unicode() < pb[i].unicode() ? -1 : 1;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// The three level lists in one sorted table of upper-case words with a flag per list.
// A filter on length and first character answers most words without a search.
class LevelTable {
public:
    enum : unsigned char { In = 1, Out = 2, OneLine = 4 };
    // build appends to rows, and each RuleRun calls it once on its own fresh table.
    void build(const QStringList &indentWords, const QStringList &outdentWords, const QStringList &oneLineWords)
    {
        auto add = [this](const QStringList &list, unsigned char flag) {
            for (const QString &w : list)
                rows.push_back({w.toUpper(), flag});
        };
        add(indentWords, In);
        add(outdentWords, Out);
        add(oneLineWords, OneLine);
        std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return compareOrdinal(a.word, b.word) < 0; });
        // merge equal words
        std::vector<Row> merged;
        for (Row &r : rows) {
            // A word that appears in several lists keeps one row with its flags OR-ed, e.g. a word
            // that both indents and outdents gets In|Out.
            if (!merged.empty() && merged.back().word == r.word)
                merged.back().flags |= r.flags;
            else
                merged.push_back(std::move(r));
        }
        rows = std::move(merged);
        for (const Row &r : rows) {
            lengths |= 1ull << std::min<qsizetype>(r.word.size(), 63);
            // An empty word, which readList can add, sets only length bit 0. find never returns it
            // because it rejects empty input first.
            if (!r.word.isEmpty())
                firsts.set(std::min<int>(r.word.at(0).unicode(), 255));
        }
    }
    // Expects a word that is already upper-cased. Returns 0 for unknown words, otherwise the
    // merged flag bits.
    unsigned char find(QStringView upper) const
    {
        if (upper.isEmpty() || !(lengths >> std::min<qsizetype>(upper.size(), 63) & 1)
            || !firsts.test(std::min<int>(upper.at(0).unicode(), 255)))
            return 0;
        auto it = std::lower_bound(rows.cbegin(), rows.cend(), upper,
                                   [](const Row &r, QStringView w) { return compareOrdinal(r.word, w) < 0; });
        return (it != rows.cend() && compareOrdinal(it->word, upper) == 0) ? it->flags : 0;
    }

private:
    struct Row {
        QString word;
        unsigned char flags;
    };
    std::vector<Row> rows;
    quint64 lengths = 0;
    std::bitset<256> firsts;
};

struct KeywordTable {
    QStringList written; // as written in the list
    QStringList upper;   // upper-case forms, ordinal order
    // upper and written stay parallel, index for index. build appends, so it runs once per table.
    void build(const QStringList &words)
    {
        std::vector<std::pair<QString, QString>> rows;
        rows.reserve(words.size());
        for (const QString &w : words)
            rows.emplace_back(w.toUpper(), w);
        // stable_sort keeps list order among words with the same upper case, and lower_bound finds
        // the first of them, so the earliest spelling wins. QString's operator< is ordinal like
        // compareOrdinal, so find's search agrees with this order.
        std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (auto &r : rows) {
            upper.append(r.first);
            written.append(r.second);
        }
    }
    const QString *find(QStringView up) const
    {
        auto it = std::lower_bound(upper.cbegin(), upper.cend(), up,
                                   [](const QString &a, QStringView b) { return compareOrdinal(a, b) < 0; });
        if (it == upper.cend() || compareOrdinal(*it, up) != 0)
            return nullptr;
        // Points into written and stays valid as long as the table does.
        return &written[it - upper.cbegin()];
    }
};

// One run of structureLines: the scanner state that crosses lines.
class RuleRun {
public:
    explicit RuleRun(RuleSet &set) : s(set)
    {
        if (!s.keywords.isEmpty())
            keywords.build(s.keywords);
        // s is a reference, so the computed identifier set is written back into the caller's
        // RuleSet.
        s.identifierChars = identifierSet(s.identifierDescription);
        levels.build(s.indentWords, s.outdentWords, s.oneLineOutdentWords);
        // A missing marker gets -1, which no char16_t equals, so an empty marker is never tried.
        // at() with an empty marker would match at every position.
        lc0 = first(s.lineComment);
        ks1 = first(s.commentStart1);
        ks2 = first(s.commentStart2);
        ke1 = first(s.commentEnd1);
        ke2 = first(s.commentEnd2);
        delim1 = s.stringDelimiter1.isEmpty() ? -1 : s.stringDelimiter1.at(0).unicode();
        // A second delimiter counts only when it is exactly one character. The first is already
        // cut to one character when it is loaded.
        delim2 = s.stringDelimiter2.size() == 1 ? s.stringDelimiter2.at(0).unicode() : -1;
        // Columns per level, clamped to 0..kMaxIdentchars for padding.
        width = std::clamp(s.identChars, 0, kMaxIdentchars);
    }

    int run(QStringList &lines, ProgressListener *listener)
    {
        // stopAtLine bounds the last line handled. With an empty list or a negative stop, last is
        // negative and no line is touched.
        const int last = std::min<qsizetype>(s.stopAtLine, lines.size() - 1);
        QString work;
        ProgressMeter meter(listener, last + 1);
        for (int i = 0; i <= last; ++i) {
            // A cancel just ends the loop. Lines already handled keep their new text, and the
            // return value reflects the level reached.
            if (!meter.at(i))
                break;
            // level can go negative inside a line through outdents; it is floored only here, at
            // the start of a line.
            if (level < 0)
                level = 0;
            lineIndent = level;
            const QString &line = lines.at(i);
            work.resize(0);
            work.reserve(line.size() + 2);
            // The trailing blank makes sure a word at the end of the line is finished, since scan
            // does not flush a pending word after its loop.
            work.append(u' ');
            work.append(line);
            work.append(u' ');
            const bool changedCase = scan(work);
            // Only lines with a positive indent are rebuilt. Lines at level 0 keep their leading
            // white space and change only in letter case.
            if (!s.noIndent && lineIndent > 0) {
                qsizetype b = 1, e = work.size() - 1;
                while (b < e && work.at(b).unicode() <= u' ')
                    ++b;
                while (e > b && work.at(e - 1).unicode() <= u' ')
                    --e;
                // Example: width 2 and lineIndent 3 give 6 spaces. The pad is capped at 2^24.
                const qsizetype pad = std::min<qint64>(qint64(width) * lineIndent, 1 << 24);
                QString out(pad + (e - b), Qt::Uninitialized);
                std::fill_n(out.data(), pad, QChar(u' '));
                std::copy_n(work.constData() + b, e - b, out.data() + pad);
                lines[i] = std::move(out);
            } else if (changedCase) {
                // Drops the two blanks added around the line.
                lines[i] = work.mid(1, work.size() - 2);
            }
        }
        // Returns the final level in columns using identChars without the clamp, e.g. level 1 with
        // identChars 4 gives 4.
        return int(std::clamp<qint64>(qint64(s.identChars) * level, INT_MIN, INT_MAX));
    }

private:
    // Characters from 256 up are never identifier characters, because the set covers 0..255 only.
    bool isIdent(QChar c) const { return c.unicode() < 256 && s.identifierChars.test(c.unicode()); }

    static int first(const QString &marker) { return marker.isEmpty() ? -1 : marker.at(0).unicode(); }
    static bool at(const QString &w, qsizetype pos, const QString &marker)
    {
        return QStringView(w).mid(pos).startsWith(marker);
    }

    // Scans one work line; returns whether a letter was changed.
    bool scan(QString &w)
    {
        bool changed = false;
        // Without multi-line strings, an open string ends at each line break. Comments always
        // carry over.
        if (!s.multiLineStrings)
            inString1 = inString2 = false;
        qsizetype pos = 0, wordStart = 0, wordLen = 0;
        const qsizetype n = w.size();
        while (pos < n) {
            const char16_t c = w.at(pos).unicode();
            // This test comes before the comment and string tests, so a line-comment marker ends
            // the scan wherever it appears in the line.
            if (c == lc0 && at(w, pos, s.lineComment))
                break; // an unfinished word is dropped
            // One inComment flag serves both marker pairs, so either end marker closes a comment
            // opened by either start marker.
            if (!inComment && c == ks1 && at(w, pos, s.commentStart1)) {
                inComment = true;
                pos += s.commentStart1.size();
                continue;
            }
            if (!inComment && c == ks2 && at(w, pos, s.commentStart2)) {
                inComment = true;
                pos += s.commentStart2.size();
                continue;
            }
            if (inComment && c == ke1 && at(w, pos, s.commentEnd1)) {
                inComment = false;
                pos += s.commentEnd1.size();
                continue;
            }
            if (inComment && c == ke2 && at(w, pos, s.commentEnd2)) {
                inComment = false;
                pos += s.commentEnd2.size();
                continue;
            }
            // Each delimiter is ignored inside a string of the other kind, so one kind of string
            // can contain the other delimiter.
            if (!inString2 && c == delim1) {
                inString1 = !inString1;
                ++pos;
                continue;
            }
            if (!inString1 && c == delim2) {
                inString2 = !inString2;
                ++pos;
                continue;
            }
            if (inString1 || inString2 || inComment) {
                // A word that runs straight into a comment or string is finished at the first
                // character inside it, because wordStart still points at that word.
                if (wordLen > 0) {
                    changed |= finishWord(w, wordStart, wordLen);
                    wordLen = 0;
                }
                ++pos;
                continue;
            }
            if (wordLen == 0) {
                wordStart = pos;
                // With block special characters, every position where no word is open is also
                // looked up as a one-character word, including the first letter of each word. For
                // example, "{" in the indent list raises the level.
                if (s.blockSpecialChars && !s.noIndent) {
                    const QChar one = w.at(pos).toUpper();
                    applyLevel(levels.find(QStringView(&one, 1)));
                }
            }
            if (isIdent(w.at(pos))) {
                ++wordLen;
            } else if (wordLen > 0) {
                changed |= finishWord(w, wordStart, wordLen);
                wordLen = 0;
            }
            ++pos;
        }
        return changed;
    }

    bool finishWord(QString &w, qsizetype start, qsizetype len)
    {
        bool changed = false;
        const bool caseWork = s.letterCase != CaseUnchanged;
        // upperBuf is needed both for keyword lookup and for level lookup; with no case work and
        // no indenting it is not refilled.
        if (caseWork || !s.noIndent)
            upperInto(QStringView(w).mid(start, len), upperBuf);
        if (caseWork) {
            QChar *p = w.data() + start;
            const QString *kw = keywords.upper.isEmpty() ? nullptr : keywords.find(upperBuf);
            // Listed keywords take their written form in every mode, e.g. a keyword written
            // "Begin" turns "BEGIN" into "Begin". Only letters that actually differ count as a
            // change.
            if (kw) {
                // Only special casings (such as a sharp s) can differ in length; those keep the word.
                if (kw->size() == len) {
                    for (qsizetype i = 0; i < len; ++i)
                        if (p[i] != kw->at(i)) {
                            p[i] = kw->at(i);
                            changed = true;
                        }
                }
            } else {
                // Other words follow the mode, on ASCII letters only. Example for CaseWords:
                // "bEGIN" becomes "Begin".
                for (qsizetype i = 0; i < len; ++i) {
                    const char16_t c = p[i].unicode();
                    char16_t to = c;
                    switch (s.letterCase) {
                    case CaseLower:
                        if (c >= 'A' && c <= 'Z')
                            to = c + 32;
                        break;
                    case CaseUpper:
                        if (c >= 'a' && c <= 'z')
                            to = c - 32;
                        break;
                    case CaseWords:
                        if (i == 0) {
                            if (c >= 'a' && c <= 'z')
                                to = c - 32;
                        } else if (c >= 'A' && c <= 'Z') {
                            to = c + 32;
                        }
                        break;
                    default:
                        break; // unknown modes convert keywords only
                    }
                    if (to != c) {
                        p[i] = QChar(to);
                        changed = true;
                    }
                }
            }
        }
        // The level is applied after casing and on the upper-case form, so level words match
        // whatever their case in the text.
        if (!s.noIndent)
            applyLevel(levels.find(upperBuf));
        return changed;
    }

    void applyLevel(unsigned char flags)
    {
        if (!flags)
            return;
        // In raises level for the following lines only. Out lowers it and moves this line too, so
        // a closing word sits at the outer level. OneLine moves only this line one level out.
        // Example from level 1: an outdent word gives level 0 with the line at 0; a one-line word
        // writes the line at 0 and keeps level 1. In|Out leaves level as it was and puts the line
        // there.
        if (flags & LevelTable::In)
            ++level;
        if (flags & LevelTable::Out) {
            --level;
            lineIndent = level;
        }
        if (flags & LevelTable::OneLine)
            lineIndent = level - 1;
    }

    RuleSet &s;
    KeywordTable keywords;
    LevelTable levels;
    int lc0 = -1, ks1 = -1, ks2 = -1, ke1 = -1, ke2 = -1;
    QString upperBuf;
    int delim1 = -1, delim2 = -1;
    int width = 0;
    int level = 0;
    int lineIndent = 0;
    bool inComment = false, inString1 = false, inString2 = false;
};

void readList(const IniFile &ini, const QString &section, const QString &prefix, QStringList &list)
{
    list.clear();
    const int count = ini.readInteger(section, QStringLiteral("Anzahl"), 0);
    if (count <= 0)
        return;
    // A huge count must not mean a huge loop: beyond the highest numbered key every entry is
    // empty, and an empty entry is kept once like any other duplicate.
    int highest = -1;
    // Keys are matched by prefix, ignoring case. Only numbers from 0 to count-1 are used, so
    // Anzahl still bounds which keys are read.
    for (const QString &key : ini.keys(section)) {
        if (key.size() > prefix.size() && key.startsWith(prefix, Qt::CaseInsensitive)) {
            bool ok = false;
            const int n = key.mid(prefix.size()).toInt(&ok);
            if (ok && n >= 0 && n < count)
                highest = std::max(highest, n);
        }
    }
    // Example: Anzahl 1000000 with keys Einruecken0 to Einruecken4 reads five entries and then
    // adds one empty word. addSortedUnique leaves the list sorted and free of case-insensitive
    // duplicates.
    for (int i = 0; i <= highest; ++i)
        addSortedUnique(list, ini.readString(section, prefix + QString::number(i)));
    if (count > highest + 1)
        addSortedUnique(list, QString());
}

// Entries are numbered from 0, as readList expects, and Anzahl holds the list size.
void writeList(IniFile &ini, const QString &section, const QString &prefix, const QStringList &list)
{
    ini.writeInteger(section, QStringLiteral("Anzahl"), int(list.size()));
    for (int i = 0; i < list.size(); ++i)
        ini.writeString(section, prefix + QString::number(i), list.at(i));
}

} // namespace

// One program-wide RuleSet: loadStrucFile fills it and saveStrucFile writes it out.
RuleSet &currentStructureRules()
{
    static RuleSet set;
    return set;
}

// Precondition: list is already sorted case-insensitively. A word that differs from an entry only
// in case is dropped, so the first spelling stays. Example: adding "begin" to ["Begin","End"]
// changes nothing, and "Do" goes between them.
void addSortedUnique(QStringList &list, const QString &word)
{
    auto it = std::lower_bound(list.begin(), list.end(), word,
                               [](const QString &a, const QString &b) { return compareCI(a, b) < 0; });
    if (it != list.end() && compareCI(*it, word) == 0)
        return;
    list.insert(it, word);
}

// Built by repeated insertion, so each duplicate keeps the spelling that comes first in words.
QStringList sortedUnique(const QStringList &words)
{
    QStringList out;
    for (const QString &w : words)
        addSortedUnique(out, w);
    return out;
}

CharSet identifierSet(const QString &d)
{
    CharSet set;
    const qsizetype n = d.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d.at(i).unicode();
        // A "-" between two characters adds the whole range from the character before it to the
        // character after it, e.g. "a-z_" sets 'a' to 'z' and '_'. A reversed range such as "z-a"
        // adds only the two end characters as literals.
        if (c == u'-' && i > 0) {
            if (i + 1 >= n)
                continue; // a trailing "-" adds nothing
            const int from = d.at(i - 1).unicode();
            // The upper end is capped at 255, so a range that starts above 255 adds nothing.
            const int to = std::min<int>(d.at(i + 1).unicode(), 255);
            for (int k = from; k <= to; ++k)
                set.set(k);
        } else {
            set.set(c & 0xFF); // a "-" in the first position is a literal "-"
        }
    }
    return set;
}

QString strucFileName(const QString &languageName)
{
    QString clean;
    clean.reserve(languageName.size());
    for (QChar c : languageName) {
        const char16_t u = c.unicode();
        // Control characters and characters that file names may not contain are dropped before
        // trimming, e.g. "C/C++" gives "CC++". loadStrucFile and saveStrucFile add the extension.
        if (u < 32 || u == u'"' || u == u'*' || u == u'/' || u == u':' || u == u'<' || u == u'>' || u == u'?'
            || u == u'\\' || u == u'|')
            continue;
        clean.append(c);
    }
    return folders().highlighters + clean.trimmed();
}

QString changeFileExt(const QString &path, const QString &ext)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const qsizetype dot = path.lastIndexOf(u'.');
    // Only a dot after the last slash or backslash starts an extension: "x.pas" becomes "x.struc",
    // while "a.b/c" becomes "a.b/c.struc". With no dot, dot is -1 and the extension is appended.
    if (dot > slash)
        return path.left(dot) + ext;
    return path + ext;
}

bool loadStrucFile(const QString &path)
{
    const QString file = changeFileExt(path, QStringLiteral(".struc"));
    // A missing .struc file returns false and leaves the current rules as they were.
    if (!QFileInfo(file).isFile())
        return false;
    IniFile ini(file);
    RuleSet &s = currentStructureRules();
    // identifierChars is not read here; each RuleRun recomputes it from identifierDescription.
    s.identifierDescription = ini.readString("Identifier", "Zeichensatz");
    s.stringDelimiter1 = ini.readString("Delimiter", "String1").left(1);
    s.stringDelimiter2 = ini.readString("Delimiter", "String2");
    s.commentStart1 = ini.readString("Delimiter", "Komment1Start");
    s.commentStart2 = ini.readString("Delimiter", "Komment2Start");
    s.commentEnd1 = ini.readString("Delimiter", "Komment1End");
    s.commentEnd2 = ini.readString("Delimiter", "Komment2End");
    s.lineComment = ini.readString("Delimiter", "Zeilenkommentar");
    s.multiLineStrings = ini.readBool("Delimiter", "MultilineStrings", false);
    s.blockSpecialChars = ini.readBool("Einruecken", "BlockSonderzeichen", false);
    // Missing keys give these defaults: no indenting, 2 columns per level, and CaseWords as the
    // letter-case mode.
    s.noIndent = ini.readBool("Einruecken", "NichtEinruecken", true);
    s.identChars = ini.readInteger("Einruecken", "Tiefe", 2);
    readList(ini, "Einruecken", "Einruecken", s.indentWords);
    readList(ini, "Ausruecken", "Ausruecken", s.outdentWords);
    readList(ini, "EineZeile", "EineZeileAusruecken", s.oneLineOutdentWords);
    s.letterCase = ini.readInteger("Schluesselworte", "Modus", CaseWords);
    readList(ini, "Schluesselworte", "Schluesselwort", s.keywords);
    return true;
}

bool saveStrucFile(const QString &path)
{
    IniFile ini(changeFileExt(path, QStringLiteral(".struc")));
    const RuleSet &s = currentStructureRules();
    ini.writeString("Identifier", "Zeichensatz", s.identifierDescription);
    ini.writeString("Delimiter", "String1", s.stringDelimiter1);
    ini.writeString("Delimiter", "String2", s.stringDelimiter2);
    ini.writeString("Delimiter", "Komment1Start", s.commentStart1);
    ini.writeString("Delimiter", "Komment2Start", s.commentStart2);
    ini.writeString("Delimiter", "Komment1End", s.commentEnd1);
    ini.writeString("Delimiter", "Komment2End", s.commentEnd2);
    ini.writeString("Delimiter", "Zeilenkommentar", s.lineComment);
    ini.writeBool("Delimiter", "MultilineStrings", s.multiLineStrings);
    ini.writeBool("Einruecken", "BlockSonderzeichen", s.blockSpecialChars);
    ini.writeBool("Einruecken", "NichtEinruecken", s.noIndent);
    ini.writeInteger("Einruecken", "Tiefe", s.identChars);
    writeList(ini, "Einruecken", "Einruecken", s.indentWords);
    writeList(ini, "Ausruecken", "Ausruecken", s.outdentWords);
    writeList(ini, "EineZeile", "EineZeileAusruecken", s.oneLineOutdentWords);
    ini.writeInteger("Schluesselworte", "Modus", s.letterCase);
    writeList(ini, "Schluesselworte", "Schluesselwort", s.keywords);
    // The section and key names match loadStrucFile's; the result is what updateFile reports.
    return ini.updateFile();
}

int structureLines(RuleSet &set, QStringList &lines, ProgressListener *listener)
{
    // A fresh RuleRun per call, so comment, string and level state start empty. The call still
    // writes identifierChars into set.
    RuleRun run(set);
    return run.run(lines, listener);
}

QString trimControl(const QString &s)
{
    // Everything at or below a blank counts as trim, tabs and line breaks included. When nothing
    // is trimmed, s itself is returned.
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= u' ')
        ++b;
    while (e > b && s.at(e - 1).unicode() <= u' ')
        --e;
    return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

void normalizeWordList(QStringList &list)
{
    for (QString &e : list)
        e = trimControl(e);
    auto splitAt = [&list](QChar sep) {
        const qsizetype n = list.size(); // appended heads are not split again
        for (qsizetype i = 0; i < n; ++i) {
            qsizetype p;
            // Each split appends the part before the separator and keeps the rest in place, so
            // entries come out unsorted. Example: "a b,c" gives "c", "a", "b".
            while ((p = list[i].indexOf(sep)) >= 0) {
                list.append(trimControl(list[i].left(p)));
                list[i] = trimControl(list[i].mid(p + 1));
            }
        }
    };
    // Blanks are split first. The comma pass takes its count afterwards and so also covers the
    // parts appended by the first pass, leaving no entry with either separator. A tab inside a
    // word does not split it.
    splitAt(u' ');
    splitAt(u',');
    // Empty pieces from doubled or trailing separators are dropped.
    list.removeIf([](const QString &e) { return trimControl(e).isEmpty(); });
}
