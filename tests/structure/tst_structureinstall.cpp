/*
 * Tests the structure commands as a running application wires them up. An AppFixture opens files
 * into document windows of a real main window, and each test triggers the installed actions or
 * presses keys. It then compares the editor text, the clipboard, the scripted prompts or the
 * status line. The tests cover four things: the menus hold the actions, rule-based structuring
 * uses the rule files set up in the data folder, Enter indents only with the structureIndent
 * option, and settings files written before a main window exists are read when it is built. Each
 * test builds its own fixture, and the last one puts back the built-in token table it replaced.
 */
#include "support/appfixture.h"
#include "app/mainwindownames.h"
#include "document/documentwindownames.h"
#include "structure/structurenames.h"
#include "platform/statusline.h"
#include "structure/codelinecountdialog.h"
#include "structure/operatorsdialog.h"
#include "structure/pascalstructurer.h"
#include "structure/structureinstall.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace DocumentWindowNames;
using namespace MainWindowNames;
using namespace StructureNames;

class TestStructureInstall : public QObject {
    Q_OBJECT
private slots:
    void documentCommands();
    void enterIndentsWithShippedRules();
    void noBlanksAfterTheLastLine();
    void mainCommands();
    void tablesReadAtStart();
};

void TestStructureInstall::documentCommands()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("a.c", "int f() {\r\nif (x) { y(); }\r\n}\r\n");
    QVERIFY(w);
    installStructureCommands(w); // the main window installed them already: no second handler
    // Each structuring action must sit in the popup of its language group, and the rule-based one
    // in the special menu, so users can reach it from both windows.
    QVERIFY(w->popupMenu(kCJavaPopup)->actions().contains(w->action(kBracesOnOwnLines)));
    QVERIFY(w->popupMenu(kPascalPopup)->actions().contains(w->action(kStructurePascal)));
    QVERIFY(w->popupMenu(kAssemblerPopup)->actions().contains(w->action(kStructureAssembler)));
    QVERIFY(w->menuNamed(kSpecialMenu)->actions().contains(w->action(kStructureByRules)));

    // The shipped C rules, copied on the first run, indent by braces.
    w->language = "CandCPlusPlus";
    // Kept so the clipboard check can show that structuring copies the old text to the clipboard
    // before replacing it.
    const QString before = w->editor->wholeText();
    w->action(kStructureByRules)->trigger();
    QCOMPARE(w->editor->wholeText(), QString("int f() {\r\n    if (x) { y(); }\r\n}\r\n"));
    QCOMPARE(QGuiApplication::clipboard()->text(), before);

    w->action(kBracesOnOwnLines)->trigger();
    // Each opening brace moves to its own line with the same indent as its statement, and the
    // blank before it stays at the end of the old line; "y(); " sits two levels deep, at eight
    // blanks.
    QCOMPARE(w->editor->wholeText(), QString("int f() \r\n{\r\n    if (x) \r\n    {\r\n        y(); \r\n    }\r\n}\r\n"));
    // Two undos: the first reverts the brace split, the second the rule-based structuring.
    w->editor->undo();
    w->editor->undo();
    QCOMPARE(w->editor->wholeText(), before);

    // No rules exist for this language, so the command changes nothing and only asks for rules to
    // be defined first.
    w->language = "Nothing";
    w->action(kStructureByRules)->trigger();
    QCOMPARE(app.prompts.messages().last(), QString("Definiieren sie zuerst die Regeln für das Strukturieren im Menü Einstellungen!"));
}

void TestStructureInstall::enterIndentsWithShippedRules()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("p.pas", "begin\r\n");
    installStructureCommands(w);
    w->language = "ObjectPascal";
    w->editor->setCaretXY(6, 1);
    QTest::keyClick(w->editor, Qt::Key_Return); // option off: nothing
    QCOMPARE(w->editor->caretX(), 1);
    // The fixture reset editorSettings, so this switch holds only within this test.
    editorSettings().structureIndent = true;
    w->editor->setCaretXY(6, 1);
    QTest::keyClick(w->editor, Qt::Key_Return);
    QCOMPARE(w->editor->caretY(), 2);
    // Column 3 is one level of two blanks under "begin", by the ObjectPascal rules.
    QCOMPARE(w->editor->caretX(), 3);
    // Nothing typed: no blanks stay behind, neither on the new line nor after the next Enter.
    QCOMPARE(w->editor->wholeText(), QString("begin\r\n\r\n\r\n"));
    QTest::keyClick(w->editor, Qt::Key_Return);
    QCOMPARE(w->editor->wholeText(), QString("begin\r\n\r\n\r\n\r\n"));
    QCOMPARE(w->editor->caretX(), 3);
    QTest::keyClicks(w->editor, "x;"); // on the third line, where the caret waits
    QCOMPARE(w->editor->wholeText(), QString("begin\r\n\r\n  x;\r\n\r\n"));

    // The same with the option that keeps the caret from going past the line's end.
    w->editor->applyEditorOptions(editorSettings().editOptions & ~(1u << eoScrollPastEol));
    w->editor->setWholeText("begin\r\n");
    w->editor->setCaretXY(6, 1);
    QTest::keyClick(w->editor, Qt::Key_Return);
    QCOMPARE(w->editor->caretX(), 3);
    QTest::keyClicks(w->editor, "x;");
    QCOMPARE(w->editor->wholeText(), QString("begin\r\n  x;\r\n"));
}

void TestStructureInstall::noBlanksAfterTheLastLine()
{
    // A block still open at the end of the text: the structurers indent no text after the
    // final line break.
    AppFixture app;
    DocumentWindow *w = app.openDocument("u.pas", "begin\r\nx;\r\n");
    w->language = "ObjectPascal";
    // The built-in Pascal structurer and the rule-based command must give the same result here.
    w->action(kStructurePascal)->trigger();
    QCOMPARE(w->editor->wholeText(), QString("begin\r\n  x;\r\n"));
    w->editor->setWholeText("begin\r\nx;\r\n");
    w->action(kStructureByRules)->trigger(); // the shipped ObjectPascal rules
    QCOMPARE(w->editor->wholeText(), QString("begin\r\n  x;\r\n"));
}

void TestStructureInstall::mainCommands()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("b.pas", "begin\r\nend\r\n");
    // The operators command belongs to the main window, not the document window, and is enabled
    // while a document is open.
    QAction *c = app.main->action(kCOperators);
    QVERIFY(c->isEnabled());
    c->trigger();
    auto *form = app.main->findChild<COperatorsDialog *>();
    QVERIFY(form);
    QVERIFY(form->isVisible());
    form->close();
    // settle delivers the deferred delete, so the dialog is freed on closing and no longer a child
    // of the main window.
    app.settle();
    QVERIFY(!app.main->findChild<COperatorsDialog *>());

    w->action(kCountCodeLines)->trigger();
    auto *counter = app.main->findChild<CodeLineCountDialog *>();
    QVERIFY(counter);
    // Counting in all files over the one open document of 2 lines reports its totals through the
    // prompter.
    counter->inAllFiles->click();
    QCOMPARE(app.prompts.messages().last(), QString("Es wurden 0 Codezeilen bei 2 Zeilen in 1 Dateien gezählt"));
}

void TestStructureInstall::tablesReadAtStart()
{
    // Written before the main window exists: the switches and a token table over the limit.
    TestHome home;
    setFolders(Folders::resolve(QStringLiteral(QUILLON_DATA), QStringLiteral("quillon")));
    // The folders must exist before the settings and token files are written into them.
    setupFolders(folders());
    QFile ini(folders().settingsFile);
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[C-Operatoren]\nOperator%3D%3D=0\n");
    ini.close();
    QFile key(folders().settings + "tokens.key");
    QVERIFY(key.open(QIODevice::WriteOnly));
    // The token file announces 36 tokens, and its first pair makes "anfang" open a block and
    // "ende" close it.
    key.write("[Anzahl]\nTokenzahl=36\n[Token1]\ntoken=anfang\nendtoken=ende\n");
    key.close();
    {
        // Scoped so the main window is destroyed before the checks, showing that the tables read
        // at its start stay in effect.
        MainWindow main;
        // The status line reports that 35 of the 36 announced tokens were taken.
        QVERIFY(lastStatus().contains("35 von 36 Token"));
    }
    QVERIFY(!operatorSwitches(OperatorLanguage::C).enabled("=="));
    QStringList lines{"anfang", "x", "ende"};
    // "x" is indented by two blanks between the loaded pair, which shows the file's tokens
    // replaced the built-in begin and end.
    QVERIFY(indentPascal(lines).ok);
    QCOMPARE(lines, QStringList({"anfang", "  x", "ende"}));
    // Puts back the built-in table so later code in this process does not see the test's tokens.
    setTokenTable(builtInTokenTable());
}

QTEST_MAIN(TestStructureInstall)
#include "tst_structureinstall.moc"
