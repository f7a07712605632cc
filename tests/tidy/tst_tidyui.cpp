/*
 * Drives the tidy features through the real windows: tidying a document window's text, the results
 * window listing libtidy's messages, the setup dialog and its stored options, and the batch dialog
 * with its file list, progress and report. AppFixture supplies the main window and a home folder,
 * plus app.prompts, whose queued answers and recorded questions the tests use. Modal dialogs are
 * handled with whenModal, registered before the action that opens them, because exec() blocks
 * until the callback closes the dialog.
 */
#include "document/documentwindownames.h"
#include "platform/helpopener.h"
#include "platform/inifile.h"
#include "search/resultswindow.h"
#include "support/appfixture.h"
#include "support/modaldialogs.h"
#include "tidy/batchtidydialog.h"
#include "tidy/tidynames.h"
#include "tidy/tidysetupdialog.h"
#include "app/mainwindownames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QSpinBox>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

using namespace TidyNames;

namespace {

// Has a non-ASCII title and text, an emoji outside the BMP and an image without alt text; the
// image gives the one warning in kOneWarningCaption.
const QByteArray kPage = "<!DOCTYPE html>\n<html><head><title>Grüße</title></head>"
                         "<body><p>Grüße ☃ 😀</p><img src=x></body></html>";
// Contains an unknown element, an error after which libtidy writes no output.
const QByteArray kBroken = "<!DOCTYPE html>\n<html><head><title>t</title></head>"
                           "<body><p>a</p><foo>b</foo></body></html>";
const QString kOneWarningCaption = QStringLiteral("0 Fehler 1 Warnungen 0 Konfigurationsfehler 0 Zugangsfehler");

// Works like child() but for actions, warning by name so that the crash a missing action causes
// explains itself.
QAction *action(QWidget *w, const char *name)
{
    auto *a = w->findChild<QAction *>(QLatin1String(name));
    if (!a)
        qWarning("no action %s", name);
    return a;
}

QString reportPath() { return folders().settings + QLatin1String(kReportFile); }

// kBatchDoneMessage takes the written count first, then the total.
QString doneMessage(int written, int total)
{
    return QString::fromUtf8(kBatchDoneMessage).arg(written).arg(total);
}

// Simulates a drag of local files onto the target. The enter event must be accepted before the
// drop is sent, as a real drag would deliver no drop otherwise.
void drop(QWidget *target, const QStringList &files)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &f : files)
        urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

QString countText(QWidget *dialog) { return child<QLabel>(dialog, QLatin1String(kBatchCount))->text(); }

} // namespace

class TestTidyUi : public QObject {
    Q_OBJECT
private slots:
    // The results window is one instance that outlives each AppFixture; destroying it after every
    // test keeps one test's messages out of the next.
    void cleanup() { ResultsWindow::destroyInstance(); }
    void tidyWindow();
    void errorsKeepText();
    void longMessageList();
    void setupDialog();
    void batchThroughForm();
    void batchListEditing();
    void batchProgressCancels();
};

void TestTidyUi::tidyWindow()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument(QStringLiteral("page.html"), kPage);
    const QString original = w->editor->wholeText();
    QAction *tidy = action(w, kTidyWindow);
    // The same QAction appears both in the special menu and in the HTML popup menu.
    QVERIFY(w->findChild<QMenu *>(QLatin1String(DocumentWindowNames::kSpecialMenu))->actions().contains(tidy));
    QVERIFY(w->findChild<QMenu *>(QLatin1String(DocumentWindowNames::kHtmlPopup))->actions().contains(tidy));
    tidy->trigger();

    const QString text = w->editor->wholeText();
    QVERIFY2(text.contains(QString::fromUtf8("<p>Grüße ☃ 😀</p>")), qPrintable(text));
    QVERIFY(text.contains(QString::fromUtf8("<title>Grüße</title>")));
    QVERIFY(text.contains(QLatin1String("<img src=\"x\">")));
    // libtidy's generator meta tag shows that tidy-mark is on, as in the defaults rows of
    // tst_tidy.
    QVERIFY(text.contains(QLatin1String("<meta name=\"generator\"")));
    QCOMPARE(app.main->panelText(0), QString::fromUtf8(kTidiedStatus));
    // The tidied text counts as an unsaved change to the document.
    QVERIFY(w->isModified());

    ResultsWindow *results = ResultsWindow::instance();
    QVERIFY(results->isVisible());
    QCOMPARE(results->windowTitle(), kOneWarningCaption);
    // The results window keeps the editor that its messages refer to.
    QCOMPARE(results->Editform.data(), w->editor);
    const QStringList lines = results->res->toPlainText().split(u'\n');
    // Column 62 counts characters, not bytes.
    // "<html><head><title>Grüße</title></head><body><p>Grüße ☃ 😀</p>" is 61 characters when each
    // umlaut and the emoji count once, so <img starts at column 62.
    QVERIFY2(lines.contains(QStringLiteral("(Zeile: 2, Spalte: 62), Warnung: <img> lacks \"alt\" attribute")),
             qPrintable(lines.join(u'\n')));

    // Every tidying stores the options it used.
    IniFile ini(folders().settingsFile);
    QVERIFY(ini.sectionExists(QLatin1String(kSetupForm)));
    // The stored values are the defaults here: an indent of 2 and UTF8 output.
    QCOMPARE(ini.readInteger(QLatin1String(kSetupForm), QLatin1String(kIndent), 0), 2);
    QCOMPARE(ini.readString(QLatin1String(kSetupForm), QLatin1String(kOutputEncoding)), QStringLiteral("UTF8"));

    // A second run starts with an empty results window; the quotes are mended by now.
    tidy->trigger();
    QCOMPARE(results->windowTitle(), kOneWarningCaption);
    // Exactly one warning, so the first run's lines were replaced, not added to.
    QCOMPARE(results->res->toPlainText().count(QLatin1String("Warnung:")), 1);
    QVERIFY(!results->res->toPlainText().contains(QLatin1String("missing quote marks")));

    // One undo step per tidying.
    w->editor->undo();
    w->editor->undo();
    QCOMPARE(w->editor->wholeText(), original);
}

// An error leaves the editor text as it was, since libtidy gives no output, but the messages and
// the count caption still reach the results window.
void TestTidyUi::errorsKeepText()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument(QStringLiteral("broken.html"), kBroken);
    const QString original = w->editor->wholeText();
    action(w, kTidyWindow)->trigger();
    QCOMPARE(w->editor->wholeText(), original);
    QCOMPARE(ResultsWindow::instance()->windowTitle(),
             QStringLiteral("1 Fehler 2 Warnungen 0 Konfigurationsfehler 0 Zugangsfehler"));
    QVERIFY(ResultsWindow::instance()->res->toPlainText().contains(QLatin1String("Fehler: <foo> is not recognized!")));
}

// Thousands of messages reach the results window in pieces, all of them, in order; a new
// tidying drops what an earlier one had still to show.
void TestTidyUi::longMessageList()
{
    AppFixture app;
    QByteArray page = "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n";
    // Each paragraph has an unquoted class value and so gives one Info line, 5000 lines in all.
    for (int i = 0; i < 5000; ++i)
        page += "<p class=c" + QByteArray::number(i) + ">x</p>\n";
    page += "</body></html>\n";
    DocumentWindow *w = app.openDocument(QStringLiteral("long.html"), page);
    action(w, kTidyWindow)->trigger();
    QPlainTextEdit *res = ResultsWindow::instance()->res;
    QTRY_COMPARE(res->document()->blockCount(), 5001);
    QCOMPARE(res->document()->findBlockByNumber(0).text(),
             QStringLiteral("(Zeile: 3, Spalte: 1), Info: value for attribute \"class\" missing quote marks"));
    QCOMPARE(res->document()->findBlockByNumber(4999).text(),
             QStringLiteral("(Zeile: 5002, Spalte: 1), Info: value for attribute \"class\" missing quote marks"));

    // The same text again: the first run's filling is stopped, the second one's is small.
    w->editor->undo();
    action(w, kTidyWindow)->trigger();
    w->editor->setWholeText(QStringLiteral("<p>a"));
    action(w, kTidyWindow)->trigger();
    app.settle();
    QTest::qWait(50);
    // Had the earlier filling kept going, thousands of blocks would remain by now; fewer than 10
    // shows it was dropped.
    QVERIFY2(res->document()->blockCount() < 10, qPrintable(res->toPlainText().left(300)));
}

void TestTidyUi::setupDialog()
{
    AppFixture app;
    bool shown = false;
    // Checks the defaults the dialog shows, sets the indent to -4 and confirms with OK.
    whenModal<TidySetupDialog>([&](TidySetupDialog *d) {
        shown = true;
        QCOMPARE(d->windowTitle(), QLatin1String(kSetupCaption));
        QCOMPARE(child<QComboBox>(d, QLatin1String(kOutputMode))->currentText(), QStringLiteral("html"));
        QCOMPARE(child<QComboBox>(d, QLatin1String(kOutputEncoding))->currentText(), QStringLiteral("UTF8"));
        QCOMPARE(child<QComboBox>(d, QLatin1String(kInputEncoding))->currentText(), QStringLiteral("UTF8"));
        QCOMPARE(child<QComboBox>(d, QLatin1String(kDoctype))->currentText(), QStringLiteral("auto"));
        QCOMPARE(child<QCheckBox>(d, QLatin1String(kDropProprietary))->isChecked(), true);
        QCOMPARE(child<QCheckBox>(d, QLatin1String(kAddXmlDecl))->isChecked(), false);
        auto *indent = child<QSpinBox>(d, QLatin1String(kIndent));
        QCOMPARE(indent->value(), 2);
        indent->setValue(-4);
        click(d, QLatin1String(kSetupOk));
    });
    action(app.main.get(), MainWindowNames::kTidyConfiguration)->trigger();
    QVERIFY(shown);
    // OK has written -4 into the setup section of the settings file.
    QCOMPARE(IniFile(folders().settingsFile).readInteger(QLatin1String(kSetupForm), QLatin1String(kIndent), 0), -4);

    // The stored value rules the next tidying: always indented, by four.
    DocumentWindow *w = app.openDocument(QStringLiteral("page.html"), kPage);
    action(w, kTidyWindow)->trigger();
    // An indent of -4 means always indenting by 4: head sits 4 spaces in under html, and meta 8
    // spaces in under head.
    QVERIFY2(w->editor->wholeText().contains(QLatin1String("<html>\r\n    <head>\r\n        <meta")), qPrintable(w->editor->wholeText()));

    // And the dialog shows it in the next program run; "Abbrechen" stores nothing.
    app.restart();
    shown = false;
    whenModal<TidySetupDialog>([&](TidySetupDialog *d) {
        shown = true;
        QCOMPARE(child<QSpinBox>(d, QLatin1String(kIndent))->value(), -4);
        child<QSpinBox>(d, QLatin1String(kIndent))->setValue(3);
        // A value of 3 is entered and then cancelled, so the stored -4 must stay.
        click(d, QLatin1String(kSetupCancel));
    });
    action(app.main.get(), MainWindowNames::kTidyConfiguration)->trigger();
    QVERIFY(shown);
    QCOMPARE(IniFile(folders().settingsFile).readInteger(QLatin1String(kSetupForm), QLatin1String(kIndent), 0), -4);
}

void TestTidyUi::batchThroughForm()
{
    AppFixture app;
    const QString warned = app.file(QStringLiteral("warned.html"), kPage);
    const QString broken = app.file(QStringLiteral("broken.html"), kBroken);
    bool shown = false;
    whenModal<BatchTidyDialog>([&](BatchTidyDialog *d) {
        shown = true;
        QCOMPARE(d->windowTitle(), QString::fromUtf8(kBatchCaption));
        QCOMPARE(countText(d), QStringLiteral("0 Dateien"));
        // The files are queued before the click, because the choose button asks app.prompts for
        // them.
        app.prompts.answerFiles({warned, broken});
        click(d, QLatin1String(kChooseFiles));
        QCOMPARE(countText(d), QStringLiteral("2 Dateien"));
        click(d, QLatin1String(kBatchOk));
    });
    action(app.main.get(), MainWindowNames::kBatchTidy)->trigger();
    app.settle();
    QVERIFY(shown);
    // The first question recorded is the file dialog; the last is the done message, 1 of 2
    // written, carrying the setup help context.
    QCOMPARE(app.prompts.asked().first().text, QString::fromUtf8(kChooseFilesTitle));
    QCOMPARE(app.prompts.asked().last().text, doneMessage(1, 2));
    QCOMPARE(app.prompts.asked().last().helpContext, kSetupHelpContext);

    // The warned file is tidied with its backup; the broken one is kept and loses its backup.
    QVERIFY(AppFixture::read(warned).contains("<meta name=\"generator\""));
    QVERIFY(AppFixture::read(warned).contains("<p>Grüße ☃ 😀</p>"));
    QCOMPARE(AppFixture::read(app.home.path() + QStringLiteral("/warned.bak")), kPage);
    QCOMPARE(AppFixture::read(broken), kBroken);
    QVERIFY(!QFile::exists(app.home.path() + QStringLiteral("/broken.bak")));

    // The report has one CR LF line per file, in the order the files were chosen.
    const QByteArray report = "Datei: warned.html: 0 Fehler 1 Warnungen 0 Konfigurationsfehler 0 Zugangsfehler\r\n"
                              "Datei: broken.html: 1 Fehler 2 Warnungen 0 Konfigurationsfehler 0 Zugangsfehler\r\n";
    QCOMPARE(AppFixture::read(reportPath()), report);
    // The run opens the report in a new document window.
    DocumentWindow *shownReport = app.main->newestDocumentWindow();
    QCOMPARE(shownReport->document().fileName(), reportPath());

    // The next run offers the same files; the open report shows the new one.
    app.file(QStringLiteral("broken.html"), kPage);
    shown = false;
    whenModal<BatchTidyDialog>([&](BatchTidyDialog *d) {
        shown = true;
        QCOMPARE(countText(d), QStringLiteral("2 Dateien"));
        child<QCheckBox>(d, QLatin1String(kMakeBackups))->setChecked(false);
        click(d, QLatin1String(kBatchOk));
    });
    action(app.main.get(), MainWindowNames::kBatchTidy)->trigger();
    app.settle();
    QVERIFY(shown);
    QCOMPARE(app.prompts.asked().last().text, doneMessage(2, 2));
    QVERIFY2(shownReport->editor->wholeText().endsWith(
                 QLatin1String("Datei: broken.html: 0 Fehler 1 Warnungen 0 Konfigurationsfehler 0 Zugangsfehler\r\n")),
             qPrintable(shownReport->editor->wholeText()));
    // Still one document window: the open report window shows the new report instead of a second
    // window being opened.
    QCOMPARE(app.main->documentWindows().size(), 1);
}

void TestTidyUi::batchListEditing()
{
    AppFixture app;
    QStringList opened;
    // Help URLs are collected instead of opened; the opener is cleared at the end of the test.
    setHelpUrlOpener([&opened](const QUrl &url) {
        opened << url.fileName();
        return true;
    });
    const QString a = app.file(QStringLiteral("a.html")), b = app.file(QStringLiteral("b.html")),
                  c = app.file(QStringLiteral("c.html"));
    // run registers the dialog callback, triggers the batch action and lets pending events finish;
    // a failing QVERIFY inside the callback returns only from that callback.
    auto run = [&](const std::function<void(BatchTidyDialog *)> &act) {
        bool shown = false;
        whenModal<BatchTidyDialog>([&](BatchTidyDialog *d) {
            shown = true;
            act(d);
        });
        action(app.main.get(), MainWindowNames::kBatchTidy)->trigger();
        app.settle();
        QVERIFY(shown);
    };
    // Drops add to the chosen files; choosing again replaces them all; "&Hilfe" keeps the list.
    run([&](BatchTidyDialog *d) {
        app.prompts.answerFiles({a});
        click(d, QLatin1String(kChooseFiles));
        drop(d, {b, c});
        QCOMPARE(d->files(), QStringList({a, b, c}));
        QCOMPARE(countText(d), QStringLiteral("3 Dateien"));
        app.prompts.answerFiles({c});
        click(d, QLatin1String(kChooseFiles));
        drop(d, {a});
        // Choosing replaced a, b and c with c alone, and the drop then added a after it.
        QCOMPARE(d->files(), QStringList({c, a}));
        click(d, QLatin1String(kBatchHelp));
    });
    // Exactly one help page was asked for, checked by its file name.
    QCOMPARE(opened, QStringList{QStringLiteral("1201.html")});
    // "Abbrechen" empties it.
    run([&](BatchTidyDialog *d) {
        // The second run offers the list the first run ended with.
        QCOMPARE(d->files(), QStringList({c, a}));
        click(d, QLatin1String(kBatchCancel));
    });
    // Cancelling shows no message and writes no report.
    QVERIFY(app.prompts.messages().isEmpty());
    QVERIFY(!QFile::exists(reportPath()));
    // An empty list still writes and opens the (empty) report.
    run([&](BatchTidyDialog *d) {
        QCOMPARE(countText(d), QStringLiteral("0 Dateien"));
        click(d, QLatin1String(kBatchOk));
    });
    // The done message reports 0 of 0.
    QCOMPARE(app.prompts.messages(), QStringList{doneMessage(0, 0)});
    QCOMPARE(AppFixture::read(reportPath()), QByteArray());
    QCOMPARE(app.main->newestDocumentWindow()->document().fileName(), reportPath());
    setHelpUrlOpener({});
}

// A long run shows its progress; cancelling it keeps the report of the files done.
void TestTidyUi::batchProgressCancels()
{
    AppFixture app;
    QStringList files;
    for (int i = 0; i < 6; ++i)
        files << app.file(QStringLiteral("f%1.html").arg(i), kPage);
    QString labelSeen;
    // The batch run and its progress dialog happen inside trigger(), so the polling timer is
    // started beforehand. With a zero interval it fires whenever the event loop is idle, and it
    // cancels once at least one file is done.
    QTimer canceller;
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        if (auto *p = app.main->findChild<QProgressDialog *>(QLatin1String(kProgressDialog))) {
            if (p->value() >= 1) {
                labelSeen = p->labelText();
                p->cancel();
            }
        }
    });
    canceller.start(0);
    whenModal<BatchTidyDialog>([&](BatchTidyDialog *d) {
        app.prompts.answerFiles(files);
        click(d, QLatin1String(kChooseFiles));
        click(d, QLatin1String(kBatchOk));
    });
    action(app.main.get(), MainWindowNames::kBatchTidy)->trigger();
    app.settle();
    canceller.stop();
    const QString message = app.prompts.messages().value(0);
    // The written count is read back from the message's first word and then checked against the
    // whole message.
    const int done = message.section(u' ', 0, 0).toInt();
    QVERIFY2(done >= 1 && done < 6 && message == doneMessage(done, 6), qPrintable(message));
    // Files are numbered from 0, so after done files the label shows the next one, f<done>.html,
    // which is the one being tidied when the run is cancelled.
    QCOMPARE(labelSeen, QStringLiteral("f%1.html").arg(done));
    // The report holds one CR LF line per file done.
    QCOMPARE(AppFixture::read(reportPath()).count("\r\n"), done);
    // The last file is never reached, since done stays below 6.
    QCOMPARE(AppFixture::read(files.last()), kPage);
}

QTEST_MAIN(TestTidyUi)
#include "tst_tidyui.moc"
