/*
 * Registers the editor's text commands. A static table maps each command name, caption, shortcut
 * and target menus to a handler, and installTextCommands hands that table to buildCommands, which
 * connects each action so it runs its handler with the window and the window's current editor.
 * Handlers read the selection or the whole text, run a transformation from TextCommands or
 * SelectionCommands, and in most cases write back only when the result differs. Many rewrites
 * first call prepareUndo, so they then act on the selection or, when nothing was selected, on the
 * whole document. One TextCommandState child object per window holds the bookmark columns and the
 * bookmark menu actions that the set and go-to handlers share.
 */
#include "commands/textcommandsinstall.h"

#include "commands/commandnames.h"
#include "commands/selectioncommands.h"
#include "commands/deletecommentsdialog.h"
#include "commands/textcommands.h"
#include "commands/htmltocsvdialog.h"
#include "commands/striptagsdialog.h"
#include "commands/replacelinebreakdialog.h"
#include "document/sourceedit.h"
#include "document/documentwindow.h"
#include "document/documentwindownames.h"
#include "document/textfile.h"
#include "document/textlines.h"
#include "highlight/highlightselect.h"
#include "highlight/stockhighlighter.h"
#include "platform/inifile.h"
#include "platform/prompter.h"
#include "platform/statusline.h"
#include "search/quicksearchbar.h"
#include "settings/editorsettings.h"
#include "settings/folders.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QMenu>
#include <QPointer>

using namespace TextCommands;
namespace Sel = SelectionCommands;
using namespace CommandNames;
using namespace DocumentWindowNames;

namespace {

// textToHtmlCommand uses this to chop a trailing break that the HTML output adds when the document
// itself had no final break.
const QString CrLf = QStringLiteral("\r\n");
// Used as the default for the website prompt when the settings file holds no stored value.
const QString DefaultWebsite = QStringLiteral("http://localhost/");

void toClipboard(const QString &text) { QGuiApplication::clipboard()->setText(text); }

void error(const QString &text) { prompter().showMessage(text, MsgType::Error); }
void info(const QString &text) { prompter().showMessage(text, MsgType::Information); }

// "selection or all"
void selectAllIfNone(SourceEdit *e)
{
    // Commands call this when "no selection" should mean "whole document"; afterwards selText
    // covers the full text.
    if (!e->hasSelection())
        e->selectAll();
}

int rightMargin(SourceEdit *e)
{
    // A positive edge column wins; 0 or less falls back to the settings value. For example, edge
    // 80 gives 80, while edge 0 with rand 72 gives 72.
    const int edge = e->edgeColumn();
    return edge > 0 ? edge : editorSettings().rand;
}

// Clamped to at least 1, so a setting of 0 or a negative one never reaches the conversions as a
// width; 0 becomes 1.
int tabWidth() { return std::max(1, editorSettings().tabWidth); }

// The document's lines; a final line break does not make an extra empty line.
QStringList documentLines(SourceEdit *e, bool *endsWithBreak)
{
    // Reads the UTF-8 view rather than building a UTF-16 copy, and records the final break so
    // setDocumentLines can put it back.
    const QByteArrayView text = e->utf8View();
    *endsWithBreak = TextLines::endsWithBreak(text);
    return TextLines::splitUtf8(text);
}

void setDocumentLines(SourceEdit *e, const QStringList &lines, bool endsWithBreak)
{
    // Compared as the document holds it: no second copy of the whole text as UTF-16.
    const QByteArray bytes = e->documentBytesOfLines(lines, endsWithBreak);
    const QByteArrayView now = e->utf8View();
    // When the rebuilt bytes equal the current ones, the document is left untouched.
    if (bytes != now)
        e->replaceBytes(0, now.size(), bytes);
}

// Keeps the column of each bookmark; the editor keeps the line.
class TextCommandState : public QObject {
public:
    using QObject::QObject;
    // Indexed by bookmark number 0 to 9. A value of 0 means no column was stored, and goToBookmark
    // then uses column 1.
    int column[10] = {};
    // Filled by addBookmarkCommands; setBookmark rewrites the captions of both actions for the
    // same number so the two menus show the same line.
    QAction *setItem[10] = {};
    QAction *gotoItem[10] = {};
};

// ---------------------------------------------------------------------------------------------
// Handlers of the text transformations

void replaceSelection(SourceEdit *e, const QString &text)
{
    // Comparing first keeps an identical result from replacing the selection.
    if (text != e->selText())
        e->setSelText(text);
}

void caseChange(SourceEdit *e, QString (*change)(const QString &), const QString &status)
{
    // With no selection, nothing is changed and no status is shown.
    if (!e->hasSelection())
        return;
    replaceSelection(e, change(e->selText()));
    showStatus(status);
}

void invertCaseCommand(DocumentWindow *, SourceEdit *e)
{
    // Reversing needs a selection; without one, only the error message appears.
    if (!e->hasSelection()) {
        error(QStringLiteral("Bitte selektieren sie zuerst einen Text!"));
        return;
    }
    TaskDialogRequest req;
    req.title = QStringLiteral("Quillon");
    req.instruction = QStringLiteral("Schreibweise umkehren");
    req.content = QStringLiteral("Welchen Modus wünschen Sie");
    req.radioButtons = {QStringLiteral("Satzweise: der gesamte Text wird umgedreht."),
                        QStringLiteral("Wortweise: Jedes Wort wird einzeln umgedreht.")};
    const TaskDialogResult r = prompter().taskDialog(req);
    if (!r.accepted)
        return;
    const QString s = e->selText();
    // Radio index 1, the second button, reverses each word; any other index reverses the whole
    // selection character by character.
    replaceSelection(e, r.radio == 1 ? reverseWords(s) : reverseChars(s));
}

void sortDocument(SourceEdit *e, SortMode mode, bool backup)
{
    const QByteArrayView now = e->utf8View();
    // Sorts the raw UTF-8 text, splitting and rejoining with the editor's own line break sequence.
    const QByteArray sorted = sortLinesUtf8(now, mode, e->lineBreak());
    // Only sortLinesQuietly asks for the backup: prepareUndo selects all when nothing is selected
    // and copies that selection to the clipboard before the replace.
    if (backup)
        prepareUndo(e);
    // The whole document is replaced only when sorting changed it.
    if (sorted != e->utf8View())
        e->replaceBytes(0, e->utf8View().size(), sorted);
}

void sortLinesCommand(DocumentWindow *, SourceEdit *e)
{
    const MsgAnswer a =
        prompter().messageDlg(QStringLiteral("Groß-/Kleinschreibung beachten?"), MsgType::Confirmation, MsgButtons::YesNoCancel);
    // Yes sorts case-sensitively and drops duplicates, No sorts case-insensitively and keeps all
    // lines, and Cancel or any other answer leaves the text as it is.
    if (a == MsgAnswer::Yes)
        sortDocument(e, SortMode::CaseSensitiveUnique, false);
    else if (a == MsgAnswer::No)
        sortDocument(e, SortMode::CaseInsensitiveAll, false);
}

void sortByColumnCommand(DocumentWindow *, SourceEdit *e)
{
    if (!e->hasSelection()) {
        error(QStringLiteral("Markieren sie erst einen Textbereich ab der Spalte ab der sie sortieren wollen!"));
        return;
    }
    // The selected width decides how many columns form the sort key. The start column is caretX
    // minus that width, clamped to 1: a caret at 15 with 5 characters selected gives column 10.
    const int width = int(e->selText().size());
    const int column = std::max(1, e->caretX() - width);
    bool endsWithBreak = false;
    const QStringList lines = sortByColumn(documentLines(e, &endsWithBreak), column, width);
    // Runs before the rewrite so the pre-sort text sits on the clipboard; it may also select all
    // when nothing remains selected.
    prepareUndo(e);
    setDocumentLines(e, lines, endsWithBreak);
}

void tabsToSpacesCommand(DocumentWindow *, SourceEdit *e)
{
    int count = 0;
    const QByteArrayView now = e->utf8View();
    // count receives the number of tabs replaced. The text is written only when it is above 0, but
    // the message reports the count even when it is 0.
    const QByteArray text = tabsToSpacesUtf8(now, tabWidth(), &count);
    if (count)
        e->replaceBytes(0, now.size(), text);
    info(QStringLiteral("%1 Tabs in Spaces ersetzt").arg(count));
}

void spacesToTabsCommand(DocumentWindow *, SourceEdit *e)
{
    int count = 0;
    const QByteArrayView now = e->utf8View();
    // Same pattern as tabsToSpacesCommand: written only when count is above 0, reported always.
    const QByteArray text = spacesToTabsUtf8(now, tabWidth(), &count);
    if (count)
        e->replaceBytes(0, now.size(), text);
    info(QStringLiteral("%1 Tabs aus Spaces erzeugt ").arg(count));
}

void setLineBreakStyle(DocumentWindow *f, SourceEdit *e, TextFormat::LineBreak style)
{
    // The document records the new style first, even in the case where the text is left unchanged.
    f->document().setLineBreak(style);
    const QByteArray eol = editorLineBreak(style);
    // Only the Windows style skips the rewrite when the editor already uses CR LF; Mac and Unix
    // always rewrite and clear undo.
    if (style == TextFormat::LineBreak::Windows && e->lineBreak() == eol)
        return; // CR LF already: the text stays as it is
    // The editor keeps one kind of break throughout, so the text is rewritten with the new one.
    // The undo history goes: undoing into the old breaks would mix both kinds.
    const int pos = e->selStart();
    // The text is read before the break changes and set again afterwards, so the editor writes it
    // back with the new sequence.
    const QString text = e->wholeText();
    e->setLineBreak(QString::fromLatin1(eol));
    e->setWholeText(text);
    e->clearUndo();
    // The old selection start is clamped to the new length, since the text can shrink; CR LF to LF
    // drops one character per break.
    e->setSelStart(std::min(pos, e->textLength()));
    f->setModified(true);
}

void wrapAtRightMarginCommand(DocumentWindow *, SourceEdit *e)
{
    prepareUndo(e);
    // prepareUndo has selected all if nothing was selected, so with no selection the whole
    // document is wrapped at rightMargin.
    replaceSelection(e, wrapAtMargin(e->selText(), rightMargin(e)));
    showStatus(QStringLiteral("Zeilenumbruch durchgeführt"));
}

void replaceLineBreaksCommand(DocumentWindow *f, SourceEdit *e)
{
    selectAllIfNone(e);
    // A shared dialog instance: the selection goes in through sourceText, and the edited
    // sourceText is read back only when it is accepted.
    ReplaceLineBreakDialog *dlg = ReplaceLineBreakDialog::instance();
    dlg->sourceText = e->selText();
    if (dlg->exec() != QDialog::Accepted)
        return;
    replaceSelection(e, dlg->sourceText);
    f->setModified(true);
}

void codePageCommand(SourceEdit *e, bool toWindows)
{
    prepareUndo(e);
    QString out;
    // On failure, out is not used and the selection stays as it was; the status line still reports
    // either outcome.
    const bool ok = toWindows ? dosToWindows(e->selText(), &out) : windowsToDos(e->selText(), &out);
    if (ok)
        replaceSelection(e, out);
    if (toWindows)
        showStatus(ok ? QStringLiteral("DOS → Windows Konvertierung erfolgte") : QStringLiteral("DOS → Windows Konvertierung scheiterte"));
    else
        showStatus(ok ? QStringLiteral("Windows → DOS Konvertierung war erfolgreich")
                      : QStringLiteral("Windows → DOS Konvertierung scheiterte"));
}

void charsToHtmlCommand(DocumentWindow *f, SourceEdit *e)
{
    if (!e->hasSelection())
        return;
    int count = 0;
    // Byte offsets into the UTF-8 view, used by the fast path below.
    const qint64 from = e->selStartByte(), to = e->selEndByte();
    const QByteArrayView selected = e->utf8View().sliced(from, to - from);
    // The fast path is taken only for one contiguous, valid UTF-8 range; other selections go
    // through a QString copy.
    if (e->selectionIsOneRange() && TextLines::isValidUtf8(selected)) {
        // Straight on the document's bytes: entities are ASCII and the breaks stay as they are.
        const QByteArray html = umlauteInHtmlUtf8(selected, &count);
        if (count) {
            e->replaceBytes(from, to, html);
            // Collapses the selection to a caret just after the inserted HTML.
            e->selectBytes(from + html.size(), from + html.size());
        }
    } else {
        // The count tells whether anything changed: no second copy of the selection to compare.
        const QString html = umlauteInHtml(e->selText(), &count);
        if (count)
            e->setSelText(html);
    }
    info(QString::number(count) + QStringLiteral(" Zeichen wurden ersetzt"));
    // The window is marked modified even when count is 0.
    f->setModified(true);
}

void htmlToCharsCommand(DocumentWindow *f, SourceEdit *e)
{
    selectAllIfNone(e);
    int count = 0;
    const QString chars = htmlInUmlaute(e->selText(), &count);
    // The undo block wraps the replace so it undoes as one step.
    e->beginUndoBlock();
    if (count)
        e->setSelText(chars);
    e->endUndoBlock();
    info(QString::number(count) + QStringLiteral(" HTML-Zeichen wurden ersetzt"));
    f->setModified(true);
}

void stripTagsCommand(DocumentWindow *f, SourceEdit *e)
{
    selectAllIfNone(e);
    StripTagsDialog dlg(f);
    // The dialog edits workText. After it is accepted, that text goes to the clipboard and the
    // tags checked in the dialog are stripped from it to replace the selection.
    dlg.workText = e->selText();
    if (dlg.exec() != QDialog::Accepted)
        return;
    toClipboard(dlg.workText);
    replaceSelection(e, stripTags(dlg.workText, dlg.checkedTagNames()));
}

void reformatTextCommand(DocumentWindow *, SourceEdit *e)
{
    const MsgAnswer margin =
        prompter().messageDlg(QStringLiteral("Eingestellten Rand übernehmen?"), MsgType::Confirmation, MsgButtons::YesNoCancel);
    // Cancel or Abort on either question stops before anything changes.
    if (margin == MsgAnswer::Cancel || margin == MsgAnswer::Abort)
        return;
    const MsgAnswer collapse =
        prompter().messageDlg(QStringLiteral("Mehrfache Leerzeichen löschen?"), MsgType::Confirmation, MsgButtons::YesNoCancel);
    if (collapse == MsgAnswer::Cancel || collapse == MsgAnswer::Abort)
        return;
    prepareUndo(e);
    // Yes to the first question wraps at rightMargin, otherwise at Unlimited; Yes to the second
    // collapses multiple spaces.
    replaceSelection(e, reformatText(e->selText(), margin == MsgAnswer::Yes ? rightMargin(e) : Unlimited,
                                     collapse == MsgAnswer::Yes));
}

void textToHtmlCommand(DocumentWindow *, SourceEdit *e)
{
    bool endsWithBreak = false;
    // Converts the whole document line by line, regardless of the selection.
    const QStringList lines = documentLines(e, &endsWithBreak);
    prepareUndo(e);
    QString html = textToHtml(lines);
    // When the document had no final break, the CR LF that textToHtml may leave at the end is
    // chopped to match.
    if (!endsWithBreak && html.endsWith(CrLf))
        html.chop(2);
    if (html != e->wholeText())
        e->setWholeText(html);
}

void csvToHtmlCommand(DocumentWindow *f, SourceEdit *e)
{
    if (!e->hasSelection())
        return;
    HtmlToCsvDialog *dlg = HtmlToCsvDialog::instance();
    if (dlg->exec() != QDialog::Accepted)
        return;
    // After conversion the window switches to the html highlighter, even when replaceSelection
    // found no change.
    replaceSelection(e, csvToHtml(e->selText(), dlg->fieldDelimiter, dlg->stringDelimiter));
    selectHighlighterByName(f, QStringLiteral("html"));
}

void tableToCsvCommand(DocumentWindow *, SourceEdit *e)
{
    // The same message serves both for no selection and for a selection where no table is found.
    const QString noTable =
        QStringLiteral("Markieren sie einen Abschnitt der eine Tabelle enthält, bevor sie diese Funktion aufrufen!");
    if (!e->hasSelection()) {
        error(noTable);
        return;
    }
    HtmlToCsvDialog *dlg = HtmlToCsvDialog::instance();
    if (dlg->exec() != QDialog::Accepted)
        return;
    CsvSettings s;
    s.fieldDelim = dlg->fieldDelimiter;
    s.stringDelim = dlg->stringDelimiter;
    s.numberFormat = dlg->numberFormat;
    s.recognizeNumbers = dlg->recognizenumbers;
    // An empty optional means no table was recognised. On success the CSV only goes to the
    // clipboard and the document is not changed.
    const std::optional<QString> csv = tableToCsv(e->selText(), s);
    if (!csv) {
        error(noTable);
        return;
    }
    toClipboard(*csv);
    info(QStringLiteral("Tabelle ins Clipboard kopiert!"));
}

void adjustLocalLinksCommand(DocumentWindow *, SourceEdit *e)
{
    IniFile ini(folders().settingsFile);
    // Reads the website stored under the "Links ersetzen" section, with DefaultWebsite as the
    // default. Cancelling the prompt returns before anything is saved.
    const QString stored = ini.readString(QStringLiteral("Links ersetzen"), QStringLiteral("Website"), DefaultWebsite);
    const std::optional<QString> answer =
        prompter().inputBox(QStringLiteral("Link ergänzen"), QStringLiteral("Adresse der Website"), stored);
    if (!answer)
        return;
    // The normalised address is written back and the file updated before links are rewritten, so
    // the next prompt shows it.
    const QString site = normalizeWebsite(*answer);
    ini.writeString(QStringLiteral("Links ersetzen"), QStringLiteral("Website"), site);
    ini.updateFile();
    const QString text = adjustLocalLinks(e->wholeText(), site);
    if (text != e->wholeText())
        e->setWholeText(text);
}

void removeComments(DocumentWindow *f, SourceEdit *e, QString (*remove)(const QString &))
{
    // The whole replace and the caret move sit in one undo block; the caret ends at the end of the
    // replaced text.
    selectAllIfNone(e);
    e->beginUndoBlock();
    replaceSelection(e, remove(e->selText()));
    e->setSelStart(e->selEnd());
    e->endUndoBlock();
    f->setModified(true);
    showStatus(QStringLiteral("Kommentar(e) entfernt"));
}

void deleteCommentsAndStringsCommand(DocumentWindow *f, SourceEdit *e)
{
    DeleteCommentsDialog dlg(f);
    if (dlg.exec() != QDialog::Accepted)
        return;
    QString message;
    // A non-empty message signals failure; then only the error is shown and the document is left
    // unchanged.
    const QString text = removeMatches(e->wholeText(), dlg.checkedExpressions(), &message);
    if (!message.isEmpty()) {
        error(message);
        return;
    }
    if (text != e->wholeText())
        e->setWholeText(text);
}

void alignAtCharacterCommand(DocumentWindow *, SourceEdit *e)
{
    const std::optional<QString> seq = prompter().inputBox(
        QStringLiteral("An Zeichen Eindrücken"), QStringLiteral("Zeichenfolge an der eingerückt werden soll?"), QString());
    // Only cancelling returns here; an empty answer is still passed to alignAt.
    if (!seq)
        return;
    prepareUndo(e);
    replaceSelection(e, alignAt(e->selText(), *seq));
}

// ---------------------------------------------------------------------------------------------
// Marking, blocks, bookmarks

void selectRange(SourceEdit *e, const std::optional<Sel::Range> &r)
{
    // Leaves the current selection alone when nothing was found.
    if (r)
        e->select(r->start, r->end);
}

// What the window's highlighter shows as strings, characters and comments in `text`.
Sel::LiteralStyles literalsOf(SourceEdit *e, const QString &text)
{
    Sel::LiteralStyles l;
    // Builds a bitset of the lexer's literal styles, ignoring style numbers outside the bitset's
    // range.
    for (int style : literalStyles(e->lexer()))
        if (style >= 0 && style < int(l.literal.size()))
            l.literal.set(size_t(style));
    // With no literal styles, the styles stay empty, so brackets inside strings and comments count
    // too.
    if (l.literal.none())
        return l;
    l.styles = e->textStyles();
    // Styles are used only when there is exactly one per character of text.
    if (l.styles.size() != text.size())
        l.styles.clear(); // text the styles cannot be lined up with: every bracket counts
    return l;
}

void blockShift(SourceEdit *e, bool indent)
{
    e->beginUndoBlock();
    // Extends the selection to whole lines, shifts them by tabWidth, then places the caret just
    // after the output, all as one undo step.
    const Sel::Range r = Sel::completeLineRange(e->wholeText(), e->selStart(), e->selEnd());
    e->select(r.start, r.end);
    const QString s = e->selText();
    const QString out = indent ? Sel::indentBlock(s, tabWidth()) : Sel::outdentBlock(s, tabWidth());
    replaceSelection(e, out);
    e->setSelStart(r.start + int(out.size()));
    e->endUndoBlock();
}


using F = DocumentWindow;
using E = SourceEdit;

void upperCaseCommand(F *, E *e) { caseChange(e, upperAscii, QStringLiteral("Umwandlung in Grossbuchstaben")); }
void lowerCaseCommand(F *, E *e) { caseChange(e, lowerAscii, QStringLiteral("Umwandlung in Kleinbuchstaben")); }
void wordCaseCommand(F *, E *e) { caseChange(e, wordCase, QStringLiteral("Umwandlung in Wörter")); }
void indentBlockCommand(F *, E *e) { blockShift(e, true); }
void outdentBlockCommand(F *, E *e) { blockShift(e, false); }

void markBetween(E *e, QChar open, QChar close)
{
    // Searches around the current selection for the enclosing open and close characters.
    selectRange(e, Sel::rangeBetween(e->wholeText(), e->selStart(), e->selEnd(), open, close));
}

void markAngleBrackets(F *, E *e) { markBetween(e, u'<', u'>'); }
void markParentheses(F *, E *e) { markBetween(e, u'(', u')'); }
void markBraces(F *, E *e) { markBetween(e, u'{', u'}'); }
void markBlock(F *, E *e)
{
    const QString text = e->wholeText();
    // The highlighter's styles let nearestBlock skip brackets inside strings and comments.
    selectRange(e, Sel::nearestBlock(text, e->selStart(), literalsOf(e, text)));
}
void markString(F *, E *e) { selectRange(e, Sel::markString(e->wholeText(), e->selStart())); }
void markTag(F *, E *e) { selectRange(e, Sel::markTag(e->wholeText(), e->selStart())); }
void markLine(F *, E *e) { selectRange(e, Sel::completeLineRange(e->wholeText(), e->selStart(), e->selEnd())); }

void copyLink(F *, E *e)
{
    // When markLink finds nothing, any selection that already existed is still copied.
    selectRange(e, Sel::markLink(e->wholeText(), e->selStart(), e->selEnd()));
    if (e->hasSelection())
        e->copy();
}

void goToMatchingBracket(F *, E *e)
{
    const QString text = e->wholeText();
    // The caret moves to the matching bracket; nothing happens when there is no match.
    if (const auto m = Sel::matchingBracket(text, e->selStart(), literalsOf(e, text)))
        e->setSelStart(*m);
}

void previousQuickSearchMatch(F *f, E *)
{
    // Finds the search bar among the window's children; without one, nothing happens.
    if (auto *bar = f->findChild<QuickSearchBar *>())
        bar->previousMatch();
}

// Sorts case-insensitively without asking, drops duplicates, and copies the old text to the
// clipboard first.
void sortLinesQuietly(F *, E *e) { sortDocument(e, SortMode::CaseInsensitiveUnique, true); }
void windowsLineBreaks(F *f, E *e) { setLineBreakStyle(f, e, TextFormat::LineBreak::Windows); }
void macLineBreaks(F *f, E *e) { setLineBreakStyle(f, e, TextFormat::LineBreak::Mac); }
void unixLineBreaks(F *f, E *e) { setLineBreakStyle(f, e, TextFormat::LineBreak::Unix); }

void reformatQuotedCommand(F *, E *e)
{
    prepareUndo(e);
    replaceSelection(e, reformatQuoted(e->selText(), rightMargin(e)));
}

void quoteLinesCommand(F *, E *e)
{
    prepareUndo(e);
    replaceSelection(e, quoteLines(e->selText()));
}

void stripControlCodesCommand(F *, E *e)
{
    prepareUndo(e);
    replaceSelection(e, stripControlCodes(e->selText()));
}

void dosToWindowsCommand(F *, E *e) { codePageCommand(e, true); }
void windowsToDosCommand(F *, E *e) { codePageCommand(e, false); }

void stripAttributesCommand(F *, E *e)
{
    selectAllIfNone(e);
    replaceSelection(e, stripAttributes(e->selText()));
}

// Unlike most handlers, this one replaces the selection even when the text is unchanged.
void createTableCommand(F *, E *e) { e->setSelText(createTable(e->selText())); }
void deleteCCommentsCommand(F *f, E *e) { removeComments(f, e, removeCComments); }
void deletePascalCommentsCommand(F *f, E *e) { removeComments(f, e, removePascalComments); }

void setBookmark(DocumentWindow *f, TextCommandState *state, int n)
{
    SourceEdit *e = f->editor;
    const int line = e->caretY();
    e->setBookmark(n, line - 1);
    state->column[n] = e->caretX();
    const QString caption = Sel::bookmarkCaption(n, line);
    state->setItem[n]->setText(caption);
    state->gotoItem[n]->setText(caption);
}

void goToBookmark(DocumentWindow *f, const TextCommandState *state, int n)
{
    SourceEdit *e = f->editor;
    // A negative line means bookmark n was never set.
    const int line0 = e->bookmarkLine(n);
    if (line0 < 0)
        return;
    // Converts back to a 1-based line and scrolls that line into view.
    e->setCaretXY(state->column[n] > 0 ? state->column[n] : 1, line0 + 1);
    e->ensureLineVisible(line0);
}

// Bookmarks 0-9 in the two bookmark submenus; their captions show the line once set.
void addBookmarkCommands(DocumentWindow *form, TextCommandState *state)
{
    // A menu that is missing is skipped, but the actions are still created and stored in state.
    QMenu *setMenu = form->menuNamed(QLatin1String(kSetBookmarkMenu));
    QMenu *gotoMenu = form->menuNamed(QLatin1String(kGoToBookmarkMenu));
    for (int n = 0; n < 10; ++n) {
        auto *set = new QAction(Sel::bookmarkMenuCaption(n), form);
        set->setObjectName(QLatin1String(kSetBookmarkPrefix) + QString::number(n));
        set->setData(n);
        auto *jump = new QAction(Sel::bookmarkMenuCaption(n), form);
        jump->setObjectName(QLatin1String(kGoToBookmarkPrefix) + QString::number(n));
        jump->setData(n);
        state->setItem[n] = set;
        state->gotoItem[n] = jump;
        if (setMenu)
            setMenu->addAction(set);
        if (gotoMenu)
            gotoMenu->addAction(jump);
        // The lambdas capture state, which is a child of form, so it lives as long as the
        // connections do.
        QObject::connect(set, &QAction::triggered, form, [form, state, n] { setBookmark(form, state, n); });
        QObject::connect(jump, &QAction::triggered, form, [form, state, n] { goToBookmark(form, state, n); });
    }
}

} // namespace

void prepareUndo(SourceEdit *editor)
{
    // Callers then read selText, so with no selection they act on the whole document.
    selectAllIfNone(editor);
    toClipboard(editor->selText());
}

TextCommandTable textCommands()
{
    // Built once as a static array; the returned span refers to it. Separator and Submenu rows
    // carry no handler, and the row order is the menu order.
    static const Command<TextCommandHandler> rows[] = {
        Separator{{kEditMenu}},
        {kUpperCase, "... in &Grossschreibung", Qt::CTRL | Qt::ALT | Qt::Key_G, {kEditMenu}, upperCaseCommand},
        {kLowerCase, "... in &Kleinschreibung", Qt::CTRL | Qt::ALT | Qt::Key_K, {kEditMenu}, lowerCaseCommand},
        {kWordCase, "... in &Worte", Qt::CTRL | Qt::ALT | Qt::Key_W, {kEditMenu}, wordCaseCommand},
        {kReverseText, "Schreibweise umkehren", {}, {kEditMenu}, invertCaseCommand},
        Separator{{kEditMenu}},
        {kIndentBlock, "Block einrücken", {}, {kEditMenu, kGeneralPopup, kCJavaPopup, kPascalPopup, kOthersPopup},
         indentBlockCommand},
        {kOutdentBlock, "Block ausrücken", {}, {kEditMenu, kGeneralPopup, kCJavaPopup, kPascalPopup, kOthersPopup},
         outdentBlockCommand},

        Separator{{kSelectMenu}},
        {kMarkAngleBrackets, "< ... >", {}, {kSelectMenu}, markAngleBrackets},
        {kMarkParentheses, "( ... )", {}, {kSelectMenu}, markParentheses},
        {kMarkBraces, "{ .. }", {}, {kSelectMenu, kCJavaPopup}, markBraces},
        {kMarkAngleBracketsInPopup, "<...>", {}, {kHtmlPopup, kXmlPopup}, markAngleBrackets},
        {kMarkParenthesesInPopup, "( .. )", {}, {kCJavaPopup, kPascalPopup}, markParentheses},
        {kMarkBlock, "Markiere alles zwischen Klammern", {}, {kSelectMenu, kCJavaPopup, kPascalPopup}, markBlock},
        {kMarkString, "Markiere String", {}, {kSelectMenu, kCJavaPopup, kPascalPopup}, markString},
        {kMarkTag, "Markiere Tag", {}, {kSelectMenu, kHtmlPopup, kXmlPopup}, markTag},
        {kMarkLine, "Markiere ganze Zeile", {}, {kSelectMenu, kGeneralPopup}, markLine},
        {kCopyLink, "Link markieren und in die Zwischenablage Kopieren", {}, {kSelectMenu}, copyLink},
        {kCopyLinkInPopup, "Link markieren und kopieren", {}, {kHtmlPopup, kGeneralPopup, kOthersPopup}, copyLink},
        {kMatchingBracket, "suche nächste Klammer", {}, {kSelectMenu, kCJavaPopup, kPascalPopup}, goToMatchingBracket},
        {kPreviousQuickMatch, "Zur Startposition", {}, {kSelectMenu}, previousQuickSearchMatch},
        Submenu{kSetBookmarkMenu, "Bookmark", kInsertMenu},
        Submenu{kGoToBookmarkMenu, "Bookmark", kSelectMenu},

        Separator{{kSpecialMenu}},
        {kSortLines, "&Sortieren", {}, {kSpecialMenu}, sortLinesCommand},
        {kSortLinesInPopup, "Sortieren", {}, {kOthersPopup}, sortLinesQuietly},
        {kSortByColumn, "Nach Spalte sortieren", {}, {kSpecialMenu, kOthersPopup}, sortByColumnCommand},
        {kTabsToSpaces, "&Tabs in Spaces", {}, {kSpecialMenu}, tabsToSpacesCommand},
        {kSpacesToTabs, "S&paces in Tabs", {}, {kSpecialMenu}, spacesToTabsCommand},
        Separator{{kSpecialMenu}},
        {kWindowsLineBreaks, "Zeilenumbruch CR + LF", {}, {kSpecialMenu}, windowsLineBreaks},
        {kMacLineBreaks, "Zeilenumbruch CR", {}, {kSpecialMenu}, macLineBreaks},
        {kUnixLineBreaks, "Zeilenumbruch LF", {}, {kSpecialMenu}, unixLineBreaks},
        {kWrapAtMargin, "&Umbruch am rechten Rand", {}, {kSpecialMenu}, wrapAtRightMarginCommand},
        Separator{{kSpecialMenu}},
        {kReformatText, "Text umformatieren", {}, {kSpecialMenu, kOthersPopup}, reformatTextCommand},
        {kReformatQuoted, "Text umformatieren und > entfernen", {}, {kSpecialMenu, kOthersPopup}, reformatQuotedCommand},
        {kQuoteLines, "> am Zeilenanfang einfügen", {}, {kSpecialMenu, kOthersPopup}, quoteLinesCommand},
        {kAlignAtCharacter, "An Zeichen Einrücken", {}, {kSpecialMenu, kCJavaPopup, kPascalPopup, kOthersPopup},
         alignAtCharacterCommand},
        {kStripControlCodes, "Steuercodes strippen", {}, {kSpecialMenu}, stripControlCodesCommand},
        {kDeleteCommentsAndStrings, "Kommentare und Strings löschen", {}, {kSpecialMenu}, deleteCommentsAndStringsCommand},

        Separator{{kSearchMenu}},
        {kReplaceLineBreaks, "Zeilenum&bruch ersetzen", {}, {kSearchMenu}, replaceLineBreaksCommand},

        Separator{{kCharsetMenu}},
        {kDosToWindows, "&DOS → Windows", {}, {kCharsetMenu}, dosToWindowsCommand},
        {kWindowsToDos, "&Windows → DOS", {}, {kCharsetMenu}, windowsToDosCommand},
        {kCharsToHtml, "&Sonderzeichen in HTML", {}, {kCharsetMenu}, charsToHtmlCommand},
        {kHtmlToChars, "&HTML in Sonderzeichen", {}, {kCharsetMenu, kHtmlPopup}, htmlToCharsCommand},

        Separator{{kHtmlPopup}},
        {kCharsToHtmlInPopup, "in HTML", {}, {kHtmlPopup}, charsToHtmlCommand},
        {kStripTags, "Tags strippen", {}, {kHtmlPopup, kXmlPopup}, stripTagsCommand},
        {kStripAttributes, "Attribute strippen", {}, {kHtmlPopup}, stripAttributesCommand},
        {kTextToHtml, "Text zu HTML", {}, {kHtmlPopup, kOthersPopup}, textToHtmlCommand},
        {kCsvToHtml, "CSV zu HTML", {}, {kHtmlPopup, kOthersPopup}, csvToHtmlCommand},
        {kTableToCsv, "Tabelle zu CSV", {}, {kHtmlPopup}, tableToCsvCommand},
        {kCreateTable, "Tabelle erstellen", {}, {kHtmlPopup}, createTableCommand},
        {kAdjustLocalLinks, "Lokale Links anpassen", {}, {kHtmlPopup}, adjustLocalLinksCommand},

        {kDeleteCComments, "Lösche Kommentare", {}, {kCJavaPopup}, deleteCCommentsCommand},
        {kDeletePascalComments, "Kommentare entfernen", {}, {kPascalPopup}, deletePascalCommentsCommand},
    };
    return rows;
}

void installTextCommands(DocumentWindow *form)
{
    // The named state object, as a direct child, marks the window as already installed, so a
    // second call returns here.
    if (form->findChild<QObject *>(QLatin1String(kTextCommandState), Qt::FindDirectChildrenOnly))
        return;
    auto *state = new TextCommandState(form);
    state->setObjectName(QLatin1String(kTextCommandState));
    buildCommands(form, textCommands(), [form](QAction *a, TextCommandHandler run) {
        // form->editor is read each time the action is triggered, so the handler uses whatever
        // editor the window holds at that moment.
        QObject::connect(a, &QAction::triggered, form, [form, run] { run(form, form->editor); });
    });
    // Runs after the table, whose Submenu rows name the two menus that addBookmarkCommands looks
    // up.
    addBookmarkCommands(form, state);
}
