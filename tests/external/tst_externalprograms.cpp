/*
 * Drives the real main window through the external program feature. It covers the F8 dialog that
 * edits the stored list of entries, and the run command that saves the document, starts the
 * program for its extension, gathers its output in the results window and jumps to places named in
 * it. Each test builds an AppFixture home and writes its entries into the settings file with
 * setEntries. Its programs are small executable shell scripts, so their arguments and output are
 * known. Modal dialogs are answered by whenModal callbacks set up before the key that opens them,
 * and cleanup destroys the dialog and results-window instances between tests.
 */
#include "support/appfixture.h"
#include "support/modaldialogs.h"

#include "app/mainwindownames.h"
#include "external/externalcommand.h"
#include "external/externalnames.h"
#include "external/externalprogramsdialog.h"
#include "platform/inifile.h"
#include "search/resultswindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QtTest>

using namespace ExternalNames;

namespace {

const QString kSection = QString::fromLatin1(ExternalNames::kSection);

void setEntries(const QStringList &entries)
{
    // The entries are written to disk with updateFile before the program reads them; a failed
    // write fails the calling test.
    IniFile ini(folders().settingsFile);
    writeProgramEntries(ini, entries);
    QVERIFY(ini.updateFile());
}

// An executable shell script in the test's folder.
QString script(AppFixture &app, const QString &name, const QByteArray &body)
{
    // The #!/bin/sh line and the owner-execute bit let the script be started directly as a
    // program, without naming a shell.
    const QString path = app.file(name, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

void run(DocumentWindow *w) { w->action(QLatin1String(kRunProgram))->trigger(); }

// The results list once the program has ended.
ResultsWindow *finishedResults()
{
    ResultsWindow *results = ResultsWindow::instance();
    // QTRY_VERIFY_WITH_TIMEOUT returns from the function it is in, so it sits in a lambda to let
    // this helper return a pointer. The wait ends when the list is shown with its stop button
    // hidden, meaning the program has ended, or fails after 30 s.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(results->isVisible() && results->stopButton->isHidden(), 30000); }();
    return results;
}

// The events of a real double-click: QTest::mouseDClick alone sends no press or release.
void doubleClick(QWidget *w, QPoint at)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

// Double-clicks the first line of the results that contains `text`, as the user does.
bool doubleClickLine(ResultsWindow *results, const QString &text)
{
    for (QTextBlock b = results->res->document()->begin(); b.isValid(); b = b.next()) {
        if (!b.text().contains(text))
            continue;
        QTextCursor c(b);
        c.movePosition(QTextCursor::EndOfBlock);
        // Aims two pixels left of the line's end, inside its text, so the click lands on that line
        // and not in the empty space past it.
        const QPoint at = results->res->cursorRect(c).center() - QPoint(2, 0);
        doubleClick(results->res->viewport(), at);
        return true;
    }
    return false;
}

void saveShot(const QString &name, const QImage &image)
{
    const QString folder = qEnvironmentVariable("QUILLON_SHOT_DIR");
    if (!folder.isEmpty())
        QVERIFY(image.save(folder + u'/' + name));
}

} // namespace

class TestExternalPrograms : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void f8EditsTheListAndOkKeepsIt();
    void listNeedsASelection();
    void programChosenByDoubleClick();
    void scriptEntryOpensTheScript();
    void compilesAndJumpsToTheError();
    void hostileFileNameRunsNoSecondCommand();
    void jumpsIntoAnotherFile();
    void runFailures_data();
    void runFailures();
    void stopsAProgramThatNeverEnds();
    void noResultStartsWithoutCapture();
};

void TestExternalPrograms::cleanup()
{
    // Each test then gets a fresh dialog and results window from instance() instead of one left
    // over, with its state, from the test before.
    ExternalProgramsDialog::destroyInstance();
    ResultsWindow::destroyInstance();
}

void TestExternalPrograms::f8EditsTheListAndOkKeepsIt()
{
    AppFixture app;
    setEntries({QStringLiteral(".pas /usr/bin/fpc %l")});
    QStringList shown;
    whenModal<ExternalProgramsDialog>([&](ExternalProgramsDialog *d) {
        // If a failed check returns early from the callback, the guard rejects the dialog so the
        // modal loop ends; it is dismissed once Ok has closed the dialog.
        auto closeOnFailure = qScopeGuard([d] { d->reject(); });
        QCOMPARE(d->windowTitle(), QStringLiteral("Viewer setzen"));
        shown = d->entryList();
        QApplication::setActiveWindow(d);
        d->extension->setFocus();
        d->extension->clear();
        // The blanks and upper case of " PY " are tidied when focus leaves the field, giving
        // ".py".
        QTest::keyClicks(d->extension, QStringLiteral(" PY "));
        QTest::keyClick(d->extension, Qt::Key_Tab); // leaving the field tidies it
        QCOMPARE(d->extension->text(), QStringLiteral(".py"));
        d->program->setText(QStringLiteral("python3 %l"));
        // With noQuotes ticked, the entry is stored with a # after %l, the marker that has the
        // file name split at its blanks.
        d->noQuotes->click();
        d->addButton->click();
        QCOMPARE(d->entries->item(1)->text(), QStringLiteral(".py python3 %l#"));

        // Clicking an entry shows it without its "#"; unticking takes the "#" away.
        d->entries->setCurrentRow(1);
        QCOMPARE(d->program->text(), QStringLiteral("python3 %l"));
        QVERIFY(d->noQuotes->isChecked());
        d->noQuotes->click();
        QCOMPARE(d->entries->item(1)->text(), QStringLiteral(".py python3 %l"));
        d->program->setText(QStringLiteral("python3 -u %l"));
        d->changeButton->click();
        QCOMPARE(d->entries->item(1)->text(), QStringLiteral(".py python3 -u %l"));
        saveShot(QStringLiteral("quillon-compiler-list.png"), d->grab().toImage());
        d->okButton->click();
        closeOnFailure.dismiss();
    });
    // The callback runs when F8 opens the dialog modally; shown is filled there and read only
    // after keyClick returns.
    QApplication::setActiveWindow(app.main.get());
    QTest::keyClick(app.main.get(), Qt::Key_F8);
    QCOMPARE(shown, QStringList{".pas /usr/bin/fpc %l"});
    QCOMPARE(readProgramEntries(IniFile(folders().settingsFile)),
             (QStringList{".pas /usr/bin/fpc %l", ".py python3 -u %l"}));

    // The next run reads the list back.
    app.restart([] { ExternalProgramsDialog::destroyInstance(); });
    whenModal<ExternalProgramsDialog>([&](ExternalProgramsDialog *d) {
        shown = d->entryList();
        d->reject();
    });
    QApplication::setActiveWindow(app.main.get());
    QTest::keyClick(app.main.get(), Qt::Key_F8);
    QCOMPARE(shown, (QStringList{".pas /usr/bin/fpc %l", ".py python3 -u %l"}));
}

void TestExternalPrograms::listNeedsASelection()
{
    AppFixture app;
    setEntries({QStringLiteral(".c gcc %l"), QStringLiteral(".h gcc %l"), QStringLiteral(".py python3 %l")});
    ExternalProgramsDialog *d = ExternalProgramsDialog::instance();
    // No entry is selected yet, so change and delete each show the same message once.
    d->changeButton->click();
    d->deleteButton->click();
    QCOMPARE(app.prompts.messages(),
             QStringList(2, QStringLiteral("Bitte zuerst einen Eintrag auswählen!")));
    // Several rows can be selected at once, and delete removes all of them, leaving only the
    // middle entry.
    d->entries->item(0)->setSelected(true);
    d->entries->item(2)->setSelected(true);
    d->deleteButton->click();
    QCOMPARE(d->entryList(), QStringList{".h gcc %l"});
    // Closing without "&Ok" leaves the stored list alone.
    d->reject();
    QCOMPARE(readProgramEntries(IniFile(folders().settingsFile)).size(), 3);
}

void TestExternalPrograms::programChosenByDoubleClick()
{
    AppFixture app;
    ExternalProgramsDialog *d = ExternalProgramsDialog::instance();
    // The file prompt starts in the folder and at the name of the program already in the field,
    // and the answer replaces only that program part.
    d->program->setText(QStringLiteral("/usr/bin/gcc -c %l -o %e.o"));
    app.prompts.answerFiles({QStringLiteral("/opt/cross/bin/gcc")});
    doubleClick(d->program, d->program->rect().center());
    QCOMPARE(app.prompts.asked().size(), 1);
    QCOMPARE(app.prompts.asked().first().text, QStringLiteral("Externer Compiler /Interpreter setzen"));
    QCOMPARE(app.prompts.asked().first().file.directory, QStringLiteral("/usr/bin"));
    QCOMPARE(app.prompts.asked().first().file.fileName, QStringLiteral("gcc"));
    // The parameters after the program stay.
    QCOMPARE(d->program->text(), QStringLiteral("/opt/cross/bin/gcc -c %l -o %e.o"));
    app.prompts.answerFiles({QStringLiteral("/opt/my tools/cc")});
    doubleClick(d->program, d->program->rect().center());
    // A chosen path with a blank is put in single quotes so that it splits back into one word.
    QCOMPARE(d->program->text(), QStringLiteral("'/opt/my tools/cc' -c %l -o %e.o"));
}

void TestExternalPrograms::scriptEntryOpensTheScript()
{
    AppFixture app;
    const QString build = script(app, QStringLiteral("build.sh"), "echo built\n");
    setEntries({QStringLiteral(".c gcc %l"), ".pas " + build + " %l"});
    whenModal<ExternalProgramsDialog>([&](ExternalProgramsDialog *d) {
        QListWidget *list = d->entries;
        // Both rows are double-clicked, and the check below expects exactly one document window,
        // holding the script of row 1.
        for (int row : {0, 1}) {
            const QRect r = list->visualItemRect(list->item(row));
            doubleClick(list->viewport(), r.center());
        }
        d->reject();
    });
    QApplication::setActiveWindow(app.main.get());
    QTest::keyClick(app.main.get(), Qt::Key_F8);
    app.settle();
    QCOMPARE(app.main->documentWindows().size(), 1);
    QCOMPARE(app.main->documentWindows().first()->document().fileName(), build);
}

// The user's road: a gcc entry, a C file with an error, the command, a double-click on the message.
void TestExternalPrograms::compilesAndJumpsToTheError()
{
    AppFixture app;
    setEntries({QStringLiteral(".c /usr/bin/gcc -fsyntax-only %l")});
    // The file on disk is correct and the broken text exists only in the editor, so the error can
    // appear only if the run saves first.
    DocumentWindow *w = app.openDocument(QStringLiteral("broken.c"), "int main(void)\r\n{\r\n    return 0;\r\n}\r\n");
    const QByteArray broken = "int main(void)\r\n{\r\n    int x = ;\r\n    return 0;\r\n}\r\n";
    w->editor->setWholeText(QString::fromLatin1(broken));
    QVERIFY(w->isModified());
    run(w);
    // The status panel shows the program and its options, without the file argument.
    QCOMPARE(app.main->panelText(0), QStringLiteral("Führe aus : /usr/bin/gcc -fsyntax-only"));
    ResultsWindow *results = finishedResults();
    QVERIFY(!w->isModified());
    QCOMPARE(AppFixture::read(w->document().fileName()), broken); // saved before the run

    const QString error = QStringLiteral("broken.c:3:13: error:");
    // On failure the whole output file is printed, so a changed gcc message is easy to see.
    QVERIFY2(AppFixture::read(MainWindow::compilerOutputFile()).contains(error.toUtf8()),
             AppFixture::read(MainWindow::compilerOutputFile()).constData());
    QVERIFY(results->res->toPlainText().contains(error));
    QCOMPARE(results->windowTitle(), QStringLiteral("Ergebnis der Suche"));

    QVERIFY(doubleClickLine(results, error));
    QCOMPARE(w->editor->caretY(), 3);
    QCOMPARE(w->editor->caretX(), 13);

    if (!qEnvironmentVariableIsEmpty("QUILLON_SHOT_DIR")) {
        app.main->resize(720, 420);
        results->resize(720, 200);
        app.settle();
        const QImage top = app.main->grab().toImage();
        const QImage bottom = results->grab().toImage();
        // The main window is stacked above the results in one white-filled image as wide as the
        // wider of the two.
        QImage both(qMax(top.width(), bottom.width()), top.height() + bottom.height(), QImage::Format_RGB32);
        both.fill(Qt::white);
        QPainter p(&both);
        p.drawImage(0, 0, top);
        p.drawImage(0, top.height(), bottom);
        p.end();
        saveShot(QStringLiteral("quillon-compiler-results.png"), both);
    }
}

// A name that a shell would read as two commands is one argument here: the second never runs.
void TestExternalPrograms::hostileFileNameRunsNoSecondCommand()
{
    AppFixture app;
    const QString echoArgs = script(app, QStringLiteral("args.sh"), "for a; do echo \"<$a>\"; done\n");
    setEntries({".c " + echoArgs + " %l %f"});
    const QString name = QStringLiteral("x; touch pwned.c");
    DocumentWindow *w = app.openDocument(name, "int x;\r\n");
    run(w);
    ResultsWindow *results = finishedResults();
    const QString full = app.home.path() + u'/' + name;
    // The script prints each argument in angle brackets on its own line, so this text proves
    // exactly two arguments: the full path and the short name, each whole.
    QCOMPARE(results->res->toPlainText(), "<" + full + ">\n<" + name + ">");
    // The file that a shell would have created from the name's second command is absent from both
    // the home folder and the test's current folder.
    QVERIFY(!QFileInfo::exists(app.home.path() + QStringLiteral("/pwned.c")));
    QVERIFY(!QFileInfo::exists(QStringLiteral("pwned.c")));
}

// A message about another file opens that file at the place.
void TestExternalPrograms::jumpsIntoAnotherFile()
{
    AppFixture app;
    app.file(QStringLiteral("helper.c"), "one\r\ntwo\r\nthree\r\n");
    const QString tool = script(app, QStringLiteral("check.sh"), "echo 'checking'\necho 'helper.c:2:3: warning: odd'\n");
    setEntries({".c " + tool + " %l"});
    DocumentWindow *w = app.openDocument(QStringLiteral("main.c"), "int x;\r\n");
    run(w);
    ResultsWindow *results = finishedResults();
    // The message names helper.c without a folder, and the file opened is the one in the home
    // folder.
    QVERIFY(doubleClickLine(results, QStringLiteral("helper.c:2:3")));
    app.settle();
    DocumentWindow *helper = app.main->activeDocumentWindow();
    QVERIFY(helper && helper != w);
    QCOMPARE(helper->document().fileName(), app.home.path() + QStringLiteral("/helper.c"));
    QCOMPARE(helper->editor->caretY(), 2);
    QCOMPARE(helper->editor->caretX(), 3);
    // A line that names no place jumps to the start of the document it belongs to.
    w->editor->setCaretXY(4, 1);
    QVERIFY(doubleClickLine(results, QStringLiteral("checking")));
    QCOMPARE(w->editor->caretX(), 1);
}

void TestExternalPrograms::runFailures_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("message");
    // Each failure shows one message before any output; only the start of the message is compared,
    // as the compiler-call text may be followed by more.
    QTest::newRow("no entry for the extension") << ".pas fpc %l" << "a.xyz" << "Keine Anwendung mit Erweiterung .xyz verknüpft!";
    QTest::newRow("program missing") << ".c /nonexistent/cc %l" << "a.c" << "Fehler beim Aufrufen des Compilers\n";
    QTest::newRow("no placeholder") << ".c gcc -Wall" << "a.c" << "Fehler beim Aufrufen des Compilers\n";
}

void TestExternalPrograms::runFailures()
{
    QFETCH(QString, entry);
    QFETCH(QString, document);
    QFETCH(QString, message);
    AppFixture app;
    setEntries({entry});
    run(app.openDocument(document, "x\r\n"));
    app.settle();
    QCOMPARE(app.prompts.messages().size(), 1);
    QVERIFY2(app.prompts.messages().first().startsWith(message), qPrintable(app.prompts.messages().first()));
    QVERIFY(!ResultsWindow::instance()->isVisible());
}

void TestExternalPrograms::stopsAProgramThatNeverEnds()
{
    AppFixture app;
    // exec replaces the shell with sleep, so the process started is sleep itself and stopping it
    // leaves no child running on.
    const QString endless = script(app, QStringLiteral("forever.sh"), "echo started\nexec sleep 600\n");
    setEntries({".c " + endless + " %l"});
    run(app.openDocument(QStringLiteral("a.c"), "x\r\n"));
    ResultsWindow *results = ResultsWindow::instance();
    QVERIFY(results->isVisible());
    QVERIFY(!results->stopButton->isHidden());
    // Waits until the echo has reached the output file before pressing stop, so the output
    // gathered up to then is known.
    QTRY_VERIFY(AppFixture::read(MainWindow::compilerOutputFile()).startsWith("started"));
    results->stopButton->click();
    finishedResults();
    // Output written before the stop stays in the list.
    QCOMPARE(results->res->toPlainText(), QStringLiteral("started"));
}

// "Kein Ergebnis": the program runs on its own; no output file and no list.
void TestExternalPrograms::noResultStartsWithoutCapture()
{
    AppFixture app;
    const QString marker = app.home.path() + QStringLiteral("/ran");
    // The script writes its $shortname environment value into the home folder, which proves both
    // that it ran and that the environment was passed to it.
    const QString tool = script(app, QStringLiteral("view.sh"), "echo \"$shortname\" > \"$(dirname \"$0\")/ran\"\n");
    setEntries({".c " + tool + " %l"});
    ExternalProgramsDialog::instance()->noResultBox->click();
    run(app.openDocument(QStringLiteral("v.c"), "x\r\n"));
    QTRY_VERIFY(QFileInfo::exists(marker) && AppFixture::read(marker) == "v.c\n");
    // In this mode neither the compiler output file nor the results window is created.
    QVERIFY(!QFileInfo::exists(MainWindow::compilerOutputFile()));
    QVERIFY(!ResultsWindow::instance()->isVisible());
}

QTEST_MAIN(TestExternalPrograms)
#include "tst_externalprograms.moc"
