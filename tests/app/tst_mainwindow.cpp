/*
 * Tests for the main frame window, each building a fresh AppFixture that provides a home folder,
 * file helpers, a prompt recorder and the main window. Each test drives the window through its
 * public calls, such as opening, dropping, creating, closing and emergency saving. It then checks
 * the document windows, status panel text, menu titles, the recent list or the bytes on disk.
 * Message boxes never block: app.prompts records every message text and hands out answers queued
 * beforehand with answer(), in queue order. Where closing windows or openFiles must finish before
 * a check, the test calls app.settle() first.
 */
#include "support/appfixture.h"
#include "app/messagepanel.h"
#include "support/testfiles.h"

#include "app/mainwindownames.h"
#include "document/documentwindownames.h"
#include "document/filepreload.h"
#include "document/sourceedit.h"
#include "platform/progress.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QtTest>

using namespace MainWindowNames;

class TestMainform : public QObject {
    Q_OBJECT
private slots:
    void menuItemsHaveNamesCaptionsAndKeys_data();
    void menuItemsHaveNamesCaptionsAndKeys();
    void startWithoutFiles_data();
    void startWithoutFiles();
    void commandLineJoinsOrSplits();
    void openingAnOpenFileOnlyRaisesIt();
    void templateFillsDateAndTime();
    void windowCountCaption();
    void droppedFilesOpen();
    void unreadableFileLeavesAnUsableWindow();
    void openfilesStopsAtAFailure();
    void closingAsksEveryWindowFirst();
    void recentListGrowsOnOpen();
    void awkwardFilesOpenAndSaveBack_data();
    void awkwardFilesOpenAndSaveBack();
    void readAheadOnlyForTheSameUnchangedFile();
    void stoppingWhileWaitingForReadAhead();
    void folderIsRefused();
    void fileDeletedWhileOpenIsWrittenAgain();
    void emergencySaveWritesEveryDocument();
    void destroyedWithDocumentsOpen();
    void failedHandOverKeepsTheDocumentMaximised();
    void longStatusTextIsElided();
    void fontBoxOffersEditorFonts();
    void pasteFollowsTheClipboard();
    void compilerOutputIsDeletedAtStart();
};

// Each row gives an action's object name, its caption with the & mnemonic, and its shortcut as
// QKeySequence::toString renders it. An empty key means no shortcut is bound.
void TestMainform::menuItemsHaveNamesCaptionsAndKeys_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("key");
    QTest::newRow(kNewDocument) << kNewDocument << "&Neu" << "Ctrl+N";
    QTest::newRow(kOpen) << kOpen << "&Öffnen" << "Ctrl+O";
    QTest::newRow(kQuit) << kQuit << "&Quillon beenden" << "Alt+F4";
    QTest::newRow(kExecutables) << kExecutables << "&Compiler/Interpreter" << "F8";
    QTest::newRow(kEditorSettings) << kEditorSettings << "&Editor" << "F9";
    QTest::newRow(kNextWindow) << kNextWindow << "&Nächtes" << "F5";
    QTest::newRow(kPreviousWindow) << kPreviousWindow << "&Vorheriges" << "F6";
    QTest::newRow(kHelp) << kHelp << "Hilfe" << "F1";
    QTest::newRow(kCascade) << kCascade << "Überlappend" << "";
}

void TestMainform::menuItemsHaveNamesCaptionsAndKeys()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, key);
    AppFixture app;
    // The action is looked up by the object name from the row, and QVERIFY ends the row before the
    // null pointer would be used.
    QAction *a = app.main->action(name);
    QVERIFY(a);
    QCOMPARE(a->text(), caption);
    // QKeySequence::toString defaults to the portable form, so the expected text reads "Ctrl+N" on
    // every platform.
    QCOMPARE(a->shortcut().toString(), key);
}

// helpAtStart decides whether an empty command line still yields one untitled window. The first
// untitled document is named Unbenannt0, and with false no window opens at all.
void TestMainform::startWithoutFiles_data()
{
    QTest::addColumn<bool>("helpAtStart");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("document at start") << true << QStringList{"Unbenannt0"};
    QTest::newRow("no document") << false << QStringList{};
}

void TestMainform::startWithoutFiles()
{
    QFETCH(bool, helpAtStart);
    QFETCH(QStringList, names);
    AppFixture app;
    // The setting goes into editorSettings() before openCommandLine, because that call handles the
    // empty argument list under test.
    editorSettings().helpAtStart = helpAtStart;
    app.main->openCommandLine({});
    QStringList got;
    for (DocumentWindow *w : app.main->documentWindows())
        got << w->document().fileName();
    QCOMPARE(got, names);
}

void TestMainform::commandLineJoinsOrSplits()
{
    AppFixture app;
    // Relative names on the command line are resolved against the current directory, so it is set
    // to the fixture's home folder first.
    QDir::setCurrent(app.home.path());
    const QString joined = app.file("a b.txt", "joined\r\n");
    // Joined with a space, "a" and "b.txt" name the existing file "a b.txt", so one window opens
    // for it instead of two failing ones.
    app.main->openCommandLine({"a", "b.txt"});
    QCOMPARE(app.main->documentWindowCount(), 1);
    QCOMPARE(app.main->documentWindows().first()->document().fileName(), joined);

    // Two names that do not form one existing file are two files.
    const QString c1 = app.file("c1.c", "one\n");
    const QString c2 = app.file("c2.c", "two\n");
    app.main->openCommandLine({"c1.c", "c2.c"});
    // Three windows result: the joined file from before, plus c1.c and c2.c in argument order.
    QCOMPARE(app.main->documentWindowCount(), 3);
    QCOMPARE(app.main->documentWindows().at(1)->document().fileName(), c1);
    // The file was written with "\n", but wholeText gives "two\r\n".
    QCOMPARE(app.main->documentWindows().at(2)->editor->wholeText(), QString("two\r\n"));
    QCOMPARE(app.main->documentWindows().at(2)->document().fileName(), c2);
}

void TestMainform::openingAnOpenFileOnlyRaisesIt()
{
    AppFixture app;
    const QString name = app.file("x.txt");
    app.main->openFile(name, false);
    app.main->openFile(name.toUpper() == name ? name : name, false);
    QCOMPARE(app.main->documentWindowCount(), 1);

    DocumentWindow *w = app.main->documentWindows().first();
    // Moving the stored stamp back one hour makes the open document differ from the file on disk.
    // Opening the same name again still adds no window, but it reports the mismatch in status
    // panel 0.
    w->document().setFileStamp(w->document().fileStamp().addSecs(-3600));
    app.main->openFile(name, false);
    QCOMPARE(app.main->documentWindowCount(), 1);
    const QString status = app.main->panelText(0);
    QVERIFY2(status.startsWith("Unterschiedliches Speicherdatum : Datei auf der Platte: "), qPrintable(status));
    // The status text's lines are separated by '\r': the first ends with the disk file's size in
    // "Bytes", and a later line starts with "Datei im Editor: ".
    QVERIFY(status.section(u'\r', 0, 0).endsWith("Bytes"));
    QVERIFY(status.contains("\rDatei im Editor: "));
}

void TestMainform::templateFillsDateAndTime()
{
    AppFixture app;
    app.main->newDocument(); // one window already open: the template becomes number 2
    const QString tpl = app.file("brief.txt", "Datum: $date$ Zeit: $time$\r\n");
    // With true, openFile makes a new untitled document from the file. It takes the next free
    // number, 2, keeps the ".txt" suffix and replaces $date$ and $time$.
    app.main->openFile(tpl, true);
    DocumentWindow *w = app.main->newestDocumentWindow();
    QCOMPARE(w->document().fileName(), QString("Unbenannt2.txt"));
    const QString text = w->editor->wholeText();
    QVERIFY2(!text.contains("$date$") && !text.contains("$time$"), qPrintable(text));
    // Only the date is compared, in the system locale's short format. The time is checked only by
    // its placeholder being gone, since the clock can move during the run.
    QVERIFY(text.contains(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat)));
    QCOMPARE(AppFixture::read(tpl), QByteArray("Datum: $date$ Zeit: $time$\r\n")); // the template stays
}

void TestMainform::windowCountCaption()
{
    AppFixture app;
    // The window menu's title carries the count of document windows in brackets and drops the
    // brackets at zero.
    QMenu *fenster = app.main->menuNamed(kWindowMenu);
    app.main->newDocument();
    app.main->newDocument();
    QCOMPARE(fenster->title(), QString("&Fenster (2)"));
    // The two newDocument calls give Unbenannt0 at index 0 and Unbenannt1 at index 1.
    QCOMPARE(app.main->documentWindows().at(1)->document().fileName(), QString("Unbenannt1"));
    app.main->documentWindows().at(1)->closeWindow();
    // settle lets the close finish before the title is read again.
    app.settle();
    QCOMPARE(fenster->title(), QString("&Fenster (1)"));
    app.main->documentWindows().at(0)->closeWindow();
    app.settle();
    QCOMPARE(fenster->title(), QString("&Fenster"));
    // Status panel 0 names the file closed last.
    QCOMPARE(app.main->panelText(0), QString("Datei Unbenannt0 wurde geschlossen"));
}

void TestMainform::droppedFilesOpen()
{
    AppFixture app;
    // All three dropped files open, and status panel 0 names the last one, d3.txt, with its full
    // path.
    app.main->dropFiles({app.file("d1.txt"), app.file("d2.txt"), app.file("d3.txt")});
    QCOMPARE(app.main->documentWindowCount(), 3);
    // A maximised document adds its name in brackets, as MDI frames do.
    QVERIFY(app.main->windowTitle().startsWith("3 Dateien gedropped"));
    QCOMPARE(app.main->panelText(0), app.home.path() + "/d3.txt geladen");
}

void TestMainform::unreadableFileLeavesAnUsableWindow()
{
    AppFixture app;
    // A missing file yields exactly one message, whose last '\r'-separated line names the path.
    // One untitled window is still left.
    app.main->openFile(app.home.path() + "/fehlt.txt", false);
    QCOMPARE(app.prompts.messages().size(), 1);
    QVERIFY(app.prompts.messages().first().endsWith("\rDatei " + app.home.path() + "/fehlt.txt kann nicht geöffnet werden!"));
    QCOMPARE(app.main->documentWindowCount(), 1);
    // The empty window can be saved like any untitled one.
    QVERIFY(app.main->documentWindows().first()->document().fileName().startsWith("Unbenannt"));
    // The failed name does not enter the recent list.
    QVERIFY(app.main->recentFiles().items().isEmpty());
}

void TestMainform::openfilesStopsAtAFailure()
{
    AppFixture app;
    const QString a = app.file("a.txt");
    const QString c = app.file("c.txt");
    // The missing name sits in the middle. a.txt opens, the failure gives one message, and c.txt
    // after it is not opened, so the count is 1.
    app.main->openFiles({a, app.home.path() + "/missing.txt", c});
    app.settle();
    QCOMPARE(app.main->documentWindowCount(), 1);
    QCOMPARE(app.prompts.messages().size(), 1);
    // The program itself is never opened as a document.
    app.main->openFiles({"\"" + MainWindow::programPath() + "\""});
    QCOMPARE(app.main->documentWindowCount(), 1);
}

void TestMainform::closingAsksEveryWindowFirst()
{
    AppFixture app;
    app.main->newDocument();
    app.main->newDocument();
    // Changing the text of both untitled windows makes close ask about each one.
    for (DocumentWindow *w : app.main->documentWindows())
        w->editor->setWholeText("changed");
    // First window: No; second: Abort -> nothing closes.
    app.prompts.answer(MsgAnswer::No);
    app.prompts.answer(MsgAnswer::Abort);
    // The Abort for the second window makes close return false. Both windows remain, even the
    // first one answered with No, and the questions come in window order.
    QVERIFY(!app.main->close());
    QCOMPARE(app.main->documentWindowCount(), 2);
    QCOMPARE(app.prompts.messages(), (QStringList{"Unbenannt0 speichern?", "Unbenannt1 speichern?"}));

    // clear drops the recorded messages and answers, so the second attempt starts with only its
    // one queued No.
    app.prompts.clear();
    app.prompts.answer(MsgAnswer::No);
    QVERIFY(app.main->close());
    app.settle();
    // settle lets the closed windows go before they are counted.
    QCOMPARE(app.main->documentWindowCount(), 0);
}

void TestMainform::recentListGrowsOnOpen()
{
    AppFixture app;
    const QString a = app.file("r1.txt");
    const QString b = app.file("r2.txt");
    app.main->openFile(a, false);
    app.main->openFile(b, false);
    // The most recently opened file comes first.
    QCOMPARE(app.main->recentFiles().items(), (QStringList{b, a}));
    QMenu menu;
    // Called here with true, the filled menu lists r2.txt first and ends with the "&Lösche
    // obsolete" entry.
    app.main->fillRecentMenu(&menu, true);
    QVERIFY(menu.actions().first()->text().endsWith("r2.txt"));
    QCOMPARE(menu.actions().last()->text(), QString("&Lösche obsolete"));
}

void TestMainform::awkwardFilesOpenAndSaveBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("readAhead"); // named at start: read while the windows are made
    // Each entry pairs a file name with the exact bytes written, and the names state the case
    // covered. The lengths 9 and 10 are passed explicitly because the literals hold NUL bytes,
    // where the const char* constructor without a size would stop.
    const std::pair<const char *, QByteArray> files[] = {
        {"leer.txt", QByteArray()},
        {"bin.dat", QByteArray("a\0b\0\xff\x80" "c\r\n", 9)},
        {"ansi.txt", QByteArray("Gr\xfc\xdf" "e\r\n")},
        {"mit \"Anf\u00fchrung\" und blank.txt", QByteArray("x\n")},
        {"\u00e4\u00f6\u00fc \u20ac.c", QByteArray("int \xc3\xa4;\n")},
        {"utf16.txt", QByteArray("\xff\xfe" "a\0\xe4\0\r\0\n\0", 10)},
        {"mark.txt", QByteArray("\xef\xbb\xbf" "\xc3\xa4\rb\r")},
    };
    // Every file appears twice, once opened with openFile and once read ahead, so seven files give
    // fourteen rows.
    for (bool ahead : {false, true})
        for (const auto &[name, content] : files)
            QTest::addRow("%s%s", name, ahead ? ", read ahead" : "") << QString::fromUtf8(name) << content << ahead;
}

void TestMainform::awkwardFilesOpenAndSaveBack()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, readAhead);
    AppFixture app;
    const QString path = app.file(name, content);
    if (readAhead) {
        // FilePreload::start begins reading before openCommandLine, which then uses the text read
        // ahead for that same file.
        FilePreload::start(path);
        app.main->openCommandLine({path});
    } else {
        app.main->openFile(path, false);
    }
    // Any message shows in the failure output, joined with '|'.
    QVERIFY2(app.prompts.messages().isEmpty(), qPrintable(app.prompts.messages().join("|")));
    DocumentWindow *w = app.main->newestDocumentWindow();
    QCOMPARE(w->document().fileName(), path);
    QVERIFY(!w->isModified());
    // Saved unchanged, the file keeps every byte.
    editorSettings().backup = 0;
    // Marking the window modified makes save write the file even though the text is unchanged. The
    // bytes on disk must then equal content, so each encoding and line-break style survives a load
    // and save.
    w->setModified(true);
    w->save();
    QCOMPARE(AppFixture::read(path), content);
}

void TestMainform::readAheadOnlyForTheSameUnchangedFile()
{
    AppFixture app;
    const QString a = app.file("a.txt", "alt\r\n");
    const QString b = app.file("b.txt", "bee\r\n");
    // Another file is opened first: it is read as usual, and the one read ahead is dropped.
    FilePreload::start(a);
    // A different file is opened while a.txt is being read ahead; b.txt must show its own text.
    app.main->openFile(b, false);
    QCOMPARE(app.main->newestDocumentWindow()->editor->utf8Text(), QByteArray("bee\r\n"));
    // drop discards whatever is still read ahead before the next step starts a new read.
    FilePreload::drop();
    // Changed after the reading began: the new text is read.
    FilePreload::start(a);
    // a.txt is rewritten after reading began, with another length and "\n" line breaks. The window
    // must show the new bytes, detect Unix line breaks, and show neither a modified state nor undo
    // history.
    app.file("a.txt", "neu und l\xc3\xa4nger\n");
    app.main->openCommandLine({a});
    DocumentWindow *w = app.main->newestDocumentWindow();
    QCOMPARE(w->editor->utf8Text(), QByteArray("neu und l\xc3\xa4nger\n"));
    QCOMPARE(w->document().format().lineBreak, TextFormat::LineBreak::Unix);
    QVERIFY(!w->isModified());
    QVERIFY(!w->editor->isUndoAvailable());
    QVERIFY(app.prompts.messages().isEmpty());
}

void TestMainform::stoppingWhileWaitingForReadAhead()
{
    struct Stop : ProgressListener {
        // Returning false at the first report asks the loading to stop.
        bool progressed(qint64, qint64) override { return false; }
    } stop;
    AppFixture app;
    const QString a = app.file("a.txt", "neu\n");
    // The window already holds "alt\n", which must survive the stopped load.
    DocumentWindow *w = app.openDocument("alt.txt", "alt\n");
    FilePreload::start(a);
    QString error;
    TextFormat format;
    // With the stopping listener, loadFile returns false and sets the error to the cancel message.
    QVERIFY(!w->editor->loadFile(a, &format, &error, &stop));
    QCOMPARE(error, QStringLiteral("Das Öffnen wurde abgebrochen."));
    QCOMPARE(w->editor->utf8Text(), QByteArray("alt\n"));
    // The text read ahead is gone with it: opening the file again reads it.
    QVERIFY(w->editor->loadFile(a, &format, &error));
    QCOMPARE(w->editor->utf8Text(), QByteArray("neu\n"));
}

void TestMainform::fontBoxOffersEditorFonts()
{
    AppFixture app;
    auto *box = app.main->findChild<QComboBox *>(QLatin1String(kFontBox));
    QVERIFY(box);
    QCOMPARE(box->currentText(), editorSettings().fontName);
    QStringList offered;
    for (int i = 0; i < box->count(); ++i)
        offered << box->itemText(i);
    // At least one entry is needed, or the later use of offered.first() would have nothing to
    // type.
    QVERIFY2(!offered.isEmpty(), "no fixed-pitch font installed");
    for (const QString &family : offered)
        QVERIFY2(QFontDatabase::isFixedPitch(family) && QFontDatabase::isScalable(family), qPrintable(family));
    for (const QString &family : QFontDatabase::families())
        if (!QFontDatabase::isFixedPitch(family))
            QVERIFY2(!offered.contains(family), qPrintable(family));
    // Typed and confirmed, a name becomes the editors' font.
    DocumentWindow *w = app.openDocument("a.txt", "text\n");
    // selectAll makes the typed name replace the current text, and Return confirms it. Both the
    // setting and the open editor's font must follow.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), offered.first());
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCOMPARE(editorSettings().fontName, offered.first());
    QCOMPARE(w->editor->font().family(), offered.first());
}

void TestMainform::pasteFollowsTheClipboard()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("a.txt", "text\n");
    QAction *paste = w->action(QLatin1String(DocumentWindowNames::kPaste));
    QAction *fromClipboard = w->action(QLatin1String(DocumentWindowNames::kNewFromClipboard));
    // QTRY_VERIFY polls until the condition holds or its timeout passes. The enabled state follows
    // clipboard changes through signals, not at once.
    QGuiApplication::clipboard()->clear();
    QTRY_VERIFY(!paste->isEnabled() && !fromClipboard->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("kopiert"));
    QTRY_VERIFY(paste->isEnabled() && fromClipboard->isEnabled());
    // Typing does not change that.
    QTest::keyClicks(w->editor, "x");
    // After typing, the state is checked once, without polling.
    QVERIFY(paste->isEnabled() && fromClipboard->isEnabled());
}

void TestMainform::folderIsRefused()
{
    AppFixture app;
    // A folder path yields one message with the same ending as an unreadable file.
    app.main->openFile(app.home.path(), false);
    QCOMPARE(app.prompts.messages().size(), 1);
    QVERIFY(app.prompts.messages().first().endsWith("kann nicht geöffnet werden!"));
}

void TestMainform::fileDeletedWhileOpenIsWrittenAgain()
{
    AppFixture app;
    // The file is removed while open, with backup set to 1. save must write it anew without any
    // prompt and clear the modified state.
    editorSettings().backup = 1;
    const QString path = app.file("weg.txt", "alt\n");
    app.main->openFile(path, false);
    DocumentWindow *w = app.main->newestDocumentWindow();
    QFile::remove(path);
    w->editor->setWholeText("neu\n");
    w->save();
    QVERIFY(app.prompts.messages().isEmpty());
    QCOMPARE(AppFixture::read(path), QByteArray("neu\n"));
    QVERIFY(!w->isModified());
}

void TestMainform::emergencySaveWritesEveryDocument()
{
    AppFixture app;
    app.main->newDocument();
    app.main->newestDocumentWindow()->editor->setWholeText("erstes");
    app.main->openFile(app.file("zwei.txt", "zweites\r\n"), false);
    app.main->newestDocumentWindow()->editor->setWholeText("zweites geändert\r\n");
    // Each document goes to the settings folder as AutosaveN.sav, numbered in window order: the
    // untitled one as 0 and zwei.txt as 1.
    app.main->emergencySave();
    QCOMPARE(AppFixture::read(folders().settings + "Autosave0.sav"), QByteArray("erstes"));
    // In the document's own encoding: the file was plain ASCII, so ANSI.
    QCOMPARE(AppFixture::read(folders().settings + "Autosave1.sav"), QByteArray("zweites ge\xe4ndert\r\n"));
}

void TestMainform::destroyedWithDocumentsOpen()
{
    AppFixture app;
    // A second MainWindow, apart from app.main, is destroyed with two document windows open. The
    // test passes when destruction completes.
    auto main = std::make_unique<MainWindow>();
    main->show();
    main->openFile(app.file("offen.txt"), false);
    main->newDocument();
    main.reset(); // no close first: the frame tears its windows down itself
    // Only reaching this line is tested.
    QVERIFY(true);
}

void TestMainform::failedHandOverKeepsTheDocumentMaximised()
{
    AppFixture app;
    // One file opened through openFiles fills the area as a maximised subwindow.
    app.main->openFiles({app.file("a.txt")});
    app.settle();
    DocumentWindow *a = app.main->documentWindows().first();
    QVERIFY(a->subWindow()->isMaximized());
    app.main->openFiles({app.home.path() + "/fehlt.txt"});
    app.settle();
    QCOMPARE(app.main->documentWindowCount(), 1);
    // The failed hand-over leaves no extra document window and no empty MDI subwindow.
    QCOMPARE(app.main->mdiArea()->subWindowList().size(), 1);
    QVERIFY(a->subWindow()->isMaximized());
}

void TestMainform::longStatusTextIsElided()
{
    AppFixture app;
    auto *panel = app.main->findChild<MessagePanel *>("Panel0");
    QVERIFY(panel);
    // The text is 60 repeats of a 21-character path, 1260 characters, then " geladen", a '\r' and
    // a second line.
    const QString longText = QString("/ein/sehr/langer/Pfad").repeated(60) + " geladen\rzweite Zeile";
    app.main->showStatus(longText);
    // panelText and the tooltip both keep the full text, and only the painted text is shortened.
    QCOMPARE(app.main->panelText(0), longText);
    QCOMPARE(panel->toolTip(), longText);
    const QString shown = panel->shownText();
    // The painted text ends in an ellipsis (U+2026) and fits the panel's contents width. The
    // failure output adds the panel width.
    QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown + QString::number(panel->width())));
    QVERIFY(panel->fontMetrics().horizontalAdvance(shown) <= panel->contentsRect().width());
    const QLabel *next = app.main->findChild<QLabel *>("Panel1");
    // The long text must not push panel 0 over the next panel, Panel1.
    QVERIFY2(panel->geometry().right() < next->geometry().left(),
             qPrintable(QStringLiteral("%1 %2 %3").arg(panel->geometry().right()).arg(next->geometry().left()).arg(app.main->width())));
    app.main->showStatus("kurz");
    // A short text is painted whole, with no ellipsis.
    QCOMPARE(panel->shownText(), QStringLiteral("kurz"));
}

void TestMainform::compilerOutputIsDeletedAtStart()
{
    AppFixture app;
    // The compiler output file lives in the settings folder under a fixed name.
    const QString output = MainWindow::compilerOutputFile();
    QCOMPARE(output, folders().settings + "quillon-compilerausgabe.txt");
    writeFile(output, "alte Ausgabe");
    // Merely constructing another MainWindow deletes a leftover output file.
    auto second = std::make_unique<MainWindow>();
    QVERIFY(!QFile::exists(output));
}

QTEST_MAIN(TestMainform)
#include "tst_mainwindow.moc"
