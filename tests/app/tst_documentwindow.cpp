/*
 * Drives a document window through AppFixture, which supplies a scratch home folder, settings and
 * scripted prompts whose answers are queued before the call that asks. The tests cover saving with
 * .bak files, numbered history copies and autosave copies, the overwrite, close and reload
 * questions, the file info and status bar panels, selection modes, encoding conversion, bookmarks,
 * marking text between bracket pairs by key and menu, key priorities, new-from-clipboard,
 * templates, font size keys and Alt menus. Each test builds its own fixture, so settings changed
 * in one do not reach the next.
 */
#include "support/appfixture.h"

#include "app/mainwindownames.h"
#include "document/documentnames.h"
#include "document/documentwindownames.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace DocumentWindowNames;

class TestEditform : public QObject {
    Q_OBJECT
private slots:
    void bakCopyKeepsTheOldestState();
    void historyCopiesAndCloseDialog();
    void overwriteQuestionNo();
    void untitledSaveGoesThroughSaveAs();
    void failedWriteKeepsDocumentModified();
    void closeQuestion_data();
    void closeQuestion();
    void autosaveWritesNumberedCopies();
    void timerFollowsAutosaveSetting();
    void reload();
    void infoMessage();
    void statusPanels();
    void bigTextCountedAfterFirstPaint();
    void selectionModes();
    void encodingConversions();
    void gutterClickTogglesLowestFreeBookmark();
    void ctrlDigitMarksBetweenPairs();
    void markBetweenByKeyAndMenu_data();
    void markBetweenByKeyAndMenu();
    void menuShortcutsBeatEditorKeys();
    void newFromClipboard();
    void saveAsTemplate();
    void ctrlKeypadChangesFontSize();
    void altLetterOpensMenu();
};

// With backup 1 the .bak file takes the extension's place (foo.pas gives foo.bak); after three
// saves it still holds the text from before the first save.
void TestEditform::bakCopyKeepsTheOldestState()
{
    AppFixture app;
    editorSettings().backup = 1;
    DocumentWindow *w = app.openDocument("foo.pas", "original\r\n");
    for (int i = 1; i <= 3; ++i) {
        w->editor->setWholeText(QStringLiteral("version %1").arg(i));
        w->save();
        QVERIFY(!w->isModified());
    }
    QCOMPARE(AppFixture::read(app.home.path() + "/foo.bak"), QByteArray("original\r\n"));
    QCOMPARE(AppFixture::read(w->document().fileName()), QByteArray("version 3"));
    QCOMPARE(app.main->panelText(0), w->document().fileName() + " wurde gespeichert");
}

// With backup 2 each save leaves a numbered copy holding the text just saved: round i writes "text
// i" to foo.i.pas. The stale autosave copy 0 must be gone after saving.
void TestEditform::historyCopiesAndCloseDialog()
{
    AppFixture app;
    editorSettings().backup = 2;
    DocumentWindow *w = app.openDocument("foo.pas", "original\r\n");
    const QString stale = autosaveFileName(w->document().fileName(), 0, folders().autoSave);
    {
        QFile f(stale);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    for (int i = 0; i < 3; ++i) {
        w->editor->setWholeText(QStringLiteral("text %1").arg(i));
        w->save();
    }
    for (int i = 0; i < 3; ++i)
        QCOMPARE(AppFixture::read(app.home.path() + QStringLiteral("/foo.%1.pas").arg(i)), QStringLiteral("text %1").arg(i).toUtf8());
    QVERIFY(!QFileInfo::exists(stale));

    // The queued task answer picks radio button 1, "History Sicherungen", which deletes the
    // numbered copies when the window closes.
    app.prompts.answerTask({true, 1}); // "History Sicherungen"
    w->closeWindow();
    app.settle();
    const auto asked = app.prompts.asked();
    QCOMPARE(asked.last().kind, QString("task"));
    QCOMPARE(asked.last().task.radioButtons, (QStringList{"&Keine", "History Sicherungen"}));
    QCOMPARE(asked.last().task.instruction, QString("Sollen Sicherungen gelöscht werden?"));
    QVERIFY(!QFileInfo::exists(app.home.path() + "/foo.0.pas"));
    QVERIFY(!QFileInfo::exists(app.home.path() + "/foo.2.pas"));
}

// Even with noQuestionOverwrite set, saving asks before overwriting; answering No leaves the old
// bytes on disk and the document modified.
void TestEditform::overwriteQuestionNo()
{
    AppFixture app;
    editorSettings().noQuestionOverwrite = true;
    DocumentWindow *w = app.openDocument("keep.txt", "old\r\n");
    w->editor->setWholeText("new");
    app.prompts.answer(MsgAnswer::No);
    w->save();
    QCOMPARE(app.prompts.messages(), QStringList{"keep.txt überschreiben?"});
    QCOMPARE(AppFixture::read(w->document().fileName()), QByteArray("old\r\n"));
    QVERIFY(w->isModified());
    QVERIFY(QFileInfo::exists(app.home.path() + "/keep.bak")); // the backup came first
}

// An untitled document goes through the "Datei speichern" dialog; the chosen file becomes its
// name, and the autosave copy kept under the untitled name is removed.
void TestEditform::untitledSaveGoesThroughSaveAs()
{
    AppFixture app;
    editorSettings().backup = 2;
    app.main->newDocument();
    DocumentWindow *w = app.main->newestDocumentWindow();
    w->editor->setWholeText("hello");
    const QString oldAuto = autosaveFileName("Unbenannt0", 0, folders().autoSave);
    { QFile f(oldAuto); QVERIFY(f.open(QIODevice::WriteOnly)); }
    const QString target = app.home.path() + "/neu.txt";
    app.prompts.answerFiles({target});
    w->save();
    QCOMPARE(app.prompts.asked().first().kind, QString("save"));
    QCOMPARE(app.prompts.asked().first().text, QString("Datei speichern"));
    QCOMPARE(w->document().fileName(), target);
    QCOMPARE(AppFixture::read(target), QByteArray("hello"));
    QVERIFY(!QFileInfo::exists(oldAuto));
    QVERIFY(!w->isModified());

    // Cancelling the dialog changes nothing.
    app.main->newDocument();
    // Nothing is queued for this second dialog, so it yields no file name.
    DocumentWindow *v = app.main->newestDocumentWindow();
    v->editor->setWholeText("x");
    v->save();
    QVERIFY(v->isModified());
    QVERIFY(v->document().fileName().startsWith("Unbenannt"));
}

// The file's folder is removed after the name is set, so the write fails; the one message joins
// its two parts with "\r", and neither the text nor the modified flag is lost.
void TestEditform::failedWriteKeepsDocumentModified()
{
    AppFixture app;
    editorSettings().backup = 0;
    DocumentWindow *w = app.openDocument("vanish.txt", "x");
    // The folder disappears under the document.
    const QString folder = app.home.path() + "/sub";
    QVERIFY(QDir().mkpath(folder));
    w->document().setFileName(folder + "/doc.txt");
    QVERIFY(QDir(folder).removeRecursively());
    w->editor->setWholeText("precious");
    w->save();
    QCOMPARE(app.prompts.messages().size(), 1);
    QCOMPARE(app.prompts.messages().first(),
             w->document().fileName() + " konnte nicht gespeichert werden\rMögliche Ursache: Ein zweites Programm greift auf die Datei zu");
    QVERIFY(w->isModified());
    QCOMPARE(w->editor->wholeText(), QString("precious"));
}

// Each row: the answer to "speichern?", whether the window closes, and the bytes left on disk.
// Abort keeps the window and leaves the file as it was.
void TestEditform::closeQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QByteArray>("onDisk");
    QTest::newRow("yes saves") << int(MsgAnswer::Yes) << true << QByteArray("edited");
    QTest::newRow("no discards") << int(MsgAnswer::No) << true << QByteArray("start\r\n");
    QTest::newRow("abort keeps") << int(MsgAnswer::Abort) << false << QByteArray("start\r\n");
}

void TestEditform::closeQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QByteArray, onDisk);
    AppFixture app;
    editorSettings().backup = 0;
    DocumentWindow *w = app.openDocument("c.txt", "start\r\n");
    const QString name = w->document().fileName();
    w->editor->setWholeText("edited");
    app.prompts.answer(MsgAnswer(answer));
    w->closeWindow();
    app.settle();
    QCOMPARE(app.prompts.messages().first(), name + " speichern?");
    QCOMPARE(app.main->documentWindowCount(), closed ? 0 : 1);
    QCOMPARE(AppFixture::read(name), onDisk);
}

// Each tick on a modified document writes the next numbered copy, 0 then 1, without clearing the
// modified flag; panel 0 names the last copy written.
void TestEditform::autosaveWritesNumberedCopies()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("auto.pas", "a");
    w->autosaveTick(); // not modified: nothing
    QVERIFY(!QFileInfo::exists(autosaveFileName(w->document().fileName(), 0, folders().autoSave)));
    w->editor->setWholeText("b");
    w->autosaveTick();
    w->autosaveTick();
    QCOMPARE(AppFixture::read(folders().autoSave + "auto-auto.0.pas"), QByteArray("b"));
    QCOMPARE(AppFixture::read(folders().autoSave + "auto-auto.1.pas"), QByteArray("b"));
    QVERIFY(w->isModified());
    QCOMPARE(app.main->panelText(0), "Autosave : " + folders().autoSave + "auto-auto.1.pas");
}

// An autosave setting of 1 gives a 60000 ms timer when the window opens. After the settings are
// applied again the timer stops, and the next save starts it once more.
void TestEditform::timerFollowsAutosaveSetting()
{
    AppFixture app;
    editorSettings().autosave = 1;
    DocumentWindow *w = app.openDocument("t.txt", "x");
    QVERIFY(w->autosaving);
    QVERIFY(w->autosaveTimer->isActive());
    QCOMPARE(w->autosaveTimer->interval(), 60000);
    w->applyEditorSettings(); // re-applied settings need two minutes or more
    QVERIFY(!w->autosaveTimer->isActive());
    w->save();
    QVERIFY(w->autosaveTimer->isActive());
}

// The file changes on disk while the document holds its own edits: No keeps the edits, Yes loads
// the disk text and clears the modified flag. A file that is gone gives the two-part error message
// instead.
void TestEditform::reload()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("r.txt", "one\r\n");
    app.file("r.txt", "two\r\n");
    w->editor->setWholeText("mine");
    app.prompts.answer(MsgAnswer::No);
    w->reload();
    QCOMPARE(w->editor->wholeText(), QString("mine"));
    app.prompts.answer(MsgAnswer::Yes);
    w->reload();
    QCOMPARE(w->editor->wholeText(), QString("two\r\n"));
    QVERIFY(!w->isModified());
    QCOMPARE(app.main->panelText(0), w->document().fileName() + " wurde neu eingeladen");

    QFile::remove(w->document().fileName());
    w->reload();
    QCOMPARE(app.prompts.messages().last(), QString("Kann nicht Datei neu laden!\rDatei nicht mehr vorhanden!"));
}

// "eins zwei,drei\r\nvier\r\n" is 16 + 6 = 22 bytes; the comma splits words, giving 4, and the
// final line break starts a third, empty line.
void TestEditform::infoMessage()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("info.txt", "eins zwei,drei\r\nvier\r\n");
    w->showFileInfo();
    const QString msg = app.prompts.messages().last();
    QVERIFY2(msg.startsWith("Datei info.txt befindet sich im Verzeichnis \r"), qPrintable(msg));
    QVERIFY(msg.contains("\rGröße auf der Platte: 22\r"));
    QVERIFY(msg.contains("\rNoch nicht gespeicherte Änderungen: Nein\r"));
    QVERIFY(msg.contains("\rAnzahl an Wörtern: 4\r"));
    QVERIFY(msg.endsWith("\rAnzahl an Zeilen: 3"));
}

// The 18 characters are 13 in the first line and 5 in the second, line breaks included; one "("
// and one ")" give "(): 1/1". After the text is replaced by "ä", the selected character shows its
// code 228 in decimal and as e4 hex, and the replacement marks the title as changed.
void TestEditform::statusPanels()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("s.txt", "ab \"c d\" ,e\r\n(x)\r\n");
    w->editor->select(0, 0);
    w->updateStatus();
    QCOMPARE(app.main->panelText(1), QString("Zeile: 1 Spalte: 1 [Normal]"));
    QCOMPARE(app.main->panelText(2), QString("Markiert 0/0 von 18/4 Zeichen/Worten"));
    QCOMPARE(app.main->panelText(3), QString("(): 1/1 {}: 0/0 []: 0/0 <>: 0/0"));
    w->editor->setWholeText("ä");
    w->editor->select(0, 1);
    w->updateStatus();
    QCOMPARE(app.main->panelText(3), QString("Zeichen ä, Code 228 = e4 hex"));
    QVERIFY(w->windowTitle().endsWith(" (geändert)"));
}

// A bigger text is drawn before it is counted; its counts come by themselves just after.
void TestEditform::bigTextCountedAfterFirstPaint()
{
    AppFixture app;
    QByteArray text;
    for (int i = 0; i < 60000; ++i)
        text += "ab cd\r\n";
    DocumentWindow *w = app.openDocument("big.txt", text);
    QTRY_VERIFY(w->editor->hasBeenPainted());
    QTRY_COMPARE(app.main->panelText(2), QString("Markiert 0/0 von 420000/120000 Zeichen/Worten"));
    QCOMPARE(app.main->panelText(3), QString("(): 0/0 {}: 0/0 []: 0/0 <>: 0/0"));
}

// Switching modes announces the new mode in panel 0 at once; panel 1 shows the mode suffix only
// after updateStatus.
void TestEditform::selectionModes()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("m.txt", "x");
    w->selectColumnMode();
    QCOMPARE(app.main->panelText(0), QString("Selektionmode Block"));
    w->updateStatus();
    QVERIFY(app.main->panelText(1).endsWith(" [Block]"));
    w->selectLineMode();
    w->updateStatus();
    QVERIFY(app.main->panelText(1).endsWith(" [Zeile]"));
    w->selectNormalMode();
    QCOMPARE(app.main->panelText(0), QString("Selektionmode Normal"));
}

// An empty selection converts the whole text, and converting back restores the original.
void TestEditform::encodingConversions()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("e.txt", "x");
    w->editor->setWholeText("Grüße");
    w->editor->select(0, 0);
    w->convertAnsiToUtf8(); // whole text: UTF-8 bytes read as windows-1252
    QCOMPARE(w->editor->wholeText(), QString::fromUtf8("GrÃ¼ÃŸe"));
    w->editor->select(0, 0);
    w->convertUtf8ToAnsi();
    QCOMPARE(w->editor->wholeText(), QString("Grüße"));
}

void TestEditform::gutterClickTogglesLowestFreeBookmark()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("b.txt", "a\nb\nc\n");
    w->toggleBookmarkAt(1);
    w->toggleBookmarkAt(2);
    QCOMPARE(w->editor->bookmarkLine(0), 1);
    QCOMPARE(w->editor->bookmarkLine(1), 2);
    w->toggleBookmarkAt(1); // removes bookmark 0
    QCOMPARE(w->editor->bookmarkLine(0), -1);
    w->toggleBookmarkAt(0); // the lowest free number again
    QCOMPARE(w->editor->bookmarkLine(0), 0);
}

// Offset 8 is just before the "1" in "[1]". The nearest enclosing braces run from offset 5 to 10,
// giving "{b[1]}".
void TestEditform::ctrlDigitMarksBetweenPairs()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("k.c", "f(a, {b[1]}, <c>)");
    w->editor->select(8, 8); // inside [1]
    w->markBetween(u'{', u'}');
    QCOMPARE(w->editor->selText(), QString("{b[1]}"));
    w->editor->select(8, 8);
    w->markBetween(u'[', u']');
    QCOMPARE(w->editor->selText(), QString("[1]"));
}

void TestEditform::markBetweenByKeyAndMenu_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selEnd");
    QTest::addColumn<int>("key");       // with Ctrl
    QTest::addColumn<QString>("menu");  // the menu item of the same pair, if there is one
    QTest::addColumn<QString>("marked");
    const int round = Qt::Key_9, curly = Qt::Key_7, square = Qt::Key_8, angle = Qt::Key_Less;
    const QString roundItem = "MarkRoundKlammer", curlyItem = "MarkGeschweifteKlammer", angleItem = "MarkSpitzeKlammern";
    // Each row: text, selection, Ctrl key, matching menu item (empty for none) and the text
    // expected to be marked.
    QTest::newRow("inside") << "f(a, b);" << 3 << 3 << round << roundItem << "(a, b)";
    QTest::newRow("nested: the nearest") << "{a {b} c}" << 4 << 4 << curly << curlyItem << "{b}";
    QTest::newRow("caret after the close") << "x(a) y" << 4 << 4 << round << roundItem << "(a)";
    QTest::newRow("caret after the open") << "x(a) y" << 2 << 2 << round << roundItem << "(a)";
    QTest::newRow("no open: from the start") << "ab) c" << 1 << 1 << round << roundItem << "ab)";
    QTest::newRow("no close: to the end") << "a <b c" << 4 << 4 << angle << angleItem << "<b c";
    QTest::newRow("neither: everything") << "a b" << 1 << 1 << round << roundItem << "a b";
    // The selection 1 to 5 already spans a bracket pair, so the mark widens to the outer "<" at 0
    // and ">" at 5.
    QTest::newRow("selection widened") << "<a><b>" << 1 << 5 << angle << angleItem << "<a><b>";
    // Offset 4 falls after "{", "\r" and "\n", just before "ö"; the mark spans the line break.
    QTest::newRow("across lines with umlauts") << "ä{\r\nö}ü" << 4 << 4 << curly << curlyItem << "{\r\nö}";
    QTest::newRow("square: key only") << "a[1]" << 2 << 2 << square << "" << "[1]";
}

// Ctrl+7/8/9/< and the menu's "( ... )" items mark the same, and the key types nothing.
void TestEditform::markBetweenByKeyAndMenu()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selEnd);
    QFETCH(int, key);
    QFETCH(QString, menu);
    QFETCH(QString, marked);
    AppFixture app;
    DocumentWindow *w = app.openDocument("m.c", text.toUtf8());
    const QString before = w->editor->wholeText();
    QCOMPARE(before, text);

    w->editor->select(selStart, selEnd);
    // The key must mark without typing: the whole text stays as it was.
    QTest::keyClick(w->editor, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(w->editor->wholeText(), before);
    QCOMPARE(w->editor->selText(), marked);

    // A pair with no menu item is checked by key only.
    if (menu.isEmpty())
        return;
    w->editor->select(selStart, selEnd);
    QAction *item = w->action(menu);
    QVERIFY(item);
    item->trigger();
    QCOMPARE(w->editor->selText(), marked);
}

// No file is queued, so the save dialog opens and yields nothing; the selected text must survive
// the key untouched.
void TestEditform::menuShortcutsBeatEditorKeys()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("u.txt", "abc");
    w->editor->setFocus();
    QApplication::setActiveWindow(app.main.get());
    w->editor->select(0, 3);
    // The editor binds Ctrl+U itself; the menu's "Speichern unter" must win.
    app.prompts.answerFiles({});
    QTest::keyClick(w->editor, Qt::Key_U, Qt::ControlModifier);
    QVERIFY(!app.prompts.asked().isEmpty());
    QCOMPARE(app.prompts.asked().last().kind, QString("save"));
    QCOMPARE(w->editor->wholeText(), QString("abc"));
}

// The first untitled document is named "Unbenannt0".
void TestEditform::newFromClipboard()
{
    AppFixture app;
    QApplication::clipboard()->setText("aus der Ablage");
    app.main->newFromClipboard();
    DocumentWindow *w = app.main->newestDocumentWindow();
    QCOMPARE(w->document().fileName(), QString("Unbenannt0"));
    QCOMPARE(w->editor->wholeText(), QString("aus der Ablage"));
    QCOMPARE(app.main->panelText(0), QString("Eingefügt aus Zwischenablage"));
}

// The save dialog opens in the templates folder with the document's own file name, and the
// document then takes the chosen name.
void TestEditform::saveAsTemplate()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("brief.txt", "Hallo $date$\r\n");
    const QString target = folders().templates + "brief.txt";
    app.prompts.answerFiles({target});
    w->saveAsTemplate();
    const auto &asked = app.prompts.asked().last();
    QCOMPARE(asked.file.directory, folders().templates);
    QCOMPARE(asked.file.fileName, QString("brief.txt"));
    QCOMPARE(w->document().fileName(), target);
    QCOMPARE(AppFixture::read(target), QByteArray("Hallo $date$\r\n"));
    QVERIFY(!w->isModified());
}

// The size reacts to the key release. 21 is not in the size box, so its index is -1; two steps
// down reach 19, which is entry 12 of the box.
void TestEditform::ctrlKeypadChangesFontSize()
{
    AppFixture app;
    editorSettings().fontSize = 20;
    DocumentWindow *w = app.openDocument("f.txt", "x");
    QTest::keyRelease(w->editor, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(editorSettings().fontSize, 21); // beyond the list: applied all the same
    QCOMPARE(w->editor->font().pointSize(), 21);
    auto *box = app.main->findChild<QComboBox *>(MainWindowNames::kFontSizeBox);
    QCOMPARE(box->currentIndex(), -1);
    QTest::keyRelease(w->editor, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    QTest::keyRelease(w->editor, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(box->currentText(), QString("19"));
    QCOMPARE(box->currentIndex(), 12);
}

// Alt+D must open the file menu as a popup and leave the text as it was.
void TestEditform::altLetterOpensMenu()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("alt.txt", "x");
    QApplication::setActiveWindow(app.main.get());
    w->editor->setFocus();
    QTest::keyClick(w->editor, Qt::Key_D, Qt::AltModifier);
    QCOMPARE(w->editor->wholeText(), QString("x"));
    QWidget *popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    QCOMPARE(popup->objectName(), QString(kFileMenu));
    popup->close();
}

QTEST_MAIN(TestEditform)
#include "tst_documentwindow.moc"
