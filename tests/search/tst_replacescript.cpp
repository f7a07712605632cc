/*
 * Checks the fixed-size binary script format of ReplaceScript and the way its steps run against
 * text, then checks that ScriptPreview reports the same counts, result and error as a real run.
 * Steps are built with the local step helper or from compact "flags|search|replace" rows. They are
 * encoded, decoded, saved and loaded through files in temporary folders, and compared with two
 * fixture files field by field and byte for byte. One counting rule holds throughout: a plain step
 * counts each replaced occurrence, an expression step counts one when it changes the text, and an
 * empty search counts zero.
 */
#include "search/replacescript.h"
#include "search/scriptpreview.h"
#include "support/testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// Argument order follows the SearchRecord fields set below, not the letters of a parseSteps row;
// the dash notation flag can only be set through this helper.
SearchRecord step(const QString &s, const QString &e, bool ic, bool re, bool hash, bool slash, bool dash, bool words)
{
    SearchRecord r;
    r.searchText = s;
    r.replaceText = e;
    r.ignoreCase = ic;
    r.regularExpression = re;
    r.controlCharHash = hash;
    r.controlCharSlash = slash;
    r.controlCharDash = dash;
    r.onlyWords = words;
    return r;
}

// The steps that tests/fixtures/search/writer.obj was written from.
QList<SearchRecord> writerSteps()
{
    // Decoding writer.obj must give exactly these three records, including the non-ASCII
    // characters in the first and third.
    return {step(QStringLiteral("Straße"), QStringLiteral("Gasse"), true, false, false, false, false, true),
            step(QStringLiteral("\\t"), QStringLiteral("#09"), false, false, true, true, false, false),
            step(QStringLiteral("^(\\w+)$"), QStringLiteral("<$1> ©"), false, true, false, false, true, false)};
}
// A step written as "flags|search|replace"; flags: i ignore case, r expression, w whole words,
// s backslash notation, h hash notation.
QList<SearchRecord> parseSteps(const QStringList &rows)
{
    QList<SearchRecord> out;
    for (const QString &row : rows) {
        // A row with fewer than three fields yields empty strings, because QStringList::value
        // returns a default QString past the end; "||x" therefore makes a step with an empty
        // search.
        const QStringList f = row.split(u'|');
        const QString flags = f.value(0);
        // Letters other than the five listed are ignored, and dash notation is always off for
        // parsed rows.
        out << step(f.value(1), f.value(2), flags.contains(u'i'), flags.contains(u'r'), flags.contains(u'h'),
                    flags.contains(u's'), false, flags.contains(u'w'));
    }
    return out;
}
} // namespace

class TstReplaceScript : public QObject {
    Q_OBJECT
private slots:
    void handMadeFixture();
    void writerFixtureByteForByte();
    void storingCutsAndSubstitutes();
    void oddSizesAndLimits_data();
    void oddSizesAndLimits();
    void unreadableAndUnwritable();
    void stepsRunInOrder();
    void previewCountsAreTheRunsCounts_data();
    void previewCountsAreTheRunsCounts();
    void previewShowsOnlyTheFirstChanges();
};

void TstReplaceScript::handMadeFixture()
{
    const auto res = ReplaceScript::load(fixturePath("search/handmade.obj"));
    QVERIFY(res.ok);
    QCOMPARE(res.steps.size(), 3);
    QCOMPARE(res.steps[0], step(QStringLiteral("Grüße"), QStringLiteral("€uro"), true, false, true, false, false, true));
    // bytes behind the length are ignored
    QCOMPARE(res.steps[1], step(QStringLiteral("(\\d+)"), QStringLiteral("[$1]"), false, true, false, false, false, false));
    QCOMPARE(res.steps[2], step(QString(), QStringLiteral("x"), false, false, false, false, false, false));

    // Written back, only the meaningless bytes differ: they become 0.
    QByteArray expected = readFile(fixturePath("search/handmade.obj"));
    // Offset 508 + 6 lies in the second record, one length byte plus the five characters of
    // "(\d+)" into it; those four bytes are the ones the decoder ignores and the encoder writes as
    // zero.
    expected.replace(508 + 6, 4, QByteArray(4, '\0'));
    QCOMPARE(ReplaceScript::encode(res.steps), expected);
}

void TstReplaceScript::writerFixtureByteForByte()
{
    const QByteArray file = readFile(fixturePath("search/writer.obj"));
    // The writer fixture has no stray bytes, so it is exactly three records long and must
    // round-trip unchanged in both directions.
    QCOMPARE(file.size(), 3 * ReplaceScript::RecordSize);
    QCOMPARE(ReplaceScript::encode(writerSteps()), file);
    QCOMPARE(ReplaceScript::decode(file), writerSteps());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kopie.obj"));
    // save returns an empty string on success; loading the fixture and saving it again must
    // reproduce it byte for byte.
    QVERIFY(ReplaceScript::save(path, ReplaceScript::load(fixturePath("search/writer.obj")).steps).isEmpty());
    QCOMPARE(readFile(path), file);
}

void TstReplaceScript::storingCutsAndSubstitutes()
{
    SearchRecord r;
    r.searchText = QString(300, u'x') + u'y';
    r.replaceText = QStringLiteral("Ωä€");
    r.fileName = QStringLiteral("a.txt");
    // stored gives the record as it survives the format: the search is cut to 250 characters, so
    // the "y" at 301 is lost; "Ω" becomes "?" while "ä" and "€" stay; and the file name is
    // dropped.
    const SearchRecord s = ReplaceScript::stored(r);
    QCOMPARE(s.searchText, QString(250, u'x'));
    QCOMPARE(s.replaceText, QStringLiteral("?ä€"));
    QVERIFY(s.fileName.isEmpty());
    // encodeRecord takes the original record, and its length bytes show the same cut: 250 at byte
    // 0 and 3, the replacement's length, at byte 251.
    const QByteArray rec = ReplaceScript::encodeRecord(r);
    QCOMPARE(rec.size(), 508);
    QCOMPARE(quint8(rec[0]), quint8(250));
    QCOMPARE(quint8(rec[251]), quint8(3));
}

void TstReplaceScript::oddSizesAndLimits_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("truncated");
    // Sizes that are not a multiple of 508 lose only their partial tail. In every row load
    // succeeds and keeps at most 100 records, and truncated is set only when the file held more
    // than 100.
    QTest::newRow("empty") << 0 << 0 << false;
    QTest::newRow("partial record only") << 507 << 0 << false;
    QTest::newRow("two and a bit") << 2 * 508 + 100 << 2 << false;
    QTest::newRow("exactly 100") << 100 * 508 << 100 << false;
    QTest::newRow("more than 100 is cut") << 130 * 508 + 7 << 100 << true;
}

void TstReplaceScript::oddSizesAndLimits()
{
    QFETCH(int, bytes);
    QFETCH(int, steps);
    QFETCH(bool, truncated);
    QByteArray data;
    // Whole records with searches "a0", "a1", … are added until at least bytes are there, then the
    // data is cut back; for 2 * 508 + 100 that means three records cut to two and a bit.
    while (data.size() < bytes)
        data += ReplaceScript::encodeRecord(step(QStringLiteral("a%1").arg(data.size() / 508), QStringLiteral("b"),
                                                 false, false, false, false, false, false));
    data.truncate(bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.obj"));
    writeFile(path, data);
    const auto res = ReplaceScript::load(path);
    QVERIFY(res.ok);
    QCOMPARE(res.steps.size(), steps);
    QCOMPARE(res.truncated, truncated);
    // The last loaded search carries its index, so this proves the records kept their order and
    // that everything from record 100 on was dropped rather than the first ones.
    if (steps > 0)
        QCOMPARE(res.steps.last().searchText, QStringLiteral("a%1").arg(steps - 1));
}

void TstReplaceScript::unreadableAndUnwritable()
{
    QTemporaryDir dir;
    const auto missing = ReplaceScript::load(dir.filePath(QStringLiteral("fehlt.obj")));
    QVERIFY(!missing.ok);
    QVERIFY(missing.error.contains(QLatin1String("fehlt.obj")));
    QVERIFY(missing.steps.isEmpty());
    // The folders kein/ordner do not exist in the temporary folder, so the file cannot be created;
    // save reports this only through the returned message.
    const QString err = ReplaceScript::save(dir.filePath(QStringLiteral("kein/ordner/s.obj")), writerSteps());
    QVERIFY(err.contains(QLatin1String("kann nicht geschrieben werden")));
}

void TstReplaceScript::stepsRunInOrder()
{
    const QList<SearchRecord> steps{
        step(QStringLiteral("a"), QStringLiteral("b"), false, false, false, false, false, false),
        step(QStringLiteral("b"), QStringLiteral("c"), false, false, false, false, false, false),
        step(QString(), QStringLiteral("z"), false, false, false, false, false, false),
        step(QStringLiteral("c+"), QStringLiteral("C"), false, true, false, false, false, false)};
    QString text = QStringLiteral("a b ab");
    // 2 (a) + 4 (b) + 0 (empty step) + 1 (regex counts once)
    QCOMPARE(ReplaceScript::run(steps, text, QStringLiteral("x.txt")), 7);
    // "a b ab" becomes "b b bb" and then "c c cc"; the empty step changes nothing; "c+" then turns
    // each run of c into C.
    QCOMPARE(text, QStringLiteral("C C C"));

    QString err;
    QString t2 = QStringLiteral("abc");
    const QList<SearchRecord> bad{step(QStringLiteral("("), QString(), false, true, false, false, false, false),
                                step(QStringLiteral("b"), QStringLiteral("x"), false, false, false, false, false, false)};
    // The invalid "(" adds nothing to the count but fills err, and the following step still runs
    // on the text.
    QCOMPARE(ReplaceScript::run(bad, t2, QString(), &err), 1);
    QCOMPARE(t2, QStringLiteral("axc"));
    QVERIFY(!err.isEmpty());
}

void TstReplaceScript::previewCountsAreTheRunsCounts_data()
{
    // counts holds one entry per step, in order. error says whether the preview reports an error,
    // and that text must equal the run's message.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("error");

    QTest::newRow("plain, steps feed each other")
        << "a b ab" << QStringList{"|a|b", "|b|c"} << QList<int>{2, 4} << "c c cc" << false;
    // Only three of the six tokens are a standalone "ab": "ab_" and "Äab" fail because "_" and "Ä"
    // count as word characters, while "ab." passes because "." does not.
    QTest::newRow("whole words") << "abc ab ab_ ab. Äab ab" << QStringList{"w|ab|X"} << QList<int>{3}
                                 << "abc X ab_ X. Äab X" << false;
    QTest::newRow("case matters") << "Foo foo FOO" << QStringList{"|foo|bar"} << QList<int>{1} << "Foo bar FOO"
                                  << false;
    QTest::newRow("case ignored") << "Foo foo FOO" << QStringList{"i|foo|bar"} << QList<int>{3} << "bar bar bar"
                                  << false;
    QTest::newRow("expression counts once") << "x1 x22 y3" << QStringList{"r|x(\\d+)|<$1>"} << QList<int>{1}
                                            << "<1> <22> y3" << false;
    QTest::newRow("expression without change") << "aa" << QStringList{"r|a|a"} << QList<int>{0} << "aa" << false;
    // The expression swaps the words into "zwei eins", which the plain second step replaces whole,
    // so the third step finds nothing.
    QTest::newRow("expression feeds plain")
        << "eins zwei" << QStringList{"r|(\\w+) (\\w+)|$2 $1", "|zwei eins|fertig", "|eins|nie"}
        << QList<int>{1, 1, 0} << "fertig" << false;
    QTest::newRow("bad expression, later steps run")
        << "abc" << QStringList{"r|(|x", "|b|B"} << QList<int>{0, 1} << "aBc" << true;
    QTest::newRow("empty step") << "abc" << QStringList{"||x", "|c|C"} << QList<int>{0, 1} << "abC" << false;
    // With backslash notation the replacement "\n" becomes a full CR LF break in the text.
    QTest::newRow("notation makes a break") << "a b" << QStringList{"s| |\\n"} << QList<int>{1} << "a\r\nb" << false;
    QTest::newRow("across lines, plain and expression")
        << "a\r\nb\r\nc\r\nd" << QStringList{"|a\r\nb|x", "r|c\\nd|y"} << QList<int>{1, 1} << "x\r\ny" << false;
}

void TstReplaceScript::previewCountsAreTheRunsCounts()
{
    QFETCH(QString, text);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, counts);
    QFETCH(QString, result);
    QFETCH(bool, error);

    const QList<SearchRecord> script = parseSteps(steps);
    // The third field of the document is false here; the cut test passes true, and its report
    // header then gains "(Auswahl)".
    const ScriptPreview::Result preview = ScriptPreview::preview(script, {QStringLiteral("t.txt"), text, false});
    QCOMPARE(preview.stepCounts, counts);

    QString ran = text;
    QString runError;
    const int total = ReplaceScript::run(script, ran, QStringLiteral("t.txt"), &runError);
    // The preview and the real run must agree on the total, the resulting text and the error
    // message.
    QCOMPARE(preview.total, total);
    QCOMPARE(ran, result);
    QCOMPARE(!preview.error.isEmpty(), error);
    QCOMPARE(preview.error, runError);
    // The diff is there exactly when the text changes, and shows the new lines.
    QCOMPARE(preview.diff.isEmpty(), ran == text);
    if (ran != text) {
        QVERIFY2(preview.diff.startsWith(QLatin1String("--- t.txt\n+++ t.txt")), qPrintable(preview.diff));
        // Each result line must either appear as an added line or already exist in the original,
        // because unchanged lines need not show in the diff.
        for (const QString &line : ran.split(QLatin1String("\r\n")))
            QVERIFY2(preview.diff.contains(u'+' + line + u'\n') || text.contains(line), qPrintable(preview.diff));
    }
    // The report names every step with its count.
    const QString report = ScriptPreview::report(script, {preview});
    // Steps are numbered from 1 in the report, each followed by the count the preview gave it.
    for (int i = 0; i < counts.size(); ++i)
        QVERIFY2(report.contains(QStringLiteral("  %1: ").arg(i + 1)) &&
                     report.contains(QStringLiteral(": %1 Ersetzungen\n").arg(counts[i])),
                 qPrintable(report));
    QVERIFY(report.contains(QStringLiteral("Zusammen: %1 Ersetzungen").arg(total)));
}

void TstReplaceScript::previewShowsOnlyTheFirstChanges()
{
    // 1000 changed lines far apart: the preview stops after its line limit and says so.
    QStringList lines;
    // Each changed line is followed by seven empty ones, so the hunks stay apart and the 50-line
    // limit is reached long before the last change.
    for (int i = 0; i < 1000; ++i)
        lines << QStringLiteral("zeile %1 alt").arg(i) << QString() << QString() << QString() << QString()
              << QString() << QString() << QString();
    const QString text = lines.join(QLatin1String("\r\n"));
    // 50 is the diff line limit; the run still counts all 1000 replacements and only the diff text
    // is cut.
    const auto preview = ScriptPreview::preview(parseSteps({"|alt|neu"}), {QStringLiteral("gross.txt"), text, true}, 50);
    QCOMPARE(preview.total, 1000);
    QVERIFY(preview.diffCut);
    QCOMPARE(preview.diff.count(u'\n'), 50);
    QVERIFY(preview.diff.contains(QLatin1String("-zeile 0 alt\n+zeile 0 neu\n")));
    // Changes beyond the limit are left out of the diff entirely rather than shortened.
    QVERIFY(!preview.diff.contains(QLatin1String("zeile 999")));
    const QString report = ScriptPreview::report(parseSteps({"|alt|neu"}), {preview});
    QVERIFY(report.startsWith(QLatin1String("Dokument: gross.txt (Auswahl)\n")));
    QVERIFY(report.contains(QStringLiteral("weitere Änderungen nicht gezeigt")));
}

QTEST_GUILESS_MAIN(TstReplaceScript)
#include "tst_replacescript.moc"
