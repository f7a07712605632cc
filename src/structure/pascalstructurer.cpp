#include "structure/pascalstructurer.h"

#include "platform/inifile.h"
#include "settings/folders.h"
#include "structure/rulestructurer.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

// Larger indents only come from damaged files and would make lines of gigabytes.
constexpr int kMaxIndent = 256;

PascalTokenTable &table()
{
    static PascalTokenTable t = builtInTokenTable();
    return t;
}

bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || u == '_' || (u >= 'a' && u <= 'z');
}

// " w " inside " list "
bool inList(QStringView padded, QStringView list)
{
    // padded is " w "; the list is padded by the caller's cached copy
    return list.contains(padded);
}

struct Row {
    const Structelement *src;
    QString token, ignore, followup, endtoken; // each " list "
};

class PascalRun {
public:
    explicit PascalRun(const PascalTokenTable &t) : t(t)
    {
        for (const Structelement &e : t.rows) {
            rows.push_back({&e, pad(e.Token), pad(e.Ignore), pad(e.Followup), pad(e.Endtoken)});
            for (const QString &w : e.Token.split(u' ', Qt::SkipEmptyParts))
                if (!firstRow.contains(w))
                    firstRow.insert(w, int(rows.size() - 1));
        }
        for (const QString &p : t.ignored) {
            ignoredPadded.append(pad(p));
            for (const QString &w : p.split(u' ', Qt::SkipEmptyParts))
                phraseWords.insert(w);
        }
        stack.reserve(kTokenStackSize);
    }

    PascalIndentResult run(QStringList &lines)
    {
        QStringList out = lines;
        QString work;
        for (qsizetype i = 0; i < out.size(); ++i) {
            const QString &line = out.at(i);
            work.resize(0);
            work.reserve(line.size() + 1);
            for (QChar c : line) {
                const char16_t u = c.unicode();
                work.append((u >= 'A' && u <= 'Z') ? QChar(u + 32) : c);
            }
            work.append(u' ');
            lineIndent = level;
            changed = false;
            strip(work);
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
            if (!stack.empty() || changed)
                out[i] = QString(std::max(lineIndent, 0), u' ') + trimControl(line);
        }
        lines = std::move(out);
        return {};
    }

private:
    enum Failure { None, Overflow, Underflow };
    enum State { Plain, String, Paren, Brace };

    static QString pad(const QString &s) { return u' ' + s + u' '; }

    // Deletes comments and strings from work; the state crosses lines.
    void strip(QString &work)
    {
        QChar *d = work.data();
        const qsizetype n = work.size();
        qsizetype o = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = d[i].unicode();
            const char16_t next = i + 1 < n ? d[i + 1].unicode() : 0;
            switch (c) {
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
            while (p < n && !isWordChar(work.at(p)))
                ++p;
            if (p >= n)
                return true;
            const qsizetype start = p;
            while (p < n && isWordChar(work.at(p)))
                ++p;
            const QString word = work.mid(start, p - start);
            qsizetype q = p;
            while (q < n && work.at(q) == u' ')
                ++q;
            const bool semicolon = q < n && work.at(q) == u';';

            if (isIgnoredPhrase(word, semicolon)) {
                // The phrase's first word must not leave its row behind: it would never be closed.
                if (prevPushedDepth > 0 && int(stack.size()) == prevPushedDepth) {
                    stack.pop_back();
                    level = prevPushedLine == lineNo ? lineIndent : levelBeforePrevPush;
                } else {
                    level = lineIndent;
                }
                prevPushedDepth = 0;
                return true;
            }
            prevPushedDepth = 0;
            if (!handle(word))
                return false;
            previous = word;
        }
    }

    bool isIgnoredPhrase(const QString &word, bool semicolon)
    {
        if (ignoredPadded.isEmpty() || !phraseWords.contains(word))
            return false;
        const QString phrase = u' ' + previous + u' ' + word + u' ';
        const QString withSemicolon = u' ' + word + QStringLiteral(" ; ");
        for (const QString &ip : ignoredPadded) {
            if (inList(phrase, ip))
                return true;
            if (semicolon && inList(withSemicolon, ip))
                return true;
        }
        return false;
    }

    bool handle(const QString &word)
    {
        if (rows.empty())
            return true;
        const QString padded = u' ' + word + u' ';
        if (!stack.empty()) {
            const Row &top = rows[stack.back()];
            if (inList(padded, top.followup)) {
                lineIndent = level - std::abs(top.src->Followindent);
                changed = true;
                return true;
            }
            if (inList(padded, top.endtoken))
                return pop();
        }
        const auto it = firstRow.constFind(word);
        if (it == firstRow.cend())
            return true;
        if (!stack.empty() && inList(padded, rows[stack.back()].ignore))
            return true;
        return push(*it);
    }

    bool push(int row)
    {
        if (int(stack.size()) >= kTokenStackSize) {
            failure = Overflow;
            return false;
        }
        levelBeforePrevPush = level;
        stack.push_back(row);
        const int indent = rows[row].src->Indent;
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
        const int indent = rows[stack.back()].src->Indent;
        level = indent >= 1 ? level - indent : std::abs(indent);
        lineIndent = level;
        stack.pop_back();
        changed = true;
        return true;
    }

    const PascalTokenTable &t;
    std::vector<Row> rows;
    QHash<QString, int> firstRow;
    QStringList ignoredPadded;
    QSet<QString> phraseWords;
    std::vector<int> stack;
    QString previous;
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
    if (!QFileInfo(fileName).isFile())
        return t;
    IniFile ini(fileName);
    const int tokenCount = ini.readInteger("Anzahl", "Tokenzahl", 0);
    const int ignoredCount = ini.readInteger("Anzahl", "Ignoredzahl", 0);
    QStringList cut;
    if (tokenCount > 0) {
        const int n = std::min(tokenCount, kMaxTokenRows);
        if (tokenCount > kMaxTokenRows)
            cut << QStringLiteral("%1 von %2 Token").arg(kMaxTokenRows).arg(tokenCount);
        t.rows.clear();
        for (int i = 1; i <= n; ++i) {
            const QString sec = QStringLiteral("Token%1").arg(i);
            Structelement e;
            e.Token = ini.readString(sec, "token").toLower();
            e.Endtoken = ini.readString(sec, "endtoken").toLower();
            e.Followup = ini.readString(sec, "followups").toLower();
            e.Ignore = ini.readString(sec, "ignore").toLower();
            e.Indent = std::clamp(ini.readInteger(sec, "indent", 2), -kMaxIndent, kMaxIndent);
            e.Followindent = std::clamp(ini.readInteger(sec, "followindent", 2), -kMaxIndent, kMaxIndent);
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
    if (notice && !cut.isEmpty())
        *notice = QStringLiteral("%1: nur %2 verwendet").arg(QFileInfo(fileName).fileName(), cut.join(QStringLiteral(" und ")));
    return t;
}

const PascalTokenTable &tokenTable() { return table(); }

void setTokenTable(const PascalTokenTable &t) { table() = t; }

QString LoadTokenTable()
{
    QString notice;
    table() = readTokenTable(folders().settings + QStringLiteral("tokens.key"), &notice);
    return notice;
}

PascalIndentResult IndentPascal(QStringList &lines, const PascalTokenTable &t)
{
    PascalRun run(t);
    return run.run(lines);
}
