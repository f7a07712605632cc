/*
 * Colours plain text by marking web, mail, news and file addresses. next() splits a line into runs
 * of white space, addresses and other text, and addressLength() decides at each position whether
 * an address starts there. The highlighter keeps no range, so each line is scanned on its own.
 */
#include "highlight/urihighlighter.h"

namespace {
const char16_t *const prefixes[] = {u"http://", u"https://", u"ftp://", u"ftps://", u"file://", u"mailto:",
                                    u"news:", u"gopher://", u"nntp://", u"telnet://", u"prospero://", u"wais://",
                                    u"www.", u"ftp."};

bool isLetter(char16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Characters that end an address; trailing punctuation is trimmed afterwards.
bool endsAddress(char16_t c)
{
    return c <= 32 || c == '"' || c == '\'' || c == '<' || c == '>' || c == '`' || c == '{' || c == '}'
           || c == '|' || c == '\\' || c == '^';
}
} // namespace

int UriHighlighter::addressLength(const QChar *line, int len, int pos)
{
    // Example: in "xwww.a.de" no address starts at the first "w", since a letter comes before it.
    if (pos > 0 && (isLetter(line[pos - 1].unicode()) || line[pos - 1] == u'.'))
        return 0; // an address starts a word
    for (const char16_t *p : prefixes) {
        int n = 0;
        while (p[n] && pos + n < len && line[pos + n].unicode() == p[n])
            ++n;
        if (p[n])
            continue;
        int end = pos + n;
        while (end < len && !endsAddress(line[end].unicode()))
            ++end;
        while (end > pos + n) {
            const char16_t c = line[end - 1].unicode();
            if (c == '.' || c == ',' || c == ';' || c == ':' || c == '!' || c == '?' || c == ')')
                --end;
            else
                break;
        }
        // When only the prefix remains, the next prefix in the list is tried.
        if (end > pos + n)
            return end - pos; // a bare prefix is no address
    }
    return 0;
}

UriHighlighter::UriHighlighter(QObject *parent) : Highlighter(parent)
{
    fIdentifierAttri = addAttribute(QStringLiteral("Identifier"), QStringLiteral("Identifier"));
    fSpaceAttri = addAttribute(QStringLiteral("Space"), QStringLiteral("Space"));
    fURIAttri = addAttribute(QStringLiteral("URI"), QStringLiteral("URI"), fsUnderline);
    fVisitedURIAttri = addAttribute(QStringLiteral("VisitedURI"), QStringLiteral("Visited URI"), fsUnderline);
    beginUpdate();
    fURIAttri->setDefaults(0xFF0000, clNone, fsUnderline);        // blue
    fVisitedURIAttri->setDefaults(0x800080, clNone, fsUnderline); // purple
    endUpdate();
    setDefaultFilter(QStringLiteral("All Files (*.*)|*.*"));
}

HighlighterAttribute *UriHighlighter::defaultAttribute(int index) const
{
    switch (index) {
    case 1: return fIdentifierAttri;
    case 4: return fSpaceAttri;
    default: return nullptr;
    }
}

HighlighterAttribute *UriHighlighter::tokenAttribute() const
{
    switch (m_kind) {
    case tkSpace: return fSpaceAttri;
    case tkText: return fIdentifierAttri;
    case tkURI: return fURIAttri;
    default: return nullptr;
    }
}

void UriHighlighter::next()
{
    m_tokenPos = m_run;
    const char16_t c = ch(m_run);
    if (m_run >= m_lineLength) {
        m_kind = tkNull;
        ++m_run;
        return;
    }
    // Control characters count as white space, as do all code points up to 32.
    if (c <= 32) {
        m_kind = tkSpace;
        ++m_run;
        while (m_run < m_lineLength && ch(m_run) <= 32)
            ++m_run;
        return;
    }
    if (const int n = addressLength(m_line, m_lineLength, m_run)) {
        m_kind = tkURI;
        m_run += n;
        return;
    }
    m_kind = tkText;
    ++m_run;
    // Text stops wherever an address could start, which means addressLength runs for each
    // character of the run.
    while (m_run < m_lineLength && ch(m_run) > 32 && addressLength(m_line, m_lineLength, m_run) == 0)
        ++m_run;
}
