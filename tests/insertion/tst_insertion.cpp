#include "insertion/codetemplates.h"
#include "insertion/htmlinsertion.h"
#include "insertion/personalinfo.h"
#include "insertion/textblockfiles.h"
#include "support/testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

class TestInsertion : public QObject {
    Q_OBJECT
private slots:
    void placeholders();
    void untitledDocumentValues();
    void systemVersion_data();
    void systemVersion();
    void tagPairs();
    void linkTargets_data();
    void linkTargets();
    void linkAndImageText();
    void templateFiles_data();
    void templateFiles();
    void templateFileNames();
    void keywordBeforeCaret_data();
    void keywordBeforeCaret();
    void expansion_data();
    void expansion();
    void textFiles();
};

void TestInsertion::placeholders()
{
    // userName and computerName can be reset to no value, which the second check relies on; every
    // other field here is a plain text.
    PlaceholderValues v;
    v.date = "13.12.2026";
    v.time = "07:20:02";
    v.fileName = "a.htm";
    v.path = "/site/";
    v.pathFileName = "/site/a.htm";
    v.userName = "erika";
    v.computerName = "vm";
    v.systemVersion = "Linux Version 6.1 Build 0 Debian";
    // Case does not matter, every occurrence counts.
    QCOMPARE(expandPlaceholders("$DATE$ $Time$ $FileName$ $date$ $PATH$$path_FILENAME$ $UserName$@$computerNAME$ $WinVer$",
                                v),
             QString("13.12.2026 07:20:02 a.htm 13.12.2026 /site//site/a.htm erika@vm Linux Version 6.1 Build 0 Debian"));
    // An unknown user or host leaves its placeholder as it was.
    v.userName.reset();
    v.computerName.reset();
    // $unknown$ is no placeholder at all and passes through unchanged, like the two whose values
    // were reset.
    QCOMPARE(expandPlaceholders("$USERNAME$ $computername$ $unknown$", v), QString("$USERNAME$ $computername$ $unknown$"));
    // Values are put in in the table's order: a file name holding "$winver$" gets it filled.
    v.fileName = "$winver$.txt";
    QCOMPARE(expandPlaceholders("$filename$", v), QString("Linux Version 6.1 Build 0 Debian.txt"));
}

void TestInsertion::untitledDocumentValues()
{
    // For an untitled document no folder is split off, so the path is empty and both name fields
    // carry the untitled name; a named file is split at its last slash, and the slash stays on the
    // path.
    const PlaceholderValues untitled = placeholderValuesFor("Unbenannt3", true);
    QCOMPARE(untitled.fileName, QString("Unbenannt3"));
    QCOMPARE(untitled.path, QString());
    QCOMPARE(untitled.pathFileName, QString("Unbenannt3"));
    QVERIFY(!untitled.date.isEmpty() && !untitled.time.isEmpty());
    const PlaceholderValues named = placeholderValuesFor("/site/a/index.htm", false);
    QCOMPARE(named.fileName, QString("index.htm"));
    QCOMPARE(named.path, QString("/site/a/"));
    QCOMPARE(named.pathFileName, QString("/site/a/index.htm"));
    // Only " Version " is checked, since the running system's values vary.
    QVERIFY(systemVersionText().contains(" Version "));
}

void TestInsertion::systemVersion_data()
{
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("expected");
    // The first two numbers of the release give major.minor and the third gives the build, with
    // the text after the dash dropped: "6.1.0-18-amd64" gives 6.1 and build 0, "6.18.44-fc-v1607"
    // gives 6.18 and build 44.
    QTest::newRow("debian") << "6.1.0-18-amd64" << "Linux Version 6.1 Build 0 Debian GNU/Linux 12 (bookworm)";
    QTest::newRow("patch") << "6.18.44-fc-v1607" << "Linux Version 6.18 Build 44 Debian GNU/Linux 12 (bookworm)";
    // Missing parts count as zero: "5" becomes 5.0 build 0, and a release without digits becomes
    // 0.0 build 0.
    QTest::newRow("short") << "5" << "Linux Version 5.0 Build 0 Debian GNU/Linux 12 (bookworm)";
    QTest::newRow("none") << "unknown" << "Linux Version 0.0 Build 0 Debian GNU/Linux 12 (bookworm)";
}

void TestInsertion::systemVersion()
{
    QFETCH(QString, release);
    QFETCH(QString, expected);
    QCOMPARE(systemVersionText("Linux", release, "Debian GNU/Linux 12 (bookworm)"), expected);
}

void TestInsertion::tagPairs()
{
    QCOMPARE(tagPair("b", "x"), QString("<b>x</b>"));
    QCOMPARE(tagPair("b", ""), QString("<b></b>"));
    QCOMPARE(tagPair("a href=\"x\"", "y"), QString("<a href=\"x\">y</a href=\"x\">"));
}

void TestInsertion::linkTargets_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("relative");
    QTest::addColumn<bool>("link");
    QTest::addColumn<QString>("expected");
    // A relative target climbs from the document's folder to the deepest shared folder: /site/a
    // and /site/img share /site, so one ../ followed by img/p.png.
    QTest::newRow("other branch") << "/site/a/index.htm" << "/site/img/p.png" << true << true << "../img/p.png";
    QTest::newRow("same folder") << "/site/a/index.htm" << "/site/a/b.htm" << true << true << "b.htm";
    QTest::newRow("below") << "/site/index.htm" << "/site/a/b/c.gif" << true << false << "a/b/c.gif";
    QTest::newRow("two up") << "/site/a/b/index.htm" << "/site/p.png" << true << true << "../../p.png";
    // When only the root is shared, the chosen path stays absolute instead of climbing up to /.
    QTest::newRow("only root shared") << "/site/a/index.htm" << "/usr/share/p.png" << true << true << "/usr/share/p.png";
    // A document directly in the root gets the chosen path without its leading slash.
    QTest::newRow("document in root") << "/index.htm" << "/img/p.png" << true << true << "img/p.png";
    QTest::newRow("untitled image") << "Unbenannt1" << "/home/e/Bilder/p.png" << false << false
                                    << "file:///home/e/Bilder/p.png";
    // The third slash starts the path: it stays, so the first folder is no host name.
    QTest::newRow("untitled link") << "Unbenannt1" << "/tmp/x.htm" << false << true << "file:///tmp/x.htm";
    // Backslashes become forward slashes.
    QTest::newRow("backslashes") << "Unbenannt1" << "/tmp/a\\b.png" << false << false << "file:///tmp/a/b.png";
    // "///" after the start is still reduced, for links only.
    QTest::newRow("slashes in link") << "Unbenannt1" << "/tmp/a\\\\\\b.htm" << false << true << "file:///tmp/a//b.htm";
    // The image row keeps all three slashes, so the reduction depends on the link flag.
    QTest::newRow("slashes in image") << "Unbenannt1" << "/tmp/a\\\\\\b.png" << false << false << "file:///tmp/a///b.png";
}

void TestInsertion::linkTargets()
{
    QFETCH(QString, document);
    QFETCH(QString, chosen);
    QFETCH(bool, relative);
    QFETCH(bool, link);
    QFETCH(QString, expected);
    QCOMPARE(linkTarget(document, chosen, relative, link), expected);
}

void TestInsertion::linkAndImageText()
{
    QCOMPARE(linkText("../img/p.png", "Bild"), QString("<a href=\"../img/p.png\">Bild</a>"));
    QCOMPARE(linkText("x.htm", ""), QString("<a href=\"x.htm\">...</a>"));
    QCOMPARE(imageTagText("p.png", "Bild"), QString("<img src=\"p.png\" alt=\"Bild\">"));
    QCOMPARE(imageTagText("p.png", ""), QString("<img src=\"p.png\" alt=\"...\">"));
}

void TestInsertion::templateFiles_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected"); // keyword|description|text, text with \n for CR LF
    // A bracketed header starts an entry, split at the bar into a trimmed keyword and description.
    // The lines up to the next header form the text, joined with CR LF. A header without a bar
    // gets an empty description.
    QTest::newRow("entries") << QStringList{"[forb | for-Schleife]", "for (|)", "{", "}", "[w]", "while (|);"}
                             << QStringList{"forb|for-Schleife|for (|)\n{\n}", "w||while (|);"};
    // Tabs and blanks around the parts are trimmed, and only the last ] closes the header, so a ]
    // inside the description stays.
    QTest::newRow("blanks and tabs") << QStringList{"[k\t|   Beschreibung mit ] drin  ]", "x"}
                                     << QStringList{"k|Beschreibung mit ] drin|x"};
    // A header without ] still counts, taking the rest of the line as description. A lone [ yields
    // no entry, and the line after it is lost. A header with no lines gets empty text.
    QTest::newRow("header without ]") << QStringList{"[k | offen", "x", "[", "verloren", "[m]"}
                                      << QStringList{"k|offen|x", "m||"};
    // In the old form a line without = is a keyword, and the = lines after it are its text with
    // the = removed. Both of the following are dropped: = lines before the first keyword, and =
    // lines that come after an empty line.
    QTest::newRow("old form") << QStringList{"=vor dem ersten", "fori", "=for (i = 0; i < |; i++)", "=  ;", "leer", "", "=x"}
                              << QStringList{"fori||for (i = 0; i < |; i++)\n  ;", "leer||"};
    QTest::newRow("empty") << QStringList{} << QStringList{};
}

void TestInsertion::templateFiles()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    QStringList got;
    for (const CodeTemplate &t : parseCodeTemplates(lines))
        got << t.keyword + '|' + t.description + '|' + QString(t.text).replace("\r\n", "\n");
    QCOMPARE(got, expected);
}

void TestInsertion::templateFileNames()
{
    QCOMPARE(templateFileName("/d/", "C/C++"), QString("/d/C C++.dci"));
    QCOMPARE(templateFileName("/d/", "a<b>c|d\\e?f*g\"h:i"), QString("/d/a b c d e f g h i.dci"));
    QCOMPARE(templateFileName("/d/", "CandCPlusPlus"), QString("/d/CandCPlusPlus.dci"));
}

void TestInsertion::keywordBeforeCaret_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("keyword");
    // Column counts characters from the line start. The word ending there is returned, and it
    // stops at a blank, tab or bracket.
    QTest::newRow("after blanks") << "    forb" << 8 << "forb";
    // A column inside a word cuts it there: column 4 in forbx gives forb.
    QTest::newRow("mid word") << "forbx" << 4 << "forb";
    QTest::newRow("after bracket") << "x = (ife" << 8 << "ife";
    // A # belongs to the keyword.
    QTest::newRow("hash kept") << "#inc" << 4 << "#inc";
    QTest::newRow("after tab") << "\tmain" << 5 << "main";
    // A column right after a blank gives an empty keyword.
    QTest::newRow("at blank") << "forb " << 5 << "";
    // A column past the line end is treated as the line end, so column 9 on a four-letter line
    // still gives forb.
    QTest::newRow("virtual space") << "forb" << 9 << "forb";
    // Letters outside ASCII count as word characters.
    QTest::newRow("umlaut") << "größe" << 5 << "größe";
}

void TestInsertion::keywordBeforeCaret()
{
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(QString, keyword);
    QCOMPARE(tokenBefore(line, column), keyword);
}

void TestInsertion::expansion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("indent");
    QTest::addColumn<QString>("expected"); // '^' marks the caret
    QTest::newRow("one line") << "if (|)" << "" << "if (^)";
    // Each line after the first gets the indent, while the first line goes where the caret already
    // is. The bar is removed and its offset becomes the caret.
    QTest::newRow("indented") << "if (|)\r\n{\r\n}" << "    " << "if (^)\r\n    {\r\n    }";
    // The indent goes in front of existing tabs, so the caret line ends up with two tabs.
    QTest::newRow("caret inside") << "{\r\n\t|\r\n}" << "\t" << "{\r\n\t\t^\r\n\t}";
    // Without a bar the caret goes to the end of the text.
    QTest::newRow("no caret mark") << "end;" << "  " << "end;^";
    // Only the first bar marks the caret, and later bars stay in the text.
    QTest::newRow("second bar stays") << "a|b|c" << "" << "a^b|c";
    // A trailing line break leaves an empty last line, which still gets the indent, and the caret
    // lands after it.
    QTest::newRow("final break") << "x\r\n" << "  " << "x\r\n  ^";
    // An empty line inside gets no indent, while the non-empty last line does.
    QTest::newRow("empty line inside") << "a\r\n\r\nb|" << "  " << "a\r\n\r\n  b^";
}

void TestInsertion::expansion()
{
    QFETCH(QString, text);
    QFETCH(QString, indent);
    QFETCH(QString, expected);
    const TemplateExpansion x = expandTemplate(text, indent);
    // Inserting ^ at the caret offset lets one string check both the text and the caret.
    QCOMPARE(QString(x.text).insert(x.caret, '^'), expected);
    // An exact-case match wins over an earlier case-insensitive one, so Forb picks b although forb
    // comes first. MAIN still finds main, and an empty or unknown keyword gives null.
    const QList<CodeTemplate> list{{"forb", "", "a"}, {"Forb", "", "b"}, {"main", "", "c"}};
    QCOMPARE(findTemplate(list, "Forb")->text, QString("b"));
    QCOMPARE(findTemplate(list, "MAIN")->text, QString("c"));
    QVERIFY(!findTemplate(list, "") && !findTemplate(list, "x"));
}

void TestInsertion::textFiles()
{
    QTemporaryDir dir;
    const QString ansi = dir.filePath("ansi.txt");
    // These bytes are not UTF-8, yet reading them yields the umlauts of the expected line, split
    // at CR LF.
    writeFile(ansi, "Gr\xfc\xdf" "e\r\nzwei");
    QString error;
    std::optional<TextFileLines> read = readTextLines(ansi, &error);
    QVERIFY(read);
    QCOMPARE(read->lines, QStringList({"Grüße", "zwei"}));
    // linesAsText puts CR LF after every line, the last included, and an empty list gives an empty
    // string.
    QCOMPARE(linesAsText(read->lines), QString("Grüße\r\nzwei\r\n"));
    QCOMPARE(linesAsText({}), QString());

    // Written as UTF-8 and read back with the umlauts intact.
    const QString utf8 = dir.filePath("neu.txt");
    QVERIFY(writeUtf8TextFile(utf8, "Grüße\nÄ", &error));
    // The \n in the input is written as CR LF.
    QCOMPARE(readFile(utf8), QByteArray("Gr\xc3\xbc\xc3\x9f" "e\r\n\xc3\x84"));
    QCOMPARE(readTextLines(utf8, &error)->lines, QStringList({"Grüße", "Ä"}));

    const QString binary = dir.filePath("bin.dci");
    // Control bytes such as NUL make the file count as binary; readTextLines still returns a
    // value, with the binary flag set.
    writeFile(binary, QByteArray("[a]\0\1\2", 6));
    QVERIFY(readTextLines(binary, &error)->binary);

    // A missing file gives no value and an error that names the file.
    QVERIFY(!readTextLines(dir.filePath("fehlt.txt"), &error));
    QVERIFY2(error.contains("fehlt.txt") && error.contains("existiert nicht"), qPrintable(error));
    // Writing into a folder that does not exist fails, and the error contains the folder part.
    QVERIFY(!writeUtf8TextFile(dir.filePath("kein/ordner/x.txt"), "x", &error));
    QVERIFY2(error.contains("kein/ordner"), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestInsertion)
#include "tst_insertion.moc"
