#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

// Text split into lines and lines joined into text: the one rule every command uses.
//
// A line break is CR LF, a lone CR or a lone LF; it ends the line before it. The only
// question callers answer differently is what a break at the very end of the text means,
// so both answers are named here:
//  - FinalBreak::EndsLine (the default; how a file is read): it just ends the last line.
//    "a\r\nb\r\n" and "a\r\nb" both hold the lines "a" and "b"; "" holds no line.
//  - FinalBreak::StartsLine (how the editor shows text): one more, empty line follows it.
//    "a\r\nb\r\n" holds "a", "b" and ""; "" holds one empty line.
// join() puts CR LF between the lines and, when asked, after the last one as well, so
// join(split(t), endsWithBreak(t)) and join(split(t, FinalBreak::StartsLine)) both give t
// back with every break as CR LF.
namespace TextLines {

enum class FinalBreak { EndsLine, StartsLine };

// Calls line(start, length) for each line of text (a view of bytes or UTF-16 units).
template <typename View, typename Line>
void forEachLine(View text, FinalBreak finalBreak, Line &&line)
{
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        line(start, i - start);
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n || finalBreak == FinalBreak::StartsLine)
        line(start, n - start);
}

QStringList split(QStringView text, FinalBreak finalBreak = FinalBreak::EndsLine);
// The same on UTF-8 bytes (a document's own), each line decoded by itself. expectedLines,
// where known, saves the list growing step by step.
QStringList splitUtf8(QByteArrayView utf8, FinalBreak finalBreak = FinalBreak::EndsLine, qsizetype expectedLines = 0);
bool endsWithBreak(QStringView text);
bool endsWithBreak(QByteArrayView utf8);
// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(QByteArrayView utf8);
QString join(const QStringList &lines, bool breakAfterLast = false);

} // namespace TextLines
