/*
 * Splits a command line into words by POSIX shell quoting rules, and quotes a single word so that
 * splitting gives it back. splitWords makes one pass over the characters and keeps one open word,
 * which each blank closes. splitArguments keeps only the word texts. quoteArgument writes a word
 * that splitWords reads back as exactly that one word.
 */
#include "external/argumentsplitter.h"

#include <algorithm>

namespace {

// Only these four characters separate words; other control characters become part of a word.
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// The characters a backslash escapes inside double quotes.
bool escapableInDoubleQuotes(QChar c) { return c == u'"' || c == u'\\' || c == u'$' || c == u'`' || c == u'\n'; }

} // namespace

QList<SplitWord> splitWords(const QString &commandLine)
{
    QList<SplitWord> words;
    SplitWord word;
    bool inWord = false;
    const qsizetype n = commandLine.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = commandLine[i];
        if (isBlank(c)) {
            if (inWord) {
                word.end = i;
                words << word;
            }
            word = {};
            inWord = false;
            continue;
        }
        // Outside quotes, a backslash before a line break drops both characters, so "ab\<break>cd"
        // gives the one word "abcd".
        if (c == u'\\' && i + 1 < n && commandLine[i + 1] == u'\n') {
            ++i; // a continued line joins the words around it
            continue;
        }
        // The word counts as open before any quote is read, so an empty '' or "" still gives a
        // word, with empty text and quoted set.
        inWord = true;
        if (c == u'\'') {
            word.quoted = true;
            for (++i; i < n && commandLine[i] != u'\''; ++i)
                word.text += commandLine[i];
        } else if (c == u'"') {
            word.quoted = true;
            for (++i; i < n && commandLine[i] != u'"'; ++i) {
                // A backslash before any other character stays in the text, so "\a" inside double
                // quotes keeps both characters.
                if (commandLine[i] == u'\\' && i + 1 < n && escapableInDoubleQuotes(commandLine[i + 1])) {
                    ++i;
                    if (commandLine[i] == u'\n')
                        continue; // a continued line
                }
                word.text += commandLine[i];
            }
        } else if (c == u'\\' && i + 1 < n) {
            word.quoted = true;
            word.text += commandLine[++i];
        } else {
            word.text += c;
        }
    }
    if (inWord) {
        word.end = n;
        words << word;
    }
    return words;
}

QStringList splitArguments(const QString &commandLine)
{
    QStringList out;
    for (const SplitWord &w : splitWords(commandLine))
        out << w.text;
    return out;
}

QString quoteArgument(const QString &word)
{
    static const QString special = QStringLiteral(" \t\r\n'\"\\");
    // An empty word counts as not plain, so it comes out as '', which splitWords reads as one
    // empty quoted word.
    const bool plain = !word.isEmpty() && std::none_of(word.cbegin(), word.cend(), [](QChar c) { return special.contains(c); });
    if (plain)
        return word;
    QString out = word;
    // Each ' becomes '\'' (close the quote, add an escaped quote, reopen), so it's becomes
    // 'it'\''s'.
    out.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + out + u'\'';
}
