/*
 * Wraps PCRE2 to compile one pattern with a set of modifiers, line separators and \s / \w classes,
 * and to match it against either a QString (16-bit code units) or a UTF-8 byte view. Setters only
 * mark the object dirty. ensureCompiled and its byte variants compile on the next match, producing
 * a 16-bit code, an 8-bit code for valid UTF-8 and, when first needed, a second 8-bit code for
 * invalid UTF-8. exec picks the subject, run performs one match and records its offsets, and
 * execNext continues after the last match; the match accessors, substitute and replace read that
 * last match. Match, depth, heap and JIT stack limits bound each search, and limitMessage
 * describes a search that hit one.
 */
#include "search/regexpr.h"

#include "document/textlines.h"

// With this width the unsuffixed pcre2 names refer to the 16-bit library and the _8 names to the
// 8-bit one.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <QStringList>
#include <algorithm>

// DefaultSpaceChars and DefaultWordChars are the sets translatedPattern compares against; when the
// current sets equal them, \s and \w are left to PCRE2.
const QString RegExpr::DefaultLineSeparators = QStringLiteral("\r\n\v\f\u0085\u2028\u2029");
const QString RegExpr::DefaultPairedSeparator = QStringLiteral("\r\n");
const QString RegExpr::DefaultSpaceChars = QStringLiteral(" \t\n\v\f\r");
const QString RegExpr::DefaultWordChars =
    QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_");

namespace {
#ifndef QUILLON_FUZZ_BUILD
// Both code-unit widths get the same limits, set in their match contexts.
constexpr unsigned kMatchLimit = RegExpr::MatchLimit;
constexpr unsigned kDepthLimit = RegExpr::DepthLimit;
constexpr unsigned kHeapLimitKiB = RegExpr::HeapLimitKiB;
constexpr size_t kJitStackMax = RegExpr::JitStackMax;
#else
// The fuzz targets meet the limits within milliseconds, so that they meet them often.
constexpr unsigned kMatchLimit = 1'000'000;
constexpr unsigned kDepthLimit = 1'000'000;
constexpr unsigned kHeapLimitKiB = 64 * 1024;
constexpr size_t kJitStackMax = size_t(64) * 1024 * 1024;
#endif

// The PCRE2 handles are stored as void pointers; these casts restore their types.
pcre2_code *code(void *p) { return static_cast<pcre2_code *>(p); }
pcre2_match_data *mdata(void *p) { return static_cast<pcre2_match_data *>(p); }

// Compares as sets, ignoring order and repeats, so "ba a" and "ab " are equal.
bool sameSet(QString a, QString b)
{
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    b.erase(std::unique(b.begin(), b.end()), b.end());
    return a == b;
}

// Each character becomes a hex escape, a space giving \x{20} and a tab \x{9}, so members that are
// special inside a class stay literal.
QString escapedChars(const QString &chars)
{
    QString out;
    for (QChar c : chars)
        out += QStringLiteral("\\x{%1}").arg(c.unicode(), 0, 16);
    return out;
}

// The newline convention closest to the separator settings.
uint32_t newlineFor(const QString &seps, const QString &paired)
{
    // Any separator other than CR or LF selects ANY, and both CR and LF select ANYCRLF; the
    // default separators include \v, \f and the Unicode separators, so they give ANY.
    const bool cr = seps.contains(u'\r'), lf = seps.contains(u'\n');
    bool other = false;
    for (QChar c : seps)
        if (c != u'\r' && c != u'\n')
            other = true;
    if (other)
        return PCRE2_NEWLINE_ANY;
    if (cr && lf)
        return PCRE2_NEWLINE_ANYCRLF;
    // When only one of CR or LF is a separator and the paired separator is CR LF, the result
    // widens to ANYCRLF: "\n" with paired "\r\n" gives ANYCRLF, while "\n" alone gives LF.
    if (cr)
        return paired == QLatin1String("\r\n") ? PCRE2_NEWLINE_ANYCRLF : PCRE2_NEWLINE_CR;
    if (lf)
        return paired == QLatin1String("\r\n") ? PCRE2_NEWLINE_ANYCRLF : PCRE2_NEWLINE_LF;
    // With no separators at all, a CR LF pair gives CRLF; otherwise the result is LF.
    if (paired == QLatin1String("\r\n"))
        return PCRE2_NEWLINE_CRLF;
    return PCRE2_NEWLINE_LF;
}
} // namespace

RegExpr::RegExpr()
{
    // One 16-bit match context and JIT stack live as long as the object and survive recompiles;
    // release() does not touch them.
    m_matchContext = pcre2_match_context_create(nullptr);
    auto *mc = static_cast<pcre2_match_context *>(m_matchContext);
    pcre2_set_match_limit(mc, kMatchLimit);
    pcre2_set_depth_limit(mc, kDepthLimit);
    pcre2_set_heap_limit(mc, kHeapLimitKiB);
    // The default JIT stack (32 KiB) fails ordinary patterns on long lines; the maximum is
    // only reserved address space until a match needs it.
    m_jitStack = pcre2_jit_stack_create(32 * 1024, kJitStackMax, nullptr);
    pcre2_jit_stack_assign(mc, nullptr, static_cast<pcre2_jit_stack *>(m_jitStack));
}

RegExpr::~RegExpr()
{
    release();
    pcre2_match_context_free(static_cast<pcre2_match_context *>(m_matchContext));
    pcre2_jit_stack_free(static_cast<pcre2_jit_stack *>(m_jitStack));
    // The 8-bit context and stack exist only after a byte search; the PCRE2 free functions return
    // at once when passed null.
    pcre2_match_context_free_8(static_cast<pcre2_match_context_8 *>(m_matchContext8));
    pcre2_jit_stack_free_8(static_cast<pcre2_jit_stack_8 *>(m_jitStack8));
}

void RegExpr::release()
{
    // Frees every compiled form, so the next match must compile again.
    if (m_matchData)
        pcre2_match_data_free(mdata(m_matchData));
    if (m_code)
        pcre2_code_free(code(m_code));
    if (m_matchData8)
        pcre2_match_data_free_8(static_cast<pcre2_match_data_8 *>(m_matchData8));
    if (m_code8)
        pcre2_code_free_8(static_cast<pcre2_code_8 *>(m_code8));
    if (m_code8Invalid)
        pcre2_code_free_8(static_cast<pcre2_code_8 *>(m_code8Invalid));
    m_matchData = nullptr;
    m_code = nullptr;
    m_matchData8 = nullptr;
    m_code8 = nullptr;
    m_code8Invalid = nullptr;
    // The offsets of the last match lived in the freed match data, so no match is reported any
    // more.
    m_matched = false;
}

void RegExpr::setExpression(const QString &e)
{
    // With no compiled code, even an unchanged text is marked dirty, so a pattern that failed to
    // compile is tried again.
    if (e != m_expression || !m_code) {
        m_expression = e;
        m_dirty = true;
    }
}

bool RegExpr::modifier(QChar letter) const
{
    // Letters are case-insensitive; an unknown letter reads as off, and setModifier ignores it.
    switch (letter.toLower().unicode()) {
    case 'i': return m_i;
    case 'r': return m_r;
    case 's': return m_s;
    case 'g': return m_g;
    case 'm': return m_m;
    case 'x': return m_x;
    default: return false;
    }
}

void RegExpr::setModifier(QChar letter, bool on)
{
    bool *p = nullptr;
    switch (letter.toLower().unicode()) {
    case 'i': p = &m_i; break;
    case 'r': p = &m_r; break;
    case 's': p = &m_s; break;
    case 'g': p = &m_g; break;
    case 'm': p = &m_m; break;
    case 'x': p = &m_x; break;
    default: return;
    }
    // Only a real change marks the object dirty, so setting the same value again causes no
    // recompile.
    if (*p != on) {
        *p = on;
        m_dirty = true;
    }
}

void RegExpr::setModifierStr(const QString &s)
{
    // Letters before a '-' are switched on and every letter after it off: "i-gx" sets i and clears
    // g and x.
    bool on = true;
    for (QChar c : s) {
        if (c == u'-')
            on = false;
        else
            setModifier(c, on);
    }
}

QString RegExpr::modifierStr() const
{
    QString on, off;
    // Lists the six modifiers in a fixed order: with only i and g on, the result is "ig-rsmx".
    for (QChar c : QStringLiteral("irsgmx"))
        (modifier(c) ? on : off) += c;
    return off.isEmpty() ? on : on + u'-' + off;
}

void RegExpr::setLineSeparators(const QString &s)
{
    if (s != m_lineSeparators) {
        m_lineSeparators = s;
        m_dirty = true;
    }
}

void RegExpr::setLinePairedSeparator(const QString &s)
{
    if (s != m_pairedSeparator) {
        m_pairedSeparator = s;
        m_dirty = true;
    }
}

void RegExpr::setSpaceChars(const QString &s)
{
    if (s != m_spaceChars) {
        m_spaceChars = s;
        m_dirty = true;
    }
}

void RegExpr::setWordChars(const QString &s)
{
    if (s != m_wordChars) {
        m_wordChars = s;
        m_dirty = true;
    }
}

// PCRE2's \s, \w and \b know only their own classes; custom sets are spelt out.
QString RegExpr::translatedPattern() const
{
    // When both sets equal the defaults, the pattern reaches PCRE2 unchanged.
    const bool customSpace = !sameSet(m_spaceChars, DefaultSpaceChars);
    const bool customWord = !sameSet(m_wordChars, DefaultWordChars);
    if (!customSpace && !customWord)
        return m_expression;

    const QString sp = escapedChars(m_spaceChars), wd = escapedChars(m_wordChars);
    // An empty set becomes (?!), which never matches, and its negation becomes (?s:.), which
    // matches any character including a newline.
    const QString wClass = wd.isEmpty() ? QStringLiteral("(?!)") : u'[' + wd + u']';
    const QString nwClass = wd.isEmpty() ? QStringLiteral("(?s:.)") : QStringLiteral("[^") + wd + u']';
    const QString sClass = sp.isEmpty() ? QStringLiteral("(?!)") : u'[' + sp + u']';
    const QString nsClass = sp.isEmpty() ? QStringLiteral("(?s:.)") : QStringLiteral("[^") + sp + u']';

    const QString &p = m_expression;
    QString out;
    bool inClass = false;
    qsizetype classStart = 0;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        // A lone backslash at the very end falls through and is copied as an ordinary character.
        if (c == u'\\' && i + 1 < p.size()) {
            const QChar n = p[i + 1];
            // Nothing inside \Q...\E is translated; without a closing \E, the rest of the pattern
            // is copied as it is.
            if (n == u'Q') { // quoted run: copy up to \E
                const qsizetype end = p.indexOf(QLatin1String("\\E"), i + 2);
                const qsizetype stop = end < 0 ? p.size() : end + 2;
                out += p.mid(i, stop - i);
                i = stop - 1;
                continue;
            }
            QString rep;
            // Inside brackets only \s and \w are expanded, and only into bare members without
            // their own brackets; \S, \W and \b stay as written there.
            if (inClass) {
                if (n == u's' && customSpace) rep = sp;
                else if (n == u'w' && customWord) rep = wd;
            } else {
                if (n == u's' && customSpace) rep = sClass;
                else if (n == u'S' && customSpace) rep = nsClass;
                else if (n == u'w' && customWord) rep = wClass;
                else if (n == u'W' && customWord) rep = nwClass;
                else if (n == u'b' && customWord)
                    rep = QStringLiteral("(?:(?<=%1)(?!%1)|(?<!%1)(?=%1))").arg(wClass);
                else if (n == u'B' && customWord)
                    rep = QStringLiteral("(?:(?<=%1)(?=%1)|(?<!%1)(?!%1))").arg(wClass);
            }
            // A null rep means no replacement applies, and an empty rep inside a class would drop
            // the escape entirely; in both cases the original two characters are kept.
            if (!rep.isNull() && !(inClass && rep.isEmpty())) {
                out += rep;
            } else {
                out += c;
                out += n;
            }
            // Consumes both the backslash and the escaped character.
            ++i;
            continue;
        }
        if (!inClass && c == u'[') {
            inClass = true;
            classStart = i;
            out += c;
            continue;
        }
        if (inClass) {
            // A POSIX name such as [:alpha:] is copied whole, so its ']' does not end the class.
            if (c == u'[' && i + 1 < p.size() && p[i + 1] == u':') {
                const qsizetype end = p.indexOf(QLatin1String(":]"), i + 2);
                if (end >= 0) {
                    out += p.mid(i, end + 2 - i);
                    i = end + 1;
                    continue;
                }
            }
            // A ']' first in the class (after '[' or '[^') is a literal.
            const bool first = i == classStart + 1 || (i == classStart + 2 && p[classStart + 1] == u'^');
            // In "[]a]" and "[^]a]" the first ']' is a member of the class and the second one
            // closes it.
            if (c == u']' && !first)
                inClass = false;
        }
        out += c;
    }
    return out;
}

bool RegExpr::ensureCompiled()
{
    // There are three states: compiled and current (true); a failed compile with nothing changed
    // since (false, no retry); or dirty (compile now).
    if (!m_dirty && m_code)
        return true;
    if (!m_dirty && !m_code)
        return false;
    return compile();
}

namespace {
// Compile options for the modifiers; the same for both code-unit widths.
uint32_t compileOptions(bool i, bool s, bool m, bool g, bool x)
{
    // UTF is always on. Without m, DOLLAR_ENDONLY lets $ match only at the very end; without g,
    // every quantifier is ungreedy.
    uint32_t options = PCRE2_UTF;
    if (i) options |= PCRE2_CASELESS;
    if (s) options |= PCRE2_DOTALL;
    if (m) options |= PCRE2_MULTILINE;
    else options |= PCRE2_DOLLAR_ENDONLY;
    if (!g) options |= PCRE2_UNGREEDY;
    if (x) options |= PCRE2_EXTENDED;
    return options;
}

pcre2_code_8 *compileUtf8(const QByteArray &pattern8, uint32_t options, uint32_t newline, int *err,
                          PCRE2_SIZE *errOffset)
{
    // A temporary compile context carries the newline convention for the 8-bit compile.
    pcre2_compile_context_8 *cc8 = pcre2_compile_context_create_8(nullptr);
    pcre2_set_newline_8(cc8, newline);
    pcre2_code_8 *c8 = pcre2_compile_8(reinterpret_cast<PCRE2_SPTR8>(pattern8.constData()),
                                       PCRE2_SIZE(pattern8.size()), options, err, errOffset, cc8);
    pcre2_compile_context_free_8(cc8);
    return c8;
}
} // namespace

bool RegExpr::compile()
{
    // Old codes are freed and m_dirty is cleared before compiling, so after a failure no code
    // remains and ensureCompiled returns false until a setter changes something.
    release();
    m_dirty = false;
    m_error.clear();

    const uint32_t options = compileOptions(m_i, m_s, m_m, m_g, m_x);
    pcre2_compile_context *cc = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(cc, newlineFor(m_lineSeparators, m_pairedSeparator));
    const QString pattern = translatedPattern();
    int err = 0;
    PCRE2_SIZE errOffset = 0;
    // Strings may hold lone surrogates.
    pcre2_code *c = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.utf16()), PCRE2_SIZE(pattern.size()),
                                  options | PCRE2_MATCH_INVALID_UTF, &err, &errOffset, cc);
    pcre2_compile_context_free(cc);
    if (!c) {
        PCRE2_UCHAR buf[256];
        // The message is read into a 256-unit buffer; a non-positive length gives an empty
        // message.
        const int n = pcre2_get_error_message(err, buf, 256);
        const QString msg = n > 0 ? QString::fromUtf16(reinterpret_cast<const char16_t *>(buf), n) : QString();
        // errOffset counts code units from zero; the message shows it counted from one.
        m_error = QStringLiteral("Fehler im regulären Ausdruck an Position %1: %2").arg(errOffset + 1).arg(msg);
        return false;
    }
    // The UTF-8 form is compiled now too (its JIT comes with the first byte search): the two
    // libraries do not accept quite the same patterns (an unknown property name that holds a
    // non-ASCII character passes in 16 bits), and a pattern must not compile and then find
    // nothing in the editor. It is compiled for valid subjects only: with MATCH_INVALID_UTF the
    // 8-bit JIT of PCRE2 10.42 lets \S, \W and \D miss every non-ASCII character.
    const QByteArray pattern8 = pattern.toUtf8();
    pcre2_code_8 *c8 =
        compileUtf8(pattern8, options, newlineFor(m_lineSeparators, m_pairedSeparator), &err, &errOffset);
    if (!c8) {
        // The 16-bit code is freed as well, so no half-compiled state remains.
        pcre2_code_free(c);
        PCRE2_UCHAR8 buf[256];
        const int n = pcre2_get_error_message_8(err, buf, 256);
        const QString msg = n > 0 ? QString::fromUtf8(reinterpret_cast<const char *>(buf), n) : QString();
        // The offset counts bytes of the UTF-8 pattern.
        const qsizetype at = QString::fromUtf8(pattern8.left(qsizetype(errOffset))).size();
        m_error = QStringLiteral("Fehler im regulären Ausdruck an Position %1: %2").arg(at + 1).arg(msg);
        return false;
    }
    pcre2_jit_compile(c, PCRE2_JIT_COMPLETE); // falls back to the interpreter when unavailable
    m_code = c;
    // The match data is sized from the groups of the pattern.
    m_matchData = pcre2_match_data_create_from_pattern(c, nullptr);
    m_code8 = c8;
    return true;
}

bool RegExpr::ensureCompiledForBytes()
{
    if (!ensureCompiled())
        return false;
    // release() frees m_matchData8 together with the codes, so its presence means the current
    // 8-bit code is already JIT-compiled.
    if (m_matchData8)
        return true;
    // The 8-bit match context and JIT stack are created once and kept across recompiles.
    if (!m_matchContext8) {
        auto *mc = pcre2_match_context_create_8(nullptr);
        pcre2_set_match_limit_8(mc, kMatchLimit);
        pcre2_set_depth_limit_8(mc, kDepthLimit);
        pcre2_set_heap_limit_8(mc, kHeapLimitKiB);
        auto *stack = pcre2_jit_stack_create_8(32 * 1024, kJitStackMax, nullptr);
        pcre2_jit_stack_assign_8(mc, nullptr, stack);
        m_matchContext8 = mc;
        m_jitStack8 = stack;
    }
    auto *c = static_cast<pcre2_code_8 *>(m_code8); // made by compile()
    pcre2_jit_compile_8(c, PCRE2_JIT_COMPLETE);
    m_matchData8 = pcre2_match_data_create_from_pattern_8(c, nullptr);
    return true;
}

bool RegExpr::ensureCompiledForInvalidBytes()
{
    if (!ensureCompiledForBytes())
        return false;
    if (m_code8Invalid)
        return true;
    // Not JIT-compiled (see compile()); the same groups, so it shares the match data.
    int err = 0;
    PCRE2_SIZE errOffset = 0;
    // Uses the same pattern, options and newline convention as m_code8, with MATCH_INVALID_UTF
    // added.
    m_code8Invalid = compileUtf8(translatedPattern().toUtf8(),
                                 compileOptions(m_i, m_s, m_m, m_g, m_x) | PCRE2_MATCH_INVALID_UTF,
                                 newlineFor(m_lineSeparators, m_pairedSeparator), &err, &errOffset);
    // If this compile fails, exec on invalid UTF-8 returns false.
    return m_code8Invalid != nullptr;
}

bool RegExpr::run(qsizetype offset, uint32_t options)
{
    // The match state is reset before the bounds check, so an out-of-range offset reads as no
    // match.
    m_matched = false;
    m_limitHit = false;
    m_limitCode = 0;
    m_groups = 0;
    m_searchStart = offset;
    // An offset equal to the subject size is allowed, so an empty match at the end can still be
    // found.
    if (offset < 0 || offset > subjectSize())
        return false;
    int rc;
    if (m_onBytes) {
        // An empty view may have no data pointer; PCRE2 wants one.
        const char *subject = m_bytes.data() ? m_bytes.data() : "";
        // A valid subject was checked once in exec(); the engine need not check it on every step.
        void *c = m_bytesValid ? m_code8 : m_code8Invalid;
        if (m_bytesValid)
            options |= PCRE2_NO_UTF_CHECK;
        rc = pcre2_match_8(static_cast<pcre2_code_8 *>(c), reinterpret_cast<PCRE2_SPTR8>(subject),
                           PCRE2_SIZE(m_bytes.size()), PCRE2_SIZE(offset), options,
                           static_cast<pcre2_match_data_8 *>(m_matchData8),
                           static_cast<pcre2_match_context_8 *>(m_matchContext8));
    } else {
        rc = pcre2_match(code(m_code), reinterpret_cast<PCRE2_SPTR>(m_input.utf16()), PCRE2_SIZE(m_input.size()),
                         PCRE2_SIZE(offset), options, mdata(m_matchData),
                         static_cast<pcre2_match_context *>(m_matchContext));
    }
    // A negative code means either no match or an error; only the limit and memory errors set
    // m_limitHit, which limitMessage reads.
    if (rc < 0) {
        m_limitHit = rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
                     rc == PCRE2_ERROR_HEAPLIMIT || rc == PCRE2_ERROR_JIT_STACKLIMIT ||
                     rc == PCRE2_ERROR_NOMEMORY;
        m_limitCode = rc;
        return false;
    }
    m_matched = true;
    // The ovector holds one pair for the whole match plus one per group, so m_groups is the
    // highest group number that matchPos accepts.
    m_groups = m_onBytes ? int(pcre2_get_ovector_count_8(static_cast<pcre2_match_data_8 *>(m_matchData8))) - 1
                         : int(pcre2_get_ovector_count(mdata(m_matchData))) - 1;
    return true;
}

const size_t *RegExpr::ovector() const
{
    // The offsets come from the match data of whichever subject the last exec chose.
    return m_onBytes ? pcre2_get_ovector_pointer_8(static_cast<pcre2_match_data_8 *>(m_matchData8))
                     : pcre2_get_ovector_pointer(mdata(m_matchData));
}

bool RegExpr::exec(const QString &input, qsizetype offset)
{
    // The string is kept so that match() and replace() can slice it after the call.
    m_input = input;
    m_bytes = {};
    m_onBytes = false;
    m_matched = false;
    if (!ensureCompiled())
        return false;
    return run(offset);
}

bool RegExpr::exec(QByteArrayView utf8, qsizetype offset)
{
    m_input.clear();
    m_bytes = utf8;
    m_onBytes = true;
    m_matched = false;
    // Validity picks which 8-bit code is used and is checked here once per exec.
    m_bytesValid = TextLines::isValidUtf8(utf8);
    if (!(m_bytesValid ? ensureCompiledForBytes() : ensureCompiledForInvalidBytes()))
        return false;
    // Unchecked matching must start on a character; elsewhere it starts at the next one.
    if (m_bytesValid)
        while (offset > 0 && offset < utf8.size() && (uchar(utf8[offset]) & 0xC0) == 0x80)
            ++offset;
    return run(offset);
}

bool RegExpr::execNext()
{
    // Needs a previous match and a compiled code for the current kind of subject.
    if (!m_matched || !(m_onBytes ? m_code8 : m_code))
        return false;
    // In UTF mode the engine moves its start by whole characters; NOTEMPTY_ATSTART keeps it
    // from finding the same empty match again (JIT-able, unlike an anchored retry).
    const qsizetype end = matchPos(0) + matchLen(0);
    // After an empty match at 5, the search restarts at 5 but may not return an empty match there;
    // after a match of length 3 at 5, it restarts at 8 with no restriction.
    return run(end, matchLen(0) == 0 ? PCRE2_NOTEMPTY_ATSTART : 0);
}

QString RegExpr::limitMessage() const
{
    if (!m_limitHit)
        return QString();
    // The start is clamped into the subject before its line is located.
    const qsizetype start = qBound<qsizetype>(0, m_searchStart, subjectSize());
    const QString beforeOfBytes = m_onBytes ? QString::fromUtf8(m_bytes.first(start)) : QString();
    const QStringView before = m_onBytes ? QStringView(beforeOfBytes) : QStringView(m_input).left(start);
    // The line is one plus the number of newlines before the search start.
    const qsizetype line = before.count(u'\n') + 1;
    const qsizetype column = start - (before.lastIndexOf(u'\n') + 1) + 1;
    // Only the match limit is described in steps; every other limit error is reported as too much
    // memory.
    const QString what = m_limitCode == PCRE2_ERROR_MATCHLIMIT
                             ? QStringLiteral("mehr als %L1 Suchschritte").arg(kMatchLimit)
                             : QStringLiteral("zu viel Speicher");
    return QStringLiteral("Der reguläre Ausdruck \"%1\" ist zu aufwendig: Die Suche ab Zeile %2, Spalte %3 "
                          "braucht %4 und wurde abgebrochen.")
        .arg(m_expression)
        .arg(line)
        .arg(column)
        .arg(what);
}

qsizetype RegExpr::matchPos(int n) const
{
    // Returns -1 when there is no match, when the group number lies outside 0..m_groups, or when
    // the group took no part in the match.
    if (!m_matched || n < 0 || n > m_groups)
        return -1;
    const PCRE2_SIZE *ov = ovector();
    if (ov[2 * n] == PCRE2_UNSET)
        return -1;
    return qsizetype(ov[2 * n]);
}

qsizetype RegExpr::matchLen(int n) const
{
    if (!m_matched || n < 0 || n > m_groups)
        return -1;
    const PCRE2_SIZE *ov = ovector();
    if (ov[2 * n] == PCRE2_UNSET)
        return -1;
    // Offsets are code units of the subject: UTF-16 units for a string and bytes for a UTF-8 view.
    return qsizetype(ov[2 * n + 1] - ov[2 * n]);
}

QString RegExpr::match(int n) const
{
    const qsizetype p = matchPos(n);
    if (p < 0)
        return QString();
    // For a byte subject, the slice is decoded from UTF-8.
    return m_onBytes ? QString::fromUtf8(m_bytes.sliced(p, matchLen(n))) : m_input.mid(p, matchLen(n));
}

QString RegExpr::substitute(const QString &templ) const
{
    QString out;
    out.reserve(templ.size());
    const qsizetype n = templ.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = templ[i];
        if (c == u'\\' && i + 1 < n) {
            const QChar e = templ[++i];
            // A backslash turns \n into CR LF and makes any other following character literal, so
            // "\$" gives "$".
            if (e == u'n')
                out += QLatin1String("\r\n");
            else
                out += e;
            continue;
        }
        if (c == u'$' && i + 1 < n) {
            const QChar e = templ[i + 1];
            if (e == u'&') {
                out += match(0);
                ++i;
                continue;
            }
            // A '$' followed by one ASCII digit names a group, so "$12" is group 1 followed by
            // "2"; ${12} names group 12.
            if (e.isDigit() && e.unicode() < 128) {
                out += match(e.unicode() - '0');
                ++i;
                continue;
            }
            if (e == u'{') {
                // At least one character between the braces must read as a number; "${}" and
                // "${x}" fall through, and the '$' is copied literally.
                const qsizetype close = templ.indexOf(u'}', i + 2);
                bool ok = false;
                const int g = close > i + 2 ? templ.mid(i + 2, close - i - 2).toInt(&ok) : 0;
                if (ok) {
                    out += match(g);
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

QString RegExpr::replace(const QString &input, const QString &replacement, bool useSubstitution, int *count)
{
    int found = 0;
    if (count)
        *count = 0;
    // No match, or a failed compile, returns the input unchanged with a count of 0.
    if (!exec(input))
        return input;
    QString out;
    qsizetype copied = 0;
    do {
        const qsizetype pos = matchPos(0);
        // Copies the unmatched text between the end of the previous match and this match.
        out += QStringView(m_input).mid(copied, pos - copied);
        out += useSubstitution ? substitute(replacement) : replacement;
        copied = pos + matchLen(0);
        ++found;
    } while (execNext());
    // A limit hit part-way discards every replacement made so far: the input comes back unchanged
    // and the count stays 0.
    if (m_limitHit)
        return input;
    // Appends the text after the last match.
    out += QStringView(m_input).mid(copied);
    if (count)
        *count = found;
    return out;
}

namespace {
// A readable listing of a pattern's elements, one per line.
class Dumper {
public:
    // Only a reference to the pattern is kept, so the pattern string must outlive the Dumper.
    explicit Dumper(const QString &p) : m_p(p) {}

    // Lines are numbered from 1 and right-aligned to width 3, as in "  1: BOL".
    QString run()
    {
        while (m_i < m_p.size())
            element();
        flushLiteral();
        QString out;
        for (int k = 0; k < m_lines.size(); ++k)
            out += QStringLiteral("%1: %2\n").arg(k + 1, 3).arg(m_lines[k]);
        return out;
    }

private:
    // Flushing first keeps a pending literal run ahead of the element that ends it.
    void add(const QString &s)
    {
        flushLiteral();
        m_lines << s;
    }
    void flushLiteral()
    {
        if (!m_literal.isEmpty())
            m_lines << QStringLiteral("EXACTLY \"%1\"").arg(m_literal);
        m_literal.clear();
    }
    static QString visible(QChar c)
    {
        // Control characters are shown as '#' and two decimal digits, so a tab becomes "#09".
        if (c.unicode() < 32)
            return QStringLiteral("#%1").arg(c.unicode(), 2, 10, QLatin1Char('0'));
        return QString(c);
    }
    // An unlisted escape returns an empty name; element then treats it as a back-reference or a
    // literal.
    QString escapeName(QChar e)
    {
        switch (e.unicode()) {
        case 'd': return QStringLiteral("ANYDIGIT");
        case 'D': return QStringLiteral("NOTDIGIT");
        case 'w': return QStringLiteral("ANYLETTER");
        case 'W': return QStringLiteral("NOTLETTER");
        case 's': return QStringLiteral("ANYSPACE");
        case 'S': return QStringLiteral("NOTSPACE");
        case 'b': return QStringLiteral("BOUND");
        case 'B': return QStringLiteral("NOTBOUND");
        case 'A': return QStringLiteral("BOS");
        case 'Z':
        case 'z': return QStringLiteral("EOS");
        default: return QString();
        }
    }
    // A quantifier directly after an element applies to it.
    void quantifier()
    {
        // Recognises *, + and ? and {n,m}; braces that hold anything but digits and commas, or
        // that are unclosed, are not consumed and later come out as literal characters.
        if (m_i >= m_p.size())
            return;
        QString q;
        const QChar c = m_p[m_i];
        if (c == u'*') q = QStringLiteral("STAR");
        else if (c == u'+') q = QStringLiteral("PLUS");
        else if (c == u'?') q = QStringLiteral("OPTIONAL");
        else if (c == u'{') {
            const qsizetype close = m_p.indexOf(u'}', m_i);
            if (close < 0)
                return;
            const QString body = m_p.mid(m_i + 1, close - m_i - 1);
            bool ok = !body.isEmpty();
            for (QChar b : body)
                if (!(b.isDigit() || b == u','))
                    ok = false;
            if (!ok)
                return;
            q = QStringLiteral("BRACES {%1}").arg(body);
            m_i = close;
        } else
            return;
        ++m_i;
        // A following '?' or '+' marks the lazy or possessive form and is consumed with the
        // quantifier.
        QString mode = QStringLiteral("gierig");
        if (m_i < m_p.size() && m_p[m_i] == u'?') {
            mode = QStringLiteral("genügsam");
            ++m_i;
        } else if (m_i < m_p.size() && m_p[m_i] == u'+') {
            mode = QStringLiteral("possessiv");
            ++m_i;
        }
        add(QStringLiteral("%1 (%2)").arg(q, mode));
    }
    void element()
    {
        const QChar c = m_p[m_i];
        // A backslash at the very end falls through to the literal branch below.
        if (c == u'\\' && m_i + 1 < m_p.size()) {
            const QChar e = m_p[m_i + 1];
            m_i += 2;
            const QString name = escapeName(e);
            if (!name.isEmpty()) {
                add(name);
            } else if (e.isDigit() && e != u'0') {
                add(QStringLiteral("BACKREF %1").arg(e));
            } else {
                // Other escapes become their literal character, with \t, \n, \r, \f and \e mapped
                // to control characters; literal handles any quantifier that follows.
                QChar lit = e;
                if (e == u't') lit = u'\t';
                else if (e == u'n') lit = u'\n';
                else if (e == u'r') lit = u'\r';
                else if (e == u'f') lit = u'\f';
                else if (e == u'e') lit = QChar(27);
                literal(lit);
                return;
            }
            quantifier();
            return;
        }
        if (c == u'[') {
            // A leading '^', and a ']' right after '[' or '[^', belong to the class body; an
            // escape skips one character and a POSIX name is skipped whole.
            qsizetype j = m_i + 1;
            if (j < m_p.size() && m_p[j] == u'^') ++j;
            if (j < m_p.size() && m_p[j] == u']') ++j;
            while (j < m_p.size() && m_p[j] != u']') {
                if (m_p[j] == u'\\') ++j;
                else if (m_p[j] == u'[' && j + 1 < m_p.size() && m_p[j + 1] == u':') {
                    const qsizetype e = m_p.indexOf(QLatin1String(":]"), j);
                    if (e > 0) j = e + 1;
                }
                ++j;
            }
            const QString body = m_p.mid(m_i + 1, j - m_i - 1);
            // Moves past the closing ']', or to the end of the pattern when the class is unclosed.
            m_i = qMin(j + 1, m_p.size());
            if (body.startsWith(u'^'))
                add(QStringLiteral("ANYBUT [%1]").arg(body.mid(1)));
            else
                add(QStringLiteral("ANYOF [%1]").arg(body));
            quantifier();
            return;
        }
        if (c == u'(') {
            ++m_i;
            // Capturing groups are numbered in the order of their '('; for (? forms the number is
            // taken back unless the group is named.
            QString kind = QStringLiteral("OPEN %1").arg(++m_group);
            if (m_i < m_p.size() && m_p[m_i] == u'?') {
                --m_group;
                const QString rest = m_p.mid(m_i, 4);
                if (rest.startsWith(QLatin1String("?:"))) kind = QStringLiteral("OPEN (ohne Nummer)");
                else if (rest.startsWith(QLatin1String("?="))) kind = QStringLiteral("LOOKAHEAD");
                else if (rest.startsWith(QLatin1String("?!"))) kind = QStringLiteral("NOT LOOKAHEAD");
                else if (rest.startsWith(QLatin1String("?<="))) kind = QStringLiteral("LOOKBEHIND");
                else if (rest.startsWith(QLatin1String("?<!"))) kind = QStringLiteral("NOT LOOKBEHIND");
                else if (rest.startsWith(QLatin1String("?<")) || rest.startsWith(QLatin1String("?P<")) ||
                         rest.startsWith(QLatin1String("?'")))
                    kind = QStringLiteral("OPEN %1 (benannt)").arg(++m_group);
                else {
                    // inline modifiers such as (?i) or (?i:...)
                    qsizetype j = m_i + 1;
                    while (j < m_p.size() && m_p[j] != u')' && m_p[j] != u':') ++j;
                    // (?i) on its own becomes a MODIFIER line; (?i: opens a group that later
                    // closes as "CLOSE (?i:)".
                    const QString mods = m_p.mid(m_i + 1, j - m_i - 1);
                    if (j < m_p.size() && m_p[j] == u')') {
                        m_i = j + 1;
                        add(QStringLiteral("MODIFIER (?%1)").arg(mods));
                        return;
                    }
                    kind = QStringLiteral("OPEN (?%1:)").arg(mods);
                    m_i = j + 1;
                    m_stack << kind;
                    add(kind);
                    return;
                }
                // skip the group's introducer up to its last special character
                while (m_i < m_p.size() && (m_p[m_i] == u'?' || m_p[m_i] == u':' || m_p[m_i] == u'=' ||
                                            m_p[m_i] == u'!' || m_p[m_i] == u'<' || m_p[m_i] == u'P'))
                    ++m_i;
                // For a named group, the name is skipped up to the '>' or quote that matches its
                // opener.
                if (kind.contains(QLatin1String("benannt"))) {
                    const qsizetype e = m_p.indexOf(QRegularExpressionLike::closeName(m_p[m_i - 1]), m_i);
                    if (e >= 0) m_i = e + 1;
                }
            }
            m_stack << kind;
            add(kind);
            return;
        }
        if (c == u')') {
            ++m_i;
            // A ')' pops the kind of its group: "OPEN 2" closes as "CLOSE 2", while other kinds
            // and an unmatched ')' give a plain "CLOSE".
            const QString open = m_stack.isEmpty() ? QString() : m_stack.takeLast();
            add(open.startsWith(QLatin1String("OPEN ")) ? QStringLiteral("CLOSE") + open.mid(4)
                                                         : QStringLiteral("CLOSE"));
            quantifier();
            return;
        }
        ++m_i;
        if (c == u'|') add(QStringLiteral("BRANCH"));
        else if (c == u'^') add(QStringLiteral("BOL"));
        else if (c == u'$') add(QStringLiteral("EOL"));
        else if (c == u'.') {
            add(QStringLiteral("ANY"));
            quantifier();
        } else {
            literal(c);
        }
    }
    // Unquantified characters collect into one EXACTLY run until another element flushes it.
    void literal(QChar c)
    {
        // A quantified character stands alone.
        if (m_i < m_p.size() && (m_p[m_i] == u'*' || m_p[m_i] == u'+' || m_p[m_i] == u'?' || m_p[m_i] == u'{')) {
            flushLiteral();
            m_lines << QStringLiteral("EXACTLY \"%1\"").arg(visible(c));
            quantifier();
            return;
        }
        m_literal += visible(c);
    }

    struct QRegularExpressionLike {
        // A name opened with a quote ends at a quote; every other name ends at '>'.
        static QChar closeName(QChar open) { return open == u'\'' ? u'\'' : u'>'; }
    };

    const QString &m_p;
    qsizetype m_i = 0;
    int m_group = 0;
    QString m_literal;
    QStringList m_lines;
    QStringList m_stack;
};
} // namespace

QString RegExpr::dump()
{
    // Returns an empty listing when the pattern does not compile; the listing parses the
    // expression as written, not the translated pattern.
    if (!ensureCompiled())
        return QString();
    QString out = Dumper(m_expression).run();
    // A final line shows the modifiers in the form modifierStr gives.
    out += QStringLiteral("Modifikatoren: %1\n").arg(modifierStr());
    return out;
}
