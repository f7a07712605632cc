/*
 * Parses, finds and expands code templates: keywords that a document window replaces with longer
 * code. parseCodeTemplates turns a template file's lines into entries of two formats. tokenBefore
 * takes the keyword left of the caret, findTemplate looks it up, indentationOf gives the line's
 * indentation, and expandTemplate builds the replacement text and the caret offset.
 * templateFileName maps a language name to its ".dci" file.
 */
#include "insertion/codetemplates.h"

#include "document/textlines.h"

namespace {

// Template lines are stored joined with CR LF and split again on expansion.
const QString kCrLf = QStringLiteral("\r\n");

// Characters that end a keyword besides blanks and control characters. Letters, digits and
// '_', '#', '$', '@', '!' belong to keywords ("#inc", "!doc").
bool endsToken(QChar c)
{
    // '_', '#', '$', '@' and '!' are missing here on purpose, so they stay inside a keyword.
    static const QString enders = QStringLiteral(".,;:()[]{}<>=+-*/\\\"'`&|^~%?");
    return c.isSpace() || c.unicode() < 0x20 || enders.contains(c);
}

// Saves the pending entry only when it has a keyword, and resets it in any case, so lines before
// the first keyword are dropped.
void addEntry(QList<CodeTemplate> &out, CodeTemplate &entry, QStringList &text)
{
    if (!entry.keyword.isEmpty()) {
        entry.text = text.join(kCrLf);
        out << entry;
    }
    entry = {};
    text.clear();
}

// "[keyword | description]"
CodeTemplate parseHeader(const QString &line)
{
    CodeTemplate t;
    // Index 1 skips the '['. The keyword runs to a blank, a control character or ']': in "[for |
    // loop]" it is "for", with description "loop"; "[for]" gives "for" with no description.
    qsizetype i = 1;
    while (i < line.size() && !line[i].isSpace() && line[i].unicode() >= 0x20 && line[i] != u']')
        ++i;
    t.keyword = line.mid(1, i - 1);
    // The search for '|' starts after the keyword, so a '|' inside the keyword is not read as the
    // separator.
    const qsizetype bar = line.indexOf(u'|', i);
    if (bar >= 0) {
        QString description = line.mid(bar + 1);
        if (description.endsWith(u']'))
            description.chop(1);
        t.description = description.trimmed();
    }
    return t;
}

} // namespace

QList<CodeTemplate> parseCodeTemplates(const QStringList &lines)
{
    QList<CodeTemplate> out;
    if (lines.isEmpty())
        return out;
    CodeTemplate entry;
    QStringList text;
    // The first line alone decides the format for the whole file.
    if (lines.first().startsWith(u'[')) {
        for (const QString &line : lines) {
            if (line.startsWith(u'[')) {
                // Each header closes the entry before it.
                addEntry(out, entry, text);
                entry = parseHeader(line);
            } else {
                text << line;
            }
        }
    } else {
        for (const QString &line : lines) {
            // Only the leading '=' is stripped; blanks after it belong to the text.
            if (line.startsWith(u'=')) {
                text << line.mid(1);
            } else {
                addEntry(out, entry, text);
                // Any line without '=', blank ones included, ends the previous entry; a blank one
                // gives an empty keyword, so the '=' lines after it are dropped.
                entry.keyword = line.trimmed();
            }
        }
    }
    addEntry(out, entry, text);
    return out;
}

QString templateFileName(const QString &folder, const QString &languageName)
{
    QString name = languageName;
    // "C/C++" becomes "C C++.dci". The folder is joined as it is, so it must end with a separator.
    for (QChar c : QStringLiteral("<>|/\\?*\":"))
        name.replace(c, u' ');
    return folder + name + QStringLiteral(".dci");
}

QString tokenBefore(const QString &line, int column)
{
    // Out-of-range columns are clamped. On "  for" with column 5 the scan stops at the blank and
    // yields "for"; column 0 yields an empty keyword.
    const int end = std::clamp(column, 0, int(line.size()));
    int start = end;
    while (start > 0 && !endsToken(line[start - 1]))
        --start;
    return line.mid(start, end - start);
}

const CodeTemplate *findTemplate(const QList<CodeTemplate> &templates, const QString &keyword)
{
    if (keyword.isEmpty())
        return nullptr;
    // The exact pass runs first, so an exact match wins even when a case variant comes earlier in
    // the list.
    for (const CodeTemplate &t : templates)
        if (t.keyword == keyword)
            return &t;
    for (const CodeTemplate &t : templates)
        if (t.keyword.compare(keyword, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

TemplateExpansion expandTemplate(const QString &templateText, const QString &indent)
{
    const QStringList lines = TextLines::split(templateText, TextLines::FinalBreak::StartsLine);
    QString text = lines.value(0);
    // Empty lines inside get no blanks; the last line is where the text after the keyword goes on.
    for (qsizetype i = 1; i < lines.size(); ++i)
        text += kCrLf + (lines[i].isEmpty() && i + 1 < lines.size() ? QString() : indent) + lines[i];
    // Only the first '|' is removed; the ones after it stay in the text.
    const qsizetype bar = text.indexOf(u'|');
    if (bar < 0)
        return {text, int(text.size())};
    text.remove(bar, 1);
    return {text, int(bar)};
}

QString indentationOf(const QString &line)
{
    // Only spaces and tabs count; other whitespace ends the indentation.
    qsizetype i = 0;
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
        ++i;
    return line.left(i);
}
