#include "search/replacescript.h"
#include "support/testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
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
    return {step(QStringLiteral("Straße"), QStringLiteral("Gasse"), true, false, false, false, false, true),
            step(QStringLiteral("\\t"), QStringLiteral("#09"), false, false, true, true, false, false),
            step(QStringLiteral("^(\\w+)$"), QStringLiteral("<$1> ©"), false, true, false, false, true, false)};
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
    expected.replace(508 + 6, 4, QByteArray(4, '\0'));
    QCOMPARE(ReplaceScript::encode(res.steps), expected);
}

void TstReplaceScript::writerFixtureByteForByte()
{
    const QByteArray file = readFile(fixturePath("search/writer.obj"));
    QCOMPARE(file.size(), 3 * ReplaceScript::RecordSize);
    QCOMPARE(ReplaceScript::encode(writerSteps()), file);
    QCOMPARE(ReplaceScript::decode(file), writerSteps());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kopie.obj"));
    QVERIFY(ReplaceScript::save(path, ReplaceScript::load(fixturePath("search/writer.obj")).steps).isEmpty());
    QCOMPARE(readFile(path), file);
}

void TstReplaceScript::storingCutsAndSubstitutes()
{
    SearchRecord r;
    r.searchText = QString(300, u'x') + u'y';
    r.replaceText = QStringLiteral("Ωä€");
    r.fileName = QStringLiteral("a.txt");
    const SearchRecord s = ReplaceScript::stored(r);
    QCOMPARE(s.searchText, QString(250, u'x'));
    QCOMPARE(s.replaceText, QStringLiteral("?ä€"));
    QVERIFY(s.fileName.isEmpty());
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
    QCOMPARE(text, QStringLiteral("C C C"));

    QString err;
    QString t2 = QStringLiteral("abc");
    const QList<SearchRecord> bad{step(QStringLiteral("("), QString(), false, true, false, false, false, false),
                                step(QStringLiteral("b"), QStringLiteral("x"), false, false, false, false, false, false)};
    QCOMPARE(ReplaceScript::run(bad, t2, QString(), &err), 1);
    QCOMPARE(t2, QStringLiteral("axc"));
    QVERIFY(!err.isEmpty());
}

QTEST_GUILESS_MAIN(TstReplaceScript)
#include "tst_replacescript.moc"
