/*
 * Checks the libtidy wrapper without a window. The tests cover options set in TidyOptions arriving
 * in libtidy, the encoding list's indices choosing libtidy's encoding names, and characters
 * surviving every encoding pair. They also cover how messages and counts are reported, how Auto
 * output mode is resolved, and the batch rules and file handling. Each test builds its own
 * TidyRunner and feeds it the small pages below. The batch tests write those pages into a
 * temporary folder and read the files back.
 */
#include "tidy/batchtidy.h"
#include "tidy/tidyoptions.h"
#include "tidy/tidyrunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One warning: the image has no alt text (the unquoted value is only information).
const QByteArray kOneWarning = "<!DOCTYPE html>\n<html><head><title>t</title></head>"
                               "<body><p>a</p><img src=x></body></html>";
// An element libtidy does not know is an error: it writes no output then.
const QByteArray kOneError = "<!DOCTYPE html>\n<html><head><title>t</title></head>"
                             "<body><p>a</p><foo>b</foo></body></html>";
// A minimal valid page, used where only the options or the stopping of a run are under test.
const QByteArray kClean = "<!DOCTYPE html>\n<html><head><title>t</title></head><body><p>a</p></body></html>";

// Returns "<missing>" for an unreadable file rather than an empty array, so a missing file cannot
// pass a comparison with empty expected content.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failed open fails the test through QVERIFY, which returns from this helper only; the caller
// carries on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestTidy : public QObject {
    Q_OBJECT
private slots:
    void optionsReachLibtidy_data();
    void optionsReachLibtidy();
    void encodingListMatchesLibtidy_data();
    void encodingListMatchesLibtidy();
    void dropFontTagsIsNoConfigurationError();
    void charactersSurvive_data();
    void charactersSurvive();
    void messagesAndCounts();
    void autoOutputMode_data();
    void autoOutputMode();
    void writeRules_data();
    void writeRules();
    void batchRun();
    void batchRunStops();
};

// Each row sets indent, outputMode and wrap, then names a libtidy option and the value libtidy
// must hold afterwards. The indent rows show the mapping: a negative indent means always indenting
// by its absolute value (-4 gives indent yes with 4 spaces), 0 means no indenting with 0 spaces,
// and a positive value means auto with that many spaces. By the row names, outputMode 1 chooses
// xhtml and 2 chooses xml, while modes 3 and 4 both end as html on this text.
void TestTidy::optionsReachLibtidy_data()
{
    QTest::addColumn<int>("indent");
    QTest::addColumn<int>("outputMode");
    QTest::addColumn<int>("wrap");
    QTest::addColumn<QByteArray>("option");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("defaults: html on") << 2 << 0 << 80 << QByteArray("output-html") << QByteArray("yes");
    QTest::newRow("defaults: xhtml off") << 2 << 0 << 80 << QByteArray("output-xhtml") << QByteArray("no");
    QTest::newRow("defaults: xml off") << 2 << 0 << 80 << QByteArray("output-xml") << QByteArray("no");
    QTest::newRow("defaults: tidy-mark") << 2 << 0 << 80 << QByteArray("tidy-mark") << QByteArray("yes");
    QTest::newRow("defaults: newline") << 2 << 0 << 80 << QByteArray("newline") << QByteArray("CRLF");
    QTest::newRow("defaults: lower-literals") << 2 << 0 << 80 << QByteArray("lower-literals") << QByteArray("yes");
    QTest::newRow("wrap is the margin") << 2 << 0 << 100 << QByteArray("wrap") << QByteArray("100");
    QTest::newRow("indent -4 spaces") << -4 << 0 << 80 << QByteArray("indent-spaces") << QByteArray("4");
    QTest::newRow("indent -4 always") << -4 << 0 << 80 << QByteArray("indent") << QByteArray("yes");
    QTest::newRow("indent 0 spaces") << 0 << 0 << 80 << QByteArray("indent-spaces") << QByteArray("0");
    QTest::newRow("indent 0 never") << 0 << 0 << 80 << QByteArray("indent") << QByteArray("no");
    QTest::newRow("indent 2 spaces") << 2 << 0 << 80 << QByteArray("indent-spaces") << QByteArray("2");
    QTest::newRow("indent 2 auto") << 2 << 0 << 80 << QByteArray("indent") << QByteArray("auto");
    QTest::newRow("xhtml") << 2 << 1 << 80 << QByteArray("output-xhtml") << QByteArray("yes");
    QTest::newRow("xhtml: html off") << 2 << 1 << 80 << QByteArray("output-html") << QByteArray("no");
    QTest::newRow("xml") << 2 << 2 << 80 << QByteArray("output-xml") << QByteArray("yes");
    QTest::newRow("auto on html text") << 2 << 3 << 80 << QByteArray("output-html") << QByteArray("yes");
    QTest::newRow("empty item is html") << 2 << 4 << 80 << QByteArray("output-html") << QByteArray("yes");
}

// The options reach libtidy during a tidying, so kClean is tidied once before the option is read
// back from the runner. configErrors stays 0 only if libtidy accepted every option value it was
// given.
void TestTidy::optionsReachLibtidy()
{
    QFETCH(int, indent);
    QFETCH(int, outputMode);
    QFETCH(int, wrap);
    QFETCH(QByteArray, option);
    QFETCH(QByteArray, expected);
    TidyOptions o;
    o.indent = indent;
    o.outputMode = outputMode;
    o.wrap = wrap;
    TidyRunner runner;
    runner.setOptions(o);
    const TidyRunner::Result r = runner.tidyBytes(kClean);
    QCOMPARE(runner.optionValue(option.constData()), expected);
    QCOMPARE(r.counts.configErrors, 0);
}

// Pairs each caption of the encoding list with libtidy's name at the same index; the size check
// makes a caption added or removed without a matching name fail here rather than index past the
// array in the loop.
void TestTidy::encodingListMatchesLibtidy_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("libtidyName");
    const char *names[] = {"raw",     "ascii",   "latin1", "utf8", "iso2022", "mac",
                           "win1252", "utf16le", "utf16be", "utf16", "big5",   "shiftjis"};
    const QStringList captions = tidyEncodingCaptions();
    QCOMPARE(captions.size(), qsizetype(std::size(names)));
    for (int i = 0; i < captions.size(); ++i)
        QTest::newRow(qPrintable(captions[i])) << i << QByteArray(names[i]);
}

// The list index chooses libtidy's encoding of that name; libtidy accepts each one.
void TestTidy::encodingListMatchesLibtidy()
{
    QFETCH(int, index);
    QFETCH(QByteArray, libtidyName);
    TidyOptions o;
    // The same index is used for input and output, so both option names must come back as the name
    // at that index.
    o.inputEncoding = index;
    o.outputEncoding = index;
    TidyRunner runner;
    runner.setOptions(o);
    // The text is first encoded in the chosen encoding, so reading that encoding is tested too;
    // the output is decoded in the same encoding to find the paragraph again.
    const TidyRunner::Result r = runner.tidyBytes(encodeForTidy(u"<p>a</p>", index));
    QCOMPARE(r.counts.configErrors, 0);
    QCOMPARE(runner.optionValue("input-encoding"), libtidyName);
    QCOMPARE(runner.optionValue("output-encoding"), libtidyName);
    QVERIFY(decodeFromTidy(r.output, index).contains(QLatin1String("<p>a</p>")));
}

// dropFontTags is checked in three ways: through the counts, through the level names passed to the
// report handler, which must contain no "Konfiguration" level, and through the output, which must
// no longer hold the font element.
void TestTidy::dropFontTagsIsNoConfigurationError()
{
    TidyOptions o;
    o.dropFontTags = true;
    TidyRunner runner;
    runner.setOptions(o);
    QStringList levels;
    runner.setReportHandler([&levels](const TidyReportMessage &m) { levels << tidyLevelName(m.level); });
    const TidyRunner::Result r =
        runner.tidyBytes("<!DOCTYPE html><html><head><title>t</title></head><body><p><font color=red>x</font></p></body></html>");
    QCOMPARE(r.counts.configErrors, 0);
    QVERIFY(!levels.contains(QLatin1String("Konfiguration")));
    QVERIFY2(!r.output.contains("<font"), r.output.constData());
}

// The indices follow the names in encodingListMatchesLibtidy_data: 1 is ascii, 2 latin1, 3 utf8, 6
// win1252, and 7 utf16le.
void TestTidy::charactersSurvive_data()
{
    QTest::addColumn<int>("inputEncoding");
    QTest::addColumn<int>("outputEncoding");
    QTest::newRow("defaults UTF8") << 3 << 3;
    QTest::newRow("Latin1 in, UTF8 out") << 2 << 3;
    QTest::newRow("Win1252 both") << 6 << 6;
    QTest::newRow("ASCII both") << 1 << 1;
    QTest::newRow("UTF16le both") << 7 << 7;
}

// Umlauts, the euro sign and characters outside windows-1252 come back as characters or as
// references to them, whatever the encodings; with the defaults as characters.
void TestTidy::charactersSurvive()
{
    QFETCH(int, inputEncoding);
    QFETCH(int, outputEncoding);
    TidyOptions o;
    o.inputEncoding = inputEncoding;
    o.outputEncoding = outputEncoding;
    TidyRunner runner;
    runner.setOptions(o);
    const QString text = QString::fromUtf8("<!DOCTYPE html><html><head><title>t</title></head>"
                                           "<body><p>Grüße € ☃ 😀</p></body></html>");
    const TidyRunner::Result r = runner.tidyBytes(encodeForTidy(text, inputEncoding));
    const QString out = decodeFromTidy(r.output, outputEncoding);
    // Neither a replacement character nor '?' may appear, since the page holds neither; either one
    // would mean a character was lost on the way in or out.
    QVERIFY2(!out.contains(QChar::ReplacementCharacter) && !out.contains(u'?'), qPrintable(out));
    for (const char *character : {"ü", "ß", "€", "☃", "😀"}) {
        const QString c = QString::fromUtf8(character);
        // A decimal reference to the code point is accepted as well. For ☃ (U+2603) that is
        // &#9731;, and for 😀 toUcs4 yields the single code point 128512, not its two UTF-16
        // halves.
        const QString reference = QStringLiteral("&#%1;").arg(c.toUcs4().first());
        // Only ü and € are also accepted as the named entities &uuml; and &euro;.
        const bool named = (c == u"ü" && out.contains(QLatin1String("&uuml;"))) || (c == u"€" && out.contains(QLatin1String("&euro;")));
        QVERIFY2(out.contains(c) || out.contains(reference) || named, qPrintable(character + (u'\n' + out)));
    }
    // With UTF-8 on both sides, the whole line must come back as characters, with no references.
    if (inputEncoding == 3 && outputEncoding == 3)
        QVERIFY(out.contains(QString::fromUtf8("Grüße € ☃ 😀")));
}

void TestTidy::messagesAndCounts()
{
    TidyRunner runner;
    QList<TidyReportMessage> messages;
    runner.setReportHandler([&messages](const TidyReportMessage &m) { messages << m; });
    const TidyRunner::Result r = runner.tidyBytes(kOneWarning);
    // TidyCounts fields are in caption order: errors, warnings, configuration errors, access
    // warnings. The row names in writeRules_data bear this out.
    QCOMPARE(r.counts, (TidyCounts{0, 1, 0, 0}));
    QCOMPARE(tidyCountsCaption(r.counts), QStringLiteral("0 Fehler 1 Warnungen 0 Konfigurationsfehler 0 Zugangsfehler"));
    QStringList lines;
    for (const TidyReportMessage &m : messages)
        lines << tidyMessageLine(m);
    QVERIFY2(lines.contains(QStringLiteral("(Zeile: 2, Spalte: 50), Warnung: <img> lacks \"alt\" attribute")),
             qPrintable(lines.join(u'\n')));
    // The unquoted src value gives only an Info message, so this is the one warning.
    QCOMPARE(lines.filter(QStringLiteral("Warnung:")).size(), 1);
    QVERIFY(r.output.contains("<img src=\"x\">"));
    // Every line break is CR LF, the default newline shown in optionsReachLibtidy_data.
    QCOMPARE(r.output.count('\n'), r.output.count("\r\n"));

    const TidyRunner::Result bad = runner.tidyBytes(kOneError);
    QCOMPARE(bad.counts.errors, 1);
    // After an error libtidy writes no output at all, so the result is empty rather than partly
    // tidied.
    QVERIFY(bad.output.isEmpty());
    QCOMPARE(tidyLevelName(4), QStringLiteral("Fehler"));
    QCOMPARE(tidyLevelName(6), QStringLiteral("Fataler Fehler"));
}

// Auto resolves from the start of the text. An XML declaration, even after leading spaces, gives
// Xml unless an XHTML namespace follows. An XHTML doctype gives Xhtml without any declaration, and
// anything else, empty text included, gives Html.
void TestTidy::autoOutputMode_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<int>("mode");
    QTest::newRow("html") << QByteArray("<!DOCTYPE html><html>") << int(TidyOutputMode::Html);
    QTest::newRow("xml declaration") << QByteArray("  <?xml version=\"1.0\"?><root/>") << int(TidyOutputMode::Xml);
    QTest::newRow("xhtml namespace") << QByteArray("<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\">")
                                     << int(TidyOutputMode::Xhtml);
    QTest::newRow("xhtml doctype") << QByteArray("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\">")
                                   << int(TidyOutputMode::Xhtml);
    QTest::newRow("empty") << QByteArray() << int(TidyOutputMode::Html);
}

void TestTidy::autoOutputMode()
{
    QFETCH(QByteArray, start);
    QFETCH(int, mode);
    QCOMPARE(int(resolveOutputMode(int(TidyOutputMode::Auto), start)), mode);
}

// defaults is the answer under default rules, and allSaving the answer with all five flags set.
// Under the defaults, warnings and access warnings still allow writing, while errors and
// configuration errors do not.
void TestTidy::writeRules_data()
{
    QTest::addColumn<TidyCounts>("counts");
    QTest::addColumn<bool>("defaults");
    QTest::addColumn<bool>("allSaving");
    QTest::newRow("clean") << TidyCounts{0, 0, 0, 0} << true << true;
    QTest::newRow("warning") << TidyCounts{0, 1, 0, 0} << true << true;
    QTest::newRow("access warning") << TidyCounts{0, 0, 0, 1} << true << true;
    QTest::newRow("error") << TidyCounts{1, 0, 0, 0} << false << true;
    QTest::newRow("configuration error") << TidyCounts{0, 0, 1, 0} << false << true;
    QTest::newRow("warning and error") << TidyCounts{1, 3, 0, 0} << false << true;
}

void TestTidy::writeRules()
{
    QFETCH(TidyCounts, counts);
    QFETCH(bool, defaults);
    QFETCH(bool, allSaving);
    QCOMPARE(mayWriteBack(counts, BatchTidyRules{}), defaults);
    QCOMPARE(mayWriteBack(counts, BatchTidyRules{true, true, true, true, true}), allSaving);
    const bool anything = counts.errors || counts.warnings || counts.configErrors || counts.accessWarnings;
    // With only the fifth flag set, a file may be written only when all four counts are zero; for
    // example, {1,3,0,0} gives false.
    QCOMPARE(mayWriteBack(counts, BatchTidyRules{false, false, false, false, true}), !anything);
}

void TestTidy::batchRun()
{
    QTemporaryDir dir;
    const QString warned = dir.filePath(QStringLiteral("warned.html"));
    const QString failed = dir.filePath(QStringLiteral("failed.htm"));
    const QString umlauts = dir.filePath(QStringLiteral("umlaute.html"));
    // Three files: one with a warning, one with an error, and a UTF-8 page with characters outside
    // Latin-1. failed.bak exists beforehand so that its removal can be seen.
    writeFile(warned, kOneWarning);
    writeFile(failed, kOneError);
    writeFile(dir.filePath(QStringLiteral("failed.bak")), "an older backup");
    const QByteArray german = QString::fromUtf8("<!DOCTYPE html><html><head><title>t</title></head>"
                                                "<body><p>Grüße ☃</p></body></html>")
                                  .toUtf8();
    writeFile(umlauts, german);

    TidyRunner runner;
    const BatchTidyOutcome outcome = runBatchTidy({warned, failed, umlauts}, runner, BatchTidyRules{});
    // The defaults write the warned file and the UTF-8 file but not the one with an error, hence
    // 2. The report has one line per file, in input order, naming the file without its folder.
    QCOMPARE(outcome.written, 2);
    QVERIFY(!outcome.cancelled);
    QCOMPARE(outcome.reportLines,
             QStringList({QStringLiteral("Datei: warned.html: 0 Fehler 1 Warnungen 0 Konfigurationsfehler 0 Zugangsfehler"),
                          QStringLiteral("Datei: failed.htm: 1 Fehler 2 Warnungen 0 Konfigurationsfehler 0 Zugangsfehler"),
                          QStringLiteral("Datei: umlaute.html: 0 Fehler 0 Warnungen 0 Konfigurationsfehler 0 Zugangsfehler")}));

    // Written back with CR LF only, a final break, and the old content in the backup.
    const QByteArray tidied = readAll(warned);
    QVERIFY(tidied.contains("<img src=\"x\">"));
    QVERIFY(tidied.endsWith("\r\n"));
    QCOMPARE(tidied.count('\n'), tidied.count("\r\n"));
    QCOMPARE(readAll(dir.filePath(QStringLiteral("warned.bak"))), kOneWarning);
    // Not written: content kept, backup gone although it was older than the run.
    QCOMPARE(readAll(failed), kOneError);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("failed.bak"))));
    // The UTF-8 bytes of the paragraph come back unchanged after writing.
    QVERIFY(readAll(umlauts).contains(QString::fromUtf8("<p>Grüße ☃</p>").toUtf8()));

    // An error with "Bei Fehlern speichern" still writes nothing when libtidy gave no output.
    BatchTidyRules saveAll{true, true, true, true, false};
    QCOMPARE(runBatchTidy({failed}, runner, saveAll).written, 0);
    QCOMPARE(readAll(failed), kOneError);

    // Without "Bei Warning speichern" the warned file stays.
    writeFile(warned, kOneWarning);
    BatchTidyRules noWarnings;
    noWarnings.saveOnWarnings = false;
    QCOMPARE(runBatchTidy({warned}, runner, noWarnings).written, 0);
    QCOMPARE(readAll(warned), kOneWarning);
    // The backup left by the first run is removed as well, just as for failed.htm.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("warned.bak"))));

    const QString report = dir.filePath(QStringLiteral("Tidybatch.txt"));
    QVERIFY(writeBatchReport(report, outcome.reportLines));
    // The report is the lines joined by CR LF, with a final CR LF, as Latin-1 bytes.
    QCOMPARE(readAll(report), (outcome.reportLines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toLatin1());
    QVERIFY(writeBatchReport(report, {}));
    // An empty list gives an empty file, not a lone line break.
    QCOMPARE(readAll(report), QByteArray());
}

void TestTidy::batchRunStops()
{
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        files << dir.filePath(QStringLiteral("f%1.html").arg(i));
        writeFile(files.last(), kClean);
    }
    TidyRunner runner;
    QStringList asked;
    // The callback is asked before each file with its index and path. Returning false at index 2
    // stops the run before the third file.
    const BatchTidyOutcome outcome = runBatchTidy(files, runner, BatchTidyRules{}, [&asked](int i, const QString &name) {
        asked << name;
        return i < 2;
    });
    QVERIFY(outcome.cancelled);
    // The callback saw all three paths, the third one included, so the stop happens after asking
    // and before tidying.
    QCOMPARE(asked, files);
    QCOMPARE(outcome.reportLines.size(), 2);
    QCOMPARE(outcome.written, 2);
    // The third file was never tidied, so its bytes are unchanged.
    QCOMPARE(readAll(files[2]), kClean);
}

QTEST_GUILESS_MAIN(TestTidy)
#include "tst_tidy.moc"
