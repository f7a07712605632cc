#include "structure/operatorformat.h"

#include "platform/inifile.h"
#include "settings/folders.h"
#include "structure/braceindent.h"

namespace {

// A line as characters with a parallel "hidden" flag (inside a string or comment) and an
// "apart" flag: blanks stood between the character and the one before it when the line was
// read, so the two must never be joined into one operator ("- -y" is not "--y").
struct Cells {
    QString s;
    std::vector<char> h;
    std::vector<char> apart;

    void clear()
    {
        s.resize(0);
        h.clear();
        apart.clear();
    }
    void push(QChar c, char hidden, char wasApart = 0)
    {
        s.append(c);
        h.push_back(hidden);
        apart.push_back(wasApart);
    }
    void pushFrom(const Cells &from, qsizetype i) { push(from.s.at(i), from.h[size_t(i)], from.apart[size_t(i)]); }
    void pop()
    {
        s.chop(1);
        h.pop_back();
        apart.pop_back();
    }
    qsizetype size() const { return s.size(); }
    bool visible(qsizetype i, QChar c) const { return i >= 0 && i < s.size() && !h[size_t(i)] && s.at(i) == c; }
    // An apart cell may start an operator but never continue one, so join checks every character
    // after the first with this.
    bool joinable(qsizetype i, QChar c) const { return visible(i, c) && !apart[size_t(i)]; }
    bool lastIsVisibleBlank() const { return !h.empty() && !h.back() && s.back() == u' '; }
};

// A hidden cell counts as a word character, so a blank between a literal or comment and a name
// survives removeBlanks. Any code unit from 128 up also counts.
bool isWordCell(const Cells &c, qsizetype i)
{
    if (c.h[size_t(i)])
        return true;
    const char16_t u = c.s.at(i).unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u >= 128;
}

class Formatter {
public:
    Formatter(OperatorLanguage lang, const OperatorSwitches &sw) : lang(lang), sw(sw) {}

    void line(Cells &c)
    {
        removeBlanks(c);
        const QStringList &ops = operatorTable(lang);
        for (int i = 0; i < ops.size(); ++i)
            if (ops[i].size() == 1 && on(i))
                spaceSingle(c, ops[i].at(0));
        if (lang == OperatorLanguage::Pascal)
            spaceRange(c);
        collapseBlanks(c);
        // Triples go first: joining '>>' before '>>=' would leave '>> =', and the pattern '> > ='
        // would no longer match.
        if (lang == OperatorLanguage::C)
            for (int i = 0; i < ops.size(); ++i)
                if (ops[i].size() == 3)
                    join(c, ops[i], on(i));
        for (int i = 0; i < ops.size(); ++i)
            if (ops[i].size() == 2)
                join(c, ops[i], on(i));
        tightenBefore(c);
        if (lang == OperatorLanguage::Pascal)
            separateConstants(c);
    }

private:
    bool on(int i) const { return i < int(sw.on.size()) ? bool(sw.on[size_t(i)]) : true; }

    // Blanks between tokens go, except between two word characters (kept for "int x").
    void removeBlanks(Cells &c)
    {
        const qsizetype n = c.size();
        // Lines shorter than three characters stay as they are. The first and last characters are
        // always kept, since a blank is judged by a neighbour on each side.
        if (n < 3)
            return;
        out.clear();
        out.pushFrom(c, 0);
        bool removed = false;
        for (qsizetype i = 1; i < n; ++i) {
            const bool candidate = i < n - 1 && !c.h[size_t(i)] && c.s.at(i) == u' ';
            if (candidate) {
                const bool leftWord = isWordCell(out, out.size() - 1);
                const bool rightWord = isWordCell(c, i + 1);
                if (!(leftWord && rightWord)) {
                    removed = true;
                    continue;
                }
            }
            // The cell after dropped blanks is marked apart. For example, '- -y' becomes '--y'
            // with its second '-' apart, so join never turns it into the operator '--'.
            out.push(c.s.at(i), c.h[size_t(i)], removed ? 1 : 0);
            removed = false;
        }
        std::swap(c, out);
    }

    void spaceSingle(Cells &c, QChar op)
    {
        out.clear();
        bool any = false;
        for (qsizetype i = 0; i < c.size(); ++i) {
            const QChar ch = c.s.at(i);
            if (ch != op || c.h[size_t(i)]) {
                out.pushFrom(c, i);
                continue;
            }
            // Any '+' or '-' right after 'e' or 'E' gets no blanks, so '1e-5' keeps its exponent
            // together.
            const bool exponent = (op == u'+' || op == u'-') && i > 0
                                  && (c.s.at(i - 1) == u'e' || c.s.at(i - 1) == u'E');
            if (exponent) {
                out.pushFrom(c, i);
                continue;
            }
            out.push(u' ', 0);
            out.pushFrom(c, i);
            out.push(u' ', 0);
            any = true;
        }
        if (any)
            std::swap(c, out);
    }

    // Pascal ranges: ".." always gets a blank on each side.
    void spaceRange(Cells &c)
    {
        out.clear();
        for (qsizetype i = 0; i < c.size(); ++i) {
            // A second dot marked apart means the two dots were read with a blank between them, so
            // they are not treated as a range. '1..10' becomes '1 .. 10'.
            if (c.visible(i, u'.') && c.joinable(i + 1, u'.')) {
                out.push(u' ', 0);
                out.push(u'.', 0);
                out.push(u'.', 0);
                out.push(u' ', 0);
                ++i;
                continue;
            }
            out.pushFrom(c, i);
        }
        std::swap(c, out);
    }

    void collapseBlanks(Cells &c)
    {
        out.clear();
        qsizetype i = 0;
        // C keeps its leading blanks untouched; Pascal collapses them like any other run.
        if (lang == OperatorLanguage::C)
            while (i < c.size() && c.s.at(i) == u' ') {
                out.pushFrom(c, i);
                ++i;
            }
        for (; i < c.size(); ++i) {
            // Only visible blanks count, so blanks inside strings and comments never merge.
            if (c.visible(i, u' ') && out.lastIsVisibleBlank())
                continue;
            out.pushFrom(c, i);
        }
        std::swap(c, out);
    }

    // Joins an operator that step 2 split into single characters with blanks between.
    void join(Cells &c, const QString &op, bool enabled)
    {
        const qsizetype len = op.size();
        // The split form has one blank between characters: '>>=' (length 3) is matched as '> > ='
        // over a span of 5.
        const qsizetype span = 2 * len - 1;
        out.clear();
        bool any = false;
        for (qsizetype i = 0; i < c.size(); ++i) {
            bool match = i + span <= c.size();
            for (qsizetype k = 0; match && k < len; ++k) {
                // Only the first character may be apart; each later one must be joinable, and
                // every gap must be a visible blank.
                match = k == 0 ? c.visible(i, op.at(0)) : c.joinable(i + 2 * k, op.at(k));
                if (match && k + 1 < len)
                    match = c.visible(i + 2 * k + 1, u' ');
            }
            if (!match) {
                out.pushFrom(c, i);
                continue;
            }
            any = true;
            // When the pair is enabled, the blank before stays and the blank after is copied on
            // the next round, so 'a + = b' gives 'a += b'. When it is disabled, both blanks go,
            // giving 'a+=b'.
            if (!enabled && out.lastIsVisibleBlank())
                out.pop();
            for (QChar ch : op)
                out.push(ch, 0);
            i += span - 1;
            if (!enabled && c.visible(i + 1, u' '))
                ++i;
        }
        if (any)
            std::swap(c, out);
    }

    void tightenBefore(Cells &c)
    {
        out.clear();
        for (qsizetype i = 0; i < c.size(); ++i) {
            // One visible blank before ';' or '(' is removed even when those operators are
            // switched on, so with '(' on, 'f ( x' ends as 'f( x'.
            if ((c.visible(i, u';') || c.visible(i, u'(')) && out.lastIsVisibleBlank())
                out.pop();
            out.pushFrom(c, i);
        }
        std::swap(c, out);
    }

    // Pascal character and hex constants: "#13#10" becomes "#13 #10".
    void separateConstants(Cells &c)
    {
        out.clear();
        for (qsizetype i = 0; i < c.size(); ++i) {
            // The blank is added whenever the cell before is not a blank, hidden or not. A '$' or
            // '#' at the start of the line gets none.
            if ((c.visible(i, u'$') || c.visible(i, u'#')) && i > 0 && c.s.at(i - 1) != u' ')
                out.push(u' ', 0);
            out.pushFrom(c, i);
        }
        std::swap(c, out);
    }

    OperatorLanguage lang;
    const OperatorSwitches &sw;
    // Scratch buffer reused by every pass. Each pass fills out and swaps it with the line, so no
    // pass builds a fresh buffer.
    Cells out;
};

// Pascal strings and comments; the closing characters stay visible.
struct PascalLiteralState {
    enum Kind { None, String, Paren, Brace } kind = None;
};

// Opening characters are hidden and closing ones stay visible: a quote, '(*' or '{' starts hidden
// text, while the closing quote, '*)' or '}' is left visible. '//' hides the rest of the line and
// keeps no state. Any other open state stays in st and hides the start of the next line.
void pascalLiteralMask(QStringView line, PascalLiteralState &st, std::vector<char> &hidden)
{
    const qsizetype n = line.size();
    hidden.assign(size_t(n), 0);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = line[i].unicode();
        const char16_t next = i + 1 < n ? line[i + 1].unicode() : 0;
        switch (st.kind) {
        case PascalLiteralState::None:
            if (c == '\'') {
                st.kind = PascalLiteralState::String;
                hidden[i] = 1;
            } else if (c == '(' && next == '*') {
                st.kind = PascalLiteralState::Paren;
                hidden[i] = hidden[i + 1] = 1;
                ++i;
            } else if (c == '{') {
                st.kind = PascalLiteralState::Brace;
                hidden[i] = 1;
            } else if (c == '/' && next == '/') {
                std::fill(hidden.begin() + i, hidden.end(), 1);
                return;
            }
            break;
        case PascalLiteralState::String:
            if (c == '\'')
                st.kind = PascalLiteralState::None;
            else
                hidden[i] = 1;
            break;
        case PascalLiteralState::Paren:
            if (c == '*' && next == ')') {
                st.kind = PascalLiteralState::None;
                ++i;
            } else {
                hidden[i] = 1;
            }
            break;
        case PascalLiteralState::Brace:
            if (c == '}')
                st.kind = PascalLiteralState::None;
            else
                hidden[i] = 1;
            break;
        }
    }
}

// Looks past leading blanks and tabs. c.h must already be filled for this line, as formatLines
// does before calling it.
bool startsDirective(const Cells &c)
{
    qsizetype i = 0;
    while (i < c.size() && (c.s.at(i) == u' ' || c.s.at(i) == u'\t'))
        ++i;
    return c.visible(i, u'#');
}

template <typename Mask>
void formatLines(QStringList &lines, OperatorLanguage lang, const OperatorSwitches &sw, Mask mask)
{
    Formatter f(lang, sw);
    Cells c;
    bool continued = false; // the line before was a directive ending in a backslash
    for (QString &line : lines) {
        c.s = line;
        // Masking also runs on directive lines, so a comment opened inside one is still tracked on
        // the following lines.
        mask(line, c.h);
        if (lang == OperatorLanguage::C) {
            // Preprocessor lines have a syntax of their own ("#include <stdio.h>").
            const bool directive = continued || startsDirective(c);
            // A directive ending in a backslash makes the next line a directive too, whatever it
            // starts with.
            continued = directive && QStringView(line).trimmed().endsWith(u'\\');
            if (directive)
                continue;
        }
        c.apart.assign(size_t(line.size()), 0);
        f.line(c);
        line = c.s;
    }
}

} // namespace

const QStringList &operatorTable(OperatorLanguage lang)
{
    static const QStringList c = {
        "<",  ">",  ",",  ":",  "-",  "*",  "+",  "&",  "/",  "[",  "]",   "=",   "(",   ")",   "~",
        "|",  "%",  "!",  "?",  "^",  ";",  "==", "!=", ">>", "<<", "<=",  ">=",  "||",  "&&",  "**",
        "++", "--", "-=", "+=", "*=", "/=", "%=", "&=", "|=", "^=", "->", ">>=", "<<=", ">>>",
    };
    static const QStringList pascal = {
        "<", ">", ",", ":", "-", "*", "+", "&", "/", "[", "]", "=", "(", ")", "^", ";",
        ":=", "<>", "<=", ">=", "(*", "*)",
    };
    return lang == OperatorLanguage::C ? c : pascal;
}

QString operatorSection(OperatorLanguage lang)
{
    return lang == OperatorLanguage::C ? QStringLiteral("C-Operatoren") : QStringLiteral("Pascal-Operatoren");
}

QString operatorKey(const QString &op)
{
    QString k = QStringLiteral("Operator") + op;
    k.replace(u'=', QStringLiteral("%3D"));
    return k;
}

OperatorSwitches::OperatorSwitches(OperatorLanguage l) : lang(l), on(size_t(operatorTable(l).size()), true) {}

bool OperatorSwitches::enabled(const QString &op) const
{
    const qsizetype i = operatorTable(lang).indexOf(op);
    return i >= 0 && i < qsizetype(on.size()) && on[size_t(i)];
}

void OperatorSwitches::set(const QString &op, bool value)
{
    const qsizetype i = operatorTable(lang).indexOf(op);
    if (i >= 0 && i < qsizetype(on.size()))
        on[size_t(i)] = value;
}

OperatorSwitches readOperatorSwitches(const IniFile &ini, OperatorLanguage lang)
{
    OperatorSwitches s(lang);
    const QStringList &ops = operatorTable(lang);
    // A missing key reads as true, so that operator's switch is on.
    for (int i = 0; i < ops.size(); ++i)
        s.on[size_t(i)] = ini.readBool(operatorSection(lang), operatorKey(ops[i]), true);
    return s;
}

void writeOperatorSwitches(IniFile &ini, OperatorLanguage lang, const OperatorSwitches &s)
{
    const QStringList &ops = operatorTable(lang);
    for (int i = 0; i < ops.size(); ++i)
        ini.writeBool(operatorSection(lang), operatorKey(ops[i]), i < int(s.on.size()) ? bool(s.on[size_t(i)]) : true);
}

OperatorSwitches &operatorSwitches(OperatorLanguage lang)
{
    // Function-local statics, one per language. They live for the whole program and start all on
    // until loadOperatorSwitches replaces them.
    static OperatorSwitches c(OperatorLanguage::C);
    static OperatorSwitches pascal(OperatorLanguage::Pascal);
    return lang == OperatorLanguage::C ? c : pascal;
}

void loadOperatorSwitches()
{
    const IniFile ini(folders().settingsFile);
    operatorSwitches(OperatorLanguage::C) = readOperatorSwitches(ini, OperatorLanguage::C);
    operatorSwitches(OperatorLanguage::Pascal) = readOperatorSwitches(ini, OperatorLanguage::Pascal);
}

void formatCOperators(QStringList &lines, const OperatorSwitches &switches)
{
    // The literal state is local: each call starts outside any string or comment and carries that
    // state only across the lines of this call.
    CLiteralState st;
    formatLines(lines, OperatorLanguage::C, switches,
                [&st](const QString &line, std::vector<char> &h) { cLiteralMask(line, st, h); });
}

void formatPascalOperators(QStringList &lines, const OperatorSwitches &switches)
{
    PascalLiteralState st;
    formatLines(lines, OperatorLanguage::Pascal, switches,
                [&st](const QString &line, std::vector<char> &h) { pascalLiteralMask(line, st, h); });
}
