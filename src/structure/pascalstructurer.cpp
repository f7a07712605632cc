/*
 * Re-indents Pascal source by tracking open blocks on a stack, driven by a token table of opening,
 * follow-up, end and ignored words plus ignored phrases. A program-wide table starts as the
 * built-in one and can be replaced from an INI-style tokens.key file or by setTokenTable.
 * indentPascal builds a fresh PascalRun from a table for each call. The run lowercases each line,
 * strips comments and strings with a state that carries over lines, and feeds each word to handle,
 * which pushes, pops or outdents against the top row. All edits go into a copy, so a stack error
 * or a cancel leaves the caller's lines untouched.
 */
#include "structure/pascalstructurer.h"

#include "platform/progress.h"

#include "platform/inifile.h"
#include "settings/folders.h"
#include "structure/rulestructurer.h"

#include <QFileInfo>
#include <algorithm>
#include <bitset>

namespace {

// Larger indents only come from damaged files and would make lines of gigabytes.
constexpr int kMaxIndent = 256;

// Function-local static, built from builtInTokenTable on first use and then shared by tokenTable,
// setTokenTable and loadTokenTable for the rest of the program.
PascalTokenTable &table()
{
    static PascalTokenTable t = builtInTokenTable();
    return t;
}

// Only lowercase ASCII letters count, because run has already folded A-Z to lowercase before words
// are scanned. Any other character, non-ASCII letters included, splits words.
bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || u == '_' || (u >= 'a' && u <= 'z');
}

// Orders by UTF-16 code unit, and on a common prefix puts the shorter first, e.g. "end" before
// "ending". vocab is sorted and searched with this same order, which keeps lower_bound valid.
inline int compareOrdinal(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return a[i].unicode() < b[i].unicode() ? -1 : 1;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Runs of blanks give no empty words, so "try  except" yields exactly two words.
QStringList listWords(const QString &list) { return list.split(u' ', Qt::SkipEmptyParts); }

// A word is "in" a blank-separated list exactly when it is one of the list's words, so every
// list becomes a set of word numbers over the vocabulary of the table; other words cost one search.
class PascalRun {
public:
    explicit PascalRun(const PascalTokenTable &t) : t(t)
    {
        // Every word from every row list and every ignored phrase enters vocab, so lookup finds
        // each of them and members and firstRow can index by the result without checks.
        QStringList all;
        for (const PascalTokenRow &e : t.rows)
            all << listWords(e.openWords) << listWords(e.ignoredWords) << listWords(e.followWords) << listWords(e.endWords);
        for (const QString &p : t.ignored)
            all << listWords(p);
        // Sorting followed by std::unique gives each distinct word one number, e.g. "end", which
        // closes most built-in rows, appears once.
        std::sort(all.begin(), all.end(), [](const QString &a, const QString &b) { return compareOrdinal(a, b) < 0; });
        all.erase(std::unique(all.begin(), all.end()), all.end());
        vocab = all;
        for (const QString &w : vocab) {
            // The filters record each word length, with lengths of 63 and more sharing bit 63, and
            // each first character, with 255 and above sharing slot 255. lookup rejects a word
            // that fails either filter without searching.
            lengths |= 1ull << std::min<qsizetype>(w.size(), 63);
            firsts.set(std::min<int>(w.at(0).unicode(), 255));
        }
        const size_t n = size_t(vocab.size());
        firstRow.assign(n, -1);
        phraseWord.assign(n, 0);
        for (const PascalTokenRow &e : t.rows) {
            Row r;
            r.src = &e;
            r.ignore = members(e.ignoredWords);
            r.followup = members(e.followWords);
            r.endtoken = members(e.endWords);
            const int index = int(rows.size());
            for (const QString &w : listWords(e.openWords)) {
                const int id = lookup(w);
                // When several rows list the same opening word, the earliest row wins and later
                // rows are never opened by that word.
                if (firstRow[size_t(id)] < 0)
                    firstRow[size_t(id)] = index;
            }
            rows.push_back(std::move(r));
        }
        // Phrases are stored padded with blanks so that isIgnoredPhrase matches whole words by
        // substring, e.g. " class of ". Each of their words is flagged so that words checks
        // phrases only for those.
        for (const QString &p : t.ignored) {
            ignoredPadded.append(u' ' + p + u' ');
            for (const QString &w : listWords(p))
                phraseWord[size_t(lookup(w))] = 1;
        }
        // push refuses at kTokenStackSize, so the stack never grows past this reservation.
        stack.reserve(kTokenStackSize);
    }

    PascalIndentResult run(QStringList &lines, ProgressListener *listener)
    {
        // lines is replaced only after the last line, so both early returns leave the caller's
        // text as it was.
        QStringList out = lines;
        QString work;
        ProgressMeter meter(listener, out.size());
        for (qsizetype i = 0; i < out.size(); ++i) {
            if (!meter.at(i)) {
                PascalIndentResult r;
                r.ok = false;
                r.cancelled = true;
                return r;
            }
            const QString &line = out.at(i);
            // work is a lowercased copy with one blank appended and is used only for analysis. The
            // output is built from the original line, so the file's letter case is kept.
            work.resize(line.size() + 1);
            QChar *d = work.data();
            const QChar *src = line.constData();
            for (qsizetype k = 0; k < line.size(); ++k) {
                const char16_t u = src[k].unicode();
                d[k] = (u >= 'A' && u <= 'Z') ? QChar(u + 32) : src[k];
            }
            d[line.size()] = u' ';
            // lineIndent starts at the level left by earlier lines. handle may lower it for this
            // line through follow-ups and ends, while push raises level only for the lines after.
            lineIndent = level;
            changed = false;
            strip(work);
            // Because of the appended blank, work is empty only when stripping leaves nothing at
            // all, e.g. a line starting with // or one lying wholly inside a comment or string
            // still open at its end. Such lines keep their text and do not touch the stack.
            if (work.isEmpty())
                continue;
            lineNo = int(i);
            if (!words(work)) {
                PascalIndentResult r;
                r.ok = false;
                r.line = int(i + 1);
                r.error = failure == Overflow
                              ? QStringLiteral("Tokenstack overflow in Zeile %1: mehr als %2 offene Blöcke. "
                                               "Der Text wurde nicht verändert.")
                                    .arg(i + 1)
                                    .arg(kTokenStackSize)
                              : QStringLiteral("Tokenstack underflow in Zeile %1: ein Block wird geschlossen, "
                                               "der nicht geöffnet wurde. Der Text wurde nicht verändert.")
                                    .arg(i + 1);
                return r;
            }
            // Lines outside every block that caused no push, pop or follow-up keep their original
            // indentation. A negative lineIndent is written as column 0.
            if (!stack.empty() || changed)
                out[i] = indented(line, std::max(lineIndent, 0));
        }
        lines = std::move(out);
        // A default-constructed result means ok, with no error and no line.
        return {};
    }

private:
    enum Failure { None, Overflow, Underflow };
    enum State { Plain, String, Paren, Brace };
    // NoWord marks that no word has been seen yet in this run. OtherWord is what lookup returns
    // for words outside the vocabulary.
    enum : int { NoWord = -2, OtherWord = -1 };

    struct Row {
        const PascalTokenRow *src = nullptr;
        // Each vector has one entry per vocab word, set to 1 when the word is in that list of the
        // row.
        std::vector<char> ignore, followup, endtoken; // by word number
    };

    // Returns line itself when it already has exactly pad leading spaces (not tabs) and no
    // trailing white space. Otherwise it rebuilds the line from pad spaces and the trimmed text,
    // e.g. pad 4 and a tab before "x := 1;" gives four spaces and "x := 1;".
    static QString indented(const QString &line, int pad)
    {
        qsizetype b = 0, e = line.size();
        while (b < e && line.at(b).unicode() <= u' ')
            ++b;
        while (e > b && line.at(e - 1).unicode() <= u' ')
            --e;
        if (b == pad && e == line.size()) {
            bool blanks = true;
            for (qsizetype k = 0; k < b && blanks; ++k)
                blanks = line.at(k) == u' ';
            if (blanks)
                return line;
        }
        QString out(pad + (e - b), Qt::Uninitialized);
        std::fill_n(out.data(), pad, QChar(u' '));
        std::copy_n(line.constData() + b, e - b, out.data() + pad);
        return out;
    }

    // Applies the length and first-character filters, then binary-searches vocab in ordinal order.
    // Returns the word's index or OtherWord; an empty word gives OtherWord.
    int lookup(QStringView w) const
    {
        if (w.isEmpty() || !(lengths >> std::min<qsizetype>(w.size(), 63) & 1)
            || !firsts.test(std::min<int>(w.at(0).unicode(), 255)))
            return OtherWord;
        auto it = std::lower_bound(vocab.cbegin(), vocab.cend(), w,
                                   [](const QString &a, QStringView b) { return compareOrdinal(a, b) < 0; });
        return (it != vocab.cend() && compareOrdinal(*it, w) == 0) ? int(it - vocab.cbegin()) : OtherWord;
    }

    // Builds a 0/1 vector over vocab for one blank-separated list. Every listed word is in vocab
    // by construction, so lookup never returns OtherWord here.
    std::vector<char> members(const QString &list) const
    {
        std::vector<char> m(size_t(vocab.size()), 0);
        for (const QString &w : listWords(list))
            m[size_t(lookup(w))] = 1;
        return m;
    }

    // Negative ids (OtherWord, NoWord) are never members.
    static bool has(const std::vector<char> &set, int id) { return id >= 0 && set[size_t(id)]; }

    // Deletes comments and strings from work; the state crosses lines.
    void strip(QString &work)
    {
        QChar *d = work.data();
        const qsizetype n = work.size();
        qsizetype o = 0;
        // o is the write position and never runs ahead of i, so the stripped line is compacted in
        // place.
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = d[i].unicode();
            const char16_t next = i + 1 < n ? d[i + 1].unicode() : 0;
            switch (c) {
            // A quote toggles between Plain and String. Pascal's doubled quote inside a string
            // toggles twice, so the state ends up in String again.
            case '\'':
                if (state == Plain)
                    state = String;
                else if (state == String)
                    state = Plain;
                break;
            case '(':
                if (state == Plain && next == '*')
                    state = Paren;
                break;
            case '*':
                if (state == Paren && next == ')')
                    state = Plain;
                break;
            case '/':
                // // outside comments and strings drops the rest of the line, and state stays
                // Plain for the next line.
                if (state == Plain && next == '/') {
                    work.truncate(o);
                    return;
                }
                break;
            case '{':
                if (state == Plain)
                    state = Brace;
                break;
            case '}':
                if (state == Brace)
                    state = Plain;
                break;
            default:
                break;
            }
            // Quotes and braces are never copied, and neither is anything while a comment or
            // string is open. The "(" of "(*" is dropped too, because state is already Paren when
            // this test runs.
            if (c == '\'' || c == '{' || c == '}' || state != Plain)
                continue;
            d[o++] = QChar(c);
        }
        work.truncate(o);
    }

    // Handles the words of one stripped line; false when the stack overflowed or underflowed.
    bool words(const QString &work)
    {
        const qsizetype n = work.size();
        qsizetype p = 0;
        while (true) {
            // Non-word characters, ";" and other punctuation included, only separate words.
            while (p < n && !isWordChar(work.at(p)))
                ++p;
            if (p >= n)
                return true;
            const qsizetype start = p;
            while (p < n && isWordChar(work.at(p)))
                ++p;
            const QStringView word = QStringView(work).mid(start, p - start);
            const int id = lookup(word);

            // Only words flagged in phraseWord can start or continue an ignored phrase. The
            // semicolon test looks past blanks only.
            if (id >= 0 && phraseWord[size_t(id)]) {
                qsizetype q = p;
                while (q < n && work.at(q) == u' ')
                    ++q;
                const bool semicolon = q < n && work.at(q) == u';';
                if (isIgnoredPhrase(word, semicolon)) {
                    // The phrase's first word must not leave its row behind: it would never be closed.
                    if (prevPushedDepth > 0 && int(stack.size()) == prevPushedDepth) {
                        stack.pop_back();
                        // If the push happened on this line, level returns to lineIndent. If it
                        // happened on an earlier line, level returns to the value saved before
                        // that push. Example: at level 2, "TFoo = class of TBar;" pushes class to
                        // 6, then "of" completes " class of " and level is back at 2. The return
                        // skips the rest of the line.
                        level = prevPushedLine == lineNo ? lineIndent : levelBeforePrevPush;
                    } else {
                        // With no push left to undo, level is simply reset to this line's indent.
                        level = lineIndent;
                    }
                    prevPushedDepth = 0;
                    return true;
                }
            }
            // Any word that is not part of an ignored phrase ends the chance to undo the previous
            // word's push.
            prevPushedDepth = 0;
            // "EFoo = class(Exception);" and "IFoo = interface;" are complete declarations:
            // their "end" never comes, so they must not open a block.
            if (!(opensDeclaration(word) && declarationEndsAt(work, p)) && !handle(id))
                return false;
            // previous records every handled word, OtherWord included, and carries over line ends.
            // A phrase therefore matches only when its words are adjacent.
            previous = id;
        }
    }

    static bool opensDeclaration(QStringView word)
    {
        return word == u"class" || word == u"interface" || word == u"dispinterface";
    }

    // True when the stripped line continues after position p with an optional parenthesised
    // ancestor list and then ";".
    static bool declarationEndsAt(const QString &work, qsizetype p)
    {
        const qsizetype n = work.size();
        auto skipBlanks = [&] {
            while (p < n && work.at(p).unicode() <= u' ')
                ++p;
        };
        skipBlanks();
        if (p < n && work.at(p) == u'(') {
            // Depth counting skips nested parentheses. An unclosed list means the declaration goes
            // on in later lines, so the result is false.
            int depth = 0;
            for (; p < n; ++p) {
                if (work.at(p) == u'(')
                    ++depth;
                else if (work.at(p) == u')' && --depth == 0)
                    break;
            }
            if (p >= n)
                return false;
            ++p;
            skipBlanks();
        }
        // Example: "class(exception);" and "class;" give true. "class(tobject)" without a
        // semicolon gives false and opens a block.
        return p < n && work.at(p) == u';';
    }

    bool isIgnoredPhrase(QStringView word, bool semicolon) const
    {
        QString phrase;
        // Without a known previous word, only the semicolon form can match. At the start of a run
        // previous is NoWord and the first word of the phrase is left empty.
        if (previous != OtherWord)
            phrase = u' ' + (previous >= 0 ? vocab.at(previous) : QString()) + u' ' + word.toString() + u' ';
        // Example: the phrase "class ;", padded to " class ; ", matches a class followed by ";" on
        // the same line.
        const QString withSemicolon = u' ' + word.toString() + QStringLiteral(" ; ");
        for (const QString &ip : ignoredPadded) {
            if (!phrase.isEmpty() && ip.contains(phrase))
                return true;
            if (semicolon && ip.contains(withSemicolon))
                return true;
        }
        return false;
    }

    bool handle(int id)
    {
        if (rows.empty() || id < 0)
            return true;
        // Follow-ups are tested before ends, and both before openers, so a word in several lists
        // counts once, in that order. Example: with a record row on top, "case" is a follow-up and
        // does not open the case row.
        if (!stack.empty()) {
            const Row &top = rows[size_t(stack.back())];
            if (has(top.followup, id)) {
                // Only this line moves and level is kept. Example: try at level 0 leaves level 2,
                // "except" is written at 2-2 = 0, and the lines after it at 2.
                lineIndent = level - std::abs(top.src->followIndent);
                changed = true;
                return true;
            }
            if (has(top.endtoken, id))
                return pop();
        }
        const int row = firstRow[size_t(id)];
        if (row < 0)
            return true;
        // The top row's ignore list only prevents opening; follow-ups and ends have already been
        // checked.
        if (!stack.empty() && has(rows[size_t(stack.back())].ignore, id))
            return true;
        return push(row);
    }

    bool push(int row)
    {
        if (int(stack.size()) >= kTokenStackSize) {
            failure = Overflow;
            return false;
        }
        // Saved so that an ignored phrase starting with this word can undo the push even across a
        // line end.
        levelBeforePrevPush = level;
        stack.push_back(row);
        const int indent = rows[size_t(row)].src->indent;
        // A positive indent is relative. Zero or a negative indent sets the level to its absolute
        // value, e.g. indent -4 puts the block at column 4 whatever the level was.
        level = indent >= 1 ? level + indent : std::abs(indent);
        changed = true;
        prevPushedDepth = int(stack.size());
        prevPushedLine = lineNo;
        return true;
    }

    bool pop()
    {
        if (stack.empty()) {
            failure = Underflow;
            return false;
        }
        // Mirrors push: a relative row drops level by its indent, and an absolute row sets level
        // to |indent| again instead of restoring the level from before the push.
        const int indent = rows[size_t(stack.back())].src->indent;
        level = indent >= 1 ? level - indent : std::abs(indent);
        // The closing word's own line is written at the new level, so for relative rows "end"
        // lines up with its opener.
        lineIndent = level;
        stack.pop_back();
        changed = true;
        return true;
    }

    const PascalTokenTable &t;
    QStringList vocab; // ordinal order
    quint64 lengths = 0;
    std::bitset<256> firsts;
    std::vector<Row> rows;
    std::vector<int> firstRow;   // by word number: first row whose Token holds it, -1 if none
    std::vector<char> phraseWord; // by word number: part of an ignored phrase
    QStringList ignoredPadded;
    std::vector<int> stack;
    int previous = NoWord;
    State state = Plain;
    Failure failure = None;
    int level = 0;
    int lineIndent = 0;
    bool changed = false;
    int prevPushedDepth = 0; // stack depth right after the previous word's push, 0 when it pushed nothing
    int levelBeforePrevPush = 0;
    int prevPushedLine = 0;
    int lineNo = 0;
};

} // namespace

PascalTokenTable builtInTokenTable()
{
    PascalTokenTable t;
    t.rows = {
        {"begin", "", "", "end", 2, 2},
        {"repeat", "", "", "until", 2, 2},
        {"initialization", "", "finalization", "end", 2, 2},
        {"case", "", "", "end", 2, 2},
        {"try", "", "except finally", "end", 2, 2},
        {"class", "", "private public published protected", "end", 4, 2},
        {"record", "", "case", "end", 2, 2},
    };
    t.ignored = {"class function", "class procedure", "class ;", "class of"};
    return t;
}

PascalTokenTable readTokenTable(const QString &fileName, QString *notice)
{
    PascalTokenTable t = builtInTokenTable();
    if (notice)
        notice->clear();
    // A missing file is no error: the built-in table comes back and notice stays empty.
    if (!QFileInfo(fileName).isFile())
        return t;
    IniFile ini(fileName);
    const int tokenCount = ini.readInteger("Anzahl", "Tokenzahl", 0);
    const int ignoredCount = ini.readInteger("Anzahl", "Ignoredzahl", 0);
    QStringList cut;
    // A count of zero or less keeps the built-in rows. A positive count replaces all of them, read
    // from sections Token1 to TokenN.
    if (tokenCount > 0) {
        const int n = std::min(tokenCount, kMaxTokenRows);
        if (tokenCount > kMaxTokenRows)
            cut << QStringLiteral("%1 von %2 Token").arg(kMaxTokenRows).arg(tokenCount);
        t.rows.clear();
        for (int i = 1; i <= n; ++i) {
            const QString sec = QStringLiteral("Token%1").arg(i);
            PascalTokenRow e;
            // Word lists are lowercased to match the lowercased lines that run scans.
            e.openWords = ini.readString(sec, "token").toLower();
            e.endWords = ini.readString(sec, "endtoken").toLower();
            e.followWords = ini.readString(sec, "followups").toLower();
            e.ignoredWords = ini.readString(sec, "ignore").toLower();
            // Indents default to 2 and are clamped to plus or minus kMaxIndent.
            e.indent = std::clamp(ini.readInteger(sec, "indent", 2), -kMaxIndent, kMaxIndent);
            e.followIndent = std::clamp(ini.readInteger(sec, "followindent", 2), -kMaxIndent, kMaxIndent);
            t.rows.push_back(e);
        }
    }
    if (ignoredCount > 0) {
        const int n = std::min(ignoredCount, kMaxIgnoredPhrases);
        if (ignoredCount > kMaxIgnoredPhrases)
            cut << QStringLiteral("%1 von %2 ignorierten Ausdrücken").arg(kMaxIgnoredPhrases).arg(ignoredCount);
        t.ignored.clear();
        for (int i = 1; i <= n; ++i)
            t.ignored.append(ini.readString(QStringLiteral("IgnoredToken%1").arg(i), "token"));
    }
    // Example: 40 rows in the file give "tokens.key: nur 35 von 40 Token verwendet".
    if (notice && !cut.isEmpty())
        *notice = QStringLiteral("%1: nur %2 verwendet").arg(QFileInfo(fileName).fileName(), cut.join(QStringLiteral(" und ")));
    return t;
}

const PascalTokenTable &tokenTable() { return table(); }

void setTokenTable(const PascalTokenTable &t) { table() = t; }

QString loadTokenTable()
{
    QString notice;
    // Replaces the program-wide table even when the file is missing, in that case with the
    // built-in one.
    table() = readTokenTable(folders().settings + QStringLiteral("tokens.key"), &notice);
    return notice;
}

PascalIndentResult indentPascal(QStringList &lines, const PascalTokenTable &t, ProgressListener *listener)
{
    // A fresh run per call, so stack, level and comment state never carry from one text into the
    // next.
    PascalRun run(t);
    return run.run(lines, listener);
}
