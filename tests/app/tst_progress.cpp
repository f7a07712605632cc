// Long work shows a progress dialog, keeps the program painted and can be stopped without
// changing anything.

#include "document/progresstextsink.h"
#include "platform/progress.h"
#include "platform/progresswindow.h"
#include "search/countdialog.h"
#include "search/counting.h"
#include "search/searchnames.h"
#include "structure/braceindent.h"
#include "structure/pascalstructurer.h"
#include "structure/rulestructurer.h"
#include "structure/structurenames.h"
#include "support/appfixture.h"
#include "support/modaldialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using Work = std::function<bool(ProgressListener *)>;
using Drive = std::function<void(AppFixture &, DocumentWindow *)>;
// Q_DECLARE_METATYPE lets the two std::function aliases serve as QTest data columns, read back
// with QFETCH.
Q_DECLARE_METATYPE(Work)
Q_DECLARE_METATYPE(Drive)

namespace {

// Remembers every report; stops the work at the report numbered stopAt (never when -1).
struct RecordingListener : ProgressListener {
    // stopAt counts reports from 1. progressed returns false exactly when the list reaches that
    // size, so stopAt 3 stops at the third report. -1 never matches, since the size is at least 1
    // once a report is added.
    int stopAt = -1;
    // Each pair is (done, total) as reported.
    QList<QPair<qint64, qint64>> reports;
    bool progressed(qint64 done, qint64 total) override
    {
        reports.append({done, total});
        return int(reports.size()) != stopAt;
    }
};

// Finds an action by object name among w's descendants. When none is found, it logs a warning with
// the name and returns null.
QAction *action(QWidget *w, const char *name)
{
    auto *a = w->findChild<QAction *>(QLatin1String(name));
    if (!a)
        qWarning("no action %s", name);
    return a;
}

QProgressDialog *progressDialog()
{
    // The dialog is looked for first as a top-level window of its own, then as a child of each
    // top-level window. Only the object name kProgressWindowName matches.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->objectName() == QLatin1String(kProgressWindowName))
            return d;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = w->findChild<QProgressDialog *>(QLatin1String(kProgressWindowName)))
            return d;
    // Null means no progress dialog exists, which the tests check after the work ends.
    return nullptr;
}

// Watches for the progress dialog while work runs, and clicks its "Abbrechen" when asked to.
struct DialogWatch {
    // The timer fires with interval 0 whenever the event loop turns, including the loops run while
    // modal dialogs and long work are active, so the dialog is sampled while the work runs.
    QTimer timer;
    // The distinct label texts seen, in the order first seen.
    QStringList labels;
    // Stays -1 if the dialog was never seen visible.
    int highestValue = -1;
    bool cancel = false;
    explicit DialogWatch(bool cancelIt) : cancel(cancelIt)
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QProgressDialog *d = progressDialog();
            if (!d || !d->isVisible())
                return;
            if (!labels.contains(d->labelText()))
                labels << d->labelText();
            highestValue = std::max(highestValue, d->value());
            // For the documentation: QUILLON_PROGRESS_SHOT=file.png, run under an X server.
            if (const QString shot = qEnvironmentVariable("QUILLON_PROGRESS_SHOT"); !shot.isEmpty() && d->value() > 0)
                QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
            // With cancel set, the dialog's first push button must read "Abbrechen" and is clicked
            // to stop the work.
            if (cancel) {
                auto *button = d->findChild<QPushButton *>();
                QVERIFY(button && button->text() == QStringLiteral("Abbrechen"));
                button->click();
            }
        });
        // The timer belongs to the watch, so sampling ends when the watch leaves its scope.
        timer.start(0);
    }
};

// Builds piece times repeated; reserve sets the final size once. For example, a 32-byte piece
// times 200000 gives 6,400,000 bytes.
QByteArray repeated(const QByteArray &piece, int times)
{
    QByteArray out;
    out.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Structure rules that indent after "begin", outdent at "end" and use a depth of 2. A line between
// them therefore becomes "  x := 1;" with two spaces.
const QByteArray kRules = "[Identifier]\nZeichensatz=A-Za-z\n[Einruecken]\nNichtEinruecken=0\nTiefe=2\nAnzahl=1\n"
                          "Einruecken0=begin\n[Ausruecken]\nAnzahl=1\nAusruecken0=end\n[Schluesselworte]\nModus=0\n";

} // namespace

class TestProgress : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listenerFollowsWork_data();
    void listenerFollowsWork();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void countShowsProgressInWindow();
    void shortWorkShowsNoDialog();
};

void TestProgress::initTestCase()
{
    // Every run shows its dialog at the first report: the tests need no slow documents.
    ProgressWindow::setShowDelayMs(0);
}

// The work reports its way from the start towards its end, sparingly, and stops when told to.
void TestProgress::listenerFollowsWork_data()
{
    QTest::addColumn<Work>("work");
    QTest::addColumn<qint64>("total");

    // Each 32-byte piece holds one "Köln" and one "x", giving 200000 literal matches and 400000
    // matches for the expression "K.ln|x".
    const QByteArray text = repeated("Grüße aus Köln\r\nbegin x end\r\n", 200000); // 6 MB
    QTest::newRow("count literal") << Work([text](ProgressListener *l) {
        const CountResult r = countMatches(text, "\r\n", "Köln", false, false, {}, l);
        return r.ok && r.found == 200000;
    }) << qint64(text.size());
    QTest::newRow("count expression") << Work([text](ProgressListener *l) {
        const CountResult r = countMatches(text, "\r\n", "K.ln|x", false, true, {}, l);
        return r.ok && r.found == 400000;
    }) << qint64(text.size());

    // 30000 blocks of three lines give 90000 lines, which is the total each report must carry.
    QStringList lines;
    for (int i = 0; i < 30000; ++i)
        lines << "begin" << "x := 1;" << "end;";
    QTest::newRow("rule structurer") << Work([lines](ProgressListener *l) {
        RuleSet set;
        QTemporaryDir dir;
        const QString path = dir.filePath("r.struc");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(kRules) < 0)
            return false;
        f.close();
        // The rule file is written into a temporary folder and loaded before
        // currentStructureRules() is used.
        if (!loadStrucFile(path))
            return false;
        RuleSet &cur = currentStructureRules();
        QStringList work = lines;
        // stopAtLine is set to the last index, so the whole list is structured.
        cur.stopAtLine = int(work.size()) - 1;
        structureLines(cur, work, l);
        // The second-to-last line is the "x := 1;" of the last block, indented by the depth of 2.
        return work.at(work.size() - 2) == "  x := 1;";
    }) << qint64(lines.size());
    QTest::newRow("pascal structurer") << Work([lines](ProgressListener *l) {
        QStringList work = lines;
        return indentPascal(work, tokenTable(), l).ok && work.at(1).startsWith(u' ');
    }) << qint64(lines.size());
    QStringList braces;
    for (int i = 0; i < 30000; ++i)
        braces << "f() {" << "x;" << "}";
    QTest::newRow("brace indent") << Work([braces](ProgressListener *l) {
        QStringList work = braces;
        // With default BraceOptions, the "x;" inside braces gets four spaces.
        return braceIndent(work, BraceOptions{}, l) && work.at(1) == "    x;";
    }) << qint64(braces.size());

    QTest::newRow("file read") << Work([text](ProgressListener *l) {
        QTemporaryDir dir;
        const QString path = dir.filePath("big.txt");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) < 0)
            return false;
        f.close();
        LoadedText loaded;
        // Collects the file's bytes into loaded.utf8. ProgressTextSink wraps it and reports
        // progress to l as the bytes pass through.
        struct Into : TextSink {
            QByteArray &out;
            explicit Into(QByteArray &o) : out(o) {}
            bool begin(qsizetype) override { out.clear(); return true; }
            bool append(const char *d, qsizetype n) override { out.append(d, n); return true; }
        } into(loaded.utf8);
        ProgressTextSink sink(into, l);
        return readTextFile(path, sink, &loaded.format) && loaded.utf8 == text;
    }) << qint64(text.size());
}

void TestProgress::listenerFollowsWork()
{
    QFETCH(Work, work);
    QFETCH(qint64, total);

    RecordingListener all;
    // With a listener that never stops, the work must succeed and give the right result.
    QVERIFY(work(&all));
    // Heard from the start to near the end, in order, about a thousand times at most.
    QVERIFY(all.reports.size() >= 5);
    QVERIFY2(all.reports.size() <= 1002, qPrintable(QString::number(all.reports.size())));
    // The first report comes within the first quarter of the total.
    QVERIFY(all.reports.first().first <= total / 4);
    for (qsizetype i = 1; i < all.reports.size(); ++i) {
        QVERIFY(all.reports[i].first > all.reports[i - 1].first);
        // Reports are strictly increasing in done, and each carries the row's total.
        QCOMPARE(all.reports[i].second, total);
    }
    // The last report reaches at least 90% of the total, for example 5,760,000 of 6,400,000 bytes.
    QVERIFY(all.reports.last().first >= total * 9 / 10);

    // Told to stop, it stops there and gives no result.
    RecordingListener stopper;
    stopper.stopAt = 3;
    // Stopped at the third report, the work fails and reports no more, so exactly three reports
    // are recorded.
    QVERIFY(!work(&stopper));
    QCOMPARE(stopper.reports.size(), 3);
}

// Each command, stopped through the dialog's "Abbrechen", leaves the text, the undo history
// and the file as they were.
void TestProgress::cancelChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Drive>("drive");
    QTest::addColumn<QString>("label");

    // whenModal runs its handler once the CountDialog opens. The handler sets the search text and
    // starts counting with Okbut, while the watch clicks "Abbrechen". It then reads the result
    // label and closes the dialog.
    QTest::newRow("Zählen") << QByteArray("Zähle mich\r\nund mich\r\n") << Drive([](AppFixture &, DocumentWindow *w) {
        QString after;
        whenModal<CountDialog>([&](CountDialog *d) {
            d->searchEdit->setText(QStringLiteral("mich"));
            click(d, QStringLiteral("Okbut"));
            after = d->resultLabel->text();
            d->reject();
        });
        action(w, SearchNames::kCount)->trigger();
        QCOMPARE(after, QStringLiteral("Zählen abgebrochen"));
    }) << QStringLiteral("Zähle die Vorkommen...");

    QTest::newRow("In allen Dateien ersetzen")
        << QByteArray("alt und alt\r\n") << Drive([](AppFixture &app, DocumentWindow *w) {
               // A second open document must also stay untouched by the cancelled replace in all
               // files, with no undo entry.
               DocumentWindow *other = app.openDocument(QStringLiteral("zwei.txt"), "noch alt\r\n");
               whenModal([](QWidget *d) {
                   // The expression option is switched off, so "alt" is searched for literally.
                   child<QCheckBox>(d, "cbRegularExpression")->setChecked(false);
                   child<QComboBox>(d, "suchen")->setEditText(QStringLiteral("alt"));
                   child<QComboBox>(d, "ersetzen")->setEditText(QStringLiteral("neu"));
                   click(d, "btnErsetzen");
               });
               action(w, SearchNames::kReplaceInAllFiles)->trigger();
               QCOMPARE(other->editor->wholeText(), QStringLiteral("noch alt\r\n"));
               QVERIFY(!other->editor->isUndoAvailable());
           }) << QStringLiteral("Ersetze in allen offenen Dateien...");

    QTest::newRow("Strukturieren") << QByteArray("begin\r\nx;\r\nend\r\n") << Drive([](AppFixture &, DocumentWindow *w) {
        // The rules are written as Fortschritt.struc into the highlighters folder, and the
        // window's language names them, so the structuring command finds them.
        QFile f(folders().highlighters + QStringLiteral("Fortschritt.struc"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kRules);
        f.close();
        w->language = QStringLiteral("Fortschritt");
        // The clipboard is set beforehand and must still hold "vorher" after the cancelled run.
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
        action(w, StructureNames::kStructureByRules)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
    }) << QStringLiteral("Strukturiere den Text...");

    QTest::newRow("Pascal Strukturieren") << QByteArray("begin\r\nx;\r\nend;\r\n") << Drive([](AppFixture &, DocumentWindow *w) {
        action(w, StructureNames::kStructurePascal)->trigger();
    }) << QStringLiteral("Strukturiere den Text...");

    QTest::newRow("Quelltext einrücken") << QByteArray("f() {\r\nx;\r\n}\r\n") << Drive([](AppFixture &, DocumentWindow *w) {
        action(w, StructureNames::kIndentBraces)->trigger();
    }) << QStringLiteral("Strukturiere den Text...");

    // Reading a big file again: the old text stays when the reading is stopped.
    QTest::newRow("Neu laden") << QByteArray("alter Text\r\n") << Drive([](AppFixture &app, DocumentWindow *w) {
        const QString name = w->document().fileName();
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 51000 lines of 1000 bytes, 51,000,000 in all, make the reload long enough to report
        // progress.
        const QByteArray line(999, 'x');
        for (int i = 0; i < 51000; ++i)
            f.write(line + '\n');
        f.close();
        // The watch cancels the reload, which yields one prompt starting with the cancel message.
        // That prompt is cleared so the later no-prompt check holds.
        w->reload();
        QCOMPARE(app.prompts.messages().size(), 1);
        QVERIFY(app.prompts.messages().first().startsWith(QStringLiteral("Das Öffnen wurde abgebrochen.")));
        app.prompts.clear();
        // Opening for writing truncates, and the QFile closes when the lambda returns.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("alter Text\r\n"); // what the check after the run reads back
    }) << QStringLiteral("Öffne \"Fortschritt.txt\"...");
}

void TestProgress::cancelChangesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(Drive, drive);
    QFETCH(QString, label);

    AppFixture app;
    // The document's name matches the label expected in the "Neu laden" row.
    DocumentWindow *w = app.openDocument(QStringLiteral("Fortschritt.txt"), content);
    QVERIFY(w);
    const QString before = w->editor->wholeText();
    {
        // Inside this scope the watch cancels the run, and exactly the row's one label must have
        // been shown.
        DialogWatch watch(true);
        drive(app, w);
        app.settle();
        QCOMPARE(watch.labels, QStringList{label});
    }
    // After the scope no dialog is left. Text, modified state, undo history and file bytes must
    // all be as before.
    QVERIFY(!progressDialog());
    QCOMPARE(w->editor->wholeText(), before);
    QVERIFY(!w->editor->isModified());
    QVERIFY(!w->editor->isUndoAvailable());
    QCOMPARE(AppFixture::read(w->document().fileName()), content);
    QVERIFY2(app.prompts.messages().isEmpty(), qPrintable(app.prompts.messages().join(u'|')));
}

// Counting a big document through the window: the dialog shows and moves, the count is right.
void TestProgress::countShowsProgressInWindow()
{
    AppFixture app;
    // Each 25-byte line holds two "Wort", so 400000 lines give 10,000,000 bytes and 800000
    // matches.
    DocumentWindow *w = app.openDocument(QStringLiteral("gross.txt"), repeated("ein Wort, noch ein Wort\r\n", 400000));
    DialogWatch watch(false);
    whenModal<CountDialog>([](CountDialog *d) {
        d->searchEdit->setText(QStringLiteral("W[a-z]+t"));
        click(d, QStringLiteral("Okbut"));
    });
    action(w, SearchNames::kCount)->trigger();
    app.settle();
    QCOMPARE(watch.labels, QStringList{QStringLiteral("Zähle die Vorkommen...")});
    QCOMPARE(app.prompts.messages(), QStringList{QStringLiteral("800000 Vorkommen von W[a-z]+t wurde gefunden")});
    QVERIFY(!progressDialog());
}

// Work that ends before the dialog's delay never makes one.
void TestProgress::shortWorkShowsNoDialog()
{
    // With a 60-second delay, both short commands end before any dialog could show.
    ProgressWindow::setShowDelayMs(60000);
    AppFixture app;
    DocumentWindow *w = app.openDocument(QStringLiteral("klein.txt"), "begin\r\nx;\r\nend;\r\n");
    DialogWatch watch(false);
    // Pascal structuring of the three lines indents "x;" by two spaces, checked at the end.
    action(w, StructureNames::kStructurePascal)->trigger();
    whenModal<CountDialog>([](CountDialog *d) {
        d->searchEdit->setText(QStringLiteral("x"));
        click(d, QStringLiteral("Okbut"));
    });
    action(w, SearchNames::kCount)->trigger();
    app.settle();
    // The delay goes back to 0 before the checks, so a failing check cannot leave the long delay
    // set.
    ProgressWindow::setShowDelayMs(0);
    QVERIFY(watch.labels.isEmpty());
    QCOMPARE(w->editor->wholeText(), QStringLiteral("begin\r\n  x;\r\nend;\r\n"));
    QCOMPARE(app.prompts.messages().value(0), QStringLiteral("1 Vorkommen von x wurde gefunden"));
}

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
