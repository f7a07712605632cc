/*
 * Drives the highlighter definition dialog as a user would and checks what it saves, loads and
 * shows. answerTextForm answers the modal text forms opened by the list buttons, and a
 * ScriptedPrompter installed with setPrompter answers the file dialogs and records messages;
 * cleanup removes the prompter again after each test. A definition saved by the dialog is read
 * back with readHighlighterDefinition, and then fed through a LexerAdapter into a QsciScintilla
 * editor, to check that its comment style reaches the text. initTestCase resolves the folders once
 * and creates the highlighter folder that the save and load dialogs start in.
 */
#include "highlight/highlighterdef.h"
#include "highlight/lexeradapter.h"
#include "highlight/generalhighlighter.h"
#include "highlight/highlighterdefinitiondialog.h"
#include "support/scriptedprompter.h"
#include "platform/simpletextdialog.h"
#include "settings/folders.h"
#include "support/testhome.h"

#include <Qsci/qsciscintilla.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
// Answers the next modal text form: types `text` and closes it with `accept`.
void answerTextForm(const QString &text, bool accept, QString *caption = nullptr)
{
    // The zero-delay timer must be queued before the click that opens the form: the click blocks
    // in the form's modal loop, and the timer fires inside it. The caption pointer stays valid
    // because the caller is still waiting in that click.
    QTimer::singleShot(0, [=] {
        SimpleTextDialog &f = simpleTextForm();
        if (caption)
            *caption = f.windowTitle();
        f.textEdit->setPlainText(text);
        (accept ? f.closeButton : f.cancelButton)->click();
    });
}
} // namespace

class TstHighlighterDefForn : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Unsets the prompter after every test, so a slot that never sets it gets no answers left over
    // from an earlier one.
    void cleanup() { setPrompter(nullptr); }
    void captions();
    void editSaveLoadAndColour();
    void cancelledDialogsChangeNothing();

private:
    TestHome m_home;
    ScriptedPrompter m_prompter;
};

void TstHighlighterDefForn::initTestCase()
{
    Folders f = Folders::resolve(QCoreApplication::applicationDirPath(), QStringLiteral("quillon"));
    setFolders(f);
    QDir().mkpath(f.highlighters);
}

void TstHighlighterDefForn::captions()
{
    HighlighterDefinitionDialog form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Highlighter definieren"));
    QStringList items;
    for (int i = 0; i < form.commentStyleList->count(); ++i)
        items << form.commentStyleList->item(i)->text();
    // The item order matters: other tests check item 0 as ANSI and item 3 as C++, and the load
    // test reads item 1 as Pascal.
    QCOMPARE(items, (QStringList{"ANSI-PAscal (* *)", "Turbo Pascal { }", "C /* * /", "C++ //", "Assembler ;",
                                 "Basic ' "}));
    QStringList buttons;
    // Every push button in the form is collected, so the loop below checks only that each caption
    // is present, in any order.
    for (QPushButton *b : form.findChildren<QPushButton *>())
        buttons << b->text();
    for (const char *c : {"Schlüsselworte", "Parameter", "Operanden", "Reservierte Worte (2)", "Codebeispiel",
                          "&Laden", "&Speichern", "&Schließen", "&Hilfe"})
        QVERIFY2(buttons.contains(QString::fromUtf8(c)), c);
    // Button index 1 is the double quote, as the save test confirms with SdDoubleQuote; index 0 is
    // the single quote.
    QCOMPARE(form.stringDelimiterButtons[1]->text(), QStringLiteral("Doppeltes Anführungszeichen"));
    QCOMPARE(form.multiLineStringsBox->text(), QStringLiteral("Mehrzeillige Strings"));
    SimpleTextDialog text;
    QCOMPARE(text.windowTitle(), QStringLiteral("Mehrzeilligen Text editieren"));
    QCOMPARE(text.closeButton->text(), QStringLiteral("Schließen"));
}

void TstHighlighterDefForn::editSaveLoadAndColour()
{
    // The prompter answers the save and load file dialogs of this test.
    setPrompter(&m_prompter);
    HighlighterDefinitionDialog form;
    form.languageNameEdit->setText(QStringLiteral("Kräuter"));
    form.filterStringEdit->setText(QStringLiteral("Kräuter-Dateien (*.kr)|*.kr"));
    form.defaultExtensionEdit->setText(QStringLiteral("kr"));
    // Items 0 and 3 must come back as the ANSI and C++ comment bits after saving.
    form.commentStyleList->item(0)->setCheckState(Qt::Checked); // (* *)
    form.commentStyleList->item(3)->setCheckState(Qt::Checked); // //
    form.detectPreprocessorBox->setChecked(true);
    form.stringDelimiterButtons[1]->setChecked(true);

    QString caption;
    // The answer "wenn dann, sonst\n\n  ende  " is split at blanks with the comma kept, the blank
    // line dropped, then upper-cased and sorted to DANN,, ENDE, SONST, WENN.
    answerTextForm(QStringLiteral("wenn dann, sonst\n\n  ende  "), true, &caption);
    form.keywordList->click();
    QCOMPARE(caption, QStringLiteral("Schlüsselwort eingeben"));
    // The click returns only after the text form is closed, and the working highlighter already
    // holds the new list.
    QCOMPARE(form.workingHighlighter()->keyWords(), (QStringList{"DANN,", "ENDE", "SONST", "WENN"}));
    answerTextForm(QStringLiteral("und oder"), true);
    form.operandsEdit->click();
    answerTextForm(QStringLiteral("pi"), true);
    form.parametersButton->click();
    answerTextForm(QStringLiteral("selbst"), true, &caption);
    form.reservedWordsEdit->click();
    QCOMPARE(caption, QStringLiteral("Reservierte Wörter eingeben"));
    // The sample holds a comment opened on one line and closed on the next, plus a blank line that
    // saving drops.
    answerTextForm(QStringLiteral("#pragma kraut\nwenn a und b dann (* Salbei\nThymian *) ende\n\nx := \"Öl\" // Rest"),
                   true);
    form.codeSample->click();

    const QString file = QDir(folders().highlighters).filePath(QStringLiteral("kraeuter.def"));
    // The file is queued before the save click, because the click blocks in the file dialog.
    m_prompter.answerFiles({file});
    form.saveAction->click();
    // The prompter records what the save dialog was asked with: only the highlighter filter,
    // starting in the highlighter folder.
    QCOMPARE(m_prompter.asked().last().file.filters, QStringList{QStringLiteral("Highlighter (*.def)")});
    QCOMPARE(m_prompter.asked().last().file.directory, folders().highlighters);

    // What the form wrote reads back as the same highlighter.
    QString ext;
    std::unique_ptr<GeneralHighlighter> h(readHighlighterDefinition(file, nullptr, &ext));
    const GeneralHighlighter &w = *form.workingHighlighter();
    QCOMPARE(h->languageName(), QStringLiteral("Kräuter"));
    QCOMPARE(h->filter(), QStringLiteral("Kräuter-Dateien (*.kr)|*.kr"));
    QCOMPARE(ext, QStringLiteral("kr"));
    QCOMPARE(h->keyWords(), w.keyWords());
    // "und oder" comes back upper-cased and sorted.
    QCOMPARE(h->operands(), (QStringList{"ODER", "UND"}));
    QCOMPARE(h->parameters(), QStringList{"PI"});
    QCOMPARE(h->sysvariables(), QStringList{"SELBST"});
    QCOMPARE(h->comments(), CommentStyles(commentBit(CsAnsiStyle) | commentBit(CsCPPStyle)));
    QCOMPARE(h->stringDelim(), SdDoubleQuote);
    QVERIFY(h->detectPreprocessor());
    // The multi-line strings box was never ticked, so the flag is false after reading.
    QVERIFY(!h->stringMultiLine);
    // LF line ends are stored as CRLF, and the blank line before the last one is gone.
    QCOMPARE(h->sampleSource(), QStringLiteral("#pragma kraut\r\nwenn a und b dann (* Salbei\r\nThymian *) ende\r\n"
                                                  "x := \"Öl\" // Rest\r\n"));

    // Loading it into a fresh form shows every setting, the extension apart from the filter.
    HighlighterDefinitionDialog other;
    m_prompter.answerFiles({file});
    other.loadButton->click();
    // The load dialog's caption is recorded as its text.
    QCOMPARE(m_prompter.asked().last().text, QStringLiteral("Highlighterdefinition laden"));
    QCOMPARE(other.languageNameEdit->text(), QStringLiteral("Kräuter"));
    QCOMPARE(other.defaultExtensionEdit->text(), QStringLiteral("kr"));
    QCOMPARE(other.filterStringEdit->text(), QStringLiteral("Kräuter-Dateien (*.kr)|*.kr"));
    QCOMPARE(other.commentStyleList->item(0)->checkState(), Qt::Checked);
    // Item 1 was never ticked before saving, so the loaded form must show it unchecked.
    QCOMPARE(other.commentStyleList->item(1)->checkState(), Qt::Unchecked);
    QCOMPARE(other.commentStyleList->item(3)->checkState(), Qt::Checked);
    QVERIFY(other.detectPreprocessorBox->isChecked());
    QVERIFY(other.stringDelimiterButtons[1]->isChecked());
    QCOMPARE(other.workingHighlighter()->keyWords(), w.keyWords());
    // Controls act on the working highlighter at once, so the sample shows them.
    other.commentStyleList->item(1)->setCheckState(Qt::Checked);
    other.stringDelimiterButtons[0]->setChecked(true);
    // Item 1 is the Pascal style, and button 0 the single quote, both applied without any save.
    QVERIFY(other.workingHighlighter()->comments() & commentBit(CsPasStyle));
    QCOMPARE(other.workingHighlighter()->stringDelim(), SdSingleQuote);

    // The saved language colours text in a real editor.
    QsciScintilla ed;
    ed.resize(640, 240);
    // Each attribute gets its own foreground colour before the adapter is built.
    h->commentAttri()->setForeground(0x008000);
    h->keyAttri()->setForeground(0x800000);
    h->stringAttri()->setForeground(0x0000C0);
    h->preprocessorAttri()->setForeground(0x808000);
    h->operandsAttri()->setForeground(0x0080FF);
    h->parameterAttri()->setForeground(0xC000C0);
    // The adapter is parented to the editor, which deletes it. The editor is declared after h, so
    // it is destroyed first and the adapter never outlives the highlighter.
    auto *lexer = new LexerAdapter(h.get(), &ed);
    lexer->setDefaultFont(QFont(QStringLiteral("DejaVu Sans Mono"), 11));
    ed.setLexer(lexer);
    // The appended text opens another (* comment that closes on the following line.
    ed.setText(h->sampleSource() + QStringLiteral("wenn pi oder selbst dann (* offen\nnoch offen *) ende\n"));
    ed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ed));
    // Styles the whole document, from 0 to -1 meaning the end, rather than waiting for painting.
    ed.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    // Scintilla positions are bytes, so the search runs on the UTF-8 form of the text.
    const long pos = ed.text().toUtf8().indexOf("Thymian");
    // "Thymian" starts the line after the one that opened the comment, so this checks that comment
    // state carries across line ends.
    QCOMPARE(int(ed.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, (unsigned long)pos)),
             LexerAdapter::styleForAttribute(h->indexOfAttribute(h->commentAttri())));
    // The screenshot goes to the system temp folder for a person to look at; only a successful
    // save is checked.
    const QString shot = QDir::temp().filePath(QStringLiteral("quillon-user-language.png"));
    QVERIFY(ed.grab().save(shot));
}

void TstHighlighterDefForn::cancelledDialogsChangeNothing()
{
    setPrompter(&m_prompter);
    HighlighterDefinitionDialog form;
    answerTextForm(QStringLiteral("eins"), true);
    form.reservedWordsEdit->click();
    // This form is cancelled, so "zwei drei" must not replace the earlier answer.
    answerTextForm(QStringLiteral("zwei drei"), false);
    form.reservedWordsEdit->click();
    QCOMPARE(form.workingHighlighter()->sysvariables(), QStringList{"EINS"});

    // Cancelled file dialogs neither write nor replace anything.
    m_prompter.clear();
    form.saveAction->click();
    form.loadButton->click();
    // Each click asked exactly once.
    QCOMPARE(m_prompter.asked().size(), 2);
    QCOMPARE(form.workingHighlighter()->sysvariables(), QStringList{"EINS"});
    // Allows at most one file, since the earlier slot saved kraeuter.def into the same folder.
    QVERIFY(QDir(folders().highlighters).entryList({"*.def"}).size() <= 1);

    // A file that cannot be written is reported with its name.
    const QString blocked = QDir(folders().highlighters).filePath(QStringLiteral("ordner.def"));
    // A folder carrying the file's name stands in the way of writing a file there.
    QDir().mkpath(blocked);
    m_prompter.answerFiles({blocked});
    form.saveAction->click();
    // Saving over the folder must give exactly one message, and that message names the file.
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY(m_prompter.messages().first().contains(QStringLiteral("ordner.def")));

    // "&Hilfe" asks for topic 2103; "&Schließen" rebuilds the assignment table, then closes.
    m_prompter.clear();
    form.helpButton->click();
    // value(0) gives an empty string when there is no message, so a missing message fails the
    // check instead of crashing.
    QVERIFY(m_prompter.messages().value(0).contains(QStringLiteral("2103")));
    int rebuilt = 0;
    // Counts calls of the dialog's rebuild callback, which closing must call once.
    form.onRebuildAssignments = [&] { ++rebuilt; };
    // The form is shown so that the visibility check after closing means something.
    form.show();
    form.closeButton->click();
    QCOMPARE(rebuilt, 1);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(!form.isVisible());
}

// QTEST_MAIN here because the dialog and the editor need a GUI application.
QTEST_MAIN(TstHighlighterDefForn)
#include "tst_highlighterdefinitiondialog.moc"
