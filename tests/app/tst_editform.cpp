/*
 * Qt Test suite that drives TEditform editor windows through an AppFixture and checks saving,
 * backups, autosave, closing, reloading, status panels, selection modes, bookmarks and keyboard
 * handling. Each test builds its own fixture, adjusts editorSettings() before opening a document,
 * then calls the form's handlers directly. Outcomes are read back from files on disk, the main
 * window's status panels and the prompts recorded by app.prompts. Answers to dialogs are queued
 * with answer, answerTask or answerFiles before the action that asks. Tests that close a form call
 * app.settle() before checking.
 */
#include "appfixture.h"

#include "document/documentnames.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QtTest>

// Each private slot is one test case, run in declaration order by QTEST_MAIN; closeQuestion runs
// once for every row added in closeQuestion_data.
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
    void selectionModes();
    void encodingConversions();
    void gutterClickTogglesLowestFreeBookmark();
    void ctrlDigitMarksBetweenPairs();
    void menuShortcutsBeatEditorKeys();
    void newFromClipboard();
    void saveAsTemplate();
    void ctrlKeypadChangesFontSize();
    void altLetterOpensMenu();
};

// Hands the path returned by app.file to Openfile with false as its second argument, then takes
// the newest edit form as the one just opened, so nothing else may create a form in between.
static TEditform *openDoc(AppFixture &app, const QString &name, const QByteArray &content)
{
    app.main->Openfile(app.file(name, content), false);
    return app.main->NewestEditform();
}

void TestEditform::bakCopyKeepsTheOldestState()
{
    AppFixture app;
    editorSettings().backup = 1;
    TEditform *w = openDoc(app, "foo.pas", "original\r\n");
    // With backup set to 1, three successive saves leave foo.bak holding the text from before the
    // first save, while the document itself holds only the last version.
    for (int i = 1; i <= 3; ++i) {
        w->Source->SetText(QStringLiteral("version %1").arg(i));
        w->Speichernclick();
        QVERIFY(!w->isModified());
    }
    // The backup sits beside the document with its extension replaced: foo.pas becomes foo.bak.
    QCOMPARE(AppFixture::read(app.home.path() + "/foo.bak"), QByteArray("original\r\n"));
    QCOMPARE(AppFixture::read(w->Dateiname), QByteArray("version 3"));
    QCOMPARE(app.main->panelText(0), w->Dateiname + " wurde gespeichert");
}

void TestEditform::historyCopiesAndCloseDialog()
{
    AppFixture app;
    // Backup mode 2 keeps numbered history copies instead: saves 0, 1 and 2 produce foo.0.pas,
    // foo.1.pas and foo.2.pas, each holding the text of that save.
    editorSettings().backup = 2;
    TEditform *w = openDoc(app, "foo.pas", "original\r\n");
    // An empty autosave copy with index 0 is planted so the test can check that a successful save
    // removes it.
    const QString stale = AutosaveFileName(w->Dateiname, 0, folders().autoSave);
    {
        QFile f(stale);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    for (int i = 0; i < 3; ++i) {
        w->Source->SetText(QStringLiteral("text %1").arg(i));
        w->Speichernclick();
    }
    for (int i = 0; i < 3; ++i)
        QCOMPARE(AppFixture::read(app.home.path() + QStringLiteral("/foo.%1.pas").arg(i)), QStringLiteral("text %1").arg(i).toUtf8());
    QVERIFY(!QFileInfo::exists(stale));

    // Queues the answer for the task dialog shown on close, choosing the second radio button;
    // afterwards the history copies foo.0.pas and foo.2.pas must be gone.
    app.prompts.answerTask({true, 1}); // "History Sicherungen"
    w->Schliessenclick();
    app.settle();
    const auto asked = app.prompts.asked();
    QCOMPARE(asked.last().kind, QString("task"));
    QCOMPARE(asked.last().task.radioButtons, (QStringList{"&Keine", "History Sicherungen"}));
    QCOMPARE(asked.last().task.instruction, QString("Sollen Sicherungen gelöscht werden?"));
    QVERIFY(!QFileInfo::exists(app.home.path() + "/foo.0.pas"));
    QVERIFY(!QFileInfo::exists(app.home.path() + "/foo.2.pas"));
}

void TestEditform::overwriteQuestionNo()
{
    AppFixture app;
    // With noQuestionOverwrite set, saving over an existing file first asks "<name>
    // überschreiben?". Answering No leaves the file's bytes as they were and keeps the document
    // modified.
    editorSettings().noQuestionOverwrite = true;
    TEditform *w = openDoc(app, "keep.txt", "old\r\n");
    w->Source->SetText("new");
    app.prompts.answer(MsgAnswer::No);
    w->Speichernclick();
    QCOMPARE(app.prompts.messages(), QStringList{"keep.txt überschreiben?"});
    QCOMPARE(AppFixture::read(w->Dateiname), QByteArray("old\r\n"));
    QVERIFY(w->isModified());
    QVERIFY(QFileInfo::exists(app.home.path() + "/keep.bak")); // the backup came first
}

void TestEditform::untitledSaveGoesThroughSaveAs()
{
    AppFixture app;
    editorSettings().backup = 2;
    // New documents are named Unbenannt plus a number, and the first one is Unbenannt0. Its
    // autosave copy is planted so the test can check that Save As removes it.
    app.main->Neu1Click();
    TEditform *w = app.main->NewestEditform();
    w->Source->SetText("hello");
    const QString oldAuto = AutosaveFileName("Unbenannt0", 0, folders().autoSave);
    { QFile f(oldAuto); QVERIFY(f.open(QIODevice::WriteOnly)); }
    const QString target = app.home.path() + "/neu.txt";
    // Supplies the path the save dialog will return. The first recorded prompt must be that
    // dialog, titled "Datei speichern", and the form then takes the new name.
    app.prompts.answerFiles({target});
    w->Speichernclick();
    QCOMPARE(app.prompts.asked().first().kind, QString("save"));
    QCOMPARE(app.prompts.asked().first().text, QString("Datei speichern"));
    QCOMPARE(w->Dateiname, target);
    QCOMPARE(AppFixture::read(target), QByteArray("hello"));
    QVERIFY(!QFileInfo::exists(oldAuto));
    QVERIFY(!w->isModified());

    // Cancelling the dialog changes nothing.
    app.main->Neu1Click();
    TEditform *v = app.main->NewestEditform();
    v->Source->SetText("x");
    // No file answer is queued for this save, so the dialog yields no path.
    v->Speichernclick();
    QVERIFY(v->isModified());
    QVERIFY(v->Dateiname.startsWith("Unbenannt"));
}

void TestEditform::failedWriteKeepsDocumentModified()
{
    AppFixture app;
    editorSettings().backup = 0;
    TEditform *w = openDoc(app, "vanish.txt", "x");
    // The folder disappears under the document.
    const QString folder = app.home.path() + "/sub";
    QVERIFY(QDir().mkpath(folder));
    w->Dateiname = folder + "/doc.txt";
    QVERIFY(QDir(folder).removeRecursively());
    w->Source->SetText("precious");
    w->Speichernclick();
    // Only the failure message appears; its two sentences are joined by a carriage return.
    QCOMPARE(app.prompts.messages().size(), 1);
    QCOMPARE(app.prompts.messages().first(),
             w->Dateiname + " konnte nicht gespeichert werden\rMögliche Ursache: Ein zweites Programm greift auf die Datei zu");
    QVERIFY(w->isModified());
    QCOMPARE(w->Source->Text(), QString("precious"));
}

// MsgAnswer is stored as an int column and cast back at fetch time. Yes writes "edited" without a
// line break, No and Abort leave "start\r\n", and only Abort keeps the form open.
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
    TEditform *w = openDoc(app, "c.txt", "start\r\n");
    const QString name = w->Dateiname;
    w->Source->SetText("edited");
    app.prompts.answer(MsgAnswer(answer));
    w->Schliessenclick();
    app.settle();
    QCOMPARE(app.prompts.messages().first(), name + " speichern?");
    // The single form opened here is the only one counted, so a closed form leaves a count of
    // zero.
    QCOMPARE(app.main->editformCount(), closed ? 0 : 1);
    QCOMPARE(AppFixture::read(name), onDisk);
}

// Autosave copies go to folders().autoSave as "<base>-<base>.<n>.<ext>". For auto.pas, two ticks
// give auto-auto.0.pas and auto-auto.1.pas. A tick on an unmodified document writes nothing, and
// autosaving leaves the modified flag set.
void TestEditform::autosaveWritesNumberedCopies()
{
    AppFixture app;
    TEditform *w = openDoc(app, "auto.pas", "a");
    w->Autosavetimertimer(); // not modified: nothing
    QVERIFY(!QFileInfo::exists(AutosaveFileName(w->Dateiname, 0, folders().autoSave)));
    w->Source->SetText("b");
    w->Autosavetimertimer();
    w->Autosavetimertimer();
    QCOMPARE(AppFixture::read(folders().autoSave + "auto-auto.0.pas"), QByteArray("b"));
    QCOMPARE(AppFixture::read(folders().autoSave + "auto-auto.1.pas"), QByteArray("b"));
    QVERIFY(w->isModified());
    QCOMPARE(app.main->panelText(0), "Autosave : " + folders().autoSave + "auto-auto.1.pas");
}

void TestEditform::timerFollowsAutosaveSetting()
{
    AppFixture app;
    // An autosave setting of 1 is expected to give a 60000 ms timer interval.
    editorSettings().autosave = 1;
    TEditform *w = openDoc(app, "t.txt", "x");
    QVERIFY(w->Autosaving);
    QVERIFY(w->Autosavetimer->isActive());
    QCOMPARE(w->Autosavetimer->interval(), 60000);
    w->EditorAnpassung(); // re-applied settings need two minutes or more
    QVERIFY(!w->Autosavetimer->isActive());
    // Saving restarts the timer that EditorAnpassung stopped.
    w->Speichernclick();
    QVERIFY(w->Autosavetimer->isActive());
}

void TestEditform::reload()
{
    AppFixture app;
    TEditform *w = openDoc(app, "r.txt", "one\r\n");
    // The file is rewritten on disk behind the form. Answering No to the reload question keeps the
    // editor's text, and Yes replaces it and clears the modified flag.
    app.file("r.txt", "two\r\n");
    w->Source->SetText("mine");
    app.prompts.answer(MsgAnswer::No);
    w->Reload1Click();
    QCOMPARE(w->Source->Text(), QString("mine"));
    app.prompts.answer(MsgAnswer::Yes);
    w->Reload1Click();
    QCOMPARE(w->Source->Text(), QString("two\r\n"));
    QVERIFY(!w->isModified());
    QCOMPARE(app.main->panelText(0), w->Dateiname + " wurde neu eingeladen");

    // Once the file is deleted, reloading reports that it no longer exists instead of loading.
    QFile::remove(w->Dateiname);
    w->Reload1Click();
    QCOMPARE(app.prompts.messages().last(), QString("Kann nicht Datei neu laden!\rDatei nicht mehr vorhanden!"));
}

void TestEditform::infoMessage()
{
    AppFixture app;
    // The content is 22 bytes ("eins zwei,drei\r\n" is 16, "vier\r\n" is 6). The comma separates
    // words, giving 4 words. The trailing line break yields an empty third line, so 3 lines are
    // counted.
    TEditform *w = openDoc(app, "info.txt", "eins zwei,drei\r\nvier\r\n");
    w->Info1Click();
    const QString msg = app.prompts.messages().last();
    QVERIFY2(msg.startsWith("Datei info.txt befindet sich im Verzeichnis \r"), qPrintable(msg));
    QVERIFY(msg.contains("\rGröße auf der Platte: 22\r"));
    QVERIFY(msg.contains("\rNoch nicht gespeicherte Änderungen: Nein\r"));
    QVERIFY(msg.contains("\rAnzahl an Wörtern: 4\r"));
    QVERIFY(msg.endsWith("\rAnzahl an Zeilen: 3"));
}

void TestEditform::statusPanels()
{
    AppFixture app;
    // The text is 13 characters on the first line including "\r\n" plus 5 on the second, giving
    // the 18 shown in panel 2. The parentheses around x count as one opening and one closing pair
    // in panel 3.
    TEditform *w = openDoc(app, "s.txt", "ab \"c d\" ,e\r\n(x)\r\n");
    w->Source->Select(0, 0);
    w->Status();
    QCOMPARE(app.main->panelText(1), QString("Zeile: 1 Spalte: 1 [Normal]"));
    QCOMPARE(app.main->panelText(2), QString("Markiert 0/0 von 18/4 Zeichen/Worten"));
    QCOMPARE(app.main->panelText(3), QString("(): 1/1 {}: 0/0 []: 0/0 <>: 0/0"));
    // Selecting a single character switches panel 3 to its code: ä is 228, which is e4 hex.
    // Because the text was changed, the window title gains " (geändert)".
    w->Source->SetText("ä");
    w->Source->Select(0, 1);
    w->Status();
    QCOMPARE(app.main->panelText(3), QString("Zeichen ä, Code 228 = e4 hex"));
    QVERIFY(w->windowTitle().endsWith(" (geändert)"));
}

void TestEditform::selectionModes()
{
    AppFixture app;
    TEditform *w = openDoc(app, "m.txt", "x");
    // The mode switch is announced in panel 0 at once; the bracketed mode at the end of panel 1
    // updates only on the next Status() call.
    w->Blockclick();
    QCOMPARE(app.main->panelText(0), QString("Selektionmode Block"));
    w->Status();
    QVERIFY(app.main->panelText(1).endsWith(" [Block]"));
    w->Zeileclick();
    w->Status();
    QVERIFY(app.main->panelText(1).endsWith(" [Zeile]"));
    w->Normalclick();
    QCOMPARE(app.main->panelText(0), QString("Selektionmode Normal"));
}

void TestEditform::encodingConversions()
{
    AppFixture app;
    TEditform *w = openDoc(app, "e.txt", "x");
    w->Source->SetText("Grüße");
    w->Source->Select(0, 0);
    w->ANSIToUTFClick(); // whole text: UTF-8 bytes read as windows-1252
    QCOMPARE(w->Source->Text(), QString::fromUtf8("GrÃ¼ÃŸe"));
    // Running the reverse conversion on an empty selection restores the original text, so the two
    // conversions undo each other here.
    w->Source->Select(0, 0);
    w->UTF2ASNSIClick();
    QCOMPARE(w->Source->Text(), QString("Grüße"));
}

void TestEditform::gutterClickTogglesLowestFreeBookmark()
{
    AppFixture app;
    TEditform *w = openDoc(app, "b.txt", "a\nb\nc\n");
    w->Sourcegutterclick(1);
    w->Sourcegutterclick(2);
    QCOMPARE(w->Source->BookmarkLine(0), 1);
    QCOMPARE(w->Source->BookmarkLine(1), 2);
    w->Sourcegutterclick(1); // removes bookmark 0
    QCOMPARE(w->Source->BookmarkLine(0), -1);
    w->Sourcegutterclick(0); // the lowest free number again
    QCOMPARE(w->Source->BookmarkLine(0), 0);
}

void TestEditform::ctrlDigitMarksBetweenPairs()
{
    AppFixture app;
    // Offsets: '{' is 5, '[' is 7, '1' is 8, ']' is 9 and '}' is 10. With the caret at 8,
    // markBetween selects the nearest enclosing pair of the given kind, including both delimiters.
    TEditform *w = openDoc(app, "k.c", "f(a, {b[1]}, <c>)");
    w->Source->Select(8, 8); // inside [1]
    w->markBetween(u'{', u'}');
    QCOMPARE(w->Source->SelText(), QString("{b[1]}"));
    w->Source->Select(8, 8);
    w->markBetween(u'[', u']');
    QCOMPARE(w->Source->SelText(), QString("[1]"));
}

void TestEditform::menuShortcutsBeatEditorKeys()
{
    AppFixture app;
    TEditform *w = openDoc(app, "u.txt", "abc");
    w->Source->setFocus();
    // The key event reaches the shortcut only with the main window active and the editor focused.
    // The empty file answer makes the save dialog return nothing, and the unchanged text shows the
    // editor's own binding did not run.
    QApplication::setActiveWindow(app.main.get());
    w->Source->Select(0, 3);
    // The editor binds Ctrl+U itself; the menu's "Speichern unter" must win.
    app.prompts.answerFiles({});
    QTest::keyClick(w->Source, Qt::Key_U, Qt::ControlModifier);
    QVERIFY(!app.prompts.asked().isEmpty());
    QCOMPARE(app.prompts.asked().last().kind, QString("save"));
    QCOMPARE(w->Source->Text(), QString("abc"));
}

void TestEditform::newFromClipboard()
{
    AppFixture app;
    QApplication::clipboard()->setText("aus der Ablage");
    app.main->NeuausZwischenablage1Click();
    TEditform *w = app.main->NewestEditform();
    QCOMPARE(w->Dateiname, QString("Unbenannt0"));
    QCOMPARE(w->Source->Text(), QString("aus der Ablage"));
    QCOMPARE(app.main->panelText(0), QString("Eingefügt aus Zwischenablage"));
}

void TestEditform::saveAsTemplate()
{
    AppFixture app;
    TEditform *w = openDoc(app, "brief.txt", "Hallo $date$\r\n");
    const QString target = folders().templates + "brief.txt";
    app.prompts.answerFiles({target});
    w->Spechernalsvorlage1Click();
    const auto &asked = app.prompts.asked().last();
    QCOMPARE(asked.file.directory, folders().templates);
    QCOMPARE(asked.file.fileName, QString("brief.txt"));
    QCOMPARE(w->Dateiname, target);
    QCOMPARE(AppFixture::read(target), QByteArray("Hallo $date$\r\n"));
    QVERIFY(!w->isModified());
}

void TestEditform::ctrlKeypadChangesFontSize()
{
    AppFixture app;
    editorSettings().groesse = 20;
    TEditform *w = openDoc(app, "f.txt", "x");
    // Keypad plus with Ctrl, acting on key release, raises the size from 20 to 21. That size is
    // not in ComboBox1's list, so no entry is selected. Two minus presses reach 19, the entry at
    // index 12.
    QTest::keyRelease(w->Source, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(editorSettings().groesse, 21); // beyond the list: applied all the same
    QCOMPARE(w->Source->font().pointSize(), 21);
    auto *box = app.main->findChild<QComboBox *>("ComboBox1");
    QCOMPARE(box->currentIndex(), -1);
    QTest::keyRelease(w->Source, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    QTest::keyRelease(w->Source, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(box->currentText(), QString("19"));
    QCOMPARE(box->currentIndex(), 12);
}

void TestEditform::altLetterOpensMenu()
{
    AppFixture app;
    TEditform *w = openDoc(app, "alt.txt", "x");
    QApplication::setActiveWindow(app.main.get());
    w->Source->setFocus();
    // Alt+D inserts nothing and opens the menu popup named Edit_Datei, which is closed again
    // before the fixture is destroyed.
    QTest::keyClick(w->Source, Qt::Key_D, Qt::AltModifier);
    QCOMPARE(w->Source->Text(), QString("x"));
    QWidget *popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    QCOMPARE(popup->objectName(), QString("Edit_Datei"));
    popup->close();
}

// The moc output is included because the Q_OBJECT test class is declared in this source file.
QTEST_MAIN(TestEditform)
#include "tst_editform.moc"
