/*
 * Exercises AssignmentTable without any windows: a table of rows, each tying a highlighter name
 * and a description to a file mask. Filter splitting and extension lookup are driven by rows from
 * their _data companions. The sorting test checks that sortByName and dialogFilters both reorder
 * the rows in place. The storage test round-trips a table through an ini file and covers a
 * shrinking save and a missing file. The last test plants a huge stored count and checks that load
 * and save stop at the rows that really exist.
 */
#include "highlight/assignmenttable.h"
#include "platform/inifile.h"
#include "support/testhome.h"

#include <QtTest>

class TestAssignmentTable : public QObject {
    Q_OBJECT
private slots:
    void splitFilter_data();
    void splitFilter();
    void matching_data();
    void matching();
    void sorting();
    void storage();
    void damagedCountIsBoundedByTheFile();
};

// With a bar, the text splits at the first bar only, so later bars stay in the mask. Without a
// bar, the mask starts at the first "*". Text with neither gets the mask "*.*".
void TestAssignmentTable::splitFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("mask");
    QTest::newRow("bar") << "Pascal Files (*.pas)|*.pas;*.pp" << "Pascal Files (*.pas)" << "*.pas;*.pp";
    QTest::newRow("first bar") << "A|*.a|*.b" << "A" << "*.a|*.b";
    QTest::newRow("no bar") << "Dateien *.abc;*.d" << "Dateien " << "*.abc;*.d";
    QTest::newRow("only a mask") << "*.abc" << "" << "*.abc";
    QTest::newRow("no mask") << "Irgendwas" << "Irgendwas" << "*.*";
}

void TestAssignmentTable::splitFilter()
{
    QFETCH(QString, filter);
    QFETCH(QString, description);
    QFETCH(QString, mask);
    const auto [d, m] = AssignmentTable::splitFilter(filter);
    QCOMPARE(d, description);
    QCOMPARE(m, mask);
}

// Expected lists keep table order. An extension matches only a whole mask entry, compared without
// regard to case. ".xyz" shows that "*.*" is no wildcard here: it matches only the literal ".*".
void TestAssignmentTable::matching_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QStringList>("matches");
    QTest::newRow(".c is not a prefix of .cpp") << ".c" << QStringList{"Both"};
    QTest::newRow("upper-case extension") << ".CPP" << QStringList{"Cpp", "Both"};
    QTest::newRow("upper-case filter") << ".pas" << QStringList{"Pascal"};
    QTest::newRow("without dot") << "pas" << QStringList{"Pascal"};
    QTest::newRow("with star") << "*.pas" << QStringList{"Pascal"};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("just a dot") << "." << QStringList{};
    QTest::newRow("unknown") << ".xyz" << QStringList{};
    QTest::newRow("all files") << ".*" << QStringList{"Alles"};
}

void TestAssignmentTable::matching()
{
    QFETCH(QString, extension);
    QFETCH(QStringList, matches);
    AssignmentTable t;
    t.rows = {{"Cpp", "C++", "*.cpp"}, {"Both", "C", "*.cpp;*.c"}, {"Pascal", "P", "*.PAS"}, {"Alles", "", "*.*"}};
    QCOMPARE(t.highlighters(extension), matches);
    // firstHighlighter is the head of the same match list. value(0) of an empty list gives the
    // empty string expected when nothing matches.
    QCOMPARE(t.firstHighlighter(extension), matches.value(0));
}

void TestAssignmentTable::sorting()
{
    AssignmentTable t;
    t.rows = {{"b", "Zeta", "*.z"}, {"A", "alpha", "*.a"}, {"_x", "Beta", "*.b"}, {"a", "Gamma", "*.g"}};
    t.sortByName();
    // Upper-cased keys in character order; equal keys keep the order the exchange leaves.
    QCOMPARE(t.allHighlighters(), QStringList({"A", "a", "b", "_x"}));
    // dialogFilters puts "Alles (*.*)" first and then sorts by description without regard to case.
    // It reorders the rows themselves: alpha, Beta, Gamma, Zeta bring A, _x, a, b.
    const QStringList types = t.dialogFilters();
    QCOMPARE(types, QStringList({"Alles (*.*)", "alpha(*.a)", "Beta(*.b)", "Gamma(*.g)", "Zeta(*.z)"}));
    QCOMPARE(t.allHighlighters(), QStringList({"A", "_x", "a", "b"}));
    QCOMPARE(maskOfFileType(types[1]), QStringLiteral("*.a"));
}

void TestAssignmentTable::storage()
{
    TestHome home;
    const QString file = home.path() + QStringLiteral("/s.ini");
    AssignmentTable t;
    t.rows = {{"Lang1", "Desc1", "*.a"}, {"Lang2", "Desc2", "*.b;*.c"}};
    QVERIFY(t.save(file));
    IniFile ini(file);
    // The stored count is the last row index, not the number of rows, so two rows store 1.
    QCOMPARE(ini.readInteger("Highlighter", "Anzahl", -1), 1);
    // Crosswise keys: the language under "Bezeichnung", the description under "Sprache".
    QCOMPARE(ini.readString("Eintrag1", "Bezeichnung"), QStringLiteral("Lang2"));
    QCOMPARE(ini.readString("Eintrag1", "Sprache"), QStringLiteral("Desc2"));
    QCOMPARE(ini.readString("Eintrag1", "Filter"), QStringLiteral("*.b;*.c"));
    AssignmentTable back;
    back.load(file);
    QCOMPARE(back.allHighlighters(), t.allHighlighters());
    QCOMPARE(back.rows[1].description, QStringLiteral("Desc2"));
    // storedAssignmentCount reads back that same stored value.
    QCOMPARE(storedAssignmentCount(file), 1);

    // Shrinking drops the rows beyond the new count.
    t.rows.removeLast();
    QVERIFY(t.save(file));
    QVERIFY(!IniFile(file).sectionExists("Eintrag1"));
    QCOMPARE(storedAssignmentCount(file), 0);

    // Nothing stored reads as one empty row.
    AssignmentTable empty;
    empty.load(home.path() + QStringLiteral("/missing.ini"));
    QCOMPARE(empty.rows.size(), 1);
    QCOMPARE(empty.rows[0].highlighter, QString());
    // A missing file reads as a stored count of 0, the same value a one-row file stores.
    QCOMPARE(storedAssignmentCount(home.path() + QStringLiteral("/missing.ini")), 0);
}

void TestAssignmentTable::damagedCountIsBoundedByTheFile()
{
    TestHome home;
    const QString file = home.path() + QStringLiteral("/s.ini");
    IniFile ini(file);
    ini.writeInteger("Highlighter", "Anzahl", 2000000000);
    for (int i : {0, 1, 3}) { // row 2 is missing: reading stops there
        ini.writeString(QStringLiteral("Eintrag%1").arg(i), "Bezeichnung", QStringLiteral("L%1").arg(i));
        ini.writeString(QStringLiteral("Eintrag%1").arg(i), "Filter", "*.x");
    }
    QVERIFY(ini.updateFile());

    QElapsedTimer clock;
    clock.start();
    AssignmentTable t;
    // load reports a problem text rather than failing, and keeps the rows read before the gap.
    const QString problem = t.load(file);
    QCOMPARE(t.allHighlighters(), QStringList({"L0", "L1"}));
    QVERIFY2(problem.contains(QStringLiteral("beschädigt")), qPrintable(problem));
    // The message names 2000000001, the stored last index plus one, which is the row count the
    // damaged file claims.
    QVERIFY(problem.contains(QStringLiteral("2000000001")));
    // Writing back with the damaged count still in the file must not walk two billion rows.
    QVERIFY(t.save(file));
    // The bound covers both load and save, so any walk over the claimed count would exceed it.
    QVERIFY(clock.elapsed() < 5000);
    const IniFile back(file);
    QCOMPARE(back.readInteger("Highlighter", "Anzahl", -1), 1);
    QVERIFY(!back.sectionExists("Eintrag3"));
    AssignmentTable again;
    // The rewritten file is consistent again, so a fresh load reports no problem.
    QCOMPARE(again.load(file), QString());
}

QTEST_MAIN(TestAssignmentTable)
#include "tst_assignmenttable.moc"
