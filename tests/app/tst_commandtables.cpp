/*
 * Checks the command tables against the built windows. rowsOf turns each table into CommandSpec
 * pointers, and the document window's list joins the tables every area adds to it. checkRow
 * expects each action row to have built a named action with the row's text and shortcut, placed in
 * every menu it names, and each submenu row to have built a titled menu inside its first parent.
 * The shortcut checks see that no key is owned twice and that pressing each enabled action's key
 * actually reaches that action, with ShortcutCatcher stopping the key before any command runs.
 */
#include "support/appfixture.h"

#include "app/mainwindownames.h"
#include "clipboard/clipboardcommands.h"
#include "commands/textcommandsinstall.h"
#include "external/externalrun.h"
#include "highlight/highlightselect.h"
#include "insertion/insertioncommands.h"
#include "lookups/lookupcommands.h"
#include "macros/macrocommands.h"
#include "print/printcommands.h"
#include "search/searchinstall.h"
#include "structure/structureinstall.h"
#include "tidy/tidycommands.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QShortcutEvent>
#include <QtTest>

namespace {

template <class Handler>
QList<const CommandSpec *> rowsOf(std::span<const Command<Handler>> table)
{
    QList<const CommandSpec *> rows;
    for (const Command<Handler> &row : table)
        rows << &row;
    return rows;
}

QList<const CommandSpec *> mainWindowRows() { return rowsOf(MainWindow::commands()); }

// The document window's own rows and those every area adds to it.
QList<const CommandSpec *> documentWindowRows()
{
    return rowsOf(DocumentWindow::commands()) + rowsOf(searchCommands()) + rowsOf(structureCommands()) +
           rowsOf(highlightCommands()) + rowsOf(languageCommands()) + rowsOf(insertionCommands()) +
           rowsOf(textCommands()) + rowsOf(macroCommands()) + rowsOf(clipboardCommands()) +
           rowsOf(printCommands()) + rowsOf(externalCommands()) + rowsOf(lookupCommands()) +
           rowsOf(tidyCommands());
}

// The main window's own actions only: its frame holds the document windows' too.
QAction *actionOf(QWidget *window, const char *name)
{
    // A document window is searched recursively, since its actions may sit below it.
    const auto depth = qobject_cast<MainWindow *>(window) ? Qt::FindDirectChildrenOnly : Qt::FindChildrenRecursively;
    return window->findChild<QAction *>(QLatin1String(name), depth);
}

QMenu *menuOf(QWidget *window, const char *name) { return window->findChild<QMenu *>(QLatin1String(name)); }

// Separators build nothing to check; a submenu is looked up by name, must carry the row's text as
// its title and must hang in the menu named by menus[0]. Null entries in menus are unused slots
// and are skipped.
void checkRow(QWidget *window, const CommandSpec &row)
{
    switch (row.kind) {
    case CommandKind::Separator:
        return;
    case CommandKind::Submenu: {
        QMenu *sub = menuOf(window, row.name);
        QVERIFY2(sub, row.name);
        QCOMPARE(sub->title(), row.text());
        QMenu *parent = menuOf(window, row.menus[0]);
        QVERIFY2(parent && parent->actions().contains(sub->menuAction()), row.name);
        return;
    }
    case CommandKind::Action:
        break;
    }
    QAction *a = actionOf(window, row.name);
    QVERIFY2(a, row.name);
    QCOMPARE(a->text(), row.text());
    QCOMPARE(a->shortcut(), row.shortcut());
    for (const char *name : row.menus) {
        if (!name)
            continue;
        QMenu *m = menuOf(window, name);
        QVERIFY2(m && m->actions().contains(a), qPrintable(QStringLiteral("%1 in %2").arg(row.name, name)));
    }
}

// Keeps the first owner of each key sequence; a second action with the same key fails with both
// names in the message.
void checkShortcutsUnique(const QList<QAction *> &actions)
{
    QHash<QKeySequence, QString> owners;
    for (QAction *a : actions) {
        if (a->shortcut().isEmpty())
            continue;
        const QString other = owners.value(a->shortcut());
        QVERIFY2(other.isEmpty(), qPrintable(a->shortcut().toString() + ": " + other + " and " + a->objectName()));
        owners.insert(a->shortcut(), a->objectName());
    }
}

// Records which object a shortcut goes to and swallows it, so no command runs.
class ShortcutCatcher : public QObject {
public:
    ShortcutCatcher() { qApp->installEventFilter(this); }
    ~ShortcutCatcher() override { qApp->removeEventFilter(this); }

    // Only the first chord of the key sequence is typed. An ambiguous shortcut counts as reaching
    // nothing.
    QObject *press(QWidget *target, const QKeySequence &key)
    {
        receiver = nullptr;
        ambiguous = false;
        QTest::keyClick(target, key[0].key(), key[0].keyboardModifiers());
        return ambiguous ? nullptr : receiver;
    }

    QObject *receiver = nullptr;
    bool ambiguous = false;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::Shortcut)
            return false;
        receiver = watched;
        ambiguous = static_cast<QShortcutEvent *>(e)->isAmbiguous();
        return true;
    }
};

// Rows without an action, without a key or with a disabled action are skipped, because a disabled
// action does not take its shortcut; the key must then land on exactly the row's action.
void checkKeys(ShortcutCatcher &catcher, QWidget *window, QWidget *focus, const QList<const CommandSpec *> &rows)
{
    for (const CommandSpec *row : rows) {
        QAction *a = row->kind == CommandKind::Action ? actionOf(window, row->name) : nullptr;
        if (!a || row->shortcut().isEmpty() || !a->isEnabled())
            continue;
        QVERIFY2(catcher.press(focus, row->shortcut()) == a,
                 qPrintable(row->shortcut().toString() + " does not reach " + row->name));
    }
}

} // namespace

class TestCommandTables : public QObject {
    Q_OBJECT
private slots:
    void everyRowBuildsItsAction();
    void noTwoActionsShareAShortcut();
    void everyShortcutReachesItsCommand();
};

void TestCommandTables::everyRowBuildsItsAction()
{
    AppFixture app;
    app.main->newDocument();
    DocumentWindow *w = app.main->newestDocumentWindow();
    for (const CommandSpec *row : mainWindowRows())
        checkRow(app.main.get(), *row);
    for (const CommandSpec *row : documentWindowRows())
        checkRow(w, *row);
}

void TestCommandTables::noTwoActionsShareAShortcut()
{
    AppFixture app;
    app.main->newDocument();
    DocumentWindow *w = app.main->newestDocumentWindow();
    // The main window's own actions and the document window's are checked apart first, each
    // without the other.
    checkShortcutsUnique(app.main->findChildren<QAction *>(Qt::FindDirectChildrenOnly));
    checkShortcutsUnique(w->findChildren<QAction *>());
    // What the keyboard reaches while the document is active: its actions and the frame's live ones.
    QList<QAction *> live;
    // Actions with Qt::WidgetShortcut only fire while their own widget has focus, so they are left
    // out of what the keyboard reaches.
    for (QAction *a : app.main->findChildren<QAction *>(Qt::FindDirectChildrenOnly) + w->findChildren<QAction *>())
        if (a->shortcutContext() != Qt::WidgetShortcut)
            live << a;
    checkShortcutsUnique(live);
}

void TestCommandTables::everyShortcutReachesItsCommand()
{
    AppFixture app;
    ShortcutCatcher catcher;
    // Window-context shortcuts only fire in the active window, so the main window is made active
    // first.
    QApplication::setActiveWindow(app.main.get());
    checkKeys(catcher, app.main.get(), app.main.get(), mainWindowRows());

    // With a document active its own file menu takes the keys of the frame's.
    app.main->openFile(app.file("keys.txt"), false);
    app.settle();
    DocumentWindow *w = app.main->newestDocumentWindow();
    QGuiApplication::clipboard()->setText("for Ctrl+V");
    w->setModified(true); // for Ctrl+S
    w->updateStatus();
    w->editor->setFocus();
    checkKeys(catcher, w, w->editor, documentWindowRows());
    QList<const CommandSpec *> frameRows;
    // Rows whose first menu is the file menu are left out, since the document's own file menu owns
    // those keys now.
    for (const CommandSpec *row : mainWindowRows())
        if (qstrcmp(row->menus[0], MainWindowNames::kFileMenu) != 0)
            frameRows << row;
    checkKeys(catcher, app.main.get(), w->editor, frameRows);
}

QTEST_MAIN(TestCommandTables)
#include "tst_commandtables.moc"
