/*
 * Provides the base that concrete lexers derive from, plus the attribute objects that hold each
 * token class's colours and font style. setLine copies a line into a zero-padded buffer,
 * lower-cased when the lexer is case-insensitive. next() then moves m_tokenPos and m_run forward
 * until atEol, and highlightLine runs that loop to collect the non-empty tokens. Attribute setters
 * report to their owner's notifyChanged, which emits changed() at once or holds it back until the
 * outermost endUpdate.
 */
#include "highlight/highlighter.h"

HighlighterAttribute::HighlighterAttribute(Highlighter *owner, const QString &name,
                                                 const QString &friendlyName, int defaultStyle)
    : m_owner(owner), m_name(name), m_friendlyName(friendlyName), m_style(defaultStyle), m_defaultStyle(defaultStyle)
{
}

void HighlighterAttribute::setForeground(quint32 c)
{
    if (c == m_foreground)
        return;
    m_foreground = c;
    // Only a real change reaches the owner, so setting the same value again emits nothing.
    m_owner->notifyChanged();
}

void HighlighterAttribute::setBackground(quint32 c)
{
    if (c == m_background)
        return;
    m_background = c;
    m_owner->notifyChanged();
}

void HighlighterAttribute::setStyle(int s)
{
    if (s == m_style)
        return;
    m_style = s;
    m_owner->notifyChanged();
}

void HighlighterAttribute::setDefaults(quint32 fg, quint32 bg, int style)
{
    // Unlike the setters, this notifies even when nothing differs, and it overwrites both the
    // default and the current values.
    m_defaultForeground = fg;
    m_defaultBackground = bg;
    m_defaultStyle = style;
    m_foreground = fg;
    m_background = bg;
    m_style = style;
    m_owner->notifyChanged();
}

Highlighter::Highlighter(QObject *parent) : QObject(parent)
{
    // Inside the constructor this runs Highlighter::setLine, so m_line points at a valid buffer of
    // four zero characters before any derived lexer scans.
    setLine(QString());
}

Highlighter::~Highlighter() = default;

void Highlighter::setLine(const QString &line, int lineNumber)
{
    m_original = line;
    m_lineLength = int(line.size());
    // The four extra cells hold zeros, so look-ahead as far as ch(m_lineLength + 3) reads 0
    // instead of running past the buffer.
    m_lineText.resize(m_lineLength + 4);
    QChar *d = m_lineText.data();
    const QChar *s = line.constData();
    if (m_caseSensitive) {
        std::copy(s, s + m_lineLength, d);
    } else {
        // One-to-one lower-casing so that positions stay those of the original line.
        for (int i = 0; i < m_lineLength; ++i) {
            const char16_t c = s[i].unicode();
            if (c < 128)
                d[i] = QChar(c >= 'A' && c <= 'Z' ? char16_t(c | 0x20) : c);
            else
                d[i] = s[i].toLower();
        }
    }
    for (int i = m_lineLength; i < m_lineLength + 4; ++i)
        d[i] = QChar(0);
    m_line = m_lineText.constData();
    m_run = 0;
    m_tokenPos = 0;
    m_lineNumber = lineNumber;
}

QString Highlighter::token() const
{
    // Clamping keeps the terminating position out of the text. With a 5-unit line, m_tokenPos 3
    // and m_run 7 give mid(3, 2).
    const int s = qMin(m_tokenPos, m_lineLength);
    return m_original.mid(s, qMin(m_run, m_lineLength) - s);
}

HighlighterAttribute *Highlighter::defaultAttribute(int) const
{
    return nullptr;
}

bool Highlighter::isIdentChar(QChar c) const
{
    const char16_t u = c.unicode();
    return u == '_' || (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool Highlighter::isWordBreakChar(QChar c) const
{
    switch (c.unicode()) {
    case 0: case 9: case 10: case 13: case ' ':
    case '.': case ',': case ';': case ':': case '"': case '\'': case '!': case '?':
    case '[': case ']': case '(': case ')': case '{': case '}': case '^': case '-':
    case '=': case '+': case '*': case '/': case '\\': case '|': case '<': case '>':
        return true;
    default:
        return false;
    }
}

QString Highlighter::keywordsOfKind(int) const
{
    return QString();
}

HighlighterAttribute *Highlighter::attribute(int index) const
{
    if (index < 0 || index >= int(m_attributes.size()))
        return nullptr;
    return m_attributes[size_t(index)].get();
}

HighlighterAttribute *Highlighter::attributeByName(const QString &storageName) const
{
    for (const auto &a : m_attributes)
        if (a->name().compare(storageName, Qt::CaseInsensitive) == 0)
            return a.get();
    return nullptr;
}

int Highlighter::indexOfAttribute(const HighlighterAttribute *a) const
{
    // Returns -1 for null and for an attribute that belongs to another highlighter.
    return a && a->m_owner == this ? a->m_index : -1;
}

void Highlighter::notifyChanged()
{
    if (m_updateCount > 0) {
        m_changePending = true;
        return;
    }
    emit changed();
}

void Highlighter::beginUpdate()
{
    ++m_updateCount;
}

void Highlighter::endUpdate()
{
    // Nested batches count up, and only the outermost endUpdate emits, once, however many changes
    // arrived. Example: begin, begin, setStyle, end leaves the count at 1 and emits nothing; the
    // second end emits once. An extra endUpdate at count 0 does nothing.
    if (m_updateCount > 0 && --m_updateCount == 0 && m_changePending) {
        m_changePending = false;
        emit changed();
    }
}

HighlighterAttribute *Highlighter::addAttribute(const QString &name, const QString &friendlyName, int style)
{
    m_attributes.push_back(std::make_unique<HighlighterAttribute>(this, name, friendlyName, style));
    // The stored index equals the position in m_attributes, which attribute(index) and
    // indexOfAttribute rely on.
    m_attributes.back()->m_index = int(m_attributes.size()) - 1;
    return m_attributes.back().get();
}

int highlightLine(Highlighter &h, const QString &line, int range, std::vector<HighlightToken> &out)
{
    // The range is set before the line; the base setLine resets only the scan positions, so the
    // starting state survives it.
    h.setRange(range);
    h.setLine(line);
    while (!h.atEol()) {
        const int before = h.runPosition();
        h.next();
        if (h.runPosition() <= before)
            break; // a rule that does not advance would loop forever
        const int len = h.tokenLen();
        // Zero-length tokens, such as the one at the terminating 0 where m_run passes
        // m_lineLength, are not listed.
        if (len > 0)
            out.push_back({h.tokenPos(), len, h.tokenKind(), h.tokenAttribute()});
    }
    return h.range();
}

int initialRange(Highlighter &h)
{
    h.resetRange();
    return h.range();
}
