/*
 * Runs every text command through the window's real menus, shortcuts and dialogs and checks the
 * resulting text, status line, message boxes and clipboard. Each test builds an AppFixture, opens
 * a document window and triggers actions by name. Prompts that a command raises are answered ahead
 * of time through the fixture's queued answers (app.prompts). Real modal dialogs are handled by
 * whenModal callbacks or by cancelDialogs. commands() is data-driven from commands_data(). The
 * other tests cover one dialog, selection helper or bookmark feature each.
 */
#include "support/appfixture.h"
#include "commands/commandnames.h"
#include "commands/textcommandsinstall.h"
#include "commands/striptagsdialog.h"
#include "document/documentwindownames.h"
#include "platform/inifile.h"
#include "platform/statusline.h"
#include "search/quicksearchbar.h"
#include "settings/checklistbox.h"
#include "support/modaldialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace CommandNames;
using namespace DocumentWindowNames;

namespace {

// Cancels whatever modal dialog comes up within the next moments.
void cancelDialogs(int tries = 50)
{
    // A zero-delay timer runs after the trigger call has entered the dialog's event loop. If no
    // modal dialog is active yet, it schedules itself again instead of recursing on the stack, and
    // it gives up after `tries` rounds. That limit lets a command that opens no dialog finish the
    // test without a timer left hanging forever.
    QTimer::singleShot(0, [tries] {
        // Only QDialog subclasses are rejected, so other modal widgets are left alone and the
        // polling continues.
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            d->reject();
        else if (tries > 0)
            cancelDialogs(tries - 1);
    });
}

// Bookmark action names are a shared prefix plus the bookmark number, so setBookmark(3) and
// goToBookmark(3) address different actions for the same slot.
QString setBookmark(int n) { return kSetBookmarkPrefix + QString::number(n); }
QString goToBookmark(int n) { return kGoToBookmarkPrefix + QString::number(n); }

// Linear search over every QMenu below the window, popup menus included. It answers whether an
// action is reachable from any menu at all.
bool inAnyMenu(DocumentWindow *w, QAction *a)
{
    for (QMenu *m : w->findChildren<QMenu *>())
        if (m->actions().contains(a))
            return true;
    // An action that sits in no menu counts as unreachable and fails the caller's check.
    return false;
}

} // namespace

// Each private slot is one Qt Test case, run in declaration order by QTEST_MAIN. commands() is fed
// one row at a time from commands_data().
class TestTextCommandsUi : public QObject {
    Q_OBJECT
private slots:
    void commandsInTheirMenus();
    void emptyTextAndSelectionAtTextEnd();
    void commands_data();
    void commands();
    void stripTagsDialog();
    void tableDialogs();
    void lineBreakReplaceDialog();
    void commentsAndStringsDialog();
    void lineBreakStyleIsSaved();
    void marking();
    void bracketsInStringsAndComments();
    void bookmarks();
    void previousQuickSearchMatch();
};

void TestTextCommandsUi::commandsInTheirMenus()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("a.txt", "x\r\n");
    // Installing a second time must not add menu entries or handlers twice. The reversal check
    // below relies on this.
    installTextCommands(w); // the main window installed them already
    const QList<QPair<QString, const char *>> places{
        {kUpperCase, kEditMenu}, {kReverseText, kEditMenu}, {kSortLinesInPopup, kOthersPopup},
        {kSortLines, kSpecialMenu}, {kSpacesToTabs, kSpecialMenu},
        {kReplaceLineBreaks, kSearchMenu}, {kDosToWindows, kCharsetMenu},
        {kCharsToHtml, kCharsetMenu}, {kCharsToHtmlInPopup, kHtmlPopup}, {kStripTags, kHtmlPopup},
        {kDeleteCComments, kCJavaPopup}, {kDeletePascalComments, kPascalPopup}, {kMarkTag, kSelectMenu},
        {kMatchingBracket, kSelectMenu}, {setBookmark(3), kSetBookmarkMenu},
        {goToBookmark(3), kGoToBookmarkMenu}};
    // For each action, the expected menu is first looked up as a named popup menu, then as a child
    // QMenu of that object name.
    for (const auto &[action, menu] : places) {
        QAction *a = w->action(action);
        QVERIFY2(a, qPrintable(action));
        QMenu *m = w->popupMenu(QLatin1String(menu));
        if (!m)
            m = w->findChild<QMenu *>(QLatin1String(menu));
        QVERIFY2(m && m->actions().contains(a), qPrintable(action));
    }
    // One handler only, even after the second install: a second reversal would undo the first.
    w->editor->setWholeText("ab");
    // Two task answers are queued, so a duplicate handler would get its own answer. It would then
    // reverse "ba" back to "ab" and fail the comparison.
    w->editor->selectAll();
    app.prompts.answerTask({true, 0});
    app.prompts.answerTask({true, 0});
    w->action(kReverseText)->trigger();
    QCOMPARE(w->editor->wholeText(), QString("ba"));
    // Every named, non-separator action owned directly by the window must be reachable from some
    // menu. Quit is the one exception.
    for (QAction *a : w->findChildren<QAction *>())
        if (!a->objectName().isEmpty() && !a->isSeparator() && a->parent() == w && a->objectName() != kQuit)
            QVERIFY2(inAnyMenu(w, a), qPrintable(a->objectName()));
    QCOMPARE(w->action(kUpperCase)->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G));

    // The keys reach the command, not the editor's own key table.
    w->editor->setWholeText("ab cd");
    w->editor->select(3, 5);
    // The window must be active and the editor focused, otherwise the key click never reaches the
    // shortcut handling.
    app.main->activateWindow();
    w->editor->setFocus();
    // Ctrl+Alt+G upper-cases the selection "cd" at offsets 3..5, so "ab cd" becomes "ab CD".
    QTest::keyClick(w->editor, Qt::Key_G, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(w->editor->wholeText(), QString("ab CD"));
    w->editor->selectAll();
    // Ctrl+Alt+W on the whole text gives word case: each word's first letter becomes upper case,
    // so "ab CD" becomes "Ab Cd".
    QTest::keyClick(w->editor, Qt::Key_W, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(w->editor->wholeText(), QString("Ab Cd"));
}

void TestTextCommandsUi::emptyTextAndSelectionAtTextEnd()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("t.txt", "");
    // Commands on the selection (or all): the text before a selection is never touched.
    const QStringList onSelection{
        kUpperCase, kLowerCase, kWordCase, kReverseText, kWrapAtMargin,
        kReplaceLineBreaks, kDosToWindows, kWindowsToDos, kCharsToHtml, kHtmlToChars,
        kStripControlCodes, kStripTags, kStripAttributes, kReformatText, kReformatQuoted,
        kQuoteLines, kCsvToHtml, kTableToCsv, kCreateTable, kDeleteCComments, kDeletePascalComments,
        kAlignAtCharacter, kIndentBlock, kOutdentBlock};
    // These commands act on the whole document regardless of selection, so they only take part in
    // the empty-text pass.
    const QStringList onDocument{kSortLinesInPopup, kSortLines, kSortByColumn, kTabsToSpaces, kSpacesToTabs,
                                 kMacLineBreaks, kUnixLineBreaks, kWindowsLineBreaks, kTextToHtml,
                                 kAdjustLocalLinks, kDeleteCommentsAndStrings};
    // First pass: every command runs on an empty document and must leave it empty. The exceptions
    // are Create Table, which inserts its template, and Indent, which indents the one empty line.
    for (const QString &name : onSelection + onDocument) {
        QAction *a = w->action(name);
        QVERIFY2(a, qPrintable(name));
        w->editor->setWholeText(QString());
        // Set up before the trigger so any dialog the command opens is cancelled rather than
        // blocking the test.
        cancelDialogs();
        a->trigger();
        // settle() lets queued timers and events run, so a cancelled dialog's aftermath is done
        // before the text is read.
        app.settle();
        const QString after = w->editor->wholeText();
        if (name == kCreateTable)
            QVERIFY(after.contains("<table"));
        else if (name == kIndentBlock)
            QCOMPARE(after, QString("    ")); // the empty line is a line too
        else
            QVERIFY2(after.isEmpty(), qPrintable(name + ": " + after));
    }
    // Second pass: the selection runs from offset 5 to the end, which is just past "x(a) ". Each
    // command must leave those first five characters unchanged.
    for (const QString &name : onSelection) {
        if (name == kIndentBlock || name == kOutdentBlock)
            continue; // whole lines by design
        // The text mixes brackets, a non-ASCII letter, a CRLF, a tag and a quoted string, so most
        // commands find something to change.
        w->editor->setWholeText(QStringLiteral("x(a) \u00e4\r\n<b>c</b> \"d\""));
        w->editor->select(5, w->editor->textLength());
        // Enough answers are queued for the prompts any of these commands may raise. Leftovers are
        // cleared after each command so they cannot leak into the next one.
        app.prompts.answer(MsgAnswer::Yes);
        app.prompts.answer(MsgAnswer::Yes);
        app.prompts.answerTask({true, 0});
        app.prompts.answerInput(QStringLiteral("c"));
        cancelDialogs();
        w->action(name)->trigger();
        app.settle();
        QVERIFY2(w->editor->wholeText().startsWith(QStringLiteral("x(a) ")), qPrintable(name + ": " + w->editor->wholeText()));
        app.prompts.clear();
    }
}

void TestTextCommandsUi::commands_data()
{
    // Columns: the action name, the initial text, the selection bounds, the queued prompt answers,
    // the expected text and the expected report.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("selStart"); // -1: no selection
    QTest::addColumn<int>("selEnd");
    // Answer tokens are decoded in commands(): yes/no/cancel for message boxes, "task:N" or
    // "task:cancel" for task choices, and "input:text" or a bare "input:" for input prompts.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("report"); // last message box text, or "status:" + status text

    QTest::newRow("upper at text end") << kUpperCase << "ab cd" << 3 << 5 << QStringList{} << "ab CD"
                                       << "status:Umwandlung in Grossbuchstaben";
    QTest::newRow("words on empty text") << kWordCase << "" << -1 << -1 << QStringList{} << "" << "";
    QTest::newRow("reverse needs selection") << kReverseText << "abc" << -1 << -1 << QStringList{} << "abc"
                                             << "Bitte selektieren sie zuerst einen Text!";
    QTest::newRow("reverse words") << kReverseText << "x abc def" << 2 << 9 << QStringList{"task:1"}
                                   << "x cba fed" << "";
    QTest::newRow("reverse cancelled") << kReverseText << "ab" << 0 << 2 << QStringList{"task:cancel"} << "ab"
                                       << "";
    QTest::newRow("sort asking yes") << kSortLines << "b\r\nB\r\nb" << -1 << -1 << QStringList{"yes"} << "B\r\nb"
                                     << "Groß-/Kleinschreibung beachten?";
    QTest::newRow("sort asking cancel") << kSortLines << "b\r\na" << -1 << -1 << QStringList{"cancel"} << "b\r\na" << "";
    // The popup sort ignores case and keeps one line per case-folded value. So "b", "A", "B"
    // becomes "A" then "b", and the later "B" is dropped as a duplicate of "b".
    QTest::newRow("sort popup") << kSortLinesInPopup << "b\r\nA\r\nB\r\n" << -1 << -1 << QStringList{} << "A\r\nb\r\n" << "";
    QTest::newRow("sort by column needs selection") << kSortByColumn << "b\r\na" << -1 << -1 << QStringList{}
                                                    << "b\r\na"
                                                    << "Markieren sie erst einen Textbereich ab der Spalte ab der sie sortieren wollen!";
    // Selecting offsets 1..2 marks column 1, so the lines sort by their digit: y1, x2, z3.
    QTest::newRow("sort by column") << kSortByColumn << "x2\r\ny1\r\nz3" << 1 << 2 << QStringList{}
                                    << "y1\r\nx2\r\nz3" << "";
    // With the tab filling up to column 4, "a" at column 0 is followed by three spaces.
    QTest::newRow("tabs to spaces") << kTabsToSpaces << "a\tb" << -1 << -1 << QStringList{} << "a   b"
                                    << "1 Tabs in Spaces ersetzt";
    // Columns count characters as the text shows them: a surrogate pair is two.
    QTest::newRow("tabs to spaces after umlaut and emoji")
        << kTabsToSpaces << "ä\tb\r\n\U0001F600\tc\r\n" << -1 << -1 << QStringList{} << "ä   b\r\n\U0001F600  c\r\n"
        << "2 Tabs in Spaces ersetzt";
    // The leading four spaces become one tab, and the spaces after x become a second tab. That
    // gives the two tabs the status reports.
    QTest::newRow("spaces to tabs") << kSpacesToTabs << "    x  y" << -1 << -1 << QStringList{} << "\tx\ty"
                                    << "2 Tabs aus Spaces erzeugt ";
    QTest::newRow("entities at text end") << kCharsToHtml << "x Größe" << 2 << 7 << QStringList{}
                                          << "x Gr&ouml;&szlig;e" << "2 Zeichen wurden ersetzt";
    // Offsets 0..13 cover the whole text, since the emoji is two UTF-16 units. The three
    // replacements are ä, "(c)" and the emoji, whose numeric entity gets no trailing semicolon.
    QTest::newRow("entities over lines") << kCharsToHtml << "ä\r\n(c) \U0001F600 x\r\n" << 0 << 13 << QStringList{}
                                         << "&auml;\r\n&copy; &#128512 x\r\n" << "3 Zeichen wurden ersetzt";
    QTest::newRow("entities need selection") << kCharsToHtml << "ä" << -1 << -1 << QStringList{} << "ä" << "";
    QTest::newRow("entities back, all") << kHtmlToChars << "&#x41;&#66;" << -1 << -1 << QStringList{} << "AB"
                                        << "2 HTML-Zeichen wurden ersetzt";
    QTest::newRow("control codes") << kStripControlCodes << QString("a\x02" "b") << -1 << -1 << QStringList{} << "ab"
                                   << "";
    QTest::newRow("attributes") << kStripAttributes << "<p class=a>x</p>" << -1 << -1 << QStringList{} << "<p>x</p>"
                                << "";
    // Answering no to both reformat prompts still joins the paragraph lines and keeps the blank
    // line as a break. The report is the last message box shown.
    QTest::newRow("reformat no no") << kReformatText << "eins\r\nzwei\r\n\r\ndrei" << -1 << -1
                                    << QStringList{"no", "no"} << "eins zwei\r\n drei" << "Mehrfache Leerzeichen löschen?";
    QTest::newRow("reformat cancelled") << kReformatText << "a\r\nb" << -1 << -1 << QStringList{"cancel"}
                                        << "a\r\nb" << "Eingestellten Rand übernehmen?";
    QTest::newRow("quote lines at text end") << kQuoteLines << "a\r\nb\r\nc" << 3 << 9 << QStringList{}
                                             << "a\r\nb\r\n>c" << "";
    QTest::newRow("text to html") << kTextToHtml << "see http://x/y now" << -1 << -1 << QStringList{}
                                  << "<p>see <a href=\"http://x/y\">http://x/y</a> now</p>" << "";
    QTest::newRow("create table on empty text") << kCreateTable << "" << -1 << -1 << QStringList{}
                                                << "\r\n<table cellpadding=\"0\" cellspacing=\"0\" border=\"0\">\r\n  <tr>\r\n"
                                                   "    <td>\r\n    </td>\r\n  </tr>\r\n</table>\r\n"
                                                << "";
    // The input prompt supplies the site, and "../" is resolved against it. A bare "input:"
    // answers with no value, which cancels and changes nothing.
    QTest::newRow("local links") << kAdjustLocalLinks << "<a href=\"../a.htm\">" << -1 << -1
                                 << QStringList{"input:www.s.de"} << "<a href=\"http://www.s.de/a.htm\">" << "";
    QTest::newRow("local links cancelled") << kAdjustLocalLinks << "<a href=\"a\">" << -1 << -1
                                           << QStringList{"input:"} << "<a href=\"a\">" << "";
    QTest::newRow("c comments") << kDeleteCComments << "a; // x\r\nb /* y */" << -1 << -1 << QStringList{} << "a; \r\nb "
                                << "status:Kommentar(e) entfernt";
    QTest::newRow("pascal comments") << kDeletePascalComments << "a (* x *)" << -1 << -1 << QStringList{} << "a "
                                     << "status:Kommentar(e) entfernt";
    QTest::newRow("c comments after a huge one")
        << kDeleteCComments << "/* s */a/*" + QString(3 * 1024 * 1024, u'x') + "*/b/* c */d // e" << -1 << -1
        << QStringList{} << "abd " << "status:Kommentar(e) entfernt";
    // Alignment pads "a" with one extra space so both "=" signs line up under the longer "bb".
    QTest::newRow("align") << kAlignAtCharacter << "a = 1\r\nbb = 2" << -1 << -1 << QStringList{"input:="}
                           << "a  = 1\r\nbb = 2\r\n" << "";
    // commands() sets the margin to 10, so the break falls after the first ten characters, "aaaa
    // bbbb ".
    QTest::newRow("wrap at margin") << kWrapAtMargin << "aaaa bbbb cccc" << -1 << -1 << QStringList{}
                                    << "aaaa bbbb \r\ncccc\r\n" << "status:Zeilenumbruch durchgeführt";
    QTest::newRow("dos to windows") << kDosToWindows << QString(QChar(0x201E)) << -1 << -1 << QStringList{} << "ä"
                                    << "status:DOS → Windows Konvertierung erfolgte";
    QTest::newRow("windows to dos fails") << kWindowsToDos << "\u4E2D" << -1 << -1 << QStringList{} << "\u4E2D"
                                          << "status:Windows → DOS Konvertierung scheiterte";
    // The selection 0..6 ends at the very start of line "c", so only the first two lines get four
    // spaces.
    QTest::newRow("indent two whole lines") << kIndentBlock << "a\r\nb\r\nc" << 0 << 6 << QStringList{} << "    a\r\n    b\r\nc" << "";
    // The selection 4..6 lies inside the second line. Outdenting removes four of its six leading
    // spaces.
    QTest::newRow("outdent at text end") << kOutdentBlock << "a\r\n      b" << 4 << 6 << QStringList{}
                                         << "a\r\n  b" << "";
}

void TestTextCommandsUi::commands()
{
    QFETCH(QString, action);
    QFETCH(QString, input);
    QFETCH(int, selStart);
    QFETCH(int, selEnd);
    QFETCH(QStringList, answers);
    QFETCH(QString, expected);
    QFETCH(QString, report);

    AppFixture app;
    // The margin setting and the editor's edge column are both set to 10, which the wrap-at-margin
    // row depends on.
    editorSettings().rand = 10;
    DocumentWindow *w = app.openDocument("t.txt", "");
    w->editor->edgeColumn();
    w->editor->setEdgeColumn(10);
    w->editor->setWholeText(input);
    // A selStart of -1 means no selection: setSelStart(0) puts the caret at the start, so commands
    // that work on everything see the whole text.
    if (selStart >= 0)
        w->editor->select(selStart, selEnd);
    else
        w->editor->setSelStart(0);
    for (const QString &a : answers) {
        if (a == "yes")
            app.prompts.answer(MsgAnswer::Yes);
        else if (a == "no")
            app.prompts.answer(MsgAnswer::No);
        else if (a == "cancel")
            app.prompts.answer(MsgAnswer::Cancel);
        else if (a == "task:cancel")
            app.prompts.answerTask({false, 0});
        else if (a.startsWith("task:"))
            app.prompts.answerTask({true, a.mid(5).toInt()});
        else if (a == "input:")
            app.prompts.answerInput(std::nullopt);
        else if (a.startsWith("input:"))
            app.prompts.answerInput(a.mid(6));
    }
    // The status line and clipboard are reset to known values, so the checks below see only what
    // this command produced.
    showStatus(QString());
    QGuiApplication::clipboard()->setText("clip");
    QAction *a = w->action(action);
    QVERIFY(a);
    // trigger() runs the handler synchronously. Every queued answer is consumed before the
    // comparisons below.
    a->trigger();
    QCOMPARE(w->editor->wholeText(), expected);
    if (report.startsWith("status:"))
        QCOMPARE(lastStatus(), report.mid(7));
    else if (!report.isEmpty())
        QCOMPARE(app.prompts.messages().value(app.prompts.messages().size() - 1), report);
    // When an answered prompt cancelled the command, the clipboard still holds "clip". No backup
    // copy of the text was put there.
    if (expected == input && report.isEmpty() && !answers.isEmpty())
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("clip")); // cancelled: no backup taken
    if (action == kAdjustLocalLinks && expected != input)
        QCOMPARE(IniFile(folders().settingsFile).readString("Links ersetzen", "Website"), QString("http://www.s.de/"));
}

void TestTextCommandsUi::stripTagsDialog()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("t.htm", "<b>x</b><br><p>y</p><i>z</i>");
    // whenModal is registered before the trigger because the dialog blocks inside it. The callback
    // ticks one box and confirms.
    whenModal<QDialog>([](QDialog *d) {
        d->findChild<QCheckBox *>("CheckBox6")->setChecked(true); // b
        click(d, "OK");
    });
    w->action(kStripTags)->trigger();
    // Only the b tags go, and the clipboard then holds the text from before the change.
    QCOMPARE(w->editor->wholeText(), QString("x<br><p>y</p><i>z</i>"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("<b>x</b><br><p>y</p><i>z</i>"));

    // Every box checked: all 33 tags count, the last ones (br, p) included.
    whenModal<QDialog>([](QDialog *d) {
        for (QCheckBox *c : d->findChildren<QCheckBox *>())
            c->setChecked(true);
        // The dialog is expected to hold exactly 33 tag boxes.
        QCOMPARE(d->findChildren<QCheckBox *>().size(), 33);
        click(d, "OK");
    });
    w->action(kStripTags)->trigger();
    QCOMPARE(w->editor->wholeText(), QString("xyz"));

    w->editor->setWholeText("<b>a</b>");
    // Cancelling the dialog leaves the text unchanged, even with a box ticked.
    whenModal<QDialog>([](QDialog *d) {
        d->findChild<QCheckBox *>("CheckBox6")->setChecked(true);
        click(d, "Abbrechen");
    });
    w->action(kStripTags)->trigger();
    QCOMPARE(w->editor->wholeText(), QString("<b>a</b>"));
}

void TestTextCommandsUi::tableDialogs()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("t.txt", "<table><tr><th>a</th><td>1</td></tr></table>");
    // The document is plain text, so the table commands do not depend on HTML highlighting.
    QVERIFY(w->language != "HTML");
    // Without a selection, Table to CSV shows a message box and does nothing else.
    w->action(kTableToCsv)->trigger();
    QCOMPARE(app.prompts.messages().last(),
             QString("Markieren sie einen Abschnitt der eine Tabelle enthält, bevor sie diese Funktion aufrufen!"));

    w->editor->selectAll();
    whenModal<QDialog>([](QDialog *d) {
        // The number format field is enabled only while the numbers box is ticked.
        QVERIFY(!d->findChild<QLineEdit *>("zahlenformat")->isEnabled());
        d->findChild<QCheckBox *>("checknumbers")->setChecked(true);
        QVERIFY(d->findChild<QLineEdit *>("zahlenformat")->isEnabled());
        click(d, "OK");
    });
    w->action(kTableToCsv)->trigger();
    // The result goes to the clipboard. The header cell is quoted as text and the cell "1" is
    // written as a bare number.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("\"a\";1\r\n"));
    QCOMPARE(app.prompts.messages().last(), QString("Tabelle ins Clipboard kopiert!"));

    // The entries persist; a tab typed as #9.
    w->editor->setWholeText("a\t'b'\r\n");
    w->editor->selectAll();
    // The numbers box is still ticked from the previous dialog, which shows that the settings
    // persist. "#9" is typed to mean a tab.
    whenModal<QDialog>([](QDialog *d) {
        QVERIFY(d->findChild<QCheckBox *>("checknumbers")->isChecked());
        d->findChild<QLineEdit *>("fielddelimiter")->setText("#9");
        d->findChild<QLineEdit *>("stringdelimiter")->setText("'");
        click(d, "OK");
    });
    w->action(kCsvToHtml)->trigger();
    QCOMPARE(w->editor->wholeText(), QString("<table>\r\n  <tr>\r\n    <td>a</td>\r\n    <td>b</td>\r\n  </tr>\r\n</table>"));
    // Converting CSV to HTML switches the document's language to HTML.
    QCOMPARE(w->language, QString("HTML"));

    w->editor->selectAll();
    // Cancelling keeps the table from the previous conversion intact.
    whenModal<QDialog>([](QDialog *d) { click(d, "Abbrechen"); });
    w->action(kCsvToHtml)->trigger();
    QVERIFY(w->editor->wholeText().startsWith("<table>\r\n  <tr>\r\n    <td>a"));
}

void TestTextCommandsUi::lineBreakReplaceDialog()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("t.txt", "a\r\nb\r\nc");
    whenModal<QDialog>([](QDialog *d) {
        // "Komma" joins three lines with commas, and the report counts the two breaks replaced.
        d->findChild<QComboBox *>("liste")->setCurrentText("Komma");
        click(d, "OK");
    });
    w->action(kReplaceLineBreaks)->trigger();
    QCOMPARE(w->editor->wholeText(), QString("a,b,c"));
    QCOMPARE(app.prompts.messages().last(), QString("2 Zeilenumbrüche wurden ersetzt."));

    w->editor->setWholeText("x\r\ny");
    whenModal<QDialog>([](QDialog *d) {
        // "#9-" stands for a tab followed by a dash, so "x\r\ny" becomes "x", tab, "-y".
        d->findChild<QComboBox *>("liste")->setCurrentText("#9-");
        click(d, "OK");
    });
    w->action(kReplaceLineBreaks)->trigger();
    QCOMPARE(w->editor->wholeText(), QString("x\t-y"));
}

void TestTextCommandsUi::commentsAndStringsDialog()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("t.c", "s = \"a\"; // c\r\nt = 'b';");
    whenModal<QDialog>([](QDialog *d) {
        // The checklist offers seven kinds. With entries 1 and 4 ticked, the double-quoted string
        // and the // comment are removed while the single-quoted literal stays.
        auto *list = d->findChild<CheckListBox *>("Auswahl");
        QCOMPARE(list->count(), 7);
        list->setChecked(1, true);
        list->setChecked(4, true);
        click(d, "OK");
    });
    w->action(kDeleteCommentsAndStrings)->trigger();
    QCOMPARE(w->editor->wholeText(), QString("s = ; \r\nt = 'b';"));
}

void TestTextCommandsUi::lineBreakStyleIsSaved()
{
    AppFixture app;
    const QString path = app.file("crlf.txt", "a\r\nb\r\n");
    // The file is opened from disk so that saving writes back to a real path whose bytes can be
    // read.
    app.main->openFile(path, false);
    app.settle();
    DocumentWindow *w = app.main->newestDocumentWindow();
    // Switching the line break style marks the document modified even though the editor text does
    // not change.
    w->action(kMacLineBreaks)->trigger();
    QVERIFY(w->isModified());
    w->save();
    QCOMPARE(AppFixture::read(path), QByteArray("a\rb\r"));
    w->action(kUnixLineBreaks)->trigger();
    // The editor keeps its own CRLF text; only the bytes written on save follow the chosen style.
    QCOMPARE(w->editor->wholeText(), QString("a\r\nb\r\n"));
    QVERIFY(!w->editor->isUndoAvailable()); // no way back into the old breaks
    w->save();
    QCOMPARE(AppFixture::read(path), QByteArray("a\nb\n"));
    w->action(kWindowsLineBreaks)->trigger();
    w->save();
    QCOMPARE(AppFixture::read(path), QByteArray("a\r\nb\r\n"));
}

void TestTextCommandsUi::marking()
{
    AppFixture app;
    // Offsets: the inner "(b)" spans 5..7, the outer brackets 1 and 8, the quoted string 10..12,
    // the tag 14..21, and the link starts at 23.
    DocumentWindow *w = app.openDocument("t.c", "f(a, (b)) \"s\" <b>x</b> http://q.de/p?x");
    SourceEdit *e = w->editor;
    // The caret at 7 sits on the inner ")", so the nearest bracket pair is "(b)".
    e->setSelStart(7);
    w->action(kMarkParentheses)->trigger();
    QCOMPARE(e->selText(), QString("(b)"));
    // The caret at 3 is on the comma, which lies only inside the outer brackets.
    e->setSelStart(3);
    w->action(kMarkBlock)->trigger();
    QCOMPARE(e->selText(), QString("(a, (b))"));
    // From the "(" at 1, the matching bracket is the ")" at 8.
    e->setSelStart(1);
    w->action(kMatchingBracket)->trigger();
    QCOMPARE(e->selStart(), 8);
    e->setSelStart(11);
    w->action(kMarkString)->trigger();
    QCOMPARE(e->selText(), QString("\"s\""));
    e->setSelStart(16);
    w->action(kMarkTag)->trigger();
    QCOMPARE(e->selText(), QString("<b>x</b>"));
    // The caret at 30 is inside the URL. The copied link stops before "?x", and it is also
    // selected in the editor.
    e->setSelStart(30);
    w->action(kCopyLink)->trigger();
    QCOMPARE(e->selText(), QString("http://q.de/p"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("http://q.de/p"));
    e->setSelStart(5);
    // The text has a single line, so marking the line selects all of it.
    w->action(kMarkLine)->trigger();
    QCOMPARE(e->selText(), e->wholeText());
}

void TestTextCommandsUi::bracketsInStringsAndComments()
{
    // A C header as it is written: brackets inside strings, character literals and comments
    // do not count for the highlighted language.
    QFile header(QUILLON_FIXTURES "/commands/ringbuffer.h");
    QVERIFY(header.open(QIODevice::ReadOnly));
    AppFixture app;
    // The fixture file must produce C/C++ highlighting, otherwise strings and comments would not
    // be recognised.
    DocumentWindow *w = app.openDocument("ringbuffer.h", header.readAll());
    QCOMPARE(w->language, QString("CandCPlusPlus"));
    SourceEdit *e = w->editor;
    const QString text = e->wholeText();
    // Position of the n-th character of a unique piece of the text.
    auto at = [&text](const char *piece, int offset) {
        // For example, at("fprintf(", 7) is the offset of the "(" that follows fprintf.
        const qsizetype p = text.indexOf(QString::fromUtf8(piece));
        return p < 0 || text.indexOf(QString::fromUtf8(piece), p + 1) >= 0 ? -1 : int(p) + offset;
    };
    const struct {
        const char *name;
        int from, to;
    } cases[] = {
        {"parenthesis before a string", at("fprintf(", 7), at("(r)->tail)", 9)},
        {"backwards over a string", at("(r)->tail)", 9), at("fprintf(", 7)},
        {"over a comment", at("return (r->head", 7), at(":-( */)", 6)},
        {"over character literals", at("ring_is_closer(unsigned char c)\r\n{", 33),
         at("'}';\r\n}", 6)},
        {"inside a string", at("empty (nothing", 6), at("queued)", 6)},
    };
    // Each case puts the caret on a bracket and checks that Matching Bracket jumps to the expected
    // partner. The message reports the actual and expected offsets.
    for (const auto &c : cases) {
        QVERIFY2(c.from >= 0 && c.to >= 0, c.name);
        e->setSelStart(c.from);
        w->action(kMatchingBracket)->trigger();
        QVERIFY2(e->selStart() == c.to, qPrintable(QStringLiteral("%1: %2 instead of %3")
                                                       .arg(QLatin1String(c.name)).arg(e->selStart()).arg(c.to)));
    }

    // The nearest block around the caret is the function body, not a literal ')'.
    e->setSelStart(at("return c ==", 7));
    w->action(kMarkBlock)->trigger();
    QCOMPARE(e->selText(), QString("{\r\n    return c == ')' || c == ']' || c == '}';\r\n}"));

    // Plain text (the URI highlighter knows no strings): every bracket counts, as before.
    DocumentWindow *plain = app.openDocument("plain.xyz", "f(\")\", x)");
    // In "f(\")\", x)" the "(" at 1 matches the ")" at 3 inside the quotes, since plain text knows
    // no strings.
    plain->editor->setSelStart(1);
    plain->action(kMatchingBracket)->trigger();
    QCOMPARE(plain->editor->selStart(), 3);
}

void TestTextCommandsUi::bookmarks()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("t.txt", "one\r\ntwo\r\nthree\r\n");
    SourceEdit *e = w->editor;
    e->setCaretXY(3, 2);
    w->action(setBookmark(4))->trigger();
    // Once set, both the set and go-to actions show the bookmark's line. An unset slot keeps its
    // plain label with an accelerator.
    QCOMPARE(w->action(setBookmark(4))->text(), QString("Nr. 4 -> 2"));
    QCOMPARE(w->action(goToBookmark(4))->text(), QString("Nr. 4 -> 2"));
    QCOMPARE(w->action(setBookmark(5))->text(), QString("Nr.: &5"));
    QCOMPARE(e->bookmarkLine(4), 1);
    e->setCaretXY(1, 3);
    w->action(goToBookmark(4))->trigger();
    QCOMPARE(e->caretY(), 2);
    QCOMPARE(e->caretX(), 3);
    // Going to a bookmark that was never set leaves the caret where it was.
    w->action(goToBookmark(7))->trigger(); // not set: nothing
    QCOMPARE(e->caretY(), 2);
}

void TestTextCommandsUi::previousQuickSearchMatch()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument("t.txt", "ab x ab y ab");
    auto *bar = w->findChild<QuickSearchBar *>();
    QVERIFY(bar);
    bar->searchField->setCurrentText("ab");
    // The three matches of "ab" start at 0, 5 and 10, and the search selects the first.
    bar->quickSearch();
    // Stepping back from the first match wraps around to the last one, at 10. The next step goes
    // to 5.
    w->action(kPreviousQuickMatch)->trigger(); // cyclic: from the first to the last match
    QCOMPARE(w->editor->selStart(), 10);
    w->action(kPreviousQuickMatch)->trigger();
    QCOMPARE(w->editor->selStart(), 5);
    QCOMPARE(w->editor->selText(), QString("ab"));
}

// Expands to a main() that creates the application object and runs every test slot.
QTEST_MAIN(TestTextCommandsUi)
#include "tst_textcommandsui.moc"
