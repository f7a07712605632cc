// The browser of a document's saved copies and the offer of automatic copies at start.
#include "support/appfixture.h"
#include "support/modaldialogs.h"

#include "document/documentnames.h"
#include "document/historybrowser.h"
#include "document/savedcopies.h"
#include "platform/unifieddiff.h"

#include <QAction>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QtTest>

using namespace DocumentWindowNames;
using namespace HistoryBrowserNames;

class TestSavedCopies : public QObject {
    Q_OBJECT
private slots:
    void changedLines_data();
    void changedLines();
    void restoreFromSecondHistoryCopyWithUndo();
    void bakCopyIsListedAndOpensInItsOwnWindow();
    void startOffersAutosaveCopiesNewerThanTheirFiles();
};

namespace {
// Returns the row whose first column equals copyName, or -1 if there is none. If a name appeared
// twice, the first row would win.
int rowOf(QTreeWidget *list, const QString &copyName)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == copyName)
            return i;
    return -1;
}
} // namespace

// An edited line counts once, not as one removed plus one added. In "two edited, one added", a and
// b are edited and B2 is added, giving 3.
void TestSavedCopies::changedLines_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("changed");
    QTest::newRow("same") << QStringList{"a", "b"} << QStringList{"a", "b"} << 0;
    QTest::newRow("one edited") << QStringList{"a", "b", "c"} << QStringList{"a", "B", "c"} << 1;
    QTest::newRow("one added") << QStringList{"a", "c"} << QStringList{"a", "b", "c"} << 1;
    QTest::newRow("two removed apart") << QStringList{"x", "a", "y", "b"} << QStringList{"a", "b"} << 2;
    QTest::newRow("two edited, one added") << QStringList{"a", "b", "c"} << QStringList{"A", "B", "B2", "c"} << 3;
    QTest::newRow("from nothing") << QStringList{} << QStringList{"a", "b"} << 2;
}

void TestSavedCopies::changedLines()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(int, changed);
    QCOMPARE(changedLineCount(before, after), changed);
    // The count must be the same whichever list comes first.
    QCOMPARE(changedLineCount(after, before), changed);
}

void TestSavedCopies::restoreFromSecondHistoryCopyWithUndo()
{
    AppFixture app;
    // With backup set to 2 and three saves, the dialog lists three copies, newest first starting
    // with foo.2.pas.
    editorSettings().backup = 2;
    DocumentWindow *w = app.openDocument("foo.pas", "begin\r\nend.\r\n");
    const QStringList versions = {"begin\r\n  eins;\r\nend.\r\n", "begin\r\n  eins;\r\n  zwei;\r\nend.\r\n",
                                  "begin\r\n  drei;\r\nend.\r\n"};
    for (const QString &v : versions) {
        w->editor->setWholeText(v);
        w->save();
    }
    // The unsaved text gives the restore something to replace. current keeps it for the undo
    // check.
    w->editor->setWholeText("begin\r\n  ungespeichert;\r\nend.\r\n");
    const QString current = w->editor->wholeText();

    bool seen = false;
    // The checks sit in a lambda so a failing QCOMPARE returns only from it. The handler then
    // still rejects the dialog.
    const auto check = [&](SavedCopiesDialog *d) {
        QCOMPARE(d->objectName(), QString(kHistoryDialog));
        auto *list = child<QTreeWidget>(d, kCopyList);
        QCOMPARE(list->topLevelItemCount(), 3);
        // Newest first.
        QCOMPARE(list->topLevelItem(0)->text(0), QString("foo.2.pas"));
        // foo.1.pas holds versions[1], as the restore below shows. Its lines eins; and zwei;
        // against ungespeichert; make one edited and one removed line, the 2 in column 5.
        const int second = rowOf(list, "foo.1.pas");
        QCOMPARE(second, 1);
        QCOMPARE(list->topLevelItem(second)->text(1), QString("History"));
        // Column 4 is the copy's size in the home folder followed by " Bytes".
        QCOMPARE(list->topLevelItem(second)->text(4), QString::number(QFileInfo(app.home.path() + "/foo.1.pas").size()) + " Bytes");
        QCOMPARE(list->topLevelItem(second)->text(5), QString("2")); // eins;zwei; against ungespeichert;
        // Selecting a row fills the diff view with a unified diff from the copy to the current
        // text.
        d->selectRow(second);
        const QString diff = child<QPlainTextEdit>(d, kDiffView)->toPlainText();
        QVERIFY2(diff.contains("--- foo.1.pas") && diff.contains("-  zwei;") && diff.contains("+  ungespeichert;"),
                 qPrintable(diff));
        // The restored text becomes one undoable edit: the document turns modified, panel 0
        // reports it, and one undo brings back current.
        click(d, kRestoreButton);
    };
    whenModal<SavedCopiesDialog>([&](SavedCopiesDialog *d) {
        seen = true;
        check(d);
        if (d->isVisible())
            d->reject();
    });
    w->action(kOpenHistory)->trigger();
    QVERIFY(seen);
    QCOMPARE(w->editor->wholeText(), versions[1]);
    QVERIFY(w->isModified());
    QCOMPARE(app.main->panelText(0), QString("foo.1.pas wurde wiederhergestellt"));
    // One undo step brings back what was there.
    w->action(kUndo)->trigger();
    QCOMPARE(w->editor->wholeText(), current);
    w->action(kRedo)->trigger();
    QCOMPARE(w->editor->wholeText(), versions[1]);
}

void TestSavedCopies::bakCopyIsListedAndOpensInItsOwnWindow()
{
    AppFixture app;
    // With backup 1, one save keeps the previous content as notes.bak. It is listed with its kind
    // and one changed line, alt against neu.
    editorSettings().backup = 1;
    DocumentWindow *w = app.openDocument("notes.txt", "alt\r\n");
    w->editor->setWholeText("neu\r\n");
    w->save();
    bool seen = false;
    const auto check = [&](SavedCopiesDialog *d) {
        auto *list = child<QTreeWidget>(d, kCopyList);
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(0), QString("notes.bak"));
        QCOMPARE(list->topLevelItem(0)->text(1), QString("Sicherung (.bak)"));
        QCOMPARE(list->topLevelItem(0)->text(5), QString("1"));
        // Open shows the copy in a window of its own, so both texts remain side by side.
        click(d, kOpenButton);
    };
    whenModal<SavedCopiesDialog>([&](SavedCopiesDialog *d) {
        seen = true;
        check(d);
        if (d->isVisible())
            d->reject();
    });
    // The history command must be enabled once a copy exists.
    QVERIFY(w->action(kOpenHistory)->isEnabled());
    w->action(kOpenHistory)->trigger();
    QVERIFY(seen);
    // settle lets the new window become the active one before it is read.
    app.settle();
    DocumentWindow *copy = app.main->activeDocumentWindow();
    QVERIFY(copy != w);
    QCOMPARE(QFileInfo(copy->document().fileName()).fileName(), QString("notes.bak"));
    QCOMPARE(copy->editor->wholeText(), QString("alt\r\n"));
    QCOMPARE(w->editor->wholeText(), QString("neu\r\n"));
}

void TestSavedCopies::startOffersAutosaveCopiesNewerThanTheirFiles()
{
    AppFixture app;
    // Three documents with unsaved text written to automatic copies.
    DocumentWindow *a = app.openDocument("a.txt", "a gespeichert\r\n");
    DocumentWindow *b = app.openDocument("b.txt", "b gespeichert\r\n");
    DocumentWindow *c = app.openDocument("c.txt", "c gespeichert\r\n");
    // autosaveTick writes each window's unsaved text to its automatic copy.
    for (DocumentWindow *w : {a, b, c}) {
        w->editor->setWholeText(QFileInfo(w->document().fileName()).baseName() + " ungespeichert\r\n");
        w->autosaveTick();
    }
    c->save(); // c's file is newer than its copy now
    const QString folder = folders().autoSave;
    // Index 0 gives the first automatic copy of each document in the autosave folder. The paths
    // are kept to check later which copies survive.
    const QString copyA = autosaveFileName(a->document().fileName(), 0, folder);
    const QString copyB = autosaveFileName(b->document().fileName(), 0, folder);
    const QString copyC = autosaveFileName(c->document().fileName(), 0, folder);
    const QString fileA = a->document().fileName();
    const QString fileB = b->document().fileName();
    for (const QString &copy : {copyA, copyB, copyC})
        QVERIFY2(QFileInfo::exists(copy), qPrintable(copy));

    // The program ends without saving; meanwhile b.txt is deleted.
    app.restart([&] { QVERIFY(QFile::remove(fileB)); });

    bool seen = false;
    // One Yes is queued for the question asked when b's copy is discarded. The test later checks
    // that exactly one prompt appeared and that it names that copy.
    app.prompts.answer(MsgAnswer::Yes); // discard b's copy
    const auto check = [&](SavedCopiesDialog *d) {
        QCOMPARE(d->objectName(), QString(kRecoveryDialog));
        auto *list = child<QTreeWidget>(d, kCopyList);
        // Only a and b are offered. c's copy is older than its saved file, which leaves two rows.
        QCOMPARE(list->topLevelItemCount(), 2);
        const int rowA = rowOf(list, QFileInfo(copyA).fileName());
        const int rowB = rowOf(list, QFileInfo(copyB).fileName());
        QVERIFY(rowA >= 0 && rowB >= 0);
        // b.txt was deleted, so its file column ends with "(fehlt)".
        QVERIFY(list->topLevelItem(rowB)->text(2).endsWith("(fehlt)"));
        d->selectRow(rowB);
        // Discard removes the row at once, which leaves a's copy as the only row.
        click(d, kDiscardButton);
        QCOMPARE(list->topLevelItemCount(), 1);
        d->selectRow(0);
        QCOMPARE(list->topLevelItem(0)->text(0), QFileInfo(copyA).fileName());
        click(d, kRestoreButton);
    };
    whenModal<SavedCopiesDialog>([&](SavedCopiesDialog *d) {
        seen = true;
        check(d);
        if (d->isVisible())
            d->reject();
    });
    app.main->openCommandLine({}); // the start step that follows the main window
    // QTRY_VERIFY keeps processing events until the offer has appeared.
    QTRY_VERIFY(seen);
    app.settle();

    QCOMPARE(app.prompts.messages().size(), 1);
    QVERIFY(app.prompts.messages().first().contains(QFileInfo(copyB).fileName()));
    QVERIFY(!QFileInfo::exists(copyB));
    // Never deleted unasked: a's restored copy and c's stale one stay.
    QVERIFY(QFileInfo::exists(copyA));
    QVERIFY(QFileInfo::exists(copyC));

    DocumentWindow *restored = app.main->activeDocumentWindow();
    QVERIFY(restored);
    QCOMPARE(restored->document().fileName(), fileA);
    QCOMPARE(restored->editor->wholeText(), QString("a ungespeichert\r\n"));
    // The restored text counts as modified, and one undo returns to the text saved in the file.
    QVERIFY(restored->isModified());
    restored->action(kUndo)->trigger();
    QCOMPARE(restored->editor->wholeText(), QString("a gespeichert\r\n"));

    // Saving the document makes its copy stale: the next start offers nothing.
    restored->action(kRedo)->trigger();
    // Saving makes a's copy older than its file. qWait gives a dialog time to appear, and none
    // may.
    restored->save();
    bool offeredAgain = false;
    whenModal<SavedCopiesDialog>([&](SavedCopiesDialog *d) {
        offeredAgain = true;
        d->reject();
    });
    app.restart();
    app.main->openCommandLine({});
    QTest::qWait(200);
    QVERIFY(!offeredAgain);
}

QTEST_MAIN(TestSavedCopies)
#include "tst_savedcopies.moc"
