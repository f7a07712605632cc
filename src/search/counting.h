#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>

class ProgressListener;

// Counting the matches of a regular expression in a document's text.
struct CountResult {
    bool ok = false;
    int found = 0;
    QString error; // German, when the pattern does not compile or is too costly for the text
};

// pattern is enclosed in \b on both sides when wholeWords; progress is called after every
// 10th match with the count so far. listener hears how far into the text the count got;
// when it asks to stop, the result is not ok and its error is empty.
CountResult countMatches(const QString &text, const QString &pattern, bool ignoreCase, bool wholeWords,
                         const std::function<void(int)> &progress = {}, ProgressListener *listener = nullptr);
// The same count on a document's UTF-8 bytes (line breaks lineBreak), as if on its text
// with CR LF breaks.
CountResult countMatches(QByteArrayView utf8, QByteArrayView lineBreak, const QString &pattern, bool ignoreCase,
                         bool wholeWords, const std::function<void(int)> &progress = {}, ProgressListener *listener = nullptr);
