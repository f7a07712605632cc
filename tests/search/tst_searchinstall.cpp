/*
 * Exercises the search commands installed into a document window, driving them the way a user
 * would: through menu items, shortcuts and the toolbar's quick search bar. openDoc opens a
 * document through AppFixture, adds the search commands if the window has none, and calls
 * releaseEditorKeysForMenus. focusEditor makes the window active again before each shortcut is
 * sent. Modal dialogs are answered by callbacks queued with whenModal before the key or action
 * that opens them. cleanup destroys the shared find/replace dialog instances, so each test starts
 * with fresh dialogs.
 */
#include "support/appfixture.h"
#include "document/documentwindownames.h"
#include "search/searchnames.h"
#include "platform/statusline.h"
#include "search/quicksearchbar.h"
#include "search/searchcommands.h"
#include "search/searchinstall.h"
#include "search/findreplacedialog.h"
#include "search/extendedreplacedialog.h"
#include "support/modaldialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QtTest>
#include <functional>

using namespace DocumentWindowNames;
using namespace SearchNames;

namespace {
DocumentWindow *openDoc(AppFixture &app, const QString &name, const QByteArray &content)
{
    DocumentWindow *w = app.openDocument(name, content);
    // Installs only when the window has no search commands yet, so a second call on the same
    // window does not add them twice. A null window skips both steps and is returned as is, for
    // the caller's QVERIFY.
    if (w && !searchCommandsOf(w))
        installSearchCommands(w);
    if (w)
        w->releaseEditorKeysForMenus();
    return w;
}
// Shortcuts reach only the active window: a closed dialog may leave none active.
void focusEditor(AppFixture &app, DocumentWindow *w)
{
    QApplication::setActiveWindow(app.main.get());
    w->editor->setFocus();
    // settle lets queued events run, so the activation and the focus change are in effect before
    // the test sends its next key.
    app.settle();
}
} // namespace

// Each private slot is one QTest case. cleanup runs after every case, including a failed one.
class TstSearchInstall : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void menuItems();
    void findAndReplaceFromTheKeyboard();
    void quickSearchBarFromTheKeyboard();
    void replaceInAllWindowsAndLogFilter();
};

void TstSearchInstall::cleanup()
{
    FindReplaceDialog::destroyInstance();
    ExtendedReplaceDialog::destroyInstance();
}

void TstSearchInstall::menuItems()
{
    AppFixture app;
    DocumentWindow *w = openDoc(app, "a.txt", "x\r\n");
    QVERIFY(w);
    const QList<QAction *> items = w->menuNamed(QLatin1String(kSearchMenu))->actions();
    // An empty key sequence in a row means the item must have no shortcut at all, not merely any
    // shortcut.
    const struct {
        const char *name;
        const char *caption;
        QKeySequence key;
    } expected[] = {{kFind, "&Suchen...", QKeySequence(Qt::CTRL | Qt::Key_F)},
                    {kReplace, "&Ersetzen...", QKeySequence(Qt::CTRL | Qt::Key_H)},
                    {kFindNext, "&Weitersuchen", QKeySequence(Qt::Key_F3)},
                    {kExtendedReplace, "Erweitertes Ersetzen...", QKeySequence(Qt::CTRL | Qt::Key_E)},
                    {kReplaceInAllFiles, "In allen offenen Dateien ersetzen", {}},
                    {kCreateSearchReplaceList, "Such/Ersetzliste erstellen", {}},
                    {kCount, "Zählen...", {}},
                    {kGoToLine, "Gehe zu Zeile...", QKeySequence(Qt::CTRL | Qt::Key_G)}};
    for (const auto &e : expected) {
        QAction *a = w->action(QLatin1String(e.name));
        QVERIFY2(a && items.contains(a), e.name);
        QCOMPARE(a->text(), QString::fromUtf8(e.caption));
        QCOMPARE(a->shortcut(), e.key);
    }
    // The counting entry of the C/Java popup menu is a separate action from the Search menu's
    // kCount.
    QVERIFY(w->popupMenu(QLatin1String(kCJavaPopup))->actions().contains(w->action(QLatin1String(kCountInPopup))));
    QVERIFY(w->ownToolBar->findChild<QuickSearchBar *>());
}

void TstSearchInstall::findAndReplaceFromTheKeyboard()
{
    AppFixture app;
    DocumentWindow *w = openDoc(app, "b.txt", "eins zwei\r\nzwei drei zwei\r\n");
    QVERIFY(w);
    w->editor->setCaretXY(1, 1);
    focusEditor(app, w);

    // Ctrl+F, type, Enter: the first match is selected.
    whenModal([](QWidget *d) {
        QTest::keyClicks(d->findChild<QComboBox *>(QStringLiteral("cbSearchText"))->lineEdit(), QStringLiteral("zwei"));
        QTest::keyClick(d, Qt::Key_Return);
    });
    QTest::keyClick(w->editor, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(w->editor->selText(), QStringLiteral("zwei"));
    // "eins " is five characters, so the first "zwei" starts at 5.
    QCOMPARE(w->editor->selStart(), 5);
    focusEditor(app, w);
    QTest::keyClick(w->editor, Qt::Key_F3);
    // The first line "eins zwei" plus CR LF is 11 characters, so the "zwei" at the start of line
    // two begins at 11. Offsets count CR and LF separately.
    QCOMPARE(w->editor->selStart(), 11);

    // Ctrl+H with prompting: Ja, then Alle.
    int asked = 0;
    // A prompt dialog appears for each match. The first answer clicks btnReplace and queues a
    // handler for the next prompt; the second clicks btnReplaceAll, which raises no further
    // prompts. asked therefore ends at 2. std::function is needed because the lambda calls itself.
    std::function<void()> answer = [&] {
        whenModal([&](QWidget *d) {
            ++asked;
            d->findChild<QPushButton *>(asked == 1 ? QStringLiteral("btnReplace") : QStringLiteral("btnReplaceAll"))->click();
            if (asked == 1)
                answer();
        });
    };
    // The search runs from the start of the text, since cbSearchFromCursor is unchecked. answer()
    // is queued before Return, so a handler is already waiting when the first prompt opens.
    whenModal([&](QWidget *d) {
        auto *search = d->findChild<QComboBox *>(QStringLiteral("cbSearchText"));
        search->setEditText(QStringLiteral("zwei"));
        d->findChild<QComboBox *>(QStringLiteral("cbReplaceText"))->setEditText(QStringLiteral("2"));
        d->findChild<QCheckBox *>(QStringLiteral("cbSearchFromCursor"))->setChecked(false);
        d->findChild<QCheckBox *>(QStringLiteral("cbPrompt"))->setChecked(true);
        d->findChild<QCheckBox *>(QStringLiteral("cbReplaceAll"))->setChecked(true);
        answer();
        QTest::keyClick(d, Qt::Key_Return);
    });
    focusEditor(app, w);
    QTest::keyClick(w->editor, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(asked, 2);
    // Line two held two matches, so all three occurrences were replaced: one through the prompt
    // and two through btnReplaceAll.
    QCOMPARE(w->editor->wholeText(), QStringLiteral("eins 2\r\n2 drei 2\r\n"));
    QVERIFY(w->isModified());

    // F3 repeats the replace-all; nothing is left, so the status line says so.
    focusEditor(app, w);
    QTest::keyClick(w->editor, Qt::Key_F3);
    QCOMPARE(lastStatus(), QStringLiteral("Text nicht gefunden"));
}

void TstSearchInstall::quickSearchBarFromTheKeyboard()
{
    AppFixture app;
    DocumentWindow *w = openDoc(app, "c.txt", "abc abc\r\nabc\r\n");
    QVERIFY(w);
    auto *bar = w->ownToolBar->findChild<QuickSearchBar *>();
    QVERIFY(bar);
    QLineEdit *field = bar->searchField->lineEdit();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("abc"));
    // The match is selected while typing, before any button is pressed.
    QCOMPARE(w->editor->selStart(), 0);
    bar->btnNext->setFocus();
    // Space clicks the focused button, which keeps the test on the keyboard.
    QTest::keyClick(bar->btnNext, Qt::Key_Space);
    QCOMPARE(w->editor->selStart(), 4);
    QTest::keyClick(bar->btnNext, Qt::Key_Space);
    // "abc abc" is 7 characters plus CR LF, so the third "abc" starts at 9. Previous then returns
    // to 4.
    QCOMPARE(w->editor->selStart(), 9);
    bar->btnPrevious->setFocus();
    QTest::keyClick(bar->btnPrevious, Qt::Key_Space);
    QCOMPARE(w->editor->selStart(), 4);
}

void TstSearchInstall::replaceInAllWindowsAndLogFilter()
{
    AppFixture app;
    DocumentWindow *a = openDoc(app, "a.log", "ERROR a\r\nok\r\n");
    DocumentWindow *b = openDoc(app, "b.log", "ERROR b\r\n");
    QVERIFY(a && b);
    // This dialog's fields go by the object names suchen, ersetzen and btnErsetzen, not the names
    // used by the find/replace dialog. Regular expressions are switched off so "ERROR" is matched
    // literally.
    whenModal([](QWidget *d) {
        d->findChild<QCheckBox *>(QStringLiteral("cbRegularExpression"))->setChecked(false);
        d->findChild<QComboBox *>(QStringLiteral("suchen"))->setEditText(QStringLiteral("ERROR"));
        d->findChild<QComboBox *>(QStringLiteral("ersetzen"))->setEditText(QStringLiteral("FEHLER"));
        d->findChild<QPushButton *>(QStringLiteral("btnErsetzen"))->click();
    });
    // Triggered from b, yet the replacement reaches a as well. The closing message counts one
    // replacement per window.
    b->action(QLatin1String(kReplaceInAllFiles))->trigger();
    QCOMPARE(a->editor->wholeText(), QStringLiteral("FEHLER a\r\nok\r\n"));
    QCOMPARE(b->editor->wholeText(), QStringLiteral("FEHLER b\r\n"));
    QCOMPARE(app.prompts.messages().last(), QStringLiteral("2 Ersetzungen durchgeführt!"));

    // The count taken before the filter proves that exactly one new window appears.
    const int before = app.main->documentWindowCount();
    // The input answer is queued before the trigger, because the filter command asks for its query
    // when it runs.
    app.prompts.answerInput(QStringLiteral("NOT ok"));
    a->action(QLatin1String(kFilterLogFile))->trigger();
    app.settle();
    QCOMPARE(app.main->documentWindowCount(), before + 1);
    DocumentWindow *result = app.main->newestDocumentWindow();
    QVERIFY(result->document().fileName().contains(QStringLiteral("Unbenannt")));
    // "NOT ok" drops the line "ok" and keeps the other, now replaced, line in an unnamed new
    // document.
    QCOMPARE(result->editor->wholeText(), QStringLiteral("FEHLER a\r\n"));
}

QTEST_MAIN(TstSearchInstall)
#include "tst_searchinstall.moc"
