/*
 * GUI tests for the insertion commands of a document window. They are driven through an AppFixture
 * that opens documents, records what the prompts were asked and answers them from prepared
 * replies. Each test builds its own fixture and triggers actions by object name or by key. It then
 * checks the editor text, undo, clipboard, status panel, files on disk and the recorded prompts.
 * Replies are given with answerFiles, answer or answerInput before the triggering action, in the
 * order the command asks for them. The helpers in the anonymous namespace look up actions, give
 * the editor focus and locate the personal info file in the templates folder.
 */
#include "support/appfixture.h"
#include "support/modaldialogs.h"
#include "support/testfiles.h"

#include "app/mainwindownames.h"
#include "document/documentwindownames.h"
#include "highlight/assignmenttable.h"
#include "highlight/highlightselect.h"
#include "insertion/codetemplatesdialog.h"
#include "insertion/insertioncommands.h"
#include "insertion/insertionnames.h"
#include "insertion/personalinfo.h"
#include "platform/simpletextdialog.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

using namespace DocumentWindowNames;
using namespace InsertionNames;

namespace {

// Warns when the window has no action with that object name and returns null, so a wrong name
// shows up in the log before the caller's check.
QAction *act(DocumentWindow *w, const char *name)
{
    QAction *a = w->action(QLatin1String(name));
    if (!a)
        qWarning("no action %s", name);
    return a;
}

// Window shortcuts such as Ctrl+J are matched through the active window's focused widget, so the
// main window is made active and the editor focused before the fixture settles pending events.
void focusEditor(AppFixture &app, DocumentWindow *w)
{
    QApplication::setActiveWindow(app.main.get());
    w->editor->setFocus();
    app.settle();
}

// The file lives in the templates folder, so tests delete or write it to control what the commands
// see.
QString personalInfoPath() { return folders().templates + QLatin1String(kPersonalInfoFile); }

} // namespace

class TestInsertionUi : public QObject {
    Q_OBJECT
private slots:
    void commandsInTheirMenus();
    void dateTimeAndFileName();
    void personalInfo();
    void personalInfoEditor();
    void tagPair_data();
    void tagPair();
    void linkAndImage();
    void untitledLinks();
    void blocks();
    void badBlockFiles();
    void autoCompleteWithCtrlJ();
    void templatesFollowHighlighter();
    void codeTemplatesDialog();
};

void TestInsertionUi::commandsInTheirMenus()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("a.htm", "x\r\n");
    // Each row names an action, the menu that must hold it and its exact caption including the
    // mnemonic.
    const struct {
        const char *action;
        const char *menu;
        const char *caption;
    } places[] = {{kInsertDate, kInsertMenu, "&Datum einfügen"},
                  {kInsertTime, kInsertMenu, "&Zeit einfügen"},
                  {kInsertDateTime, kInsertMenu, "&Daum und Zeit einfügen"},
                  {kInsertFileName, kInsertMenu, "Datei&name einfügen"},
                  {kInsertPersonalInfo, kInsertMenu, "Persönliches Info einfügen"},
                  {kInsertTagPair, kHtmlPopup, "Tag eintragen"},
                  {kInsertLink, kHtmlPopup, "Link einfügen"},
                  {kInsertImageTag, kHtmlPopup, "IMG Tag einfügen"},
                  {kWriteBlock, kEditMenu, "Block &Schreiben"},
                  {kInsertBlock, kEditMenu, "&Block Laden und einfügen"},
                  {kAutoComplete, kSpecialMenu, "Auto-Vervollständigen"}};
    for (const auto &p : places) {
        QAction *a = act(w, p.action);
        QVERIFY2(a, p.action);
        QCOMPARE(a->text(), QString::fromUtf8(p.caption));
        // A name is looked up among the popup menus first and then among the window's named menus,
        // since the HTML entries sit in a popup.
        QMenu *m = w->popupMenu(QLatin1String(p.menu));
        if (!m)
            m = w->menuNamed(QLatin1String(p.menu));
        QVERIFY2(m && m->actions().contains(a), p.action);
    }
    // Writing and loading a block have fixed Ctrl+Alt shortcuts, which the blocks test presses as
    // keys.
    QCOMPARE(act(w, kWriteBlock)->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B));
    QCOMPARE(act(w, kInsertBlock)->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O));
    // Auto completion is a toggle that starts off, which autoCompleteWithCtrlJ relies on.
    QVERIFY(act(w, kAutoComplete)->isCheckable());
    QVERIFY(!act(w, kAutoComplete)->isChecked());

    // No key of the window is claimed twice.
    QHash<QKeySequence, QString> owners;
    // Every QAction child with a shortcut is recorded, and a second action with the same key fails
    // with both names.
    for (QAction *a : w->findChildren<QAction *>()) {
        if (a->shortcut().isEmpty())
            continue;
        QVERIFY2(!owners.contains(a->shortcut()),
                 qPrintable(a->objectName() + " and " + owners.value(a->shortcut())));
        owners.insert(a->shortcut(), a->objectName());
    }
    // The main-window commands for code templates and personal info must be enabled while a
    // document is open.
    for (const char *name : {MainWindowNames::kCodeTemplates, MainWindowNames::kPersonalInfo})
        QVERIFY2(app.main->action(QLatin1String(name))->isEnabled(), name);
}

void TestInsertionUi::dateTimeAndFileName()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("seite.htm", "<p>alt</p>");
    SourceEdit *e = w->editor;
    // Offsets 3 to 6 cover alt, so the file name replaces the selection.
    e->select(3, 6);
    act(w, kInsertFileName)->trigger();
    QCOMPARE(e->wholeText(), QString("<p>seite.htm</p>"));
    QVERIFY(w->isModified());
    // One undo removes the name and brings back the replaced text.
    e->undo();
    QCOMPARE(e->wholeText(), QString("<p>alt</p>"));

    e->setSelStart(0);
    act(w, kInsertDate)->trigger();
    // With the caret at 0 and no selection, the date goes in front; shortDateText gives the format
    // the command is expected to use.
    QCOMPARE(e->wholeText(), shortDateText(QDate::currentDate()) + "<p>alt</p>");
    e->setWholeText(QString());
    act(w, kInsertDateTime)->trigger();
    // Date and time are joined by one blank, and only the date is compared exactly because the
    // time keeps moving.
    QVERIFY2(e->wholeText().startsWith(shortDateText(QDate::currentDate()) + ' '), qPrintable(e->wholeText()));
    QVERIFY(e->wholeText().contains(':'));
    e->setWholeText(QString());
    act(w, kInsertTime)->trigger();
    QVERIFY(e->wholeText().contains(':'));
    QVERIFY(!e->wholeText().contains("UTC"));
}

void TestInsertionUi::personalInfo()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("brief.txt", "Anfang\r\n");
    SourceEdit *e = w->editor;
    // The caret goes to the end so the insertion follows the existing line.
    e->setSelStart(e->textLength());
    // The clipboard is filled first so the later check proves the command replaced its contents.
    QApplication::clipboard()->setText("vorher");

    // Without the file nothing happens and nobody is asked.
    QFile::remove(personalInfoPath());
    // Without the file neither the text nor the recorded prompts change.
    act(w, kInsertPersonalInfo)->trigger();
    QCOMPARE(e->wholeText(), QString("Anfang\r\n"));
    QVERIFY(app.prompts.asked().isEmpty());

    // Placeholders in any case, every occurrence; a file in windows-1252 keeps its umlauts.
    writeFile(personalInfoPath(), "Gr\xfc\xdf" "e $FileName$ $filename$\r\n$Path$|$DATE$|$user$\r\nEnde");
    act(w, kInsertPersonalInfo)->trigger();
    const QString folder = QFileInfo(w->document().fileName()).absolutePath() + '/';
    const QString expected = "Grüße brief.txt brief.txt\r\n" + folder + '|' + shortDateText(QDate::currentDate()) +
                             "|$user$\r\nEnde\r\n";
    QCOMPARE(e->wholeText(), "Anfang\r\n" + expected);
    // The text goes in through the clipboard, which keeps the expanded text afterwards.
    QCOMPARE(QApplication::clipboard()->text(), expected);
    QCOMPARE(app.main->panelText(0), QString::fromUtf8(kPersonalInfoInserted));
    QVERIFY(w->isModified());
    e->undo();
    QCOMPARE(e->wholeText(), QString("Anfang\r\n"));

    // Several megabytes go in as well.
    QByteArray big;
    // 100000 lines of about 50 bytes make roughly five megabytes. Each ends in CR LF, so the
    // editor counts 100001 lines, including the empty one after the last break.
    for (int i = 0; i < 100000; ++i)
        big += "Zeile $date$ mit etwas Text, damit es viel wird\r\n";
    writeFile(personalInfoPath(), big);
    e->setWholeText(QString());
    act(w, kInsertPersonalInfo)->trigger();
    QCOMPARE(e->lineCount(), 100001);
    QVERIFY(!e->wholeText().contains("$date$"));
}

void TestInsertionUi::personalInfoEditor()
{
    AppFixture app;
    QFile::remove(personalInfoPath());
    QStringList shown;
    // whenModal runs the lambda when the next SimpleTextDialog is shown, so the test can read its
    // lines, check title and help context, change them and close it, which ends the modal loop.
    whenModal<SimpleTextDialog>([&shown](SimpleTextDialog *d) {
        shown = d->lines();
        QCOMPARE(d->windowTitle(), QString::fromUtf8(kPersonalInfoCaption));
        QCOMPARE(d->helpContext, kPersonalInfoHelpContext);
        d->setLines({"Jürgen Müller", "$username$"});
        d->closeButton->click();
    });
    app.main->action(MainWindowNames::kPersonalInfo)->trigger();
    // With no file the dialog starts with the default text, which must have 12 lines.
    QCOMPARE(shown, defaultPersonalInfo());
    QCOMPARE(shown.size(), 12);
    // Closing writes the lines in UTF-8, each ending in CR LF.
    QCOMPARE(readFile(personalInfoPath()), QByteArray("J\xc3\xbcrgen M\xc3\xbcller\r\n$username$\r\n"));

    // The file's lines come back; cancelling writes nothing.
    whenModal<SimpleTextDialog>([&shown](SimpleTextDialog *d) {
        shown = d->lines();
        d->setLines({"anders"});
        d->cancelButton->click();
    });
    app.main->action(MainWindowNames::kPersonalInfo)->trigger();
    QCOMPARE(shown, QStringList({"Jürgen Müller", "$username$"}));
    QCOMPARE(readFile(personalInfoPath()), QByteArray("J\xc3\xbcrgen M\xc3\xbcller\r\n$username$\r\n"));
    // After use the shared form's help context is back to 0.
    QCOMPARE(simpleTextForm().helpContext, 0);
}

void TestInsertionUi::tagPair_data()
{
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selEnd");
    // An invalid QVariant row makes the prompt answer with nothing, as when it is cancelled.
    QTest::addColumn<QVariant>("entry");
    QTest::addColumn<QString>("expected");
    QTest::newRow("selection") << 2 << 3 << QVariant("b") << "a <b>x</b> c";
    // Without a selection an empty pair goes in at the caret, in front of x.
    QTest::newRow("no selection") << 2 << 2 << QVariant("b") << "a <b></b>x c";
    QTest::newRow("attributes") << 2 << 3 << QVariant("span class=\"k\"") << "a <span class=\"k\">x</span class=\"k\"> c";
    // A cancelled prompt leaves the text as it was.
    QTest::newRow("cancelled") << 2 << 3 << QVariant() << "a x c";
}

void TestInsertionUi::tagPair()
{
    QFETCH(int, selStart);
    QFETCH(int, selEnd);
    QFETCH(QVariant, entry);
    QFETCH(QString, expected);
    AppFixture app;
    DocumentWindow *w = app.openDocument("t.htm", "a x c");
    w->editor->select(selStart, selEnd);
    // The reply is given before the action, which asks for it while it runs.
    app.prompts.answerInput(entry.isValid() ? std::optional<QString>(entry.toString()) : std::nullopt);
    act(w, kInsertTagPair)->trigger();
    QCOMPARE(w->editor->wholeText(), expected);
    QCOMPARE(app.prompts.asked().last().kind, QString("input"));
    // The recorded prompt text is the caption and the prompt joined by a line break.
    QCOMPARE(app.prompts.asked().last().text, QString::fromUtf8(kTagCaption) + '\n' + QString::fromUtf8(kTagPrompt));
}

void TestInsertionUi::linkAndImage()
{
    AppFixture app;
    const QString picture = app.home.path() + "/site/img/p.png";
    writeFile(picture, "png");
    // The document comes from disk so the link can be relative to its folder: from site/a to
    // site/img gives ../img/p.png.
    writeFile(app.home.path() + "/site/a/index.htm", "Ein Bild hier");
    app.main->openFile(app.home.path() + "/site/a/index.htm", false);
    app.settle();
    DocumentWindow *w = app.main->newestDocumentWindow();
    QCOMPARE(w->editor->wholeText(), QString("Ein Bild hier"));
    // Offsets 4 to 8 select Bild, which becomes the link text.
    w->editor->select(4, 8);
    app.prompts.answerFiles({picture});
    act(w, kInsertLink)->trigger();
    QCOMPARE(w->editor->wholeText(), QString("Ein <a href=\"../img/p.png\">Bild</a> hier"));
    const FileDialogRequest asked = app.prompts.asked().last().file;
    // The file dialog starts in the document's folder and offers HTML, image and all-file filters
    // in that order.
    QCOMPARE(asked.directory, app.home.path() + "/site/a");
    QCOMPARE(asked.filters, QStringList({"HTML Dateien (*.htm;*.shtml)|*.htm?;*.shtm?", "Bilder|*.jpg;*.png;*.gif",
                                         "Alles|*.*"}));

    w->editor->setSelStart(0);
    app.prompts.answerFiles({picture});
    act(w, kInsertImageTag)->trigger();
    // With no selection the alt text is "...", and the image dialog offers only the image and
    // all-file filters.
    QVERIFY(w->editor->wholeText().startsWith("<img src=\"../img/p.png\" alt=\"...\">Ein "));
    QCOMPARE(app.prompts.asked().last().file.filters, QStringList({"Bilder|*.jpg;*.png;*.gif", "Alles|*.*"}));

    // Cancelling the file dialog changes nothing.
    const QString before = w->editor->wholeText();
    // An empty file list answers the dialog with no choice.
    app.prompts.answerFiles({});
    act(w, kInsertLink)->trigger();
    QCOMPARE(w->editor->wholeText(), before);
}

void TestInsertionUi::untitledLinks()
{
    AppFixture app;
    app.main->newDocument();
    DocumentWindow *w = app.main->newestDocumentWindow();
    const QString picture = app.file("p.png", "png");

    // No: an absolute file:// target with "/" throughout.
    app.prompts.answer(MsgAnswer::No);
    app.prompts.answerFiles({picture});
    act(w, kInsertImageTag)->trigger();
    QCOMPARE(app.prompts.messages().first(), QString::fromUtf8(kSaveForLinkQuestion));
    QCOMPARE(w->editor->wholeText(), "<img src=\"file://" + picture + "\" alt=\"...\">");
    QVERIFY(w->editor->wholeText().contains("file:///"));
    QVERIFY(!w->editor->wholeText().contains('\\'));
    QVERIFY(w->document().isUntitled());

    // Yes: saved first, then relative to the new name.
    w->editor->setWholeText(QString());
    // Yes first asks for a save name, so two file replies are given: the save name, then the
    // picture.
    app.prompts.answer(MsgAnswer::Yes);
    app.prompts.answerFiles({app.home.path() + "/neu.htm"});
    app.prompts.answerFiles({picture});
    act(w, kInsertLink)->trigger();
    QCOMPARE(w->document().fileName(), app.home.path() + "/neu.htm");
    // Saved as neu.htm beside the picture, the relative target is just p.png.
    QCOMPARE(w->editor->wholeText(), QString("<a href=\"p.png\">...</a>"));
}

void TestInsertionUi::blocks()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("text.txt", "Grüße\r\nzwei\r\ndrei");
    SourceEdit *e = w->editor;
    // Offsets 0 to 11 cover Grüße, CR LF and zwei, which is 5 plus 2 plus 4 characters, without
    // the second break.
    e->select(0, 11);
    focusEditor(app, w);

    // Ctrl+Alt+B writes the block (and changes no case, as "... in &Worte" would).
    const QString block = folders().textBlocks + "gruss.txt";
    app.prompts.answerFiles({block});
    // The key goes to the focused editor of the active window, so the shortcut fires instead of a
    // typed B.
    QTest::keyClick(e, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(app.prompts.asked().last().kind, QString("save"));
    const FileDialogRequest asked = app.prompts.asked().last().file;
    QCOMPARE(asked.title, QString::fromUtf8(kWriteBlockTitle));
    QCOMPARE(asked.directory, folders().textBlocks);
    // The save dialog offers the main window's usual file filters and opens in the text block
    // folder.
    QCOMPARE(asked.filters, app.main->fileFilters());
    // The block is written in UTF-8 exactly as selected, with no break added at its end.
    QCOMPARE(readFile(block), QByteArray("Gr\xc3\xbc\xc3\x9f" "e\r\nzwei"));
    QCOMPARE(app.main->panelText(0), "Block in " + block + " geschrieben");
    QCOMPARE(e->wholeText(), QString("Grüße\r\nzwei\r\ndrei"));

    // Ctrl+Alt+O reads it back: each line followed by a line break, through the clipboard.
    e->setSelStart(e->textLength());
    app.prompts.answerFiles({block});
    QTest::keyClick(e, Qt::Key_O, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(app.prompts.asked().last().file.title, QString::fromUtf8(kInsertBlockTitle));
    // Every line gets CR LF, the last one included, so zwei is followed by a break although the
    // file ends without one.
    QCOMPARE(e->wholeText(), QString("Grüße\r\nzwei\r\ndreiGrüße\r\nzwei\r\n"));
    QCOMPARE(QApplication::clipboard()->text(), QString("Grüße\r\nzwei\r\n"));
    QCOMPARE(app.main->panelText(0), block + " eingefügt");
    e->undo();
    QCOMPARE(e->wholeText(), QString("Grüße\r\nzwei\r\ndrei"));

    // A one-line file in windows-1252 replaces the selection with its line and a break.
    const QString oneLine = app.file("eine.txt", "\xc4rger");
    // Offsets 0 to 5 select only the first line's text, so the inserted line and its break replace
    // it and the old break remains, leaving an empty line.
    e->select(0, 5);
    app.prompts.answerFiles({oneLine});
    act(w, kInsertBlock)->trigger();
    QCOMPARE(e->wholeText(), QString("Ärger\r\n\r\nzwei\r\ndrei"));
}

void TestInsertionUi::badBlockFiles()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("text.txt", "bleibt");
    // Everything is selected, so any insertion would show in the text.
    w->editor->selectAll();

    const QString missing = app.home.path() + "/fehlt.txt";
    app.prompts.answerFiles({missing});
    act(w, kInsertBlock)->trigger();
    QVERIFY2(app.prompts.messages().last().contains("fehlt.txt"), qPrintable(app.prompts.messages().last()));
    // A read error is shown as an error message that names the file.
    QCOMPARE(app.prompts.asked().last().type, MsgType::Error);

    // Zero bytes make the file count as binary, and it is refused as not being a text file.
    const QString binary = app.file("bild.bin", QByteArray("PNG\0\0\1", 6));
    app.prompts.answerFiles({binary});
    act(w, kInsertBlock)->trigger();
    QVERIFY(app.prompts.messages().last().contains("keine Textdatei"));

    app.prompts.answerFiles({app.home.path() + "/kein/ordner/x.txt"});
    act(w, kWriteBlock)->trigger();
    QVERIFY2(app.prompts.messages().last().contains("kein/ordner"), qPrintable(app.prompts.messages().last()));
    // None of the failures touched the text or the modified flag.
    QCOMPARE(w->editor->wholeText(), QString("bleibt"));
    QVERIFY(!w->isModified());
}

void TestInsertionUi::autoCompleteWithCtrlJ()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("prog.c", "int x;\r\n    forb");
    SourceEdit *e = w->editor;
    // The .c extension selects CandCPlusPlus, whose templates expand forb below.
    QCOMPARE(w->language, QString("CandCPlusPlus"));
    focusEditor(app, w);
    // The caret goes right after forb.
    e->setSelStart(e->textLength());

    // Off: Ctrl+J does nothing.
    QTest::keyClick(e, Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(e->wholeText(), QString("int x;\r\n    forb"));

    // On: the list is empty until a highlighter is attached.
    act(w, kAutoComplete)->trigger();
    QVERIFY(act(w, kAutoComplete)->isChecked());
    // Switching auto completion on loads no templates by itself; they come with the highlighter.
    QVERIFY(windowTemplates(w).isEmpty());
    QTest::keyClick(e, Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(e->wholeText(), QString("int x;\r\n    forb"));

    // Assigning the highlighter from the file name loads that language's template list.
    w->assignHighlighter(w->document().fileName());
    QVERIFY(!windowTemplates(w).isEmpty());
    focusEditor(app, w);
    QTest::keyClick(e, Qt::Key_J, Qt::ControlModifier);
    // The expansion repeats the line's four blanks on each following line, and the caret lands
    // where the template's bar stood, right after "i < ".
    const QString expanded = "int x;\r\n    for (int i = 0; i < ; ++i)\r\n    {\r\n    }";
    QCOMPARE(e->wholeText(), expanded);
    QCOMPARE(e->selStart(), int(QString("int x;\r\n    for (int i = 0; i < ").size()));
    QVERIFY(!e->hasSelection());
    // One undo step takes the expansion back.
    e->undo();
    QCOMPARE(e->wholeText(), QString("int x;\r\n    forb"));

    // Off and on again: the list is gone until the next highlighter.
    act(w, kAutoComplete)->trigger();
    QVERIFY(!act(w, kAutoComplete)->isChecked());
    act(w, kAutoComplete)->trigger();
    QVERIFY(windowTemplates(w).isEmpty());
    e->setSelStart(e->textLength());
    QTest::keyClick(e, Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(e->wholeText(), QString("int x;\r\n    forb"));
}

void TestInsertionUi::templatesFollowHighlighter()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("A.java", "sout");
    act(w, kAutoComplete)->trigger();
    QVERIFY(windowTemplates(w).isEmpty());
    applyLanguage(w, 2); // Java
    const QList<CodeTemplate> java = windowTemplates(w);
    // Java needs at least five templates, including sout described as Ausgabe.
    QVERIFY(java.size() >= 5);
    QCOMPARE(findTemplate(java, "sout")->description, QString("Ausgabe"));
    // A language without a file keeps the list; a broken file too.
    applyLanguage(w, 13); // Ruby
    // A language with no template file leaves the previous list in place.
    QCOMPARE(windowTemplates(w).size(), java.size());
    // Zero bytes make this template file binary, so it is not taken and the previous list stays.
    writeFile(folders().codeTemplates + "Haskell.dci", QByteArray("[x]\0\0", 5));
    applyLanguage(w, 53);
    QCOMPARE(windowTemplates(w).size(), java.size());
    // Every shipped language has useful templates.
    for (int number : {1, 2, 3, 4, 5, 6, 8, 10, 41, 57}) {
        applyLanguage(w, number);
        QVERIFY2(windowTemplates(w).size() >= 5, qPrintable(w->language));
    }
    w->editor->setWholeText("sout");
    // Java is applied again after the text is reset, so Ctrl+J then expands sout.
    applyLanguage(w, 2);
    focusEditor(app, w);
    w->editor->setSelStart(4);
    QTest::keyClick(w->editor, Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(w->editor->wholeText(), QString("System.out.println();"));
}

void TestInsertionUi::codeTemplatesDialog()
{
    AppFixture app;
    // The dialog must list every highlighter from the assignment table in the table's order.
    const QStringList languages = assignmentTable().allHighlighters();
    QVERIFY(languages.size() > 50);
    const QString firstFile = folders().codeTemplates + languages.first() + ".dci";
    // A file for the first language lets the test open it without choosing a row.
    writeFile(firstFile, "[a | erste]\r\nA\r\n");

    app.main->action(MainWindowNames::kCodeTemplates)->trigger();
    auto *d = app.main->findChild<CodeTemplatesDialog *>();
    // The dialog is modeless and a child of the main window, which is how it is found here and
    // again below.
    QVERIFY(d && d->isVisible() && !d->isModal());
    QCOMPARE(d->windowTitle(), QString::fromUtf8(kCodeTemplatesCaption));
    QCOMPARE(d->templateEditor->toPlainText(), QString("Editor"));
    QCOMPARE(d->languageList->count(), languages.size());
    QCOMPARE(d->languageList->item(0)->text(), languages.first());

    // Without a click the first language counts as chosen.
    d->openButton->click();
    // The file's CR LF shows as plain line breaks, and the final break is dropped.
    QCOMPARE(d->templateEditor->toPlainText(), QString("[a | erste]\nA"));

    // A language with a shipped file; then edited and saved in UTF-8.
    d->languageList->setCurrentRow(int(languages.indexOf("CandCPlusPlus")));
    d->openButton->click();
    QVERIFY(d->templateEditor->toPlainText().startsWith("[ifb | if-Block]"));
    // Saving writes UTF-8 and turns each \n into CR LF.
    d->templateEditor->setPlainText("[gruss | Grüße]\nprintf(\"Grüße|\");\n");
    d->saveButton->click();
    QCOMPARE(readFile(folders().codeTemplates + "CandCPlusPlus.dci"),
             QByteArray("[gruss | Gr\xc3\xbc\xc3\x9f" "e]\r\nprintf(\"Gr\xc3\xbc\xc3\x9f" "e|\");\r\n"));
    d->newButton->click();
    // New empties the editor and raises no message.
    QCOMPARE(d->templateEditor->toPlainText(), QString());
    QVERIFY(app.prompts.messages().isEmpty());

    // A language without a file empties the editor.
    d->languageList->setCurrentRow(int(languages.indexOf("Haskell")));
    // Text typed before opening is replaced by the empty content of a language without a file.
    d->templateEditor->setPlainText("x");
    d->openButton->click();
    QCOMPARE(d->templateEditor->toPlainText(), QString());

    // No entry chosen: every button says so and nothing is written.
    d->languageList->clearSelection();
    // Once the selection is cleared, chosenIndex gives -1, unlike at the start where the first row
    // counted as chosen.
    QCOMPARE(d->chosenIndex(), -1);
    for (QPushButton *b : {d->newButton, d->openButton, d->saveButton}) {
        b->click();
        QCOMPARE(app.prompts.messages().last(), QString::fromUtf8(kChooseLanguageFirst));
        QCOMPARE(app.prompts.asked().last().type, MsgType::Error);
    }
    // Saving with no language chosen must not create a file.
    QVERIFY(!QFileInfo::exists(folders().codeTemplates + "Haskell.dci"));

    // Closed and shown again: the same dialog with its contents.
    d->templateEditor->setPlainText("bleibt");
    d->closeButton->click();
    QVERIFY(!d->isVisible());
    app.main->action(MainWindowNames::kCodeTemplates)->trigger();
    // Triggering the action again shows the same single dialog, so the edited text survives.
    QCOMPARE(app.main->findChildren<CodeTemplatesDialog *>().size(), 1);
    QCOMPARE(d->templateEditor->toPlainText(), QString("bleibt"));
}

QTEST_MAIN(TestInsertionUi)
#include "tst_insertionui.moc"
