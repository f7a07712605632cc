/*
 * Tests the structure commands on a bare SourceEdit, with no main window. The commands covered are
 * rule-based structuring, Enter indentation, the Pascal, brace and assembler structurers, operator
 * spacing, the rules settings dialog, the operator dialogs and the code line counter. initTestCase
 * sets up the data folders and the scripted prompter once. init gives each test a new editor and
 * resets the global editor settings and both operator switch sets, so no test depends on another's
 * changes. Rule files are written into the highlighters folder, and dialogs are driven by
 * whenModal handlers registered before the call that opens them.
 */
#include "document/sourceedit.h"
#include "platform/inifile.h"
#include "support/scriptedprompter.h"
#include "platform/statusline.h"
#include "platform/simpletextdialog.h"
#include "settings/editorsettings.h"
#include "settings/folders.h"
#include "structure/codelinecountdialog.h"
#include "structure/operatorsdialog.h"
#include "structure/structurecommands.h"
#include "structure/structurerulesdialog.h"
#include "support/modaldialogs.h"
#include "support/testfiles.h"
#include "support/testhome.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

const QByteArray kBeginEndRules = "[Identifier]\nZeichensatz=A-Za-z\n[Einruecken]\nNichtEinruecken=0\nTiefe=2\nAnzahl=1\n"
                                  "Einruecken0=begin\n[Ausruecken]\nAnzahl=1\nAusruecken0=end\n"
                                  "[Schluesselworte]\nModus=0\n";

} // namespace

class TestStructureUi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void structureNeedsRules();
    void structureRestorable();
    void enterIndentation();
    void pascalCommand();
    void braceCommands();
    void assemblerCommand();
    void operatorCommands();
    void settingsDialog();
    void settingsDialogCancelled();
    void operatorDialogs();
    void codeLineCounter();

private:
    // home and prompts live for the whole test case, while ed is replaced by init before each
    // test.
    TestHome home;
    ScriptedPrompter prompts;
    // Starts as nullptr so the first delete in init does nothing.
    SourceEdit *ed = nullptr;
};

void TestStructureUi::initTestCase()
{
    // The data folder is resolved next to the test binary, and both folders the tests write into
    // are created.
    setFolders(Folders::resolve(QCoreApplication::applicationDirPath(), "quillon"));
    QVERIFY(QDir().mkpath(folders().highlighters));
    QVERIFY(QDir().mkpath(folders().settings));
    // Every message shown by the code under test is recorded in prompts instead of appearing on
    // screen.
    setPrompter(&prompts);
}

void TestStructureUi::init()
{
    prompts.clear();
    delete ed;
    ed = new SourceEdit;
    editorSettings() = EditorSettings();
    operatorSwitches(OperatorLanguage::C) = OperatorSwitches(OperatorLanguage::C);
    operatorSwitches(OperatorLanguage::Pascal) = OperatorSwitches(OperatorLanguage::Pascal);
}

void TestStructureUi::structureNeedsRules()
{
    ed->setWholeText("begin\r\nx\r\nend");
    // Without a rule file, one error message is shown and the text stays as it was.
    structureEditorByRules(ed, "NoSuchLanguage");
    QCOMPARE(prompts.messages(), QStringList{QString::fromUtf8(kNoStructureRules)});
    QCOMPARE(prompts.asked().first().type, MsgType::Error);
    QCOMPARE(ed->wholeText(), QString("begin\r\nx\r\nend"));
}

void TestStructureUi::structureRestorable()
{
    // The file is named without the slash, yet the language "Objective/C" finds it, since no
    // message appears.
    writeFile(folders().highlighters + "ObjectiveC.struc", kBeginEndRules);
    const QString before = "begin\r\nx := 1;\r\n begin\r\ny\r\n     end;\r\nend";
    ed->setWholeText(before);
    ed->setModified(false);
    structureEditorByRules(ed, "Objective/C");
    QVERIFY(prompts.messages().isEmpty());
    // Depth 2 per level: "x := 1;" and the inner "begin" get 2 blanks, "y" gets 4, the inner
    // "end;" drops back to 2, and the leading blanks of the old lines are replaced.
    QCOMPARE(ed->wholeText(), QString("begin\r\n  x := 1;\r\n  begin\r\n    y\r\n  end;\r\nend"));
    QCOMPARE(QGuiApplication::clipboard()->text(), before);
    QVERIFY(ed->isModified());
    QCOMPARE(ed->caretY(), 1);
    ed->undo();
    QCOMPARE(ed->wholeText(), before);

    // A block open at the end: the empty text after the final line break gets no blanks.
    ed->setWholeText("begin\r\nx;\r\n");
    structureEditorByRules(ed, "Objective/C");
    QCOMPARE(ed->wholeText(), QString("begin\r\n  x;\r\n"));
}

void TestStructureUi::enterIndentation()
{
    // WindowRuleSet caches the rules for one window, and loaded stays false until a rule file has
    // been read.
    WindowRuleSet set;
    ed->setWholeText("begin\r\n\r\n");
    ed->setCaretXY(1, 2);
    // A missing rule file leaves the cache empty and does not move the caret.
    structureIndent(ed, "Missing", set);
    QVERIFY(!set.loaded);

    writeFile(folders().highlighters + "Enter.struc", kBeginEndRules + "[Delimiter]\nMultilineStrings=1\n");
    structureIndent(ed, "Enter", set);
    QVERIFY(set.loaded);
    QVERIFY(set.set.indentWords.contains("begin"));
    QCOMPARE(set.set.letterCase, int(CaseUnchanged));
    QVERIFY(!set.set.multiLineStrings); // never taken over
    QCOMPARE(ed->caretY(), 2);
    QCOMPARE(ed->caretX(), 3);
    QCOMPARE(ed->wholeText(), QString("begin\r\n\r\n")); // the caret waits in virtual space
    QTest::keyClicks(ed, "x");
    QCOMPARE(ed->wholeText(), QString("begin\r\n  x\r\n"));

    // Caret on line 1: nothing is processed, column 1.
    ed->setCaretXY(4, 1);
    structureIndent(ed, "Enter", set);
    QCOMPARE(ed->caretX(), 1);

    // A level below 0 also gives column 1; the rule file is not read again.
    QFile::remove(folders().highlighters + "Enter.struc");
    ed->setWholeText("end\r\nend\r\n");
    ed->setCaretXY(1, 3);
    structureIndent(ed, "Enter", set);
    QCOMPARE(ed->caretX(), 1);
    QCOMPARE(ed->wholeText(), QString("end\r\nend\r\n"));
}

void TestStructureUi::pascalCommand()
{
    ed->setWholeText("BEGIN\r\nx;\r\nEND.");
    // Upper-case "BEGIN" and "END." are recognised as well.
    structureEditorPascal(ed);
    QCOMPARE(ed->wholeText(), QString("BEGIN\r\n  x;\r\nEND."));
    ed->setWholeText("begin\r\nx;\r\n");
    structureEditorPascal(ed);
    QCOMPARE(ed->wholeText(), QString("begin\r\n  x;\r\n"));
    QCOMPARE(lastStatus(), QString("Source eingerückt"));

    QString deep;
    for (int i = 0; i < 101; ++i)
        deep += "begin\r\n";
    ed->setWholeText(deep);
    showStatus(QString());
    structureEditorPascal(ed);
    QCOMPARE(ed->wholeText(), deep);
    QCOMPARE(prompts.messages().size(), 1);
    QVERIFY(prompts.messages().first().contains("Zeile 101"));
    QCOMPARE(lastStatus(), QString());
}

void TestStructureUi::braceCommands()
{
    // The indent width follows tabWidth: four blanks here, two in the selection case below.
    ed->setWholeText("f() {\r\nx;\r\n}");
    ed->setModified(false);
    indentEditorBraces(ed);
    QCOMPARE(ed->wholeText(), QString("f() {\r\n    x;\r\n}"));
    QCOMPARE(lastStatus(), QString("C/Java Source strukturiert"));
    QVERIFY(ed->isModified());
    QVERIFY(!ed->hasSelection());

    // With a selection only the selected lines are indented; Klammern splits first.
    editorSettings().splitBracesFirst = true;
    editorSettings().tabWidth = 2;
    ed->setWholeText("a;\r\nif (x) { y; }\r\nb;");
    // Positions 4 to 17 cover exactly the second line, since "a;\r\n" takes the first four
    // characters.
    ed->select(4, 17);
    QCOMPARE(ed->selText(), QString("if (x) { y; }"));
    indentEditorBraces(ed);
    QCOMPARE(ed->wholeText(), QString("a;\r\nif (x) \r\n{\r\n  y; \r\n}\r\nb;"));
    // Splitting and indenting form a single undo step, so one undo restores the selected line.
    ed->undo();
    QCOMPARE(ed->wholeText(), QString("a;\r\nif (x) { y; }\r\nb;"));

    editorSettings().splitBracesFirst = false;
    editorSettings().tabWidth = 4;
    ed->setWholeText("if (x) { y(); }");
    showStatus(QString());
    // splitEditorBraces sets no status and ends the text with a line break.
    splitEditorBraces(ed);
    QCOMPARE(ed->wholeText(), QString("if (x) \r\n{\r\n    y(); \r\n}\r\n"));
    QCOMPARE(lastStatus(), QString());
    splitEditorBraces(ed); // the final break is not doubled
    QCOMPARE(ed->wholeText(), QString("if (x) \r\n{\r\n    y(); \r\n}\r\n"));
}

void TestStructureUi::assemblerCommand()
{
    ed->setWholeText("start:  mov ax,bx   ; load\r\n  ret");
    structureEditorAssembler(ed);
    // The mnemonic column stays at 9, just past the eight characters "start:  ", so "ret" gets 8
    // blanks; the comment moves from column 21 to column 23.
    QCOMPARE(ed->wholeText(), QString("start:  mov ax,bx     ; load\r\n        ret"));
    QCOMPARE(lastStatus(), QString("Assembler Source Strukturiert"));
    ed->undo();
    QCOMPARE(ed->wholeText(), QString("start:  mov ax,bx   ; load\r\n  ret"));
}

void TestStructureUi::operatorCommands()
{
    ed->setWholeText("f(){\r\na=b;\r\n}\r\n");
    formatEditorCOperators(ed);
    // Blanks are put around "=", inside the empty parentheses, after ";" and before "{", and the
    // body is indented by four.
    QCOMPARE(ed->wholeText(), QString("f( ) {\r\n    a = b; \r\n}\r\n"));
    QCOMPARE(lastStatus(), QString("Operatoren formatiert"));
    // A second run leaves the spaced text unchanged, and two undos return to the original.
    formatEditorCOperators(ed);
    QCOMPARE(ed->wholeText(), QString("f( ) {\r\n    a = b; \r\n}\r\n"));
    ed->undo();
    ed->undo();
    QCOMPARE(ed->wholeText(), QString("f(){\r\na=b;\r\n}\r\n"));

    // With ":=" switched off, the Pascal spacing removes the blanks around it, indents by two and
    // adds a final line break.
    operatorSwitches(OperatorLanguage::Pascal).set(":=", false);
    ed->setWholeText("begin\r\na := b;\r\nend");
    showStatus(QString());
    spaceOutEditorPascalOperators(ed);
    QCOMPARE(ed->wholeText(), QString("begin\r\n  a:=b;\r\nend\r\n"));
    QCOMPARE(lastStatus(), QString("Operatoren formatiert"));

    QString deep;
    for (int i = 0; i < 101; ++i)
        deep += "begin x:=1;\r\n";
    ed->setWholeText(deep);
    spaceOutEditorPascalOperators(ed);
    QCOMPARE(ed->wholeText(), deep);
    QVERIFY(prompts.messages().last().startsWith("Tokenstack overflow in Zeile 101"));
}

void TestStructureUi::settingsDialog()
{
    writeFile(folders().highlighters + "Mini.struc", "[Identifier]\nZeichensatz=a-z\n[Einruecken]\nAnzahl=1\nEinruecken0=begin\n");
    QStringList captions;
    QWidget *form = nullptr;
    // isForm matches the settings form captured by the first handler, and isMemo matches any word
    // list editor.
    auto isForm = [&](QWidget *w) { return w == form; };
    auto isMemo = [](QWidget *w) { return qobject_cast<SimpleTextDialog *>(w) != nullptr; };
    whenModal([](QWidget *w) { return w->windowTitle() == "Highlighter wählen"; }, [&](QWidget *w) {
        w->findChild<QListWidget *>("Liste")->setCurrentRow(1);
        buttonCaptioned(w, "OK")->click();
    });
    // The handlers nest in the order the modals appear: settings form, indent word list, form
    // again, outdent word list, form again, then "&Ok". Each handler is registered before the
    // click that opens the next modal.
    whenModal([](QWidget *w) { return w->windowTitle() == "Einstellungen Strukter"; }, [&](QWidget *w) {
        form = w;
        auto *zeichensatz = w->findChild<QLineEdit *>("Zeichensatz");
        QCOMPARE(zeichensatz->text(), QString("a-z"));
        zeichensatz->setText("A-Za-z_");
        // A string delimiter holds one character.
        QCOMPARE(w->findChild<QLineEdit *>("Stringdelimiter1")->maxLength(), 1);
        w->findChild<QLineEdit *>("Stringdelimiter1")->setText("'");
        w->findChild<QCheckBox *>("NichtEinruecken")->setChecked(false);
        for (QRadioButton *r : w->findChildren<QRadioButton *>())
            if (r->text() == "IN GROSSBUCHSTABEN")
                r->setChecked(true);
        whenModal(isMemo, [&](QWidget *memo) {
            auto *t = static_cast<SimpleTextDialog *>(memo);
            captions << t->windowTitle();
            QCOMPARE(t->lines(), QStringList{"begin"});
            t->textEdit->setPlainText("begin, do\nrepeat");
            whenModal(isForm, [&](QWidget *) {
                // the list changes at once, before "&Ok"
                QCOMPARE(currentStructureRules().indentWords, QStringList({"begin", "do", "repeat"}));
                whenModal(isMemo, [&](QWidget *memo2) {
                    auto *t2 = static_cast<SimpleTextDialog *>(memo2);
                    captions << t2->windowTitle();
                    t2->textEdit->setPlainText("ignored");
                    whenModal(isForm, [&](QWidget *) { buttonCaptioned(form, "&Ok")->click(); });
                    t2->cancelButton->click();
                });
                buttonCaptioned(form, "&Ausrücken")->click();
            });
            t->closeButton->click();
        });
        buttonCaptioned(w, "&Einrücken")->click();
    });
    showStructureRules(nullptr, {"Java", "Mini", "Pascal"});
    QCOMPARE(captions, QStringList({"Worte für Einzug", "Worte für Ausrücken"}));
    IniFile ini(folders().highlighters + "Mini.struc");
    QCOMPARE(ini.readString("Identifier", "Zeichensatz"), QString("A-Za-z_"));
    QCOMPARE(ini.readString("Delimiter", "String1"), QString("'"));
    QCOMPARE(ini.readInteger("Einruecken", "NichtEinruecken", 1), 0);
    QCOMPARE(ini.readInteger("Schluesselworte", "Modus", -1), int(CaseUpper));
    QCOMPARE(ini.readInteger("Einruecken", "Anzahl", 0), 3);
    QCOMPARE(ini.readString("Einruecken", "Einruecken0"), QString("begin"));
    QCOMPARE(ini.readString("Einruecken", "Einruecken1"), QString("do"));
    QCOMPARE(ini.readString("Einruecken", "Einruecken2"), QString("repeat"));
    QCOMPARE(ini.readInteger("Ausruecken", "Anzahl", -1), 0);
}

void TestStructureUi::settingsDialogCancelled()
{
    // Cleared so no rules from the previous test reach the chooser.
    currentStructureRules() = RuleSet();
    auto chooser = [](QWidget *w) { return w->windowTitle() == "Highlighter wählen"; };
    whenModal(chooser, [](QWidget *w) {
        QCOMPARE(w->objectName(), QString("THighlighterchoseform"));
        QVERIFY(!buttonCaptioned(w, "&Hilfe"));
        buttonCaptioned(w, "&Abbrechen")->click();
    });
    // Cancelling the chooser ends the command without writing a rule file.
    showStructureRules(nullptr, {"Java"});
    // Nothing selected: OK stops as well.
    whenModal(chooser, [](QWidget *w) { buttonCaptioned(w, "OK")->click(); });
    showStructureRules(nullptr, {"Java"});
    QVERIFY(!QFile::exists(folders().highlighters + "Java.struc"));
}

void TestStructureUi::operatorDialogs()
{
    writeFile(folders().settingsFile, "[Editor]\nTabwidth=3\n[C-Operatoren]\nOperator+=0\n");
    COperatorsDialog *c = showCOperators(nullptr);
    // The QPointer becomes null once the dialog deletes itself.
    QPointer<COperatorsDialog> guard(c);
    QCOMPARE(c->windowTitle(), QString("C Operatoren Einrückung"));
    QVERIFY(!c->checkBox("+")->isChecked());
    QVERIFY(c->checkBox("==")->isChecked());
    // "&" marks a mnemonic in Qt captions, so "&&" must be written doubled to show as text.
    QCOMPARE(c->checkBox("&&")->text(), QString("&&&&"));
    c->checkBox("==")->setChecked(false);
    c->checkBox("+")->setChecked(true);
    c->okButton->click();
    QTRY_VERIFY(guard.isNull()); // freed on closing
    QVERIFY(!operatorSwitches(OperatorLanguage::C).enabled("=="));
    QVERIFY(operatorSwitches(OperatorLanguage::C).enabled("+"));

    PascalOperatorsDialog *p = showPascalOperators(nullptr);
    QCOMPARE(p->windowTitle(), QString("Pascal Operatoren Einrückung"));
    p->checkBox(":=")->setChecked(false);
    p->close(); // closing by the window frame saves as well
    QVERIFY(!operatorSwitches(OperatorLanguage::Pascal).enabled(":="));

    IniFile ini(folders().settingsFile);
    QCOMPARE(ini.readInteger("Editor", "Tabwidth", 0), 3);
    // operatorKey turns an operator into its settings key.
    QVERIFY(!ini.readBool("C-Operatoren", operatorKey("=="), true));
    QVERIFY(!ini.readBool("Pascal-Operatoren", operatorKey(":="), true));
    // Operators left checked are saved as true.
    QVERIFY(ini.readBool("Pascal-Operatoren", operatorKey("<>"), false));
}

void TestStructureUi::codeLineCounter()
{
    SourceEdit other;
    ed->setWholeText("begin\r\n  x := 1;\r\nEnd;");
    other.setWholeText("{ // open\r\n} else {\r\n}");
    // The three callbacks give the current editor, all editors and the number of files; the count
    // of 3 in the messages comes from the third callback, although only two editors exist.
    CodeCountDocuments docs{[this] { return ed; }, [&] { return QList<SourceEdit *>{ed, &other}; }, [] { return 3; }};

    auto *f = countCodeLines(docs, nullptr);
    QPointer<CodeLineCountDialog> guard(f);
    QCOMPARE(f->windowTitle(), QString("Codenzeilen zählen"));
    f->inCurrentFile->click();
    QCOMPARE(prompts.messages().last(), QString("Es wurden 1 Codezeilen von 3 Zeilen in der aktuellen Datei gezählt"));
    // The dialog frees itself after a count.
    QTRY_VERIFY(guard.isNull());

    f = countCodeLines(docs, nullptr);
    // Button 1 picks the C group, which counts all three Pascal lines as code.
    f->languageKind->button(1)->click();
    f->inAllFiles->click();
    // C group: "begin", "x := 1;", "End;" count 3, "} else {" counts 1.
    QCOMPARE(prompts.messages().last(), QString("Es wurden 4 Codezeilen bei 6 Zeilen in 3 Dateien gezählt"));
    QCOMPARE(prompts.asked().last().type, MsgType::Information);
}

QTEST_MAIN(TestStructureUi)
#include "tst_structureui.moc"
