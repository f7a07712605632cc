#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The program's regular-expression object: PCRE2 (JIT; 16-bit for strings, 8-bit for UTF-8
// bytes) behind the interface the search code expects: modifiers by letter (i, r, s, g, m, x),
// line separators, compile, exec / execNext, replace with or without $n substitution and a
// readable dump.
//
// Positions are 0-based UTF-16 offsets (byte offsets for a UTF-8 subject); matches never
// start or end inside a character.
// Matching is bounded: a pattern that would backtrack catastrophically stops with "no match"
// and matchLimitHit(); callers must then treat their result as incomplete.
class RegExpr {
public:
    RegExpr();
    ~RegExpr();
    RegExpr(const RegExpr &) = delete;
    RegExpr &operator=(const RegExpr &) = delete;

    static const QString DefaultLineSeparators;   // CR, LF, VT, FF, NEL, LS, PS
    static const QString DefaultPairedSeparator;  // CR LF
    static const QString DefaultSpaceChars;       // space, tab, LF, VT, FF, CR
    static const QString DefaultWordChars;        // 0-9, A-Z, a-z, _

    QString expression() const { return m_expression; }
    void setExpression(const QString &e);

    // Letters i, r, s, g, m, x (either case).
    bool modifier(QChar letter) const;
    void setModifier(QChar letter, bool on);
    // "is-g" switches i and s on and g off; letters not named keep their value.
    void setModifierStr(const QString &s);
    QString modifierStr() const; // e.g. "isg-rmx"

    QString lineSeparators() const { return m_lineSeparators; }
    void setLineSeparators(const QString &s);
    QString linePairedSeparator() const { return m_pairedSeparator; }
    void setLinePairedSeparator(const QString &s);
    QString spaceChars() const { return m_spaceChars; }
    void setSpaceChars(const QString &s);
    QString wordChars() const { return m_wordChars; }
    void setWordChars(const QString &s);

    // Compiles the current expression with the current settings; false when it does
    // not compile (errorText() says why, in German).
    bool compile();
    bool isCompiled() const { return m_code != nullptr; }
    QString errorText() const { return m_error; }

    // Searches input from offset; the input is kept (shared) for execNext and match().
    bool exec(const QString &input, qsizetype offset = 0);
    // The same on UTF-8 bytes: positions are byte offsets into utf8, which is not copied and
    // must stay valid while execNext, match and substitute use it.
    bool exec(QByteArrayView utf8, qsizetype offset = 0);
    // Continues behind the last match. After an empty match the next one is a non-empty match
    // at the same place or any match from the next whole character on (see mayFollow).
    bool execNext();
    // The last exec/execNext stopped at a match, depth or memory limit: the "no match" is
    // not an answer. limitMessage() says in German which expression and from where.
    bool matchLimitHit() const { return m_limitHit; }
    QString limitMessage() const;

    int subExprMatchCount() const { return m_groups; } // groups in the last match
    qsizetype matchPos(int n = 0) const;               // -1 when group n did not take part
    qsizetype matchLen(int n = 0) const;
    QString match(int n = 0) const;

    // Expands $0/$& (whole match), $1..$9, ${nn}, \n (CR LF) and \c (the character c)
    // against the last match.
    QString substitute(const QString &templ) const;

    // Replaces every match in input. With useSubstitution the replacement is expanded by
    // substitute(), otherwise inserted as it stands. *count receives the number of matches.
    // An expression that does not compile (errorText() set), or a limit met on the way
    // (matchLimitHit(), limitMessage()), leaves the input unchanged with *count 0.
    QString replace(const QString &input, const QString &replacement, bool useSubstitution,
                    int *count = nullptr);

    // The compiled form in readable lines; empty when the expression does not compile.
    QString dump();

    // Bounds of one search. Steps: a few seconds of backtracking at most. Memory: the
    // interpreter's heap (KiB) and the JIT stack grow on demand up to these.
    static constexpr unsigned MatchLimit = 200'000'000;
    static constexpr unsigned DepthLimit = 200'000'000;
    static constexpr unsigned HeapLimitKiB = 512 * 1024;
    static constexpr size_t JitStackMax = size_t(512) * 1024 * 1024;

private:
    bool ensureCompiled();
    bool ensureCompiledForBytes();
    bool ensureCompiledForInvalidBytes();
    bool run(qsizetype offset, uint32_t options = 0);
    const size_t *ovector() const;
    qsizetype subjectSize() const { return m_onBytes ? m_bytes.size() : m_input.size(); }
    QString translatedPattern() const;
    void release();

    QString m_expression;
    bool m_i = false, m_r = true, m_s = true, m_g = true, m_m = false, m_x = false;
    QString m_lineSeparators = DefaultLineSeparators;
    QString m_pairedSeparator = DefaultPairedSeparator;
    QString m_spaceChars = DefaultSpaceChars;
    QString m_wordChars = DefaultWordChars;

    void *m_code = nullptr;       // pcre2_code_16
    void *m_matchData = nullptr;  // pcre2_match_data_16
    void *m_matchContext = nullptr;
    void *m_jitStack = nullptr;
    // The same expression compiled for UTF-8 subjects: m_code8 (JIT) for valid ones,
    // m_code8Invalid (interpreter, made on first use) for subjects with invalid bytes.
    void *m_code8 = nullptr;      // pcre2_code_8
    void *m_code8Invalid = nullptr;
    void *m_matchData8 = nullptr; // pcre2_match_data_8
    void *m_matchContext8 = nullptr;
    void *m_jitStack8 = nullptr;
    bool m_dirty = true;
    QString m_error;

    QString m_input;
    QByteArrayView m_bytes;
    bool m_onBytes = false; // the last subject was m_bytes
    bool m_bytesValid = true; // m_bytes is well-formed UTF-8
    bool m_matched = false;
    bool m_limitHit = false;
    int m_limitCode = 0;
    qsizetype m_searchStart = 0; // offset of the last search
    int m_groups = 0;
};

// The one rule for stepping through matches, shared by every loop over them: a match may
// follow the previous one from its end on; after an empty match at p it is a non-empty match
// at p or any match that starts a whole character later.
inline bool mayFollow(qsizetype prevPos, qsizetype prevLen, qsizetype pos, qsizetype len)
{
    if (prevLen > 0)
        return pos >= prevPos + prevLen;
    return pos > prevPos || (pos == prevPos && len > 0);
}
