/*
 * Connects a Highlighter to QScintilla's custom-lexer interface. Scintilla asks styleText to style
 * a byte range, which is widened to whole lines and passed to styleLines. For each line,
 * styleLines decodes the bytes to UTF-16, runs the highlighter, and maps every token's UTF-16 span
 * back to bytes through an offset table. The result fills a per-byte style buffer that goes to
 * Scintilla in one call. Colours, paper and fonts come from the highlighter's attributes, and they
 * are handed to the editor again whenever the highlighter emits changed.
 */
#include "highlight/lexeradapter.h"

#include "platform/codepages.h"

#include <Qsci/qsciscintilla.h>
#include <QFont>

namespace {
using SB = QsciScintillaBase;

// Decodes UTF-8 one code point at a time, keeping the byte offset of every UTF-16 unit.
// An invalid byte becomes U+FFFD of one byte, as Scintilla counts it.
void decodeUtf8(const char *p, int len, QString &out, std::vector<int> &offsets)
{
    // Output never needs more UTF-16 units than input bytes: one to three bytes give one unit and
    // four give two. So sizing to len up front and trimming at the end avoids growing in the loop.
    // The bytes 61 C3 A9 ("aé") give two units with offsets 0 and 1, then a final entry of 3.
    out.resize(len);
    offsets.resize(size_t(len) + 1);
    QChar *d = out.data();
    int n = 0;
    int i = 0;
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    while (i < len) {
        const unsigned char b = u[i];
        if (b < 0x80) {
            offsets[size_t(n)] = i;
            d[n++] = QChar(b);
            ++i;
            continue;
        }
        const CodePages::Utf8Sequence s = CodePages::decodeUtf8Sequence(u + i, u + len);
        const char32_t cp = s.codePoint;
        // A zero length marks a rejected byte. Advancing by exactly one byte keeps the offsets in
        // step with Scintilla's count.
        if (s.length == 0) {
            offsets[size_t(n)] = i;
            d[n++] = QChar(0xFFFD);
            ++i;
            continue;
        }
        // Both units of a pair get the same byte offset, so no token boundary can fall inside the
        // character's bytes. A four-byte character at offset 0 yields offsets 0, 0, then 4.
        if (cp >= 0x10000) {
            // A surrogate pair: both halves start at the code point's first byte.
            if (size_t(n) + 2 > offsets.size())
                offsets.resize(size_t(n) + 3);
            offsets[size_t(n)] = i;
            d[n++] = QChar(QChar::highSurrogate(cp));
            offsets[size_t(n)] = i;
            d[n++] = QChar(QChar::lowSurrogate(cp));
        } else {
            offsets[size_t(n)] = i;
            d[n++] = QChar(char16_t(cp));
        }
        i += s.length;
    }
    // The trailing entry maps the index one past the last unit to the line's byte length, so a
    // token ending at the line end converts to len.
    out.resize(n);
    offsets.resize(size_t(n) + 1);
    offsets[size_t(n)] = len;
}

// Each byte becomes the code unit of the same value, so every offset equals its index.
void decodeLatin1(const char *p, int len, QString &out, std::vector<int> &offsets)
{
    out.resize(len);
    offsets.resize(size_t(len) + 1);
    QChar *d = out.data();
    for (int i = 0; i < len; ++i) {
        d[i] = QChar(uchar(p[i]));
        offsets[size_t(i)] = i;
    }
    offsets[size_t(len)] = len;
}
} // namespace

LexerAdapter::LexerAdapter(Highlighter *highlighter, QObject *parent)
    : QsciLexerCustom(parent), m_highlighter(highlighter)
{
    // Kept as a member because language() returns a pointer into it, which must stay valid while
    // the adapter lives.
    m_language = highlighter ? highlighter->languageName().toUtf8() : QByteArray("General");
    // Word characters for double-click selection: the identifier characters in ASCII.
    for (int c = 33; c < 127; ++c)
        if (highlighter && highlighter->isIdentChar(QChar(c)))
            m_wordChars.append(char(c));
    if (highlighter)
        connect(highlighter, &Highlighter::changed, this, &LexerAdapter::highlighterChanged);
}

LexerAdapter::~LexerAdapter() = default;

const char *LexerAdapter::language() const
{
    return m_language.constData();
}

// Style 0 is named here. Any other style names attribute style - 1, and a style with no attribute
// gets an empty string.
QString LexerAdapter::description(int style) const
{
    if (style == 0)
        return QStringLiteral("Default");
    if (m_highlighter)
        if (HighlighterAttribute *a = m_highlighter->attribute(style - 1))
            return a->friendlyName();
    return QString();
}

// Red is read from the low byte, green from the next, blue from the third: 0xFF8000 becomes red 0,
// green 128, blue 255.
QColor LexerAdapter::toQColor(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Style 0, styles past the attributes, and an attribute left at the default colour all fall back
// to the lexer's default.
QColor LexerAdapter::defaultColor(int style) const
{
    if (m_highlighter && style > 0)
        if (HighlighterAttribute *a = m_highlighter->attribute(style - 1))
            if (!isDefaultColor(a->foreground()))
                return toQColor(a->foreground());
    return QsciLexer::defaultColor();
}

QColor LexerAdapter::defaultPaper(int style) const
{
    if (m_highlighter && style > 0)
        if (HighlighterAttribute *a = m_highlighter->attribute(style - 1))
            if (!isDefaultColor(a->background()))
                return toQColor(a->background());
    return QsciLexer::defaultPaper();
}

// Starts from the base font, which setFont(f, -1) replaces, and lays the attribute's four flags on
// it. Style 0 keeps the base font unchanged.
QFont LexerAdapter::defaultFont(int style) const
{
    QFont f = QsciLexer::defaultFont();
    if (m_highlighter && style > 0)
        if (HighlighterAttribute *a = m_highlighter->attribute(style - 1)) {
            f.setBold(a->bold());
            f.setItalic(a->italic());
            f.setUnderline(a->underline());
            f.setStrikeOut(a->strikeOut());
        }
    return f;
}

bool LexerAdapter::defaultEolFill(int) const
{
    return false;
}

const char *LexerAdapter::wordCharacters() const
{
    return m_wordChars.constData();
}

// Style -1 stores the base font, then pushes defaultFont(s) for style 0 and one per attribute, so
// each keeps its own flags on the new face. Without a highlighter only style 0 is set.
void LexerAdapter::setFont(const QFont &f, int style)
{
    if (style >= 0) {
        QsciLexerCustom::setFont(f, style);
        return;
    }
    setDefaultFont(f);
    const int count = m_highlighter ? m_highlighter->attributeCount() + 1 : 1;
    for (int s = 0; s < count; ++s)
        QsciLexerCustom::setFont(defaultFont(s), s);
}

void LexerAdapter::highlighterChanged()
{
    // Colours and fonts come from the attributes: hand the new values to the editor, then
    // restyle, because word lists or comment styles may have changed as well.
    if (!m_highlighter)
        return;
    // The + 1 covers style 0 besides attribute styles 1 to attributeCount.
    const int count = m_highlighter->attributeCount() + 1;
    for (int s = 0; s < count; ++s) {
        setColor(defaultColor(s), s);
        setPaper(defaultPaper(s), s);
        setFont(defaultFont(s), s);
    }
    // Mark everything unstyled and let Scintilla restyle lazily what it shows: a 20 MB
    // file must not be restyled at once in every editor for one colour change.
    if (QsciScintilla *ed = editor()) {
        ed->SendScintilla(SB::SCI_STARTSTYLING, 0UL);
        ed->viewport()->update();
    }
}

// end is exclusive, so the last line is the one holding end - 1. An empty or inverted range styles
// only start's line.
void LexerAdapter::styleText(int start, int end)
{
    QsciScintilla *ed = editor();
    if (!ed || !m_highlighter)
        return;
    if (end < start)
        end = start;
    const int firstLine = int(ed->SendScintilla(SB::SCI_LINEFROMPOSITION, (unsigned long)start));
    const int lastLine = int(ed->SendScintilla(SB::SCI_LINEFROMPOSITION, (unsigned long)qMax(start, end - 1)));
    styleLines(firstLine, lastLine);
}

// Restyles whole lines from firstLine and returns the line after the last one styled, which may
// lie beyond lastLine.
int LexerAdapter::styleLines(int firstLine, int lastLine)
{
    QsciScintilla *ed = editor();
    Highlighter &h = *m_highlighter;
    const int lineCount = int(ed->SendScintilla(SB::SCI_GETLINECOUNT));
    const long docLen = ed->SendScintilla(SB::SCI_GETLENGTH);
    const bool utf8 = ed->SendScintilla(SB::SCI_GETCODEPAGE) == SB::SC_CP_UTF8;

    // Line states hold range + 1, so that 0 marks a line never styled.
    int range = firstLine > 0 ? int(ed->SendScintilla(SB::SCI_GETLINESTATE, (unsigned long)(firstLine - 1))) - 1
                              : -1;
    if (range < 0)
        range = initialRange(h);

    bool strike = false;
    for (int i = 0; i < h.attributeCount(); ++i)
        strike = strike || h.attribute(i)->strikeOut();
    m_struck.clear();

    const long startPos = ed->SendScintilla(SB::SCI_POSITIONFROMLINE, (unsigned long)firstLine);
    long lineStart = startPos;
    m_styles.clear();
    int line = firstLine;
    for (; line < lineCount; ++line) {
        // next is where the following line begins, so next - lineStart includes the line break
        // bytes. The last line ends at the document length.
        const long next = line + 1 < lineCount
                              ? ed->SendScintilla(SB::SCI_POSITIONFROMLINE, (unsigned long)(line + 1))
                              : docLen;
        const long lineEnd = ed->SendScintilla(SB::SCI_GETLINEENDPOSITION, (unsigned long)line);
        const int textLen = int(lineEnd - lineStart);
        const char *p = "";
        if (textLen > 0)
            p = reinterpret_cast<const char *>(
                intptr_t(ed->SendScintilla(SB::SCI_GETRANGEPOINTER, (unsigned long)lineStart, long(textLen))));
        if (utf8)
            decodeUtf8(p, textLen, m_line, m_byteOffsets);
        else
            decodeLatin1(p, textLen, m_line, m_byteOffsets);

        m_tokens.clear();
        // The range leaving one line is the range entering the next.
        range = highlightLine(h, m_line, range, m_tokens);

        const qsizetype base = m_styles.size();
        m_styles.resize(base + qsizetype(next - lineStart));
        char *st = m_styles.data() + base;
        // Bytes covered by no token, the line break included, keep style 0.
        std::fill(st, st + (next - lineStart), char(0));
        for (const HighlightToken &t : m_tokens) {
            const int index = h.indexOfAttribute(t.attribute);
            const int style = index >= 0 ? styleForAttribute(index) : 0;
            // Token spans are in UTF-16 units and become byte spans here: a token at unit 1,
            // length 1, in "aé" covers bytes 1 to 3.
            const int b0 = m_byteOffsets[size_t(t.start)];
            const int b1 = m_byteOffsets[size_t(t.start + t.length)];
            std::fill(st + b0, st + b1, char(style));
            if (strike && t.attribute && t.attribute->strikeOut())
                m_struck.emplace_back(lineStart + b0, long(b1 - b0));
        }
        // The line break takes the style of an open comment so that it reads as one block.
        if (!m_tokens.empty() && next > lineEnd) {
            const char last = st[m_byteOffsets[size_t(m_tokens.back().start)]];
            std::fill(st + textLen, st + (next - lineStart), last);
        }

        const int stored = int(ed->SendScintilla(SB::SCI_GETLINESTATE, (unsigned long)line));
        // Stored as range + 1, so that a resulting range of 0 is not confused with an unstyled
        // line.
        ed->SendScintilla(SB::SCI_SETLINESTATE, (unsigned long)line, long(range + 1));
        lineStart = next;
        // Past lastLine the loop goes on while the new state differs from a nonzero stored one,
        // because the next line starts from this line's range. An unchanged state, or a line never
        // styled, ends the run with line one past it.
        if (line >= lastLine && (stored == range + 1 || stored == 0)) {
            ++line;
            break;
        }
    }
    // m_styles holds one byte per document byte from startPos to the end of the last styled line,
    // so a single call covers every styled line.
    ed->SendScintilla(SB::SCI_STARTSTYLING, (unsigned long)startPos);
    ed->SendScintilla(SB::SCI_SETSTYLINGEX, (unsigned long)m_styles.size(), m_styles.constData());
    // m_strikeUsed forces one more pass after strike-out leaves every attribute, so old strike
    // indicators in the restyled span get cleared.
    if (strike || m_strikeUsed) {
        const long current = ed->SendScintilla(SB::SCI_GETINDICATORCURRENT);
        ed->SendScintilla(SB::SCI_INDICSETSTYLE, (unsigned long)strikeIndicator, long(SB::INDIC_STRIKE));
        ed->SendScintilla(SB::SCI_INDICSETFORE, (unsigned long)strikeIndicator, defaultColor(0));
        ed->SendScintilla(SB::SCI_SETINDICATORCURRENT, (unsigned long)strikeIndicator);
        ed->SendScintilla(SB::SCI_INDICATORCLEARRANGE, (unsigned long)startPos, long(m_styles.size()));
        for (const auto &[pos, len] : m_struck)
            ed->SendScintilla(SB::SCI_INDICATORFILLRANGE, (unsigned long)pos, len);
        // The current indicator saved before is put back, so the indicator selection is left as it
        // was found.
        ed->SendScintilla(SB::SCI_SETINDICATORCURRENT, (unsigned long)current);
        m_strikeUsed = strike;
    }
    return line;
}
