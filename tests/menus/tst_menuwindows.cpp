/*
 * Integration tests for the menu, key and overview dialogs inside a running fixture application.
 * Settings files are written into the settings folder and the main window is rebuilt, because
 * menus and key tables take those files when windows are made. Modal dialogs are driven by
 * callbacks registered with whenModal before the triggering action runs. Each callback holds a
 * closingGuard so that a failed check still closes its dialog. Prompter answers are queued before
 * the step that asks, and keySaves proves a shortcut by pressing it and reading the saved file
 * from disk.
 */
#include "support/appfixture.h"
#include "support/modaldialogs.h"

#include "platform/inifile.h"

#include "app/mainwindownames.h"
#include "menus/keyeditordialog.h"
#include "menus/menuapply.h"
#include "menus/menueditordialog.h"
#include "menus/menufiles.h"
#include "menus/menunames.h"
#include "menus/shortcutoverviewdialog.h"
#include "menus/shortcuts.h"

#include <QApplication>
#include <QKeySequenceEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTableWidget>
#include <QtTest>

using namespace MenuFileNames;
namespace Doc = DocumentWindowNames;
namespace Main = MainWindowNames;

namespace {

// A path inside the fixture's settings folder, where the menu and key files are read from.
QString settingsFile(const char *name) { return folders().settings + QLatin1String(name); }

void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Only direct children, the main window's own actions.
QAction *mainAction(AppFixture &app, const char *name)
{
    return app.main->findChild<QAction *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

// Gives a grid cell a key the way a user does: the cell's key-capture editor and a key press.
void pressKeyIntoCell(QTableWidget *grid, int row, int column, Qt::Key key, Qt::KeyboardModifiers mods = {})
{
    // Setting the current cell and calling editItem open the cell's editor, which findChild then
    // finds.
    grid->setCurrentCell(row, column);
    grid->editItem(grid->item(row, column));
    auto *edit = grid->findChild<KeyCaptureEdit *>();
    QVERIFY(edit);
    QTest::keyClick(edit, key, mods);
    // Lets pending events run so the captured key can reach the cell before the caller reads its
    // text.
    QCoreApplication::processEvents();
}

// Types into a document and presses a key on its editor; true when the file then holds the text.
bool keySaves(AppFixture &app, DocumentWindow *w, const QString &path, Qt::Key key, Qt::KeyboardModifiers mods = {})
{
    editorSettings().noQuestionOverwrite = false; // no "überschreiben?" in between
    // The document's subwindow and the main window must be active and the editor focused, or the
    // key would not reach this document's shortcuts.
    app.main->mdiArea()->setActiveSubWindow(w->subWindow());
    QApplication::setActiveWindow(app.main.get());
    w->editor->setFocus();
    // The text names the key, so content saved by another key never matches.
    const QByteArray text = "gespeichert mit " + QKeySequence(key | mods).toString().toLatin1();
    // Selecting all first makes the new text replace the old instead of adding to it.
    w->editor->selectAll();
    QTest::keyClicks(w->editor, QString::fromLatin1(text));
    QTest::keyClick(w->editor, key, mods);
    app.settle();
    // True only when the pressed key saved the file, as read back from disk.
    return AppFixture::read(path) == text;
}

} // namespace

class TestMenuWindows : public QObject {
    Q_OBJECT
private slots:
    void rekeyedSaveWorksInOpenAndNewWindows();
    void menuFilesAppliedWhenWindowsAreMade();
    void damagedFilesLeaveMenusUsable_data();
    void damagedFilesLeaveMenusUsable();
    void keyEditorSavesKeyTable();
    void menuKeyWinsAndOverviewShowsIt();
    void overviewSortsAndExports();
    void shortcutTextsMatchQtNotation();
};

namespace {
// Closes a modal editor without its question, whatever happened before.
template <class Dialog>
auto closingGuard(Dialog *d)
{
    // Clears the close question and closes the dialog when the callback is left, also when a
    // failed QVERIFY returns early, so the modal loop cannot hang; dismiss stops it on the normal
    // path.
    return qScopeGuard([d] {
        d->askOnClose({});
        d->close();
    });
}
} // namespace

void TestMenuWindows::rekeyedSaveWorksInOpenAndNewWindows()
{
    AppFixture app;
    const QString first = app.file(QStringLiteral("eins.txt"), "eins");
    app.main->openFile(first, false);
    app.settle();
    DocumentWindow *w1 = app.main->newestDocumentWindow();

    bool edited = false;
    whenModal<MenuEditorDialog>([&](MenuEditorDialog *d) {
        auto guard = closingGuard(d);
        // Finds the Save row by item name, then rekeys it from Ctrl+S to F2 by a key press into
        // the cell.
        const int row = int(d->itemNames().indexOf(QLatin1String(Doc::kSave)));
        QVERIFY(row >= 0);
        QCOMPARE(d->grid()->item(row, MenuEditorDialog::TitleColumn)->text(), QStringLiteral("&Speichern"));
        QCOMPARE(d->grid()->item(row, MenuEditorDialog::ShortcutColumn)->text(), QStringLiteral("Ctrl+S"));
        pressKeyIntoCell(d->grid(), row, MenuEditorDialog::ShortcutColumn, Qt::Key_F2);
        QCOMPARE(d->grid()->item(row, MenuEditorDialog::ShortcutColumn)->text(), QStringLiteral("F2"));
        guard.dismiss();
        // Queued before close, which asks whether to save; Yes writes the editor menu file.
        app.prompts.answer(MsgAnswer::Yes);
        edited = true;
        d->close();
    });
    mainAction(app, Main::kEditorMenuSetup)->trigger();
    QVERIFY(edited);
    // The save question and its three buttons.
    QCOMPARE(app.prompts.messages().value(0), QString::fromUtf8(kSaveQuestion));
    QCOMPARE(app.prompts.asked().value(0).buttons, MsgButtons::YesNoCancel);
    // The file holds the new shortcut in portable notation and the unchanged caption.
    const IniFile saved(settingsFile(kEditorMenuFile));
    QCOMPARE(saved.readString(QLatin1String(Doc::kSave), QLatin1String(kShortcutKey)), QStringLiteral("F2"));
    QCOMPARE(saved.readString(QLatin1String(Doc::kSave), QLatin1String(kCaptionKey)), QStringLiteral("&Speichern"));

    // F2 was the frame's "Farben und Stil"; the document's menu has it now.
    QVERIFY(keySaves(app, w1, first, Qt::Key_F2));
    const QString second = app.file(QStringLiteral("zwei.txt"), "zwei");
    app.main->openFile(second, false);
    app.settle();
    DocumentWindow *w2 = app.main->newestDocumentWindow();
    // A window made after the change takes F2 too, and Ctrl+S no longer saves in it.
    QVERIFY(w2 != w1);
    QCOMPARE(w2->action(QLatin1String(Doc::kSave))->shortcut(), QKeySequence(Qt::Key_F2));
    QVERIFY(keySaves(app, w2, second, Qt::Key_F2));
    QVERIFY(!keySaves(app, w2, second, Qt::Key_S, Qt::ControlModifier));
}

void TestMenuWindows::menuFilesAppliedWhenWindowsAreMade()
{
    AppFixture app;
    // The caption bytes are UTF-8 and must read as "Haupt&menü ändern".
    writeFile(settingsFile(kMainMenuFile), "[keysettings]\nVisible=1\n[hauptmenusetup]\nCaption=Haupt&men\xc3\xbc \xc3\xa4ndern\n");
    writeFile(settingsFile(kEditorMenuFile),
              "[Speichern]\nShortcut=Strg+Umschalt+S\n[Reload1]\nVisible=0\n[Gibtsnicht]\nVisible=0\n");
    // Rebuilt so the new main window reads the files while it is made.
    app.main.reset();
    app.main = std::make_unique<MainWindow>();
    QVERIFY(mainAction(app, Main::kKeySettings)->isVisible());
    QCOMPARE(mainAction(app, Main::kMainMenuSetup)->text(), QStringLiteral("Haupt&menü ändern"));

    app.main->newDocument();
    DocumentWindow *w = app.main->newestDocumentWindow();
    // "Strg+Umschalt+S" in the file becomes Ctrl+Shift+S; the unknown Gibtsnicht section is
    // skipped.
    QCOMPARE(w->action(QLatin1String(Doc::kSave))->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QVERIFY(!w->action(QLatin1String(Doc::kReload))->isVisible());
    // Missing from the editor menu file: visible again once the file is applied, even when hidden.
    w->action(QLatin1String(Doc::kFileInfo))->setVisible(false);
    whenModal<MenuEditorDialog>([&](MenuEditorDialog *d) {
        // Answering No to the save question still applies the file to open windows, which shows
        // the item again and keeps Reload hidden.
        app.prompts.answer(MsgAnswer::No);
        d->close();
    });
    mainAction(app, Main::kEditorMenuSetup)->trigger();
    QVERIFY(w->action(QLatin1String(Doc::kFileInfo))->isVisible());
    QVERIFY(!w->action(QLatin1String(Doc::kReload))->isVisible());

    // Missing from the main menu file: the main window keeps the item hidden.
    writeFile(settingsFile(kMainMenuFile), "[Neu1]\nCaption=&Neu\n");
    app.main.reset();
    app.main = std::make_unique<MainWindow>();
    QVERIFY(!mainAction(app, Main::kKeySettings)->isVisible());
}

void TestMenuWindows::damagedFilesLeaveMenusUsable_data()
{
    QTest::addColumn<QByteArray>("menuFile");
    QTest::addColumn<QByteArray>("keyFile");
    QByteArray binary;
    for (int i = 0; i < 20000; ++i)
        binary += char((i * 7919 + 13) % 256);
    QTest::newRow("binary") << binary << binary;
    QByteArray huge;
    // Grows until just past kMaxMenuFileSize, so the reader must refuse it.
    while (huge.size() <= kMaxMenuFileSize)
        huge += "[Speichern]\nShortcut=F2\nVisible=0\n";
    QTest::newRow("huge") << huge << huge;
    // "@NAMES@" is a marker that the test replaces with a key file of real entries.
    QTest::newRow("unknown items, bad numbers")
        << QByteArray("[Gibtsnicht]\nShortcut=Ctrl+S\n[Speichern]\nVisible=-7\n")
        << QByteArray("@NAMES@");
}

void TestMenuWindows::damagedFilesLeaveMenusUsable()
{
    QFETCH(QByteArray, menuFile);
    QFETCH(QByteArray, keyFile);
    AppFixture app;
    if (keyFile == "@NAMES@") {
        // Real entries of the key table with numbers that are no shortcut.
        const SourceEdit probe;
        const QStringList names = keyFileNames(&probe);
        keyFile.clear();
        // None is a usable code: -16467 is Ctrl+S's 0x4053 negated, 4294983763 is 2^32 + 0x4053,
        // 65536 is past 16 bits, the next is past 64 bits, and hex text and letters do not parse.
        const char *values[] = {"-16467", "-1", "4294983763", "65536", "99999999999999999999", "0x4053", "abc"};
        for (int i = 0; i < int(std::size(values)); ++i)
            keyFile += "[" + names[i].trimmed().toUtf8() + "]\nShortcut=" + values[i] + "\n";
        // Bad numbers in the main menu file as well.
        writeFile(settingsFile(kMainMenuFile), "[Neu1]\nShortcut=-5\n[keysettings]\nVisible=4294967296\n");
    }
    writeFile(settingsFile(kEditorMenuFile), menuFile);
    writeFile(settingsFile(kKeyFile), keyFile);
    app.main.reset();
    app.main = std::make_unique<MainWindow>();
    app.main->show();
    // A fresh editor holds the default key table to compare with.
    const SourceEdit reference;
    const QString path = app.file(QStringLiteral("kaputt.txt"), "alt");
    app.main->openFile(path, false);
    app.settle();
    DocumentWindow *w = app.main->newestDocumentWindow();
    // Whatever the files held, Save is visible, the File menu has items and Ctrl+S still saves.
    QVERIFY(w->action(QLatin1String(Doc::kSave))->isVisible());
    QVERIFY(!w->menuNamed(QLatin1String(Doc::kFileMenu))->actions().isEmpty());
    QVERIFY(keySaves(app, w, path, Qt::Key_S, Qt::ControlModifier));
    // The editor's table kept its keys where the file gave none that is usable.
    const QList<SourceEdit::KeyTableEntry> table = w->editor->keyTable();
    // The first seven rows are those the marker case names; each keeps its default key or is
    // cleared.
    for (int i = 0; i < 7; ++i)
        QVERIFY(table[i].key == reference.keyTable()[i].key || table[i].key == 0);
}

void TestMenuWindows::keyEditorSavesKeyTable()
{
    AppFixture app;
    app.main->newDocument();
    DocumentWindow *w = app.main->newestDocumentWindow();
    const QStringList names = keyFileNames(w->editor);
    const int row = 3;
    // toCombined gives the int key that the key table and shortcutKeyOf use.
    const int newKey = (Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_Q).toCombined();
    // A key also held by a menu would go to the menu, as menuKeyWinsAndOverviewShowsIt shows, so
    // it must be free.
    for (QAction *a : menuItemsOf(w))
        QVERIFY2(shortcutKeyOf(a) != newKey, "the key must be free of menus");
    whenModal<KeyEditorDialog>([&](KeyEditorDialog *d) {
        auto guard = closingGuard(d);
        QCOMPARE(d->grid()->rowCount(), int(names.size()));
        // The number column counts from 1.
        QCOMPARE(d->grid()->item(row, KeyEditorDialog::NumberColumn)->text(), QString::number(row + 1));
        pressKeyIntoCell(d->grid(), row, KeyEditorDialog::ShortcutColumn, Qt::Key_Q,
                         Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(d->grid()->item(row, KeyEditorDialog::ShortcutColumn)->text(), QStringLiteral("Ctrl+Alt+Shift+Q"));
        guard.dismiss();
        app.prompts.answer(MsgAnswer::Yes);
        d->close();
    });
    mainAction(app, Main::kKeySettings)->trigger(); // hidden, but its command works
    const IniFile saved(settingsFile(kKeyFile));
    // Saved code 0xE051: 0xE000 for Ctrl, Alt and Shift plus 0x51 for Q.
    QCOMPARE(saved.readInteger(names[row].trimmed(), QLatin1String(kShortcutKey), 0), 0xE051);
    QCOMPARE(w->editor->keyTable()[row].key, newKey); // open windows take the file
    app.main->newDocument();
    QCOMPARE(app.main->newestDocumentWindow()->editor->keyTable()[row].key, newKey);
}

void TestMenuWindows::menuKeyWinsAndOverviewShowsIt()
{
    AppFixture app;
    const SourceEdit probe;
    const QStringList names = keyFileNames(&probe);
    writeFile(settingsFile(kKeyFile), "[" + names[0].trimmed().toUtf8() + "]\nShortcut=16467\n"); // Ctrl+S
    const QString path = app.file(QStringLiteral("konflikt.txt"), "alt");
    app.main->openFile(path, false);
    app.settle();
    DocumentWindow *w = app.main->newestDocumentWindow();
    // Ctrl+S still saves, so the Save menu item wins, and the editor's first entry no longer holds
    // Ctrl+S.
    QVERIFY(keySaves(app, w, path, Qt::Key_S, Qt::ControlModifier));
    QVERIFY(w->editor->keyTable()[0].key != (Qt::CTRL | Qt::Key_S).toCombined());

    int duplicates = -1;
    whenModal<ShortcutOverviewDialog>([&](ShortcutOverviewDialog *d) {
        auto guard = closingGuard(d);
        QTableWidget *grid = d->grid();
        // The overview still lists an editor entry with Ctrl+S from the key file; the loop keeps
        // the last such row.
        int editorRow = -1;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->text() == QString::fromUtf8(kEditorType) && grid->item(r, 2)->text() == "Ctrl+S")
                editorRow = r;
        QVERIFY(editorRow >= 0);
        // Checking duplicates colours the clashing cell red and reports the count as the first
        // word of a message.
        d->findChild<QAction *>(QLatin1String(kCheckDuplicates))->trigger();
        QCOMPARE(grid->item(editorRow, 2)->background().color(), QColor(Qt::red));
        duplicates = app.prompts.messages().last().section(u' ', 0, 0).toInt();
    });
    mainAction(app, Main::kKeyOverview)->trigger();
    QVERIFY(duplicates >= 1);
    QVERIFY(app.prompts.messages().last().endsWith(QStringLiteral(" doppelte Shortcuts")));
}

void TestMenuWindows::overviewSortsAndExports()
{
    AppFixture app;
    // The export's save dialog is answered with this path before the overview opens.
    const QString html = app.home.path() + QStringLiteral("/Tastenbelegung.html");
    app.prompts.answerFiles({html});
    whenModal<ShortcutOverviewDialog>([&](ShortcutOverviewDialog *d) {
        auto guard = closingGuard(d);
        QTableWidget *grid = d->grid();
        QVERIFY(grid->rowCount() > 50);
        // Main window rows come first and editor rows last, each with its own background colour.
        QCOMPARE(grid->item(0, 0)->text(), QString::fromUtf8(kMenuType)); // main window first
        QCOMPARE(grid->item(0, 0)->background().color(), QColor(0xcf, 0xfe, 0xd2));
        QCOMPARE(grid->item(grid->rowCount() - 1, 0)->text(), QString::fromUtf8(kEditorType));
        QCOMPARE(grid->item(grid->rowCount() - 1, 0)->background().color(), QColor(0xda, 0xe7, 0xfe));
        const QString firstTitle = grid->item(0, 1)->text();
        d->findChild<QAction *>(QLatin1String(kSortByTitle))->trigger();
        // QString's <= compares UTF-16 code units, the order the titles must be in.
        for (int r = 1; r < grid->rowCount(); ++r)
            QVERIFY(grid->item(r - 1, 1)->text() <= grid->item(r, 1)->text());
        d->findChild<QAction *>(QLatin1String(kSortByGroup))->trigger();
        for (int r = 1; r < grid->rowCount(); ++r)
            QVERIFY(shortcutCode(parseShortcut(grid->item(r - 1, 2)->text())).value_or(0) <=
                    shortcutCode(parseShortcut(grid->item(r, 2)->text())).value_or(0));
        d->findChild<QAction *>(QLatin1String(kSortByMenu))->trigger();
        // Sorting by menu brings back the starting order, so the first title is the same again.
        QCOMPARE(grid->item(0, 1)->text(), firstTitle);
        d->findChild<QAction *>(QLatin1String(kExportHtml))->trigger();
    });
    mainAction(app, Main::kKeyOverview)->trigger();
    const ScriptedPrompter::Asked &save = app.prompts.asked().value(0);
    QCOMPARE(save.kind, QStringLiteral("save"));
    QCOMPARE(save.file.filters, QStringList{QStringLiteral("HTML (*.?htm?)")});
    QCOMPARE(save.file.fileName, QStringLiteral("Tastenbelegung.html"));
    QCOMPARE(save.file.defaultSuffix, QStringLiteral("html"));
    // The dialog starts in the settings folder, though the answer points into the home folder.
    QCOMPARE(save.file.directory, folders().settings);
    const QString page = QString::fromUtf8(AppFixture::read(html));
    QVERIFY(page.contains(QStringLiteral("<th>Nr:</th><th>Titel</th><th>Shortcut</th>")));
    // The export escapes & in captions and writes the row colour in lower case.
    QVERIFY(page.contains(QStringLiteral("<td>&amp;Neu</td><td>Ctrl+N</td>")));
    QVERIFY(page.contains(QStringLiteral("background-color:#dae7fe")));
}

void TestMenuWindows::shortcutTextsMatchQtNotation()
{
    AppFixture app;
    app.main->newDocument();
    // All menu items of the main window and of one document window.
    QList<QAction *> actions = menuItemsOf(app.main.get()) + menuItemsOf(app.main->newestDocumentWindow());
    int checked = 0;
    for (QAction *a : actions) {
        const int key = shortcutKeyOf(a);
        if (!key)
            continue;
        const QString qtText = a->shortcut().toString(QKeySequence::PortableText);
        // shortcutText must match Qt's PortableText, and parseShortcut must read it back; items
        // without a key are skipped.
        QCOMPARE(shortcutText(key), qtText);
        QCOMPARE(parseShortcut(qtText), key);
        ++checked;
    }
    // More than 30 items with keys must be checked, so an empty list cannot pass.
    QVERIFY(checked > 30);
}

// QTEST_MAIN, since the tests build windows.
QTEST_MAIN(TestMenuWindows)
#include "tst_menuwindows.moc"
