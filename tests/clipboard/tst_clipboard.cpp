/*
 * Drives the running application through AppFixture to check the clipboard features of document
 * windows. Copy and Cut feed a history shared by all windows and shown in a grid window, and that
 * window inserts into the window it was opened from. Ten numbered slots appear in the Edit
 * submenus of every window, and their files survive restarts, with messages for files that fail.
 * Paste is enabled only while the system clipboard holds text, and long paths are shortened for
 * display. Actions are reached by object name or through the Edit menu as a user would. Results
 * are read back from the editor text, the status panel, the history grid, the prompts the fixture
 * records and the files in the settings folder.
 */
#include "clipboard/clipboardhistorywindow.h"
#include "clipboard/clipboardnames.h"
#include "clipboard/clipboardstore.h"
#include "document/documentwindownames.h"
#include "support/appfixture.h"
#include "support/testfiles.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace ClipboardNames;
using namespace DocumentWindowNames;

namespace {
QAction *item(DocumentWindow *w, const char *name)
{
    // Returns null when the window has no such action; the warning names the missing action so a
    // failing test is easier to follow.
    QAction *a = w->action(QLatin1String(name));
    if (!a)
        qWarning("no action %s", name);
    return a;
}

// The item of slot n in one of the two submenus, found through the menu as a user would.
QAction *slotItem(DocumentWindow *w, const char *menu, int n)
{
    QMenu *edit = w->menuNamed(QLatin1String(kEditMenu));
    QMenu *sub = edit ? edit->findChild<QMenu *>(QLatin1String(menu)) : nullptr;
    // The result is null unless the submenu exists, hangs in the Edit menu and has exactly ten
    // items. Index n is slot n, as the item at 3 reads "&3" and is named k3.
    if (!sub || !edit->actions().contains(sub->menuAction()) || sub->actions().size() != 10)
        return nullptr;
    return sub->actions().at(n);
}

QStringList gridRows(const QTableWidget *grid)
{
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows << grid->item(r, 0)->text() + u'|' + grid->item(r, 2)->text() + u'|' + grid->item(r, 3)->toolTip();
    return rows;
}

// The history window belongs to the main window's clipboard store, so every document window shares
// the same one.
ClipboardHistoryWindow *historyWindow(AppFixture &app) { return app.main->clipboardStore()->historyWindow(); }
} // namespace

class TestClipboard : public QObject {
    Q_OBJECT
private slots:
    void copyAndCutFeedTheHistory();
    void historyInsertsIntoItsWindowOnly();
    void numberedSlotsInEveryWindow();
    void slotsSurviveARestart();
    void unwritableSlotAtTheEnd();
    void pasteFollowsTheSystemClipboard();
    void longFileNamesAreShortened_data();
    void longFileNamesAreShortened();
    void historyScreenshot();
};

void TestClipboard::copyAndCutFeedTheHistory()
{
    AppFixture app;
    DocumentWindow *a = app.openDocument("a.txt", "gleich\r\nanders\r\n");
    DocumentWindow *b = app.openDocument("b.txt", "Ausschnitt\r\n");
    a->editor->select(0, 6);
    item(a, kCopy)->trigger();
    QCOMPARE(app.main->panelText(0), QString("Kopiert in Zwischenablage"));
    // Copying the same text twice makes two history entries; duplicates are kept.
    item(a, kCopy)->trigger();
    b->editor->select(0, 3);
    // Cuts the first three characters, "Aus", from "Ausschnitt".
    item(b, kCut)->trigger();
    QCOMPARE(app.main->panelText(0), QString("Ausgeschnitten in Zwischenablage"));
    QCOMPARE(QApplication::clipboard()->text(), QString("Aus"));
    QCOMPARE(b->editor->wholeText(), QString("schnitt\r\n"));

    QTableWidget *grid = historyWindow(app)->grid();
    // Entries 1 and 2 are the six characters "gleich" from a, and entry 3 is the cut from b.
    QCOMPARE(gridRows(grid), (QStringList{"1|6|" + a->document().fileName(), "2|6|" + a->document().fileName(),
                                          "3|3|" + b->document().fileName()}));
    QCOMPARE(grid->horizontalHeaderItem(3)->text(), QString("Dateiname"));

    // Deleting entry 1 leaves the rows below, numbers unchanged.
    item(a, kHistoryCommand)->trigger();
    // The delete button acts on the current row, so row 0 is made current first.
    grid->setCurrentCell(0, 0);
    historyWindow(app)->findChild<QPushButton *>(kDeleteButton)->click();
    QCOMPARE(gridRows(grid), (QStringList{"2|6|" + a->document().fileName(), "3|3|" + b->document().fileName()}));
    QCOMPARE(app.main->clipboardStore()->history().size(), 2);
}

void TestClipboard::historyInsertsIntoItsWindowOnly()
{
    AppFixture app;
    DocumentWindow *a = app.openDocument("a.c", "int x;\r\n");
    DocumentWindow *b = app.openDocument("b.txt", "eins zwei\r\n");
    a->editor->select(0, 3);
    item(a, kCopy)->trigger();

    // Opened from b, the history takes b as the window it inserts into.
    item(b, kHistoryCommand)->trigger();
    ClipboardHistoryWindow *h = historyWindow(app);
    QVERIFY(h->isVisible());
    QCOMPARE(h->targetWindow(), b);
    const QRect row0 = h->grid()->visualItemRect(h->grid()->item(0, 1));
    // A single click only shows the entry in the read-only preview.
    QTest::mouseClick(h->grid()->viewport(), Qt::LeftButton, {}, row0.center());
    QCOMPARE(h->preview()->wholeText(), QString("int"));
    QVERIFY(h->preview()->isReadOnly());

    b->editor->select(0, 4); // "eins" is replaced
    h->findChild<QPushButton *>(kInsertButton)->click();
    QCOMPARE(b->editor->wholeText(), QString("int zwei\r\n"));
    b->editor->setCaretXY(1, 1); // nothing selected: inserted at the caret
    // A double click inserts the entry just as the Insert button does.
    QTest::mouseDClick(h->grid()->viewport(), Qt::LeftButton, {}, row0.center());
    QCOMPARE(b->editor->wholeText(), QString("intint zwei\r\n"));
    // Both insertions went to b only; a, the source of the copy, is unchanged.
    QCOMPARE(a->editor->wholeText(), QString("int x;\r\n"));

    // The window that opened the history is closed: no insertion anywhere.
    b->setModified(false);
    b->closeAfterQuery();
    app.settle();
    // Neither insertEntry nor the button reaches any window once the target window is gone, and
    // the target reads as null.
    h->insertEntry(0);
    h->findChild<QPushButton *>(kInsertButton)->click();
    QCOMPARE(a->editor->wholeText(), QString("int x;\r\n"));
    QCOMPARE(h->targetWindow(), nullptr);
}

void TestClipboard::numberedSlotsInEveryWindow()
{
    AppFixture app;
    DocumentWindow *a = app.openDocument("a.txt", "Hallo Welt, wie geht es\r\n");
    DocumentWindow *b = app.openDocument("b.txt", "b\r\n");
    QCOMPARE(slotItem(a, kCopyToMenu, 3)->text(), QString("Zwischenablage &3"));
    QCOMPARE(slotItem(a, kCopyToMenu, 3)->objectName(), QString("k3"));
    QCOMPARE(slotItem(a, kPasteFromMenu, 3)->objectName(), QString("e3"));

    // The 23 characters are the whole first line without its break.
    a->editor->select(0, 23);
    slotItem(a, kCopyToMenu, 3)->trigger();
    QCOMPARE(app.main->panelText(0), QString("Kopiere in Zwischenablage 3"));
    for (DocumentWindow *w : {a, b})
        for (const char *menu : {kCopyToMenu, kPasteFromMenu}) {
            // The caption shows the first six and the last six characters, "Hallo " and "eht es",
            // joined by "...". The status tip holds the full text.
            QCOMPARE(slotItem(w, menu, 3)->text(), QString("Zwischenablage &3 Hallo ...eht es"));
            QCOMPARE(slotItem(w, menu, 3)->statusTip(), QString("Hallo Welt, wie geht es"));
        }
    // A window made later shows the slot as well.
    DocumentWindow *c = app.openDocument("c.txt", "c\r\n");
    QCOMPARE(slotItem(c, kPasteFromMenu, 3)->text(), QString("Zwischenablage &3 Hallo ...eht es"));

    b->editor->setCaretXY(1, 1);
    // The caret is at the line start, so the slot's text goes in before "b".
    slotItem(b, kPasteFromMenu, 3)->trigger();
    QCOMPARE(b->editor->wholeText(), QString("Hallo Welt, wie geht esb\r\n"));
    // After pasting from the slot, the status panel still shows the copy message.
    QCOMPARE(app.main->panelText(0), QString("Kopiere in Zwischenablage 3"));

    // An empty selection empties the slot.
    a->editor->setCaretXY(1, 1);
    // The caret without a selection sets slot 3 to empty, and every window's caption goes back to
    // the bare label.
    slotItem(a, kCopyToMenu, 3)->trigger();
    QCOMPARE(slotItem(c, kCopyToMenu, 3)->text(), QString("Zwischenablage &3"));
}

void TestClipboard::slotsSurviveARestart()
{
    AppFixture app;
    DocumentWindow *a = app.openDocument("a.txt", "abc");
    a->editor->selectAll();
    slotItem(a, kCopyToMenu, 5)->trigger();
    // The hook runs while the application restarts, so the file it writes is read as slot 7 by the
    // next start.
    app.restart([] { writeFile(folders().settings + "clipboard7.txt", "Gr\xFC\xDF" "e\r\n"); }); // not UTF-8
    // The shutdown wrote slot 5 with a final CRLF added to "abc".
    QCOMPARE(readFile(folders().settings + "clipboard5.txt"), QByteArray("abc\r\n"));
    DocumentWindow *b = app.openDocument("b.txt", "");
    // The trimmed text "abc" is shorter than six characters, so both halves of the caption are the
    // whole text.
    QCOMPARE(slotItem(b, kPasteFromMenu, 5)->text(), QString("Zwischenablage &5 abc...abc"));
    slotItem(b, kPasteFromMenu, 5)->trigger();
    slotItem(b, kPasteFromMenu, 7)->trigger();
    // The bytes of slot 7 were read as "Grüße" without raising any message.
    QCOMPARE(b->editor->wholeText(), QString("abc\r\nGrüße\r\n"));
    QVERIFY(app.prompts.messages().isEmpty());

    // A binary file is left out with a message once the window is up; the rest loads.
    app.restart([] { writeFile(folders().settings + "clipboard2.txt", QByteArray("\0\1\2", 3)); });
    // The message for the binary slot file is shown after the restart, and the other slots still
    // load.
    QCOMPARE(app.prompts.messages(), QStringList{"Zwischenablage 2: Die Datei " + folders().settings +
                                                 "clipboard2.txt enthält keinen Text und wurde nicht geladen."});
    QCOMPARE(app.main->clipboardStore()->numbered().text(5), QString("abc\r\n"));
}

void TestClipboard::unwritableSlotAtTheEnd()
{
    AppFixture app;
    DocumentWindow *a = app.openDocument("a.txt", "x");
    a->editor->selectAll();
    for (int n : {2, 3, 4})
        slotItem(a, kCopyToMenu, n)->trigger();
    // A folder with the name of slot 3's file keeps that file from being written on shutdown.
    QVERIFY(QDir().mkpath(folders().settings + "clipboard3.txt"));
    app.restart();
    QCOMPARE(app.prompts.messages().value(0), "Zwischenablage 3: Die Datei " + folders().settings +
                                                  "clipboard3.txt konnte nicht gespeichert werden.");
    // The slots on either side of the failed one are still saved.
    QCOMPARE(readFile(folders().settings + "clipboard2.txt"), QByteArray("x\r\n"));
    QCOMPARE(readFile(folders().settings + "clipboard4.txt"), QByteArray("x\r\n"));
}

void TestClipboard::pasteFollowsTheSystemClipboard()
{
    AppFixture app;
    DocumentWindow *a = app.openDocument("a.txt", "eins\r\n");
    QAction *paste = item(a, kPaste);
    auto *image = new QMimeData;
    image->setData("image/png", QByteArray("\x89PNG", 4));
    // The clipboard holds only image data, so Paste is disabled until text arrives.
    QApplication::clipboard()->setMimeData(image);
    QVERIFY(!paste->isEnabled());
    QApplication::clipboard()->setText("neu");
    QVERIFY(paste->isEnabled());
    a->editor->setCaretXY(1, 1);
    paste->trigger();
    QCOMPARE(a->editor->wholeText(), QString("neueins\r\n"));
    QCOMPARE(app.main->panelText(0), QString("Eingefügt aus Zwischenablage"));
    // Pasting adds no history entry; only Copy and Cut do.
    QCOMPARE(app.main->clipboardStore()->history().size(), 0);
}

void TestClipboard::longFileNamesAreShortened_data()
{
    // room is the largest length the fit test accepts. The full path has 27 characters, so every
    // smaller room drops the leading folders first. Then the leading slash goes, then the name is
    // cut, and when nothing fits the result is empty. For example, at 25 the result
    // "/.../cccc/dddd/datei.txt" is 24 long, and at 14 "/.../datei.txt" just fits.
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("shown");
    QTest::newRow("fits") << 100 << "/a/bbbb/cccc/dddd/datei.txt";
    QTest::newRow("middle folders go") << 25 << "/.../cccc/dddd/datei.txt";
    QTest::newRow("all folders go") << 14 << "/.../datei.txt";
    QTest::newRow("only the name") << 13 << ".../datei.txt";
    QTest::newRow("name cut") << 8 << "datei...";
    QTest::newRow("nothing fits") << 2 << "";
}

void TestClipboard::longFileNamesAreShortened()
{
    QFETCH(int, room);
    QFETCH(QString, shown);
    // shortenPath asks the predicate whether each candidate fits; here that means having at most
    // room characters.
    QCOMPARE(shortenPath("/a/bbbb/cccc/dddd/datei.txt", [room](const QString &s) { return s.size() <= room; }), shown);
}

// With QUILLON_SHOT set, the history window after three copies is saved there.
void TestClipboard::historyScreenshot()
{
    AppFixture app;
    DocumentWindow *a = app.openDocument("beispiel.c", "int main(void)\r\n{\r\n    return 0;\r\n}\r\n");
    DocumentWindow *b = app.openDocument("notizen.txt", "Hallo Welt, wie geht es\r\n");
    a->editor->select(0, 14);
    item(a, kCopy)->trigger();
    b->editor->select(0, 10);
    item(b, kCopy)->trigger();
    a->editor->selectAll();
    item(a, kCopy)->trigger();
    item(a, kHistoryCommand)->trigger();
    ClipboardHistoryWindow *h = historyWindow(app);
    // Row 2 is the copy of all of a, so the preview must hold a's whole text.
    h->grid()->setCurrentCell(2, 0);
    app.settle();
    QCOMPARE(h->grid()->rowCount(), 3);
    QCOMPARE(h->preview()->wholeText(), a->editor->wholeText());
    const QString shot = qEnvironmentVariable("QUILLON_SHOT");
    if (!shot.isEmpty()) {
        // The wait lets pending events run before the window is grabbed.
        QTest::qWait(300);
        QVERIFY(h->grab().save(shot));
    }
}

QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
