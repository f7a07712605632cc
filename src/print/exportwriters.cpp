/*
 * Turns styled text into standalone HTML, RTF and LaTeX documents. Each writer first collects the
 * styles in use to build its style classes or colour table, then passes the text through walk()
 * with callbacks for styled pieces and for line breaks. exportTitle and withExtension supply a
 * document title and an output file name.
 */
#include "print/exportwriters.h"

#include <QMap>
#include <QSet>

#include <functional>

namespace {

constexpr char kApplicationTitle[] = "Quillon";

// Walks the runs piece by piece: text without line breaks, and each line break once (CR LF
// counts as one even when a style change falls between the two).
void walk(const StyledText &styled, const std::function<void(QStringView, int)> &onText,
          const std::function<void()> &onBreak)
{
    const QStringView all(styled.text);
    bool afterCr = false;
    for (const StyledRun &run : styled.runs) {
        const QStringView part = all.mid(run.start, run.length);
        qsizetype from = 0;
        for (qsizetype i = 0; i < part.size(); ++i) {
            const QChar c = part[i];
            if (c != u'\r' && c != u'\n') {
                afterCr = false;
                continue;
            }
            if (i > from)
                onText(part.mid(from, i - from), run.style);
            from = i + 1;
            // Pieces never contain CR or LF: "a\r\nb" gives text a, one break, then text b, while
            // a lone CR, or each LF of "\n\n", is a break of its own.
            if (c == u'\n' && afterCr) {
                afterCr = false;
                continue;
            }
            afterCr = c == u'\r';
            onBreak();
        }
        // Text after the run's last break is flushed with the run's style.
        if (from < part.size())
            onText(part.mid(from), run.style);
    }
}

// Style numbers in the order they first occur, each once.
QList<int> stylesInUse(const StyledText &styled)
{
    QList<int> out;
    QSet<int> seen;
    for (const StyledRun &run : styled.runs)
        if (!seen.contains(run.style)) {
            seen.insert(run.style);
            out << run.style;
        }
    return out;
}

// The top byte is masked off and the value padded to six hex digits, so 0x0000ff gives #0000ff.
QString hexColour(quint32 rgb) { return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')); }

QString htmlEscaped(QStringView text)
{
    QString out;
    // An eighth extra leaves room for some entities before the string has to grow.
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

QString fontDeclaration(const StyledText &styled)
{
    QString family = styled.fontFamily;
    // Quotes and semicolons are removed so the name cannot close the quoted value or the
    // declaration.
    family.remove(u'\'').remove(u'"').remove(u';');
    return QStringLiteral("font-family: '%1', monospace; font-size: %2pt;")
        .arg(family, QString::number(styled.fontPointSize));
}

} // namespace

QString exportTitle(const QString &documentName)
{
    // lastIndexOf gives -1 when there is no separator, so mid(0) keeps the whole name;
    // C:\src\a.pas gives a.pas.
    const qsizetype slash = std::max(documentName.lastIndexOf(u'/'), documentName.lastIndexOf(u'\\'));
    return QStringLiteral("Source Datei : ") + documentName.mid(slash + 1) + QStringLiteral(" generiert von ")
           + QLatin1String(kApplicationTitle);
}

QString withExtension(const QString &name, const QString &ext)
{
    // The scan from the end stops at a path separator or drive colon, so only a dot in the last
    // component counts: dir.x/file gets ext appended, and a.b.txt becomes a.b followed by ext.
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        const QChar c = name[i];
        if (c == u'/' || c == u'\\' || c == u':')
            break;
        if (c == u'.')
            return name.left(i) + ext;
    }
    return name + ext;
}

// ---------------------------------------------------------------------------------------------

QString htmlDocument(const StyledText &styled, const QString &title)
{
    QString out;
    out.reserve(styled.text.size() * 2 + 1024);
    out += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                          "<meta name=\"generator\" content=\"Quillon\">\n<title>");
    out += htmlEscaped(title);
    out += QStringLiteral("</title>\n<style>\nbody { background-color: %1; }\npre { %2 color: %3; tab-size: %4; }\n")
               .arg(hexColour(styled.defaultStyle.background), fontDeclaration(styled),
                    hexColour(styled.defaultStyle.foreground), QString::number(styled.tabWidth));
    // Each style in use becomes class s followed by its number, which the spans below refer to.
    for (const int style : stylesInUse(styled)) {
        const TextStyle s = styled.styleOf(style);
        out += QStringLiteral(".s%1 { color: %2;").arg(style).arg(hexColour(s.foreground));
        if (s.bold)
            out += QLatin1String(" font-weight: bold;");
        if (s.italic)
            out += QLatin1String(" font-style: italic;");
        if (s.underline)
            out += QLatin1String(" text-decoration: underline;");
        out += QLatin1String(" }\n");
    }
    out += QStringLiteral("</style>\n</head>\n<body>\n<pre>");
    // Neighbouring pieces of one style share a span, across line breaks too.
    int open = -1;
    walk(
        styled,
        [&](QStringView text, int style) {
            // A span stays open until a piece of another style arrives, so breaks inside one style
            // add only a newline within the span.
            if (style != open) {
                if (open >= 0)
                    out += QLatin1String("</span>");
                out += QStringLiteral("<span class=\"s%1\">").arg(style);
                open = style;
            }
            out += htmlEscaped(text);
        },
        [&] { out += u'\n'; });
    // Text with no pieces writes no span at all.
    if (open >= 0)
        out += QLatin1String("</span>");
    out += QStringLiteral("</pre>\n</body>\n</html>\n");
    return out;
}

// ---------------------------------------------------------------------------------------------

QByteArray rtfDocument(const StyledText &styled)
{
    // Colour table: index 0 is "auto", then each foreground colour once.
    QMap<quint32, int> colourIndex;
    QByteArray colours;
    const QList<int> used = stylesInUse(styled);
    for (const int style : used) {
        const quint32 rgb = styled.styleOf(style).foreground & 0xFFFFFF;
        if (!colourIndex.contains(rgb)) {
            // The map's size before inserting, plus one, gives 1, 2, and so on in first-use order,
            // matching the order the entries are appended.
            colourIndex.insert(rgb, int(colourIndex.size()) + 1);
            colours += "\\red" + QByteArray::number((rgb >> 16) & 0xFF) + "\\green"
                       + QByteArray::number((rgb >> 8) & 0xFF) + "\\blue" + QByteArray::number(rgb & 0xFF) + ';';
        }
    }
    QByteArray family = styled.fontFamily.toLatin1();
    // Backslashes, braces and semicolons would end or break the font table entry, so they are
    // dropped.
    family.replace('\\', "").replace('{', "").replace('}', "").replace(';', "");

    QByteArray out;
    out.reserve(styled.text.size() * 2 + 512);
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031\n{\\fonttbl{\\f0\\fmodern\\fcharset0 " + family
           + ";}}\n{\\colortbl ;" + colours + "}\n\\f0\\fs"
           + QByteArray::number(qRound(styled.fontPointSize * 2)) + '\n';
    walk(
        styled,
        [&](QStringView text, int style) {
            const TextStyle s = styled.styleOf(style);
            // Each piece is its own group, so its colour and its bold, italic or underline end at
            // the closing brace.
            out += "{\\cf" + QByteArray::number(colourIndex.value(s.foreground & 0xFFFFFF));
            if (s.bold)
                out += "\\b";
            if (s.italic)
                out += "\\i";
            if (s.underline)
                out += "\\ul";
            out += ' ';
            for (const QChar c : text) {
                const char16_t u = c.unicode();
                if (u == '\\' || u == '{' || u == '}') {
                    out += '\\';
                    out += char(u);
                } else if (u == '\t') {
                    out += "\\tab ";
                } else if (u >= 0x20 && u < 0x80) {
                    out += char(u);
                } else {
                    // Signed 16 bits, as RTF readers expect; surrogate halves go one by one.
                    out += "\\u" + QByteArray::number(qint16(u)) + '?';
                }
            }
            out += '}';
        },
        [&] { out += "\\par\n"; });
    out += "}\n";
    return out;
}

// ---------------------------------------------------------------------------------------------

namespace {

QString texColourName(int index)
{
    // Letters only: digits are not allowed in a control word the way we use names.
    QString name = QStringLiteral("qc");
    // Digits of the index in base 26, least significant first: 0 gives qca, 25 gives qcz, and 26
    // gives qcab.
    do {
        name += QChar(u'a' + index % 26);
        index /= 26;
    } while (index > 0);
    return name;
}

} // namespace

QString texDocument(const StyledText &styled)
{
    QMap<quint32, int> colourIndex;
    QString definitions;
    for (const int style : stylesInUse(styled)) {
        const quint32 rgb = styled.styleOf(style).foreground & 0xFFFFFF;
        if (colourIndex.contains(rgb))
            continue;
        // Unlike the RTF table, indices start at 0 here, and texColourName turns each one into a
        // name.
        const int index = int(colourIndex.size());
        colourIndex.insert(rgb, index);
        definitions += QStringLiteral("\\definecolor{%1}{RGB}{%2,%3,%4}\n")
                           .arg(texColourName(index))
                           .arg((rgb >> 16) & 0xFF)
                           .arg((rgb >> 8) & 0xFF)
                           .arg(rgb & 0xFF);
    }
    QString out;
    out.reserve(styled.text.size() * 2 + 1024);
    out += QStringLiteral("\\documentclass[a4paper]{article}\n\\usepackage[T1]{fontenc}\n\\usepackage[utf8]{inputenc}\n"
                          "\\usepackage{color}\n\\usepackage{alltt}\n");
    out += definitions;
    out += QStringLiteral("\\begin{document}\n\\begin{alltt}\n");
    // At least 1, so the modulo below never divides by zero.
    const int tabWidth = std::max(1, styled.tabWidth);
    int column = 0;
    walk(
        styled,
        [&](QStringView text, int style) {
            const TextStyle s = styled.styleOf(style);
            QString body;
            for (const QChar c : text) {
                switch (c.unicode()) {
                case '\\': body += QLatin1String("\\textbackslash{}"); break;
                case '{': body += QLatin1String("\\{"); break;
                case '}': body += QLatin1String("\\}"); break;
                case '\t': {
                    // Tabs run to the next multiple of tabWidth: with width 4, a tab at column 2
                    // adds 2 blanks, and one at column 4 adds 4.
                    const int blanks = tabWidth - column % tabWidth;
                    body += QString(blanks, u' ');
                    column += blanks;
                    continue;
                }
                default: body += c;
                }
                // Escaped characters still take one column each, as each prints as one character.
                ++column;
            }
            if (s.bold)
                body = QStringLiteral("\\textbf{") + body + u'}';
            if (s.italic)
                body = QStringLiteral("\\textit{") + body + u'}';
            if (s.underline)
                body = QStringLiteral("\\underline{") + body + u'}';
            // The colour group wraps the other styles, with underline outside italic and italic
            // outside bold.
            out += QStringLiteral("\\textcolor{%1}{").arg(texColourName(colourIndex.value(s.foreground & 0xFFFFFF)));
            out += body;
            out += u'}';
        },
        [&] {
            out += u'\n';
            // The column restarts with each line, so tab stops are measured from the line's start.
            column = 0;
        });
    out += QStringLiteral("\n\\end{alltt}\n\\end{document}\n");
    return out;
}
