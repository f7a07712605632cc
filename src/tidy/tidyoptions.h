#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The tidy options a user sets, and how they become libtidy options (by libtidy's own names).

enum class TidyOutputMode { Html, Xhtml, Xml, Auto };

struct TidyOptions {
    bool addXmlDecl = false;
    bool dropProprietaryAttributes = true;
    bool dropEmptyParas = false;
    bool dropFontTags = false;
    bool joinClasses = true;
    bool joinStyles = true;
    bool fixQuotes = false; // quote-marks, quote-nbsp and quote-ampersand together
    bool makeClean = false;
    bool wordCleanup = true; // bare and word-2000 together
    bool fixBackslash = true;
    bool fixUri = false;
    bool indentAttributes = false;
    bool mergeDivs = false;
    bool ncr = false;
    bool replaceColors = false;
    bool inputXml = false;
    bool wrapAttributes = false;
    bool logicalEmphasis = false;
    int outputMode = int(TidyOutputMode::Html); // index of the "Output" list; beyond Auto counts as html
    int outputEncoding = 3;                      // index into tidyEncodingCaptions(): UTF8
    int inputEncoding = 3;
    int indent = 2; // <0 indent always, 0 never, >0 auto; |indent| spaces
    QString doctype = QStringLiteral("auto");
    bool encloseBlockText = true;
    bool encloseText = true;
    int wrap = 80; // the editor's right margin
};

using TidyOptionList = QList<std::pair<QByteArray, QByteArray>>;

// The libtidy settings for the options in the order they are applied, with the output mode
// resolved (Auto must be resolved first, see resolveOutputMode). dropFontTagsKnown says
// whether the library still has "drop-font-tags"; without it the box asks for "clean", the
// nearest effect the library has.
TidyOptionList tidyOptionSettings(const TidyOptions &options, TidyOutputMode mode, bool dropFontTagsKnown);

// Auto looks at the start of the text: an XML declaration without an html element is xml,
// an XHTML namespace or doctype is xhtml, anything else html.
TidyOutputMode resolveOutputMode(int outputModeIndex, QByteArrayView start);

// The encoding lists of the options form, in libtidy's order of its encodings.
QStringList tidyEncodingCaptions();
// libtidy's name of the encoding at that list index ("utf8" for an index out of range).
QByteArray tidyEncodingName(int index);
// Text to bytes in that encoding and back. Characters the encoding lacks go to libtidy as
// numeric character references, so nothing is lost on the way.
QByteArray encodeForTidy(QStringView text, int encodingIndex);
QString decodeFromTidy(QByteArrayView bytes, int encodingIndex);
// A line break ("\r\n") in that encoding.
QByteArray tidyLineBreak(int encodingIndex);

QStringList tidyOutputModeCaptions(); // "html", "xhtml", "xml", "auto", ""
QStringList tidyDoctypeCaptions();    // "omit", "html5", "auto", "strict", "loose"

struct TidyCounts {
    int errors = 0;
    int warnings = 0;
    int configErrors = 0;
    int accessWarnings = 0;
    bool operator==(const TidyCounts &) const = default;
};

struct TidyReportMessage {
    int level = 0; // 0 info .. 6 fatal
    int line = 0;
    int column = 0;
    QString text;
};

// "Info", "Warnung", ... by report level 0 to 6; empty for other levels.
QString tidyLevelName(int level);
// "(Zeile: 3, Spalte: 1), Warnung: ..." for the results window.
QString tidyMessageLine(const TidyReportMessage &message);
// "0 Fehler 1 Warnungen 0 Konfigurationsfehler 0 Zugangsfehler"
QString tidyCountsCaption(const TidyCounts &counts);
// "Datei: a.html: 0 Fehler 1 Warnungen 0 Konfigurationsfehler 0 Zugangsfehler"
QString tidyReportLine(const QString &fileName, const TidyCounts &counts);
