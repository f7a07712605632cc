/*
 * Drives the search and replace dialogs, the script dialog and its preview, the quick search bar,
 * counting, log filtering, the results window and the go-to-line dialog end to end, mostly through
 * SearchCommands attached to a SourceEdit. Modal dialogs are handled by callbacks registered with
 * whenModal before the call that opens them; a callback inspects controls by object name and
 * closes the dialog with a click, and nested callbacks handle a dialog opened from inside another.
 * Messages and file or input answers pass through the ScriptedPrompter installed for the whole run
 * and cleared before each test. The find and extended replace singletons read their keys and
 * histories from the settings folder when created, so cleanup destroys them before removing the
 * settings file. extendedReplaceSavedAtProgramEnd ends the event loop and must stay the last slot.
 */
#include "document/sourceedit.h"
#include "platform/inifile.h"
#include "support/scriptedprompter.h"
#include "platform/statusline.h"
#include "platform/simpletextdialog.h"
#include "search/quicksearchbar.h"
#include "search/searchcommands.h"
#include "search/searchfield.h"
#include "search/searchhistory.h"
#include "search/confirmreplacedialog.h"
#include "search/regexpr.h"
#include "search/resultswindow.h"
#include "search/regexoptionsdialog.h"
#include "search/extendedreplacedialog.h"
#include "search/gotolinedialog.h"
#include "search/scriptreplacedialog.h"
#include "search/findreplacedialog.h"
#include "search/countdialog.h"
#include "settings/folders.h"
#include "settings/formstatecore.h"
#include "support/modaldialogs.h"
#include "support/testfiles.h"
#include "support/testhome.h"

#include <memory>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

namespace {
// With QUILLON_SHOTS naming a folder, a test saves the dialog it drives there, as the user sees it.
void shot(QWidget *w, const QString &name)
{
    // An unset or empty QUILLON_SHOTS turns the grab off, so ordinary runs write no images.
    const QString dir = qEnvironmentVariable("QUILLON_SHOTS");
    if (!dir.isEmpty())
        w->grab().save(dir + u'/' + name);
}
} // namespace

class TstSearchForms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void findDialogStoresKeysAndHistories();
    void searchRun_data();
    void searchRun();
    void promptAnswers();
    void repeatedSearchAndNotFound();
    void emptyMatchesStepByWholeCharacters();
    void storedSearchTextBeforeDialog();
    void dialogTakesSelectionOrWord();
    void regexOptions();
    void confirmPlacement_data();
    void confirmPlacement();
    void confirmDialogButtons();
    void quickSearch();
    void extendedReplace();
    void extendedReplaceMultiline();
    void replaceInAllWindows();
    void scriptDialog();
    void scriptDialogRunsOnDocument();
    void scriptPreviewAndUndo();
    void multilineReplaceInFindDialog_data();
    void multilineReplaceInFindDialog();
    void multilineExtendedReplaceAndHistories();
    void counting();
    void logFilter();
    void resultsJump();
    void goToLine();
    void extendedReplaceSavedAtProgramEnd(); // runs the event loop to its end: keep it last

private:
    // Created in initTestCase before the folders are resolved, and kept until the test object is
    // destroyed, so it outlives every test function.
    std::unique_ptr<TestHome> m_home;
    // Installed as the global prompter; tests read the messages it collected and queue file or
    // input answers for the next call that asks.
    ScriptedPrompter m_prompter;
};

void TstSearchForms::initTestCase()
{
    m_home = std::make_unique<TestHome>();
    // Resolved after the test home exists. The settings folder is created because the ini and
    // history files are written straight into it.
    setFolders(Folders::resolve(QCoreApplication::applicationDirPath(), QStringLiteral("quillon")));
    QDir().mkpath(folders().settings);
    setPrompter(&m_prompter);
}

void TstSearchForms::init()
{
    // Each test starts with no collected messages and no queued answers.
    m_prompter.clear();
}

void TstSearchForms::cleanup()
{
    // The singletons are destroyed first so anything they write while going away lands before the
    // settings file and its backup are removed; no keys or histories then reach the next test.
    FindReplaceDialog::destroyInstance();
    ExtendedReplaceDialog::destroyInstance();
    ScriptReplaceDialog::destroyInstance();
    QFile::remove(folders().settingsFile);
    QFile::remove(settingsBackupName(folders().settingsFile));
}

void TstSearchForms::findDialogStoresKeysAndHistories()
{
    const QFileInfo ini(folders().settingsFile);
    // The find dialog's history lives next to the settings file, under the same base name with the
    // suffix ".suchen". It is seeded so the dialog starts out knowing "alt" and "foo".
    const QString searchEdit = ini.path() + u'/' + ini.completeBaseName() + QStringLiteral(".suchen");
    QFile::remove(searchEdit);
    SearchHistory::write(searchEdit, {QStringLiteral("alt"), QStringLiteral("foo")});

    FindReplaceDialog *dlg = FindReplaceDialog::instance();
    SearchOptions opts = ssoBackwards | ssoPrompt;
    // Registered before showFindDialog, which blocks until the dialog closes; the callback runs
    // while the dialog is open.
    whenModal([](QWidget *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Text suchen"));
        QVERIFY(!child<QCheckBox>(w, "cbPrompt")->isVisible());
        // Search from cursor is checked because opts carry no ssoEntireScope.
        QVERIFY(child<QCheckBox>(w, "cbSearchFromCursor")->isChecked()); // no entire scope
        child<QComboBox>(w, "cbSearchText")->setEditText(QStringLiteral("foo"));
        child<QCheckBox>(w, "cbSearchWholeWords")->setChecked(true);
        child<QCheckBox>(w, "cbRegularExpression")->setChecked(true);
        click(w, "btnOK");
    });
    // OK returns true and rewrites opts: ssoPrompt, whose box is hidden in find mode, is cleared
    // and ssoWholeWord is added. The expression choice stays in the dialog, not in opts, as the
    // check after recreating it shows.
    QVERIFY(dlg->showFindDialog(opts));
    QCOMPARE(opts, ssoBackwards | ssoWholeWord);
    // The chosen text moves to the front, and the seeded "foo" is not kept twice.
    QCOMPARE(dlg->searchHistory(), (QStringList{"foo", "alt"}));

    const IniFile file(folders().settingsFile);
    QCOMPARE(file.readString(QStringLiteral("Suchdialog"), QStringLiteral("Suchtext")), QStringLiteral("foo"));
    // With ssoBackwards set the direction key reads 1, and the default -1 would reveal a missing
    // key.
    QCOMPARE(file.readInteger(QStringLiteral("Suchdialog"), QStringLiteral("Richtung"), -1), 1);
    QCOMPARE(file.readBool(QStringLiteral("Suchdialog"), QStringLiteral("NurWorte"), false), true);
    QCOMPARE(file.readBool(QStringLiteral("Suchdialog"), QStringLiteral("VomCursor"), false), true);
    QCOMPARE(SearchHistory::read(searchEdit), (QStringList{"foo", "alt"}));

    // Replacing shows the replace controls; Cancel still takes the options back.
    opts = ssoEntireScope;
    whenModal([](QWidget *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Text suchen und ersetzen"));
        QVERIFY(child<QComboBox>(w, "cbReplaceText")->isVisible());
        child<QComboBox>(w, "cbReplaceText")->setEditText(QStringLiteral("bar"));
        child<QCheckBox>(w, "cbReplaceAll")->setChecked(true);
        click(w, "btnCancel");
    });
    // Cancel returns false but still writes the replace flags into opts.
    QVERIFY(!dlg->showReplaceDialog(opts));
    QVERIFY(opts & ssoReplace);
    QVERIFY(opts & ssoReplaceAll);
    QVERIFY(dlg->replaceHistory().isEmpty()); // only OK fills the histories

    // A new instance reads the keys back.
    FindReplaceDialog::destroyInstance();
    // The new instance shows "bar" although that dialog was cancelled, so the text keys are stored
    // on Cancel too while the histories are not.
    dlg = FindReplaceDialog::instance();
    QCOMPARE(dlg->searchText(), QStringLiteral("foo"));
    QCOMPARE(dlg->replaceText(), QStringLiteral("bar"));
    QVERIFY(dlg->regularExpression());
}

void TstSearchForms::searchRun_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<int>("selStart"); // selection before; -1 none
    QTest::addColumn<int>("selEnd");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("selected"); // selected text afterwards

    // Shared by every replace-all row. The selected column is the text left selected after the
    // last action, empty when nothing is.
    const int all = ssoEntireScope | ssoReplace | ssoReplaceAll;
    // Without ssoMatchCase, "FOO" finds the lowercase "foo", and the first match is selected.
    QTest::newRow("find from start") << "a foo\r\nfoo" << "FOO" << "" << int(ssoEntireScope) << false << -1 << -1
                                     << "a foo\r\nfoo" << "foo";
    QTest::newRow("replace one") << "foo foo" << "foo" << "x" << int(ssoEntireScope | ssoReplace) << false << -1 << -1
                                 << "x foo" << "x";
    QTest::newRow("replace all") << "foo\r\nfoo Foo" << "foo" << "bar" << all << false << -1 << -1
                                 << "bar\r\nbar bar" << "bar";
    QTest::newRow("match case") << "foo Foo" << "Foo" << "x" << (all | ssoMatchCase) << false << -1 << -1 << "foo x" << "x";
    QTest::newRow("whole words") << "foo food foo" << "foo" << "x" << (all | ssoWholeWord) << false << -1 << -1
                                 << "x food x" << "x";
    // Selection 3..8 covers " foo " in the middle, so only that occurrence is replaced.
    QTest::newRow("selected only") << "foo foo foo" << "foo" << "x" << (all | ssoSelectedOnly) << false << 3 << 8
                                   << "foo x foo" << "x";
    // The caret at 10 lies after "foo2 ", so the backward search selects "foo2" at 5, as the last
    // check in searchRun confirms.
    QTest::newRow("backwards from caret") << "foo1 foo2 foo3" << "foo" << "" << int(ssoBackwards) << false << 10 << 10
                                          << "foo1 foo2 foo3" << "foo";
    QTest::newRow("regex groups") << "a=1\r\nb=2" << "(\\w)=(\\d)" << "$2=$1" << all << true << -1 << -1
                                  << "1=a\r\n2=b" << "2=b";
    // \s+ does not match across the line break, so nothing is replaced and nothing stays selected.
    QTest::newRow("regex stays on one line") << "a\r\nb" << "a\\s+b" << "x" << all << true << -1 << -1 << "a\r\nb" << "";
    // 100,000 characters on a single line; removing every "a" leaves 50,000 "b"s and an empty
    // selection.
    QTest::newRow("replace all on a long line") << QStringLiteral("ab").repeated(50000) << "a" << "" << all << false
                                                << -1 << -1 << QString(50000, u'b') << "";
    // With ssoBackwards set, all three occurrences are still replaced and a replacement stays
    // selected.
    QTest::newRow("replace all backwards") << "foo1 foo2 foo3" << "foo" << "x" << (all | ssoBackwards) << false << -1
                                           << -1 << "x1 x2 x3" << "x";
    // x* matches empty at 0, 1 and 2, so "-" goes before, between and after the two letters.
    QTest::newRow("regex empty matches end") << "ab" << "x*" << "-" << all << true << -1 << -1 << "-a-b-" << "-";
    // Negated classes take non-ASCII characters in the document's bytes too.
    QTest::newRow("regex non-space finds umlauts") << QStringLiteral("Größe über") << "\\S+" << "" << int(ssoEntireScope)
                                                   << true << -1 << -1 << QStringLiteral("Größe über")
                                                   << QStringLiteral("Größe");
    // "€", the space and "ä" each match \W and become "_", which gives "a_b__".
    QTest::newRow("regex non-word replaced") << QStringLiteral("a€b ä") << "\\W" << "_" << all << true << -1 << -1
                                             << QStringLiteral("a_b__") << "_";
}

void TstSearchForms::searchRun()
{
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(QString, replace);
    QFETCH(int, options);
    QFETCH(bool, regex);
    QFETCH(int, selStart);
    QFETCH(int, selEnd);
    QFETCH(QString, expected);
    QFETCH(QString, selected);
    SourceEdit ed;
    ed.setWholeText(text);
    if (selStart >= 0)
        ed.select(selStart, selEnd);
    // searchReplace runs without any dialog; options is the plain int form of the SearchOptions
    // flags.
    searchReplace(&ed, search, replace, options, regex);
    QCOMPARE(ed.wholeText(), expected);
    QCOMPARE(ed.selText(), selected);
    // Only this row can tell which "foo" was chosen, so only this row checks the position.
    if (QByteArray(QTest::currentDataTag()) == "backwards from caret")
        QCOMPARE(ed.selStart(), 5);
}

void TstSearchForms::promptAnswers()
{
    SourceEdit ed;
    ed.setWholeText(QStringLiteral("a1 a2 a3 a4 a5"));
    SearchCommands cmds(&ed);
    QStringList asked;
    QList<ReplaceAction> answers{ReplaceAction::Replace, ReplaceAction::Skip, ReplaceAction::All};
    // Stands in for the confirmation dialog. It records each occurrence with the selection start
    // it is asked at and hands out the queued answers in order.
    cmds.askReplace = [&](const QString &found, const QString &) {
        asked << found + u'@' + QString::number(ed.selStart());
        return answers.takeFirst();
    };
    FindReplaceDialog *dlg = FindReplaceDialog::instance();
    dlg->setSearchText(QStringLiteral("a"));
    dlg->cbReplaceText->setEditText(QStringLiteral("bb"));
    dlg->cbRegularExpression->setChecked(false);
    cmds.searchOptions = ssoEntireScope | ssoReplace | ssoReplaceAll | ssoPrompt;
    // Replace at 0 gives "bb1 a2 ...". Skip leaves "a2" at 4. All, given at 7, then replaces "a3",
    // "a4" and "a5" without asking again.
    cmds.findNext();
    QCOMPARE(asked, (QStringList{"a@0", "a@4", "a@7"}));
    QCOMPARE(ed.wholeText(), QStringLiteral("bb1 a2 bb3 bb4 bb5"));

    // An occurrence equal to its replacement is skipped without a question; Cancel ends.
    ed.setWholeText(QStringLiteral("x a x a"));
    // Each "x" already equals the replacement, so only the "a" at 2 is asked about; Cancel there
    // ends the run with the text unchanged.
    dlg->setSearchText(QStringLiteral("[xa]"));
    dlg->cbRegularExpression->setChecked(true);
    dlg->cbReplaceText->setEditText(QStringLiteral("x"));
    asked.clear();
    answers = {ReplaceAction::Cancel};
    cmds.findNext();
    QCOMPARE(asked, (QStringList{"a@2"}));
    QCOMPARE(ed.wholeText(), QStringLiteral("x a x a"));
}

void TstSearchForms::repeatedSearchAndNotFound()
{
    SourceEdit ed;
    ed.setWholeText(QStringLiteral("foo bar foo"));
    SearchCommands cmds(&ed);
    FindReplaceDialog *dlg = FindReplaceDialog::instance();
    dlg->cbRegularExpression->setChecked(false);
    dlg->setSearchText(QStringLiteral("foo"));
    cmds.searchOptions = ssoEntireScope;
    // The first search covers the whole text and selects the "foo" at 0.
    cmds.findNext();
    QCOMPARE(ed.selStart(), 0);
    // Without ssoEntireScope the search continues after the current selection and reaches the
    // second "foo" at 8.
    cmds.searchOptions &= ~ssoEntireScope;
    cmds.findNext();
    QCOMPARE(ed.selStart(), 8);
    // There is no third match: the status line says so and the selection collapses at the end of
    // the text, 11.
    cmds.findNext();
    QCOMPARE(lastStatus(), QStringLiteral("Text nicht gefunden"));
    QVERIFY(!ed.hasSelection());
    QCOMPARE(ed.selStart(), 11);

    // Repeating a replace-all runs the same replacement again.
    dlg->cbReplaceText->setEditText(QStringLiteral("o"));
    dlg->setSearchText(QStringLiteral("oo"));
    ed.setWholeText(QStringLiteral("oooo"));
    cmds.searchOptions = ssoEntireScope | ssoReplace | ssoReplaceAll;
    // "oooo" holds two non-overlapping "oo", giving "oo"; the repeated command finds one more and
    // leaves "o".
    cmds.findNext();
    QCOMPARE(ed.wholeText(), QStringLiteral("oo"));
    cmds.findNext();
    QCOMPARE(ed.wholeText(), QStringLiteral("o"));

    // An invalid expression is reported, not searched.
    dlg->cbRegularExpression->setChecked(true);
    dlg->setSearchText(QStringLiteral("(o"));
    // Exactly one message is expected: the invalid pattern is reported once and not searched.
    cmds.findNext();
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY(m_prompter.messages().first().startsWith(QStringLiteral("Fehler im regulären Ausdruck")));
}

void TstSearchForms::emptyMatchesStepByWholeCharacters()
{
    SourceEdit ed;
    // Both emoji are surrogate pairs, so boundaries 2 and 6 fall inside a character, as does 9
    // between CR and LF.
    const QString text = QStringLiteral("a😀b 😀c\r\n");
    ed.setWholeText(text);
    SearchCommands cmds(&ed);
    FindReplaceDialog *dlg = FindReplaceDialog::instance();
    dlg->cbRegularExpression->setChecked(true);
    dlg->setSearchText(QStringLiteral("x*"));
    // "Weitersuchen" from the caret steps on by whole characters instead of standing still.
    cmds.searchOptions = 0;
    // Cleared first so a "not found" status left by earlier work cannot stop the loop at once.
    showStatus(QString());
    QList<int> stops;
    // At most ten steps, which guards against a search that never runs out.
    for (int i = 0; i < 10; ++i) {
        cmds.findNext();
        if (lastStatus() == QStringLiteral("Text nicht gefunden"))
            break;
        stops << ed.selStart();
    }
    // Every whole-character boundary after the caret is visited once: 1, 3, 4, 5, 7, 8 and the end
    // 10. Positions inside an emoji or inside the CR LF are passed over.
    QCOMPARE(stops, (QList<int>{1, 3, 4, 5, 7, 8, 10}));

    // Replacing all puts nothing between the halves of an emoji.
    dlg->cbReplaceText->setEditText(QStringLiteral("-"));
    cmds.searchOptions = ssoEntireScope | ssoReplace | ssoReplaceAll;
    cmds.findNext();
    // The eight dashes land on the eight boundaries 0, 1, 3, 4, 5, 7, 8 and 10, with none between
    // emoji halves or between CR and LF.
    QCOMPARE(ed.wholeText(), QStringLiteral("-a-😀-b- -😀-c-\r\n-"));
}

void TstSearchForms::storedSearchTextBeforeDialog()
{
    // Only the settings file holds the search text, and findNext, with no dialog shown in this
    // test, takes it from there.
    IniFile ini(folders().settingsFile);
    ini.writeString(QStringLiteral("Suchdialog"), QStringLiteral("Suchtext"), QStringLiteral("zwei"));
    QVERIFY(ini.updateFile());
    SourceEdit ed;
    ed.setWholeText(QStringLiteral("eins zwei drei"));
    SearchCommands cmds(&ed);
    cmds.findNext();
    QCOMPARE(ed.selText(), QStringLiteral("zwei"));
}

void TstSearchForms::dialogTakesSelectionOrWord()
{
    SourceEdit ed;
    ed.setWholeText(QStringLiteral("alpha beta\r\ngamma"));
    SearchCommands cmds(&ed);
    cmds.searchOptions = ssoEntireScope;
    // The one-line selection "beta" becomes the proposed search text.
    ed.select(6, 10);
    QString shown;
    whenModal([&](QWidget *w) {
        shown = child<QComboBox>(w, "cbSearchText")->currentText();
        click(w, "btnCancel");
    });
    cmds.showSearchReplaceDialog(false);
    QCOMPARE(shown, QStringLiteral("beta"));

    // A selection over two lines gives way to the word at the caret.
    cmds.searchOptions = ssoEntireScope;
    // 8..14 runs from "ta" across the CR LF into "gam", so the dialog falls back to the word at
    // the caret.
    ed.select(8, 14);
    whenModal([&](QWidget *w) {
        shown = child<QComboBox>(w, "cbSearchText")->currentText();
        click(w, "btnCancel");
    });
    cmds.showSearchReplaceDialog(true);
    QCOMPARE(shown, QStringLiteral("gamma"));
    // Opening in replace mode is remembered even though the dialog was cancelled.
    QVERIFY(cmds.lastWasReplace);
}

void TstSearchForms::regexOptions()
{
    RegExpr re;
    // g is switched on, and s and m are switched off.
    re.setModifierStr(QStringLiteral("g-sm"));
    RegexOptionsDialog form;
    form.load(re);
    QVERIFY(!form.lazyBox->isChecked());
    // load fills the line-break lists from the RegExpr, shown in hash notation.
    QCOMPARE(form.lineBreaksBox->text(), QStringLiteral("#13#10#11#12#133#8232#8233"));
    QCOMPARE(form.pairedBreaksBox->text(), QStringLiteral("#13#10"));

    form.lazyBox->setChecked(true);
    form.multiLineBox->setChecked(true);
    form.wordCharsBox->setText(QStringLiteral("ab#45"));
    // Checking the lazy box clears g, the multi-line box sets m, and the "#45" among the word
    // characters is stored as "-".
    form.store(re);
    QVERIFY(!re.modifier(u'g'));
    QVERIFY(re.modifier(u'm'));
    QCOMPARE(re.wordChars(), QStringLiteral("ab-"));

    // execute opens a dialog with a parsed view of the pattern; the valid "ab+" fills it, while
    // the unparsable "(ab" leaves it empty.
    whenModal([](QWidget *w) {
        QVERIFY(child<QPlainTextEdit>(w, "GeparsterSuchstring")->toPlainText().contains(QStringLiteral("EXACTLY")));
        click(w, "btnOK");
    });
    form.execute(re, QStringLiteral("ab+"));
    whenModal([](QWidget *w) {
        QVERIFY(child<QPlainTextEdit>(w, "GeparsterSuchstring")->toPlainText().isEmpty());
        click(w, "btnOK");
    });
    form.execute(re, QStringLiteral("(ab"));
}

void TstSearchForms::confirmPlacement_data()
{
    QTest::addColumn<QRect>("editor");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("lineTop");
    QTest::addColumn<QSize>("dialog");
    QTest::addColumn<QPoint>("expected");
    // The editor spans x 100 to 700 and y 100 to 400. The line bottom passed to placement is
    // always lineTop + 16.
    const QRect ed(100, 100, 600, 300); // two thirds at y = 300
    // The line top 120 is above y 300, so the dialog goes 4 pixels below the line bottom 136, at
    // 140.
    QTest::newRow("below the line") << ed << 150 << 120 << QSize(200, 80) << QPoint(150, 120 + 16 + 4);
    // The line top 320 is below 300, so the dialog ends 4 pixels above the line: 320 - 4 - 80 =
    // 236.
    QTest::newRow("above a low line") << ed << 150 << 320 << QSize(200, 80) << QPoint(150, 320 - 4 - 80);
    // At x 650 a 200-wide dialog would pass the right edge 700, so it moves to 700 - 200 = 500.
    QTest::newRow("kept inside on the right") << ed << 650 << 120 << QSize(200, 80) << QPoint(500, 140);
    // 800 is wider than the 600-pixel editor, so the dialog is centred: 100 + (600 - 800) / 2 = 0.
    QTest::newRow("centred when wider") << ed << 650 << 120 << QSize(800, 80) << QPoint(0, 140);
}

void TstSearchForms::confirmPlacement()
{
    QFETCH(QRect, editor);
    QFETCH(int, x);
    QFETCH(int, lineTop);
    QFETCH(QSize, dialog);
    QFETCH(QPoint, expected);
    QCOMPARE(ConfirmReplaceDialog::placement(editor, x, lineTop, lineTop + 16, dialog), expected);
}

void TstSearchForms::confirmDialogButtons()
{
    // A fresh dialog for each button, each paired with the ReplaceAction that ask must return.
    for (auto [name, action] : {std::pair{"btnReplace", ReplaceAction::Replace}, std::pair{"btnSkip", ReplaceAction::Skip},
                                std::pair{"btnReplaceAll", ReplaceAction::All}, std::pair{"btnCancel", ReplaceAction::Cancel}}) {
        ConfirmReplaceDialog dlg;
        // prepareShow takes the editor rectangle, caret x, line top and bottom, and the found
        // text, which appears quoted in the label.
        dlg.prepareShow(QRect(0, 0, 800, 600), 10, 10, 26, QStringLiteral("foo"));
        QCOMPARE(dlg.lblConfirmation->text(), QStringLiteral("Dieses Vorkommen von \"foo\" ersetzen ?"));
        // Copied into a plain pointer because a lambda cannot capture a structured binding before
        // C++20.
        const char *n = name;
        whenModal([n](QWidget *w) { click(w, n); });
        QCOMPARE(dlg.ask(), action);
    }
}

void TstSearchForms::quickSearch()
{
    SourceEdit ed;
    ed.setWholeText(QStringLiteral("ab Ab\r\nxab ab"));
    QuickSearchBar bar(&ed);
    bar.show();
    bar.searchField->lineEdit()->setFocus();
    // Typing searches at once: all four "ab" are found case-insensitively, and the first, at 0, is
    // selected.
    QTest::keyClicks(bar.searchField->lineEdit(), QStringLiteral("ab"));
    QCOMPARE(bar.matches().size(), 4);
    QCOMPARE(ed.selStart(), 0);
    QTest::mouseClick(bar.cbCase, Qt::LeftButton); // runs again without "Ab"
    QCOMPARE(bar.matches().size(), 3);
    QTest::mouseClick(bar.cbWords, Qt::LeftButton); // "ab" twice
    QCOMPARE(bar.matches().size(), 2);
    // With case and whole words on, the matches are at 0 and 11; next and previous wrap around
    // both ends.
    bar.btnNext->click();
    QCOMPARE(ed.selStart(), 11);
    bar.btnNext->click(); // after the last: the first
    QCOMPARE(ed.selStart(), 0);
    bar.btnPrevious->click(); // before the first: the last
    QCOMPARE(ed.selStart(), 11);

    // Return files the text into the field's history and resets the match index to the first
    // match.
    QTest::keyClick(bar.searchField->lineEdit(), Qt::Key_Return);
    QCOMPARE(bar.searchField->count(), 1);
    QCOMPARE(bar.matchIndex, 0);

    // These clicks switch whole words and case back off and switch the expression on.
    QTest::mouseClick(bar.cbWords, Qt::LeftButton);
    QTest::mouseClick(bar.cbCase, Qt::LeftButton);
    QTest::mouseClick(bar.cbRegex, Qt::LeftButton);
    // Case-insensitively, "x?ab\r\n" matches only "Ab" with its break at 3, because the second
    // line has no break after its "ab".
    bar.searchField->setEditText(QStringLiteral("x?ab\\r\\n"));
    bar.quickSearch();
    QCOMPARE(bar.matches().size(), 1);
    QCOMPARE(ed.selText(), QStringLiteral("Ab\r\n"));
    bar.searchField->setEditText(QStringLiteral("(ab"));
    bar.quickSearch(); // invalid: quietly nothing
    // The invalid pattern leaves the previous match list in place and shows no message.
    QCOMPARE(bar.matches().size(), 1);
    QVERIFY(m_prompter.messages().isEmpty());

    ed.select(3, 5);
    // Double-clicking the field takes the selected "Ab" as the search text.
    bar.searchFieldDoubleClicked();
    QCOMPARE(bar.searchField->currentText(), QStringLiteral("Ab"));
}

void TstSearchForms::extendedReplace()
{
    SourceEdit ed;
    ed.setWholeText(QStringLiteral("foo food foo"));
    SearchCommands cmds(&ed);
    // fileName is asked for when the replace runs, and its result ends up in the stored search
    // record.
    cmds.fileName = [] { return QStringLiteral("/tmp/x.txt"); };
    whenModal([](QWidget *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Suchen und Ersetzen"));
        // The dialog opens with ignore case, whole words and expression checked, and the
        // expression button follows the expression box.
        QVERIFY(child<QCheckBox>(w, "cbIgnoreCase")->isChecked());
        QVERIFY(child<QCheckBox>(w, "cbOnlyWords")->isChecked());
        QVERIFY(child<QCheckBox>(w, "cbRegularExpression")->isChecked());
        QVERIFY(child<QPushButton>(w, "btnRegExp")->isEnabled());
        child<QCheckBox>(w, "cbRegularExpression")->setChecked(false);
        QVERIFY(!child<QPushButton>(w, "btnRegExp")->isEnabled());
        child<QComboBox>(w, "suchen")->setEditText(QStringLiteral("FOO"));
        child<QComboBox>(w, "ersetzen")->setEditText(QStringLiteral("bar"));
        // Ignoring case, the whole word "FOO" hits both "foo" but not "food": two replacements and
        // one message.
        click(w, "btnErsetzen");
    });
    cmds.showExtendedReplace();
    QCOMPARE(ed.wholeText(), QStringLiteral("bar food bar"));
    QCOMPARE(m_prompter.messages(), QStringList{QStringLiteral("2 Ersetzungen durchgeführt!")});
    QCOMPARE(searchRecord().fileName, QStringLiteral("/tmp/x.txt"));
    QVERIFY(!searchRecord().regularExpression);

    // Regular expressions count one; nothing found shows nothing.
    m_prompter.clear();
    whenModal([](QWidget *w) {
        child<QCheckBox>(w, "cbRegularExpression")->setChecked(true);
        child<QComboBox>(w, "suchen")->setEditText(QStringLiteral("ba(r)"));
        child<QComboBox>(w, "ersetzen")->setEditText(QStringLiteral("$1"));
        click(w, "btnErsetzen");
    });
    cmds.showExtendedReplace();
    // Both "bar" were replaced, yet the expression step reports 1.
    QCOMPARE(ed.wholeText(), QStringLiteral("r food r"));
    QCOMPARE(m_prompter.messages(), QStringList{QStringLiteral("1 Ersetzungen durchgeführt!")});
    m_prompter.clear();
    // With the same settings nothing matches "r food r" any more, so no message appears at all.
    whenModal([](QWidget *w) { click(w, "btnErsetzen"); });
    cmds.showExtendedReplace();
    QVERIFY(m_prompter.messages().isEmpty());

    // An invalid expression is reported and changes nothing.
    whenModal([](QWidget *w) {
        child<QComboBox>(w, "suchen")->setEditText(QStringLiteral("(r"));
        click(w, "btnErsetzen");
    });
    cmds.showExtendedReplace();
    QCOMPARE(ed.wholeText(), QStringLiteral("r food r"));
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY(m_prompter.messages().first().startsWith(QStringLiteral("Fehler im regulären Ausdruck")));

    // "&Schließen" keeps the settings without replacing.
    whenModal([](QWidget *w) {
        child<QComboBox>(w, "suchen")->setEditText(QStringLiteral("food"));
        click(w, "btnSchliessen");
    });
    cmds.showExtendedReplace();
    QCOMPARE(ed.wholeText(), QStringLiteral("r food r"));
    // The search record takes the new text even though nothing was replaced.
    QCOMPARE(searchRecord().searchText, QStringLiteral("food"));

    // The histories are sorted, without duplicates, and written at the end.
    ExtendedReplaceDialog *dlg = ExtendedReplaceDialog::instance();
    // Every text tried in this test appears once, "(r" included, in the dialog's sorted order.
    QCOMPARE(dlg->searchHistory(), (QStringList{"(r", "ba(r)", "FOO", "food"}));
    // Destroying the instance writes both lists to their files in the settings folder, and a new
    // instance reads them back.
    ExtendedReplaceDialog::destroyInstance();
    QCOMPARE(SearchHistory::read(folders().settings + QStringLiteral("Quillon.Suchliste")),
             (QStringList{"(r", "ba(r)", "FOO", "food"}));
    QCOMPARE(SearchHistory::read(folders().settings + QStringLiteral("Quillon.Ersetzliste")),
             (QStringList{"$1", "bar"}));
    QCOMPARE(ExtendedReplaceDialog::instance()->searchHistory(), (QStringList{"(r", "ba(r)", "FOO", "food"}));
}

void TstSearchForms::extendedReplaceMultiline()
{
    ExtendedReplaceDialog *dlg = ExtendedReplaceDialog::instance();
    // The search holds "x#65" with hash notation switched off.
    dlg->searchEdit->setEditText(QStringLiteral("x#65"));
    dlg->cbControlcharHash->setChecked(false);
    whenModal([](QWidget *w) {
        auto *memo = child<QPlainTextEdit>(w, "Memo1");
        // The multi-line editor still shows "#65" decoded, as "xA".
        QCOMPARE(memo->toPlainText(), QStringLiteral("xA"));
        memo->setPlainText(QStringLiteral("a\tb\nc"));
        static_cast<SimpleTextDialog *>(w)->closeButton->click();
    });
    // Closing the editor writes its text back in hash notation, each break as #13#10 with one
    // after the last line too, and switches hash notation on.
    dlg->btnSearchMultiLine->click();
    QCOMPARE(dlg->searchEdit->currentText(), QStringLiteral("a#09b#13#10c#13#10"));
    QVERIFY(dlg->cbControlcharHash->isChecked());
}

void TstSearchForms::replaceInAllWindows()
{
    SourceEdit a, b, c;
    a.setWholeText(QStringLiteral("foo foo"));
    b.setWholeText(QStringLiteral("foo foo foo"));
    // Only the last two "foo" of b are selected, and the replace stays inside that selection.
    b.select(4, 11); // only "foo foo" at the end
    c.setWholeText(QStringLiteral("nothing"));
    // Each entry pairs an editor with its file name.
    const QList<EditorDocument> docs{{&a, QStringLiteral("a.txt")}, {&b, QStringLiteral("b.txt")}, {&c, QStringLiteral("c.txt")}};
    SearchCommands cmds(&a);
    whenModal([](QWidget *w) {
        child<QCheckBox>(w, "cbRegularExpression")->setChecked(false);
        child<QComboBox>(w, "suchen")->setEditText(QStringLiteral("foo"));
        child<QComboBox>(w, "ersetzen")->setEditText(QStringLiteral("x"));
        click(w, "btnErsetzen");
    });
    cmds.replaceInAllWindows(docs);
    QCOMPARE(a.wholeText(), QStringLiteral("x x"));
    QCOMPARE(b.wholeText(), QStringLiteral("foo x x"));
    QCOMPARE(c.wholeText(), QStringLiteral("nothing"));
    // Two in a plus two in b; c has no match.
    QCOMPARE(m_prompter.messages(), QStringList{QStringLiteral("4 Ersetzungen durchgeführt!")});
    QCOMPARE(searchRecord().fileName, QStringLiteral("a.txt")); // the first window is done last

    // In regular-expression mode each changed window counts one.
    m_prompter.clear();
    whenModal([](QWidget *w) {
        child<QCheckBox>(w, "cbRegularExpression")->setChecked(true);
        child<QComboBox>(w, "suchen")->setEditText(QStringLiteral("x|nothing"));
        child<QComboBox>(w, "ersetzen")->setEditText(QStringLiteral("y"));
        click(w, "btnErsetzen");
    });
    // replaceInFile opens the same dialog itself and returns the count. a, b and c each change
    // once, so it gives 3 although a and b hold two matches each.
    QCOMPARE(replaceInFile(docs), 3);

    // Cancelled: nothing changes.
    whenModal([](QWidget *w) { click(w, "btnSchliessen"); });
    // Closing without replacing still reports a count, 0, and leaves a as the previous run left
    // it.
    cmds.replaceInAllWindows(docs);
    QCOMPARE(m_prompter.messages().last(), QStringLiteral("0 Ersetzungen durchgeführt!"));
    QCOMPARE(a.wholeText(), QStringLiteral("y y"));
}

void TstSearchForms::scriptDialog()
{
    ScriptReplaceDialog *dlg = ScriptReplaceDialog::instance();
    // With no script loaded, the dialog points at SuchenErsetzen.obj in the settings folder.
    QCOMPARE(dlg->scriptFile, folders().settings + QStringLiteral("SuchenErsetzen.obj"));
    // Both actions need a selected row; with none, each only shows its message.
    dlg->replace();
    dlg->deleteEntry();
    QCOMPARE(m_prompter.messages(),
             (QStringList{QStringLiteral("Bitte zuerst einen Eintrag markieren den sie ändern wollen!"),
                          QStringLiteral("Es muss eine Zeile mit Daten markiert sein!")}));

    // Adding through the extended replace dialog in its settings-only mode.
    whenModal([](QWidget *w) {
        child<QCheckBox>(w, "cbRegularExpression")->setChecked(false);
        child<QCheckBox>(w, "cbOnlyWords")->setChecked(false);
        child<QComboBox>(w, "suchen")->setEditText(QStringLiteral("a"));
        child<QComboBox>(w, "ersetzen")->setEditText(QStringLiteral("b"));
        click(w, "btnErsetzen");
    });
    // appendEntry opens the extended replace dialog only to collect a step; its replace button
    // adds the step instead of replacing anything.
    dlg->appendEntry();
    whenModal([](QWidget *w) {
        child<QComboBox>(w, "suchen")->setEditText(QStringLiteral("b"));
        child<QComboBox>(w, "ersetzen")->setEditText(QStringLiteral("c"));
        click(w, "btnErsetzen");
    });
    dlg->appendEntry();
    QCOMPARE(dlg->actionTable->rowCount(), 2);
    // Column 0 numbers the rows from 1 with a colon, and column 1 shows the search text.
    QCOMPARE(dlg->actionTable->item(1, 0)->text(), QStringLiteral("2:"));
    QCOMPARE(dlg->actionTable->item(1, 1)->text(), QStringLiteral("b"));

    dlg->workText = QStringLiteral("a b ab");
    m_prompter.clear();
    // runScript works on workText: 2 for "a" plus 4 for "b" gives 6 and "c c cc".
    dlg->runScript();
    QCOMPARE(dlg->workText, QStringLiteral("c c cc"));
    QCOMPARE(dlg->replacements, 6);
    QCOMPARE(m_prompter.messages(), QStringList{QStringLiteral("6 Ersetzungen durchgeführt.")});

    // Editing the selected step.
    dlg->actionTable->selectRow(0);
    // The editing dialog is filled from the selected row, and its result is written back into that
    // row.
    whenModal([](QWidget *w) {
        QCOMPARE(child<QComboBox>(w, "suchen")->currentText(), QStringLiteral("a"));
        child<QComboBox>(w, "ersetzen")->setEditText(QStringLiteral("z"));
        click(w, "btnErsetzen");
    });
    dlg->replace();
    QCOMPARE(dlg->steps().first().replaceText, QStringLiteral("z"));

    // Saving and loading through the file dialogs.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mein"));
    m_prompter.answerFiles({path});
    // save asks the prompter for a name, appends ".obj" and writes two records of 508 bytes.
    dlg->save();
    QCOMPARE(dlg->scriptFile, path + QStringLiteral(".obj"));
    QCOMPARE(QFileInfo(path + QStringLiteral(".obj")).size(), 2 * 508);
    dlg->clearScript();
    QCOMPARE(dlg->actionTable->rowCount(), 0);
    m_prompter.answerFiles({fixturePath("search/handmade.obj")});
    // Loading replaces the current steps with the fixture's three.
    dlg->load();
    QCOMPARE(dlg->steps().size(), 3);
    QCOMPARE(dlg->actionTable->item(0, 1)->text(), QStringLiteral("Grüße"));

    // Deleting moves the later steps up; the limit of 100 refuses more.
    dlg->actionTable->selectRow(0);
    // Deleting row 0 renumbers the rest, so the former second step now shows as "1:".
    dlg->deleteEntry();
    QCOMPARE(dlg->actionTable->item(0, 0)->text(), QStringLiteral("1:"));
    QCOMPARE(dlg->actionTable->item(0, 1)->text(), QStringLiteral("(\\d+)"));
    // 100 default records fill the script to its limit, so appendEntry only shows the limit
    // message.
    dlg->setSteps(QList<SearchRecord>(100));
    m_prompter.clear();
    dlg->appendEntry();
    QCOMPARE(m_prompter.messages(),
             QStringList{QStringLiteral("100 Einträge erreicht. Keine weiteren Einträge können hinzugefügt werden.")});
    QCOMPARE(dlg->steps().size(), 100);

    // An unreadable file keeps the steps.
    m_prompter.clear();
    // A missing file only produces a message, and the 100 steps stay.
    m_prompter.answerFiles({dir.filePath(QStringLiteral("fehlt.obj"))});
    dlg->load();
    QCOMPARE(dlg->steps().size(), 100);
    QCOMPARE(m_prompter.messages().size(), 1);
}

void TstSearchForms::scriptDialogRunsOnDocument()
{
    SourceEdit ed, other;
    ed.setWholeText(QStringLiteral("a x\r\na"));
    other.setWholeText(QStringLiteral("aa"));
    SearchCommands cmds(&ed);
    ScriptReplaceDialog::instance()->setSteps(
        {SearchRecord{QStringLiteral("a"), QStringLiteral("b"), {}, false, false, false, false, false, false}});
    whenModal([](QWidget *w) {
        // The script dialog runs on the editor the commands belong to and is then closed.
        click(w, "btnAusfuehren");
        click(w, "btnSchliessen");
    });
    // An empty provider means there are no other windows, so only ed changes.
    cmds.createSearchReplaceList({});
    QCOMPARE(ed.wholeText(), QStringLiteral("b x\r\nb"));

    // "&Alle Dateien": the settings-only dialog first, then every window.
    whenModal([](QWidget *) {
        // The outer callback handles the script dialog: it queues the handler for the
        // settings-only dialog that btnAlleDateien opens, then clicks that button.
        whenModal([](QWidget *e) { click(e, "btnErsetzen"); });
        ScriptReplaceDialog::instance()->findChild<QPushButton *>(QStringLiteral("btnAlleDateien"))->click();
    });
    m_prompter.clear();
    // ed no longer holds any "a", so both replacements come from other.
    cmds.createSearchReplaceList([&] { return QList<EditorDocument>{{&ed, QString()}, {&other, QString()}}; });
    QCOMPARE(other.wholeText(), QStringLiteral("bb"));
    QCOMPARE(ed.wholeText(), QStringLiteral("b x\r\nb"));
    QCOMPARE(m_prompter.messages(), QStringList{QStringLiteral("2 Ersetzungen durchgeführt.")});
}

void TstSearchForms::scriptPreviewAndUndo()
{
    SourceEdit ed, other;
    const QString edText = QStringLiteral("a x\r\na\r\nb");
    const QString otherText = QStringLiteral("ab b\r\nnichts");
    ed.setWholeText(edText);
    other.setWholeText(otherText);
    SearchCommands cmds(&ed);
    cmds.fileName = [] { return QStringLiteral("eins.txt"); };
    const auto docs = [&] {
        return QList<EditorDocument>{{&ed, QStringLiteral("eins.txt")}, {&other, QStringLiteral("zwei.txt")}};
    };
    ScriptReplaceDialog::instance()->setSteps(
        {SearchRecord{QStringLiteral("a"), QStringLiteral("b"), {}, false, false, false, false, false, false},
         SearchRecord{QStringLiteral("b"), QStringLiteral("c"), {}, false, false, false, false, false, true}});

    // The preview of the current document and of every window; then the run shows the same total.
    QString current, all;
    // The script dialog opens the preview; the preview is read, switched to every window and
    // closed before the script runs.
    whenModal([&](QWidget *w) {
        whenModal([&](QWidget *p) {
            auto *view = child<QPlainTextEdit>(p, "vorschau");
            QVERIFY(view->isReadOnly());
            current = view->toPlainText();
            // Index 1 of the range box covers every window, and the view is refreshed at once.
            child<QComboBox>(p, "cbBereich")->setCurrentIndex(1);
            all = view->toPlainText();
            shot(p, QStringLiteral("script-preview.png"));
            click(p, "btnSchliessen");
        });
        click(w, "btnVorschau");
        click(w, "btnAusfuehren");
        click(w, "btnSchliessen");
    });
    m_prompter.clear();
    cmds.createSearchReplaceList(docs);
    // In eins.txt, "a" to "b" hits twice, leaving "b x", "b" and "b"; the whole-word "b" to "c"
    // then hits all three lines.
    QCOMPARE(current, QStringLiteral("Dokument: eins.txt\n"
                                     "  1: \"a\" -> \"b\": 2 Ersetzungen\n"
                                     "  2: \"b\" -> \"c\" [ganze Wörter]: 3 Ersetzungen\n"
                                     "  Zusammen: 5 Ersetzungen\n\n"
                                     "--- eins.txt\n"
                                     "+++ eins.txt (nach dem Skript)\n"
                                     "@@ -1,3 +1,3 @@\n"
                                     "-a x\n-a\n-b\n+c x\n+c\n+c\n\n"));
    QVERIFY2(all.startsWith(QLatin1String("Dokument: eins.txt\n")), qPrintable(all)); // no selection of the user's
    // In zwei.txt "ab" becomes "bb", which is not a whole-word "b", so only the lone "b" turns
    // into "c".
    QVERIFY2(all.contains(QStringLiteral("Dokument: zwei.txt\n"
                                        "  1: \"a\" -> \"b\": 1 Ersetzungen\n"
                                        "  2: \"b\" -> \"c\" [ganze Wörter]: 1 Ersetzungen\n")),
             qPrintable(all));
    QVERIFY(all.contains(QLatin1String("-ab b\n+bb c\n")));
    // The run covers only the current document and reports its 5, the same total its preview
    // showed.
    QCOMPARE(m_prompter.messages(), QStringList{QStringLiteral("5 Ersetzungen durchgeführt.")});
    QCOMPARE(other.wholeText(), otherText); // the preview changed nothing
    QCOMPARE(ed.wholeText(), QStringLiteral("c x\r\nc\r\nc"));
    // The whole script is one step to undo.
    ed.undo();
    QCOMPARE(ed.wholeText(), edText);

    // Over all windows: each window undoes its own change in one step.
    whenModal([](QWidget *) {
        whenModal([](QWidget *e) { click(e, "btnErsetzen"); });
        ScriptReplaceDialog::instance()->findChild<QPushButton *>(QStringLiteral("btnAlleDateien"))->click();
    });
    m_prompter.clear();
    cmds.createSearchReplaceList(docs);
    // The undo restored ed, so it gives 5 again, and other adds 2: 7 in all.
    QCOMPARE(m_prompter.messages(), QStringList{QStringLiteral("7 Ersetzungen durchgeführt.")});
    QCOMPARE(other.wholeText(), QStringLiteral("bb c\r\nnichts"));
    QCOMPARE(ed.wholeText(), QStringLiteral("c x\r\nc\r\nc"));
    other.undo();
    QCOMPARE(other.wholeText(), otherText);
    QCOMPARE(ed.wholeText(), QStringLiteral("c x\r\nc\r\nc"));
    ed.undo();
    QCOMPARE(ed.wholeText(), edText);
}

void TstSearchForms::multilineReplaceInFindDialog_data()
{
    QTest::addColumn<QString>("lineBreak");
    QTest::addColumn<bool>("regex");
    QTest::newRow("CR LF, plain") << "\r\n" << false;
    QTest::newRow("LF, plain") << "\n" << false;
    QTest::newRow("CR LF, expression") << "\r\n" << true;
    QTest::newRow("LF, expression") << "\n" << true;
}

void TstSearchForms::multilineReplaceInFindDialog()
{
    QFETCH(QString, lineBreak);
    QFETCH(bool, regex);
    // An old history entry with a backslash in it reads as it was written.
    const QFileInfo ini(folders().settingsFile);
    // Written raw, with a backslash path, in the plain form the dialog must read back unchanged.
    const QString historyFile = ini.path() + u'/' + ini.completeBaseName() + QStringLiteral(".suchen");
    {
        QFile f(historyFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("C:\\alt\\neu\r\n");
    }

    SourceEdit ed;
    // The break kind is set before the text; after the replace, the document must still use it.
    ed.setLineBreak(lineBreak);
    const QString original = QStringLiteral("eins\r\nzwei\r\ndrei\r\nvier");
    ed.setWholeText(original);
    SearchCommands cmds(&ed);
    QString shown;
    whenModal([&](QWidget *w) {
        auto *search = child<QComboBox>(w, "cbSearchText");
        QLineEdit *le = search->lineEdit();
        le->clear();
        QTest::keyClicks(le, regex ? QStringLiteral("ei(ns)") : QStringLiteral("eins"));
        // Ctrl+Return and Ctrl with keypad Enter both insert a break into the field instead of
        // accepting the dialog.
        QTest::keyClick(le, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(le, QStringLiteral("zwei"));
        QTest::keyClick(le, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
        QTest::keyClicks(le, QStringLiteral("drei"));
        shown = search->currentText();
        QVERIFY(w->isVisible()); // Ctrl+Enter does not close the dialog
        auto *replace = child<QComboBox>(w, "cbReplaceText");
        replace->lineEdit()->clear();
        QTest::keyClicks(replace->lineEdit(), regex ? QStringLiteral("E$1") : QStringLiteral("EINS"));
        QTest::keyClick(replace->lineEdit(), Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(replace->lineEdit(), QStringLiteral("ZWEI"));
        child<QCheckBox>(w, "cbRegularExpression")->setChecked(regex);
        child<QCheckBox>(w, "cbReplaceAll")->setChecked(true);
        // Search from cursor is off, so the whole text is covered.
        child<QCheckBox>(w, "cbSearchFromCursor")->setChecked(false);
        if (!regex && lineBreak == QLatin1String("\r\n"))
            shot(w, QStringLiteral("multiline-find.png"));
        click(w, "btnOK");
    });
    cmds.showSearchReplaceDialog(true);
    const QString typed = (regex ? QStringLiteral("ei(ns)") : QStringLiteral("eins")) + QStringLiteral("\r\nzwei\r\ndrei");
    // One line in the field, the breaks shown as arrows.
    QCOMPARE(shown, QString(typed).replace(QLatin1String("\r\n"), QStringLiteral("\u21B5")));
    // The lines "eins", "zwei" and "drei" become two lines; in expression mode "ei(ns)" turns into
    // "E" plus the group "ns".
    QCOMPARE(ed.wholeText(), regex ? QStringLiteral("Ens\r\nZWEI\r\nvier") : QStringLiteral("EINS\r\nZWEI\r\nvier"));
    QCOMPARE(QString::fromLatin1(ed.lineBreak()), lineBreak); // the document keeps its breaks
    // utf8Text holds the document's own break kind, twice, between the three remaining lines.
    QCOMPARE(ed.utf8Text().count(lineBreak.toLatin1()), 2);
    ed.undo();
    QCOMPARE(ed.wholeText(), original);

    // Through the settings file and back: the file stays one key a line, and both the key and
    // the history give the text with its breaks.
    FindReplaceDialog::destroyInstance();
    QFile raw(folders().settingsFile);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = raw.readAll().split('\n');
    for (const QByteArray &line : lines)
        QVERIFY2(line.trimmed().isEmpty() || line.startsWith('[') || line.contains('='), line.constData());
    const IniFile file(folders().settingsFile);
    // The key gives back the typed text with real CR LF breaks.
    QCOMPARE(file.readString(QStringLiteral("Suchdialog"), QStringLiteral("Suchtext")), typed);
    QCOMPARE(file.readString(QStringLiteral("Suchdialog"), QStringLiteral("Schreibweise")), QStringLiteral("0"));
    FindReplaceDialog *again = FindReplaceDialog::instance();
    QCOMPARE(again->searchText(), typed);
    // The new multi-line entry comes first, ahead of the old backslash entry, which reads back
    // unchanged.
    QCOMPARE(again->searchHistory(), (QStringList{typed, QStringLiteral("C:\\alt\\neu")}));
    QCOMPARE(again->replaceHistory().first(),
             (regex ? QStringLiteral("E$1") : QStringLiteral("EINS")) + QStringLiteral("\r\nZWEI"));
    // Removed here because cleanup removes only the settings file and its backup.
    QFile::remove(historyFile);
}

void TstSearchForms::multilineExtendedReplaceAndHistories()
{
    SourceEdit ed;
    // LF is the document's break kind, while wholeText still reports CR LF, as the checks below
    // show.
    ed.setLineBreak(QStringLiteral("\n"));
    ed.setWholeText(QStringLiteral("a\r\nb\r\nc\r\nd"));
    SearchCommands cmds(&ed);
    // The clipboard holds an LF break, and pasting must keep it as a break in the single-line
    // field.
    QGuiApplication::clipboard()->setText(QStringLiteral("X\nY"));
    whenModal([](QWidget *w) {
        child<QCheckBox>(w, "cbRegularExpression")->setChecked(false);
        child<QCheckBox>(w, "cbOnlyWords")->setChecked(false);
        QLineEdit *le = child<QComboBox>(w, "suchen")->lineEdit();
        le->clear();
        QTest::keyClicks(le, QStringLiteral("b"));
        QTest::keyClick(le, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(le, QStringLiteral("c"));
        QLineEdit *re = child<QComboBox>(w, "ersetzen")->lineEdit();
        re->clear();
        QTest::keyClick(re, Qt::Key_V, Qt::ControlModifier); // pasted with its break
        QCOMPARE(re->text(), QStringLiteral("X\u21B5Y"));
        click(w, "btnErsetzen");
    });
    cmds.showExtendedReplace();
    QCOMPARE(m_prompter.messages(), QStringList{QStringLiteral("1 Ersetzungen durchgeführt!")});
    QCOMPARE(ed.wholeText(), QStringLiteral("a\r\nX\r\nY\r\nd"));
    // wholeText reports CR LF, while utf8Text shows the LF actually stored.
    QCOMPARE(ed.utf8Text(), QByteArray("a\nX\nY\nd"));
    ed.undo();
    QCOMPARE(ed.wholeText(), QStringLiteral("a\r\nb\r\nc\r\nd"));

    // The histories keep the entries on one line each and give them back with their breaks.
    ExtendedReplaceDialog::destroyInstance();
    QFile f(folders().settings + QStringLiteral("Quillon.Suchliste"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The entry stays on one line of the file, with its break written escaped.
    QVERIFY(f.readAll().contains("\\ml:b\\r\\nc\r\n"));
    ExtendedReplaceDialog *again = ExtendedReplaceDialog::instance();
    QVERIFY(again->searchHistory().contains(QStringLiteral("b\r\nc")));
    QVERIFY(again->replaceHistory().contains(QStringLiteral("X\r\nY")));

    // Pasting from the field's context menu keeps the break as well.
    again->searchEdit->lineEdit()->clear();
    // paste takes the clipboard, still "X\nY". The field shows an arrow, while controlsRecord
    // gives CR LF.
    again->searchEdit->lineEdit()->paste();
    QCOMPARE(again->searchEdit->currentText(), QStringLiteral("X\u21B5Y"));
    QCOMPARE(again->controlsRecord().searchText, QStringLiteral("X\r\nY"));
}

void TstSearchForms::counting()
{
    SourceEdit ed;
    ed.setWholeText(QStringLiteral("a ab\r\na"));
    SearchCommands cmds(&ed);
    // With whole words on, the two lone "a" count and the "a" inside "ab" does not.
    whenModal([](QWidget *w) {
        QCOMPARE(child<QLabel>(w, "erg")->text(), QStringLiteral("Suchtext kann ein regulärer Ausdruck sein"));
        child<QLineEdit>(w, "suche")->setText(QStringLiteral("a"));
        child<QCheckBox>(w, "worte")->setChecked(true);
        click(w, "Okbut");
    });
    cmds.count();
    QCOMPARE(m_prompter.messages(), QStringList{QStringLiteral("2 Vorkommen von a wurde gefunden")});

    // An invalid pattern is reported and the dialog stays; "Abbrechen" shows nothing.
    m_prompter.clear();
    whenModal([](QWidget *w) {
        child<QLineEdit>(w, "suche")->setText(QStringLiteral("(a"));
        click(w, "Okbut");
        // Okbut with an invalid pattern reports it and keeps the dialog open; only Abbrechenbut
        // closes it.
        QVERIFY(w->isVisible());
        click(w, "Abbrechenbut");
    });
    cmds.count();
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY(m_prompter.messages().first().startsWith(QStringLiteral("Fehler im regulären Ausdruck")));

    // Many matches: the label is refreshed by time, not after every 10th of 300,000 matches.
    m_prompter.clear();
    // 150,000 repeats of "a b " give 300,000 matches for "a|b".
    ed.setWholeText(QStringLiteral("a b ").repeated(150000));
    int refreshes = -1;
    whenModal([&refreshes](QWidget *w) {
        child<QLineEdit>(w, "suche")->setText(QStringLiteral("a|b"));
        click(w, "Okbut");
        // Read while the dialog is still open. Refreshing after every tenth match would give
        // 30,000, far above the 1000 allowed.
        refreshes = static_cast<CountDialog *>(w)->labelRefreshes();
    });
    cmds.count();
    QCOMPARE(m_prompter.messages(), QStringList{QStringLiteral("300000 Vorkommen von a|b wurde gefunden")});
    QVERIFY2(refreshes >= 0 && refreshes < 1000, qPrintable(QString::number(refreshes)));
}

void TstSearchForms::logFilter()
{
    SourceEdit ed;
    ed.setWholeText(QStringLiteral("ERROR one\r\nwarning\r\nERR two"));
    SearchCommands cmds(&ed);
    QString opened;
    m_prompter.answerInput(QStringLiteral("ERROR"));
    // The callback receives the filtered file's name; the file holds exactly the lines shown,
    // written with CR LF and ending in a break.
    cmds.filterLogFile([&](const QString &f) { opened = f; });
    QVERIFY(opened.startsWith(folders().settings + QStringLiteral("Unbenannt")));
    QVERIFY(opened.endsWith(QStringLiteral(".txt")));
    QCOMPARE(readFile(opened), QByteArray("ERROR one\r\nERR two\r\n"));

    opened.clear();
    // No input, as when the prompt is cancelled, and no file is opened.
    m_prompter.answerInput(std::nullopt);
    cmds.filterLogFile([&](const QString &f) { opened = f; });
    QVERIFY(opened.isEmpty());
}

void TstSearchForms::resultsJump()
{
    // On the heap so it can be deleted while the results window still refers to it.
    auto *ed = new SourceEdit;
    ed->setWholeText(QStringLiteral("l1\r\nl2\r\nline three\r\nl4"));
    ResultsWindow *form = ResultsWindow::instance();
    form->setLines({QStringLiteral("Meldungen"), QStringLiteral("Zeile: 3 Spalte: 5 (Warnung)")}, ed);
    QTextCursor c = form->res->textCursor();
    c.movePosition(QTextCursor::End);
    form->res->setTextCursor(c);
    form->jumpToResult();
    QCOMPARE(ed->caretY(), 3);
    QCOMPARE(ed->caretX(), 5);
    c.movePosition(QTextCursor::Start);
    form->res->setTextCursor(c);
    form->jumpToResult();
    QCOMPARE(ed->caretY(), 1);
    QCOMPARE(ed->caretX(), 1);
    delete ed;
    form->jumpToResult(); // the window is gone: nothing happens
    ResultsWindow::destroyInstance();
}

void TstSearchForms::goToLine()
{
    SourceEdit ed;
    ed.setWholeText(QStringLiteral("1\r\n2\r\n3\r\n4\r\n5"));
    ed.setBookmark(2, 3);
    ed.setBookmark(7, 1);
    // The callback returns the editor to jump in.
    GoToLineDialog form(&ed, [&ed] { return &ed; });
    form.show();
    QCOMPARE(form.itemList->count(), 2);
    QCOMPARE(form.itemList->item(0)->text(), QStringLiteral("Bookmark 2 Zeile 4"));
    QCOMPARE(form.itemList->item(1)->text(), QStringLiteral("Bookmark 7 Zeile 2"));
    // The spin box maximum is the document's line count.
    QCOMPARE(form.lineNumberBox->maximum(), 5);

    QLineEdit *le = form.lineNumberBox->findChild<QLineEdit *>();
    le->setFocus();
    le->selectAll();
    // Typing jumps at once, to column 1 of that line.
    QTest::keyClicks(le, QStringLiteral("5"));
    QCOMPARE(ed.caretY(), 5);
    QCOMPARE(ed.caretX(), 1);
    le->selectAll();
    QTest::keyClicks(le, QStringLiteral("9")); // beyond the last line: the caret stays
    QCOMPARE(ed.caretY(), 5);

    form.jumpToBookmark(form.itemList->item(1));
    QCOMPARE(ed.caretY(), 2);

    // Opened by the command, the dialog takes what is typed as the whole number.
    QStringList lines;
    // With 60 lines the value 5 is valid on its own; the caret is read while the dialog is still
    // open.
    for (int i = 1; i <= 60; ++i)
        lines << QString::number(i);
    ed.setWholeText(lines.join(QStringLiteral("\r\n")));
    SearchCommands cmds(&ed);
    int typedTo = 0;
    whenModal([&](QWidget *w) {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        typedTo = ed.caretY();
        static_cast<QDialog *>(w)->accept();
    });
    cmds.goToLine([&ed] { return &ed; });
    QCOMPARE(typedTo, 5);
}

void TstSearchForms::extendedReplaceSavedAtProgramEnd()
{
    const QString searchList = folders().settings + QStringLiteral("Quillon.Suchliste");
    const QString replaceList = folders().settings + QStringLiteral("Quillon.Ersetzliste");
    QFile::remove(searchList);
    QFile::remove(replaceList);
    SourceEdit ed;
    ed.setWholeText(QStringLiteral("abc"));
    SearchCommands cmds(&ed);
    whenModal([](QWidget *w) {
        // Items are added straight to the combo boxes and the dialog is closed without replacing;
        // the histories must still be saved when the program ends.
        child<QComboBox>(w, "suchen")->addItem(QStringLiteral("alpha"));
        child<QComboBox>(w, "ersetzen")->addItem(QStringLiteral("beta"));
        child<QCheckBox>(w, "cbOnlyWords")->setChecked(false);
        click(w, "btnSchliessen");
    });
    cmds.showExtendedReplace();

    // The program ends with the dialog still alive.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    qApp->exec();
    QCOMPARE(SearchHistory::read(searchList), QStringList{QStringLiteral("alpha")});
    QCOMPARE(SearchHistory::read(replaceList), QStringList{QStringLiteral("beta")});
    // The same instance is still alive and keeps the box unchecked.
    QVERIFY(!ExtendedReplaceDialog::instance()->cbOnlyWords->isChecked());
}

QTEST_MAIN(TstSearchForms)
#include "tst_searchforms.moc"
