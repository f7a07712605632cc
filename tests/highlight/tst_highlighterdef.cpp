/*
 * Tests the reading and writing of highlighter definition files, INI files whose sections and keys
 * describe a user language. readHighlighterDefinition builds a new GeneralHighlighter from a file,
 * which the test takes over in a unique_ptr, and can hand back the default extension through a
 * pointer. writeHighlighterDefinition, or writeDefinitionHeader followed by writeDefinitionList,
 * goes the other way. As the expectations show, the highlighter holds its word lists upper-cased,
 * sorted and without duplicates, so round trips compare highlighter to highlighter rather than to
 * the literal input. Empty, binary, truncated and missing files are expected to give a highlighter
 * with defaults rather than an error.
 */
#include "highlight/highlighterdef.h"
#include "highlight/generalhighlighter.h"
#include "platform/inifile.h"
#include "support/testfiles.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class TstHighlighterDef : public QObject {
    Q_OBJECT
private slots:
    void readsFixture();
    void writeAndReadBack();
    void shorterListKeepsOldKeys();
    void badFiles_data();
    void badFiles();
    void splitWordList_data();
    void splitWordList();

private:
    // One temporary folder for the whole test object, so every file written by the slots lands in
    // it and is removed with it.
    QTemporaryDir m_dir;
};

void TstHighlighterDef::readsFixture()
{
    QString ext;
    const QString file = QStringLiteral(QUILLON_FIXTURES "/highlight/mini.def");
    std::unique_ptr<GeneralHighlighter> h(readHighlighterDefinition(file, nullptr, &ext));
    // Reading also records the file it read as the current definition file.
    QCOMPARE(currentDefinitionFile(), file);
    QCOMPARE(h->languageName(), QStringLiteral("Mini"));
    QCOMPARE(h->filter(), QStringLiteral("Mini-Dateien (*.mini)|*.mini"));
    QCOMPARE(ext, QStringLiteral("mini"));
    QVERIFY(h->stringMultiLine);
    QVERIFY(!h->detectPreprocessor());
    QCOMPARE(h->stringDelim(), SdSingleAndDoubleQuote); // no "Stringdelimiter": both quotes
    // The fixture switches on exactly the C++ and Pascal comment styles, so the comparison also
    // proves that no other style bit is set.
    QCOMPARE(h->comments(), CommentStyles(commentBit(CsCPPStyle) | commentBit(CsPasStyle)));
    // "Anzahl" limits the list; duplicates fold; blank sample lines are dropped.
    QCOMPARE(h->keyWords(), (QStringList{"BEGIN", "END"}));
    // Each sample line comes back ending in CRLF, the last one included.
    QCOMPARE(h->sampleSource(), QStringLiteral("begin x; // Kommentar\r\n  end\r\n"));
}

void TstHighlighterDef::writeAndReadBack()
{
    GeneralHighlighter h;
    h.setLanguageName(QStringLiteral("Meine Sprache"));
    h.setFilter(QStringLiteral("Meine (*.mx;*.my)|*.mx;*.my"));
    // "do" and "DO" fold into one upper-case word, so the Keywords section starts with "DO", as
    // checked below.
    h.setKeyWordList({"while", "do", "DO"});
    h.setOperandList({"and"});
    // The accented word checks that upper-casing also covers letters beyond ASCII; the read-back
    // highlighter must contain "ÉCRIRE".
    h.setParameterList({"écrire", "lire"});
    h.setSysvariableList({"self"});
    h.setComments(commentBit(CsAnsiStyle) | commentBit(CsCStyle) | commentBit(CsAsmStyle));
    h.setStringDelim(SdDoubleQuote);
    h.setDetectPreprocessor(true);
    h.stringMultiLine = true;
    // The empty middle line is written to the file but dropped again on reading, which the last
    // comparison relies on.
    h.setSampleSource(QStringLiteral("while x do\r\n\r\n  y := \"ä\"\r\n"));

    const QString file = m_dir.filePath(QStringLiteral("meine.def"));
    QString error;
    // On failure, QVERIFY2 prints the error text that the writer filled in.
    QVERIFY2(writeHighlighterDefinition(file, h, QStringLiteral("mx"), &error), qPrintable(error));

    IniFile ini(file);
    // The writer uses a fixed section order, whatever order the setters were called in.
    QCOMPARE(ini.sections(), (QStringList{"Allgemein", "Example", "Keywords", "Operanden", "Parameter", "Reserved",
                                          "Comment"}));
    QCOMPARE(ini.keys(QStringLiteral("Allgemein")), (QStringList{"Sprache", "Filter", "Erweiterung", "MultilineStrings",
                                                                 "DetectPreProzessor", "Stringdelimiter"}));
    // All six comment styles get a key, set or not; the set Assembler style reads "1".
    QCOMPARE(ini.keys(QStringLiteral("Comment")), (QStringList{"Ansi", "C", "CPP", "Basic", "Pascal", "Assembler"}));
    QCOMPARE(ini.readString(QStringLiteral("Keywords"), QStringLiteral("Zeile0")), QStringLiteral("DO"));
    QCOMPARE(ini.readString(QStringLiteral("Comment"), QStringLiteral("Assembler")), QStringLiteral("1"));

    QString ext;
    std::unique_ptr<GeneralHighlighter> r(readHighlighterDefinition(file, nullptr, &ext));
    QCOMPARE(ext, QStringLiteral("mx"));
    QCOMPARE(r->languageName(), h.languageName());
    QCOMPARE(r->filter(), h.filter());
    QCOMPARE(r->keyWords(), h.keyWords());
    QCOMPARE(r->operands(), h.operands());
    QCOMPARE(r->parameters(), h.parameters());
    QVERIFY(r->parameters().contains(QStringLiteral("ÉCRIRE")));
    QCOMPARE(r->sysvariables(), h.sysvariables());
    QCOMPARE(r->comments(), h.comments());
    QCOMPARE(r->stringDelim(), h.stringDelim());
    // Compared with literal true so that a reader ignoring these flags cannot pass by matching a
    // default.
    QCOMPARE(r->detectPreprocessor(), true);
    QCOMPARE(r->stringMultiLine, true);
    QCOMPARE(r->sampleSource(), QStringLiteral("while x do\r\n  y := \"ä\"\r\n")); // the blank line is gone
}

void TstHighlighterDef::shorterListKeepsOldKeys()
{
    const QString file = m_dir.filePath(QStringLiteral("shrink.def"));
    // The list writes below name no file, so they go to the file opened by this header call, which
    // must come first.
    QVERIFY(writeDefinitionHeader(file, QStringLiteral("S"), QString(), QString()));
    QVERIFY(writeDefinitionList(QStringLiteral("Keywords"), {"A", "B", "C"}));
    // The second, shorter list overwrites Zeile0 and the count, but leaves the old Zeile1 and
    // Zeile2 in the file.
    QVERIFY(writeDefinitionList(QStringLiteral("Keywords"), {"X"}));
    IniFile ini(file);
    // The stale third entry is still in the file, yet the reader stops at the new count of one.
    QCOMPARE(ini.readString(QStringLiteral("Keywords"), QStringLiteral("Zeile2")), QStringLiteral("C"));
    std::unique_ptr<GeneralHighlighter> r(readHighlighterDefinition(file));
    QCOMPARE(r->keyWords(), QStringList{"X"});
}

void TstHighlighterDef::badFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("keywords");
    QTest::addColumn<QString>("language");

    // Each row gives raw file bytes, the keywords expected after reading and the expected language
    // name.
    QTest::newRow("empty") << QByteArray() << QStringList() << QString();
    // 4096 bytes that are not text; the reader must still come back with defaults.
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 37) & 0xFF));
    QTest::newRow("binary") << binary << QStringList() << QString();
    // Anzahl claims three entries, but only Zeile0 is complete, so one keyword survives and the
    // cut-off "Zei" line is ignored.
    QTest::newRow("truncated") << QByteArray("[Allgemein]\nSprache=Halb\n[Keywords]\nAnzahl=3\nZeile0=if\nZei")
                               << QStringList{"IF"} << "Halb";
    // A negative count yields an empty list, even though Zeile0 is present.
    QTest::newRow("negative count") << QByteArray("[Keywords]\nAnzahl=-5\nZeile0=if\n") << QStringList() << QString();
    // A count far past the entries still gives just the two present words, upper-cased and sorted.
    QTest::newRow("huge count") << QByteArray("[Keywords]\nAnzahl=2147483647\nZeile0=if\nZeile1=fi\n")
                                << QStringList{"FI", "IF"} << QString();
    // With Anzahl=9 only Zeile0 to Zeile8 are read: absent keys are skipped, and Zeile9 lies past
    // the count, so "neun" is dropped.
    QTest::newRow("gaps between entries") << QByteArray("[Keywords]\nAnzahl=9\nZeile7=sieben\nZeile2=zwei\nZeile9=neun\n")
                                          << QStringList{"SIEBEN", "ZWEI"} << QString();
    // A count that is not a number gives no keywords, and the unknown delimiter "x" leaves the
    // default checked in badFiles.
    QTest::newRow("not a number") << QByteArray("[Keywords]\nAnzahl=viele\nZeile0=if\n[Allgemein]\nStringdelimiter=x")
                                  << QStringList() << QString();
    // A 3 MiB language name (3 << 20 = 3145728 characters) and a 2 MiB keyword must come through
    // whole, the keyword upper-cased.
    QTest::newRow("megabyte line") << QByteArray("[Allgemein]\nSprache=") + QByteArray(3 << 20, 'x')
                                          + QByteArray("\n[Keywords]\nAnzahl=1\nZeile0=") + QByteArray(2 << 20, 'k')
                                   << QStringList{QString(2 << 20, u'K')} << QString(3 << 20, u'x');
}

void TstHighlighterDef::badFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, keywords);
    QFETCH(QString, language);
    const QString file = m_dir.filePath(QStringLiteral("bad.def"));
    writeFile(file, content);
    std::unique_ptr<GeneralHighlighter> h(readHighlighterDefinition(file));
    QCOMPARE(h->keyWords(), keywords);
    QCOMPARE(h->languageName(), language);
    // Every row, the binary and truncated ones included, keeps the default delimiter of single and
    // double quotes.
    QCOMPARE(h->stringDelim(), SdSingleAndDoubleQuote);
    // A file that is not there reads as the defaults as well.
    std::unique_ptr<GeneralHighlighter> missing(readHighlighterDefinition(m_dir.filePath(QStringLiteral("none.def"))));
    QCOMPARE(missing->languageName(), QString());
    // A missing file also has no comment style set.
    QCOMPARE(missing->comments(), CommentStyles(0));
}

void TstHighlighterDef::splitWordList_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    // The line is split at blanks, and the pieces are not split again at commas, so "then," keeps
    // its comma.
    QTest::newRow("blanks then commas, pieces not split again")
        << QStringList{"if then, else"} << QStringList{"else", "if", "then,"};
    // A line without blanks is split at commas, and the empty piece between the two commas is
    // dropped.
    QTest::newRow("commas") << QStringList{"a,b,,c"} << QStringList{"c", "a", "b"};
    // Surrounding blanks are trimmed, and lines that are empty or all blanks give no word.
    QTest::newRow("empty lines dropped") << QStringList{"  x  ", "", "   ", "y"} << QStringList{"x", "y"};
}

void TstHighlighterDef::splitWordList()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    ::splitWordList(lines);
    QCOMPARE(lines, expected);
}

// No GUI is needed here, since only files and highlighter objects are used.
QTEST_GUILESS_MAIN(TstHighlighterDef)
#include "tst_highlighterdef.moc"
