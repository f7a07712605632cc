/*
 * Case changes and reversals applied to a whole string, each returning a changed copy.
 */
#include "commands/textcommands.h"

#include "commands/textcommandsshared.h"

#include <algorithm>

// Upper, lower and word case; characters and words in reverse.

namespace TextCommands {

namespace {

// Word letters are ASCII letters plus the German umlauts and ß. Any other character, digits
// included, separates words.
bool isWordLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == u'Ä' || u == u'Ö' || u == u'Ü' || u == u'ß' ||
           u == u'ä' || u == u'ö' || u == u'ü';
}

} // namespace

QString upperAscii(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        c = QChar(asciiUpper(c.unicode()));
    return r;
}

QString lowerAscii(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        c = QChar(asciiLower(c.unicode()));
    return r;
}

QString wordCase(const QString &s)
{
    QString r = lowerAscii(s);
    for (qsizetype i = 0; i < r.size(); ++i)
        if (isWordLetter(r[i]) && (i == 0 || !isWordLetter(r[i - 1])))
            r[i] = QChar(asciiUpper(r[i].unicode()));
    return r;
}

QString reverseChars(const QString &s)
{
    QString r = s;
    std::reverse(r.begin(), r.end());
    return r;
}

QString reverseWords(const QString &s)
{
    QString r = s;
    qsizetype start = 0;
    // Reverses each run between spaces in place and keeps the spaces, so "abc de" becomes "cba
    // ed". Tabs do not separate words.
    for (qsizetype i = 0; i <= r.size(); ++i)
        if (i == r.size() || r[i] == u' ') {
            std::reverse(r.begin() + start, r.begin() + i);
            start = i + 1;
        }
    return r;
}

} // namespace TextCommands
