/*
 * Exercises the macro recorder end to end inside a fixture application. Each command is fired from
 * the document window's macro menu, and keys reach the editor as real key events. Results are read
 * from the editor text, the first status panel and the scripted prompter. A recording made in one
 * window plays in any other, and once saved it also plays after a restart, so the recorder's state
 * belongs to the application rather than to a window. File answers and yes/no answers are queued
 * on the prompter before the command that asks for them.
 */
#include "macros/macro.h"
#include "document/documentwindownames.h"
#include "macros/macronames.h"
#include "support/appfixture.h"
#include "support/testfiles.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTest>

using namespace MacroNames;

namespace {
// Fails unless the named action exists and sits in the macro menu, so a command reachable only by
// name would not pass; then fires it as a menu click would.
void run(DocumentWindow *w, const char *command)
{
    QAction *a = w->action(QLatin1String(command));
    QVERIFY2(a, command);
    QVERIFY(w->menuNamed(QLatin1String(DocumentWindowNames::kMacroMenu))->actions().contains(a));
    a->trigger();
}

// Types the text key by key, umlauts too.
void typeText(SourceEdit *e, const QString &text)
{
    // The key code is the upper-case character's code point, which for Latin-1 letters matches
    // Qt's key values, e.g. 'ü' gives Qt::Key_Udiaeresis, while the event text keeps the
    // lower-case character the editor inserts.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// Typing, a cursor move, a delete and a backspace, as the user does them.
void typeTheMacro(SourceEdit *e)
{
    // Traced on "eins\r\nzwei\r\n" from the first column: "Grüß " goes in front, End and Delete
    // join the two lines, Backspace drops the "s", and Home plus "!" give "!Grüß einzwei\r\n".
    typeText(e, QStringLiteral("Grüß "));
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClick(e, Qt::Key_Home);
    typeText(e, QStringLiteral("!"));
}
} // namespace

class TestMacros : public QObject {
    Q_OBJECT
private slots:
    void recordInOneWindowPlayInAnother();
    void savedMacroPlaysAfterRestart();
    void busyRecorderRefusesAndStopAlwaysAnswers();
    void saveAsksBeforeOverwritingAndReportsFailure();
    void damagedFileLeavesTheMacro();
    void foreignArgumentsPlayHarmlessly();
};

void TestMacros::recordInOneWindowPlayInAnother()
{
    AppFixture app;
    DocumentWindow *a = app.openDocument("a.txt", "eins\r\nzwei\r\n");
    DocumentWindow *b = app.openDocument("b.txt", "alpha\r\nbeta\r\n");
    a->editor->setCaretXY(1, 1);
    run(a, kRecordMacro);
    QCOMPARE(app.main->panelText(0), QString("Macro Aufnahme"));
    typeTheMacro(a->editor);
    run(a, kStopMacro);
    QCOMPARE(app.main->panelText(0), QString("Macro gestoppt"));
    QCOMPARE(a->editor->wholeText(), QString("!Grüß einzwei\r\n"));

    b->editor->setCaretXY(1, 1);
    run(b, kPlayMacro);
    QCOMPARE(app.main->panelText(0), QString("Macro wiedergegeben"));
    // The same steps on "alpha\r\nbeta\r\n": the join, then the backspace takes the last "a" of
    // "alpha", leaving "!Grüß alphbeta\r\n".
    QCOMPARE(b->editor->wholeText(), QString("!Grüß alphbeta\r\n"));
    // Playing in b leaves the recording window untouched.
    QCOMPARE(a->editor->wholeText(), QString("!Grüß einzwei\r\n"));
    QVERIFY(b->isModified());
    // One undo takes back the whole playback, so the replayed steps form a single undo step.
    b->action(QLatin1String(DocumentWindowNames::kUndo))->trigger();
    QCOMPARE(b->editor->wholeText(), QString("alpha\r\nbeta\r\n"));
    QVERIFY(app.prompts.messages().isEmpty());
}

void TestMacros::savedMacroPlaysAfterRestart()
{
    AppFixture app;
    DocumentWindow *a = app.openDocument("a.txt", "eins\r\nzwei\r\n");
    a->editor->setCaretXY(1, 1);
    run(a, kRecordMacro);
    typeTheMacro(a->editor);
    run(a, kStopMacro);
    // The save dialog is answered with this path in the macros folder before the command opens it.
    const QString name = folders().macros + "gruss.mac";
    app.prompts.answerFiles({name});
    run(a, kSaveMacro);
    QCOMPARE(app.main->panelText(0), QString("Macro gespeichert"));
    const ScriptedPrompter::Asked &asked = app.prompts.asked().last();
    QCOMPARE(asked.kind, QString("save"));
    QCOMPARE(asked.file.directory, folders().macros);
    QCOMPARE(asked.file.filters, QStringList{"Makros (*.mac)"});
    QCOMPARE(asked.file.defaultSuffix, QString("mac"));

    // After the restart nothing is left in memory, so the played result can only come from the
    // file.
    app.restart();
    DocumentWindow *b = app.openDocument("b.txt", "alpha\r\nbeta\r\n");
    app.prompts.answerFiles({name});
    run(b, kLoadMacro);
    QCOMPARE(app.main->panelText(0), QString("Macro geladen"));
    QCOMPARE(app.prompts.asked().last().file.directory, folders().macros);
    b->editor->setCaretXY(1, 1);
    run(b, kPlayMacro);
    QCOMPARE(b->editor->wholeText(), QString("!Grüß alphbeta\r\n"));
    QVERIFY(app.prompts.messages().isEmpty());
}

void TestMacros::busyRecorderRefusesAndStopAlwaysAnswers()
{
    AppFixture app;
    DocumentWindow *a = app.openDocument("a.txt", "eins\r\n");
    DocumentWindow *b = app.openDocument("b.txt", "zwei\r\n");
    // Stop with nothing recording or playing still reports "Macro gestoppt" and raises no message.
    run(a, kStopMacro);
    QCOMPARE(app.main->panelText(0), QString("Macro gestoppt"));
    QCOMPARE(a->action(kStopMacro)->statusTip(), QString("Hält Aufnahme / Wiedergabe an"));
    QVERIFY(app.prompts.messages().isEmpty());

    run(a, kRecordMacro);
    typeText(a->editor, "x");
    // A second recording while one runs is refused with a message, not started.
    run(b, kRecordMacro);
    QCOMPARE(app.prompts.messages(), QStringList{"Es wird bereits ein Makro aufgenommen."});
    // The first recording goes on in its window; the other window's typing is not in it.
    typeText(b->editor, "q");
    typeText(a->editor, "y");
    run(a, kStopMacro);
    b->editor->setCaretXY(1, 1);
    run(b, kPlayMacro);
    // The macro holds only "xy" from window a; the "q" typed in b reaches b's text but not the
    // macro.
    QCOMPARE(b->editor->wholeText(), QString("xyqzwei\r\n"));

    // A window closed while recording ends the recording; the steps so far stay.
    run(a, kRecordMacro);
    typeText(a->editor, "z");
    // Unmodified, so closing asks nothing and goes through.
    a->setModified(false);
    a->closeAfterQuery();
    // Lets the close finish before the macro is played.
    app.settle();
    b->editor->setCaretXY(1, 1);
    run(b, kPlayMacro);
    // The leading "z" shows the recording ended with the window and kept what was typed so far.
    QCOMPARE(b->editor->wholeText(), QString("zxyqzwei\r\n"));
}

void TestMacros::saveAsksBeforeOverwritingAndReportsFailure()
{
    AppFixture app;
    DocumentWindow *a = app.openDocument("a.txt", "eins\r\n");
    run(a, kRecordMacro);
    typeText(a->editor, "ab");
    run(a, kStopMacro);

    const QString existing = folders().macros + "alt.mac";
    writeFile(existing, "alt");
    // Read-only, so the later overwrite must also get past the missing write permission.
    QFile::setPermissions(existing, QFile::ReadOwner);
    app.prompts.answerFiles({existing});
    // Answering No to the overwrite question must leave the old content in place.
    app.prompts.answer(MsgAnswer::No);
    run(a, kSaveMacro);
    QCOMPARE(app.prompts.messages(), QStringList{existing + " überschreiben?"});
    QCOMPARE(readFile(existing), QByteArray("alt"));

    app.prompts.clear();
    app.prompts.answerFiles({existing});
    app.prompts.answer(MsgAnswer::Yes);
    run(a, kSaveMacro);
    QCOMPARE(app.main->panelText(0), QString("Macro gespeichert"));
    // The file now holds the new macro: 4 + 2 * (2 + 4 + 1) = 18 bytes, the factor 2 matching the
    // two typed characters of "ab", and the file is writable again.
    QCOMPARE(readFile(existing).size(), 4 + 2 * (2 + 4 + 1));
    QVERIFY(QFileInfo(existing).isWritable());

    // A folder in the way of the file.
    const QString blocked = folders().macros + "ordner.mac";
    // A directory at the chosen path makes the save fail; the message gives the path and a likely
    // cause after a "\r".
    QVERIFY(QDir().mkpath(blocked));
    app.prompts.clear();
    app.prompts.answerFiles({blocked});
    app.prompts.answer(MsgAnswer::Yes);
    run(a, kSaveMacro);
    QCOMPARE(app.prompts.messages().last(),
             blocked + " konnte nicht gespeichert werden\rMögliche Ursache: Ein zweites Programm greift auf die Datei zu");
}

void TestMacros::damagedFileLeavesTheMacro()
{
    AppFixture app;
    DocumentWindow *a = app.openDocument("a.txt", "eins\r\n");
    run(a, kRecordMacro);
    typeText(a->editor, "ok ");
    run(a, kStopMacro);

    const QString broken = folders().macros + "kaputt.mac";
    writeFile(broken, QByteArray("\x02\0\0\0\x70\x09\x7a\x08\x05\x00", 10)); // an event, then one cut short
    app.prompts.answerFiles({broken});
    // A known status text, so the check below can tell that a failed load leaves the panel alone.
    app.main->showStatus("vorher");
    run(a, kLoadMacro);
    QCOMPARE(app.prompts.messages(),
             QStringList{"Das Makro " + broken + " kann nicht geladen werden:\rEreignis 2 ist unvollständig: die Datei endet zu früh."});
    QCOMPARE(app.main->panelText(0), QString("vorher"));
    // The failed load kept the macro recorded before, which plays "ok " into the emptied editor.
    a->editor->setWholeText("");
    run(a, kPlayMacro);
    QCOMPARE(a->editor->wholeText(), QString("ok "));
}


// A file from elsewhere may carry any argument: positions past the end, odd modes.
void TestMacros::foreignArgumentsPlayHarmlessly()
{
    AppFixture app;
    DocumentWindow *a = app.openDocument("a.txt", "eins\r\n");
    // Eleven entries, each two numbers and a byte argument, with very large and negative values,
    // empty arguments, an embedded NUL and bytes that are not valid UTF-8.
    const Macro macro{{2003, 1000000000, "weit"}, {2003, -7, "neg"},  {2025, -5, {}},        {2024, 99999, {}},
                      {2422, 99, {}},             {2422, 0, {}},      {2367, -1, "x"},       {2001, 0, "ab"},
                      {2170, 0, QByteArray("a\0b", 3)}, {2170, 0, "\xFF\xC3"}, {2282, 0, "!"}};
    const QString name = folders().macros + "fremd.mac";
    QString error;
    // Written straight through MacroFile, so the values need not be anything the recorder would
    // produce.
    QVERIFY(MacroFile::save(name, macro, &error));
    app.prompts.answerFiles({name});
    run(a, kLoadMacro);
    run(a, kPlayMacro);
    // Playing raises no message; the text ends in the last entry's "!", and the bytes that are not
    // valid UTF-8 arrive as two U+FFFD characters.
    QVERIFY(app.prompts.messages().isEmpty());
    QVERIFY(a->editor->wholeText().endsWith(u'!'));
    QVERIFY(a->editor->wholeText().contains(QString::fromUtf8("\uFFFD\uFFFD")));
    // A single undo restores the original text, so even these steps undo as one.
    a->action(QLatin1String(DocumentWindowNames::kUndo))->trigger();
    QCOMPARE(a->editor->wholeText(), QString("eins\r\n"));
}

// QTEST_MAIN gives the test a full application object, as the windows need.
QTEST_MAIN(TestMacros)
#include "tst_macros.moc"
