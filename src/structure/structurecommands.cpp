/*
 * Runs the structuring commands on a SourceEdit: each one splits the editor text into lines, hands
 * them to one structurer (rule-based, Pascal, brace, assembler or operator formatting) and writes
 * the joined lines back. The rule-based command works on the program-wide current rule set filled
 * by loadStrucFile, while indentation on Enter keeps a per-window copy in a WindowRuleSet that is
 * loaded once. Commands shown with a progress window return before writing anything when the run
 * is stopped. Results go back either through replaceAll, which moves the caret to the start, or
 * through replaceAllSelected, which makes the replacement one undo step and marks the document
 * modified.
 */
#include "structure/structurecommands.h"

#include "document/sourceedit.h"
#include "document/textlines.h"
#include "platform/progresswindow.h"
#include "platform/prompter.h"
#include "platform/statusline.h"
#include "settings/editorsettings.h"
#include "settings/folders.h"
#include "structure/braceindent.h"
#include "structure/operatorformat.h"
#include "structure/pascalstructurer.h"

#include <QClipboard>
#include <QGuiApplication>

const char *const kNoStructureRules = "Definiieren sie zuerst die Regeln für das Strukturieren im Menü Einstellungen!";

namespace {

// The settings are read at each call, so a changed tab width or option applies from the next
// command on.
BraceOptions braceOptions()
{
    const EditorSettings &s = editorSettings();
    return {s.tabWidth, s.indentComments, s.parentheses};
}

// A final line break ends the last line; an empty document is one empty line.
QStringList documentLines(SourceEdit *ed)
{
    QStringList lines = TextLines::split(ed->wholeText());
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

// Replaces the whole text as one undo step, leaving the caret at the start.
void replaceAll(SourceEdit *ed, const QString &text)
{
    // When structuring changed nothing, the text is left as it is; the caret still goes to the
    // start.
    if (ed->wholeText() != text)
        ed->setWholeText(text);
    ed->setCaretXY(1, 1);
}

// Select-all plus setSelText inside one undo block lets a single undo bring back the old text; the
// document is marked modified even when the text is equal.
void replaceAllSelected(SourceEdit *ed, const QString &text)
{
    ed->beginUndoBlock();
    ed->selectAll();
    ed->setSelText(text);
    ed->setSelStart(ed->selEnd());
    ed->endUndoBlock();
    ed->setModified(true);
}

// The label of the progress dialog while a document is structured.
QString structuringLabel() { return QStringLiteral("Strukturiere den Text..."); }

// Works on the selection, or on the whole text when there is none. split forces splitBraces;
// terminate decides whether a final break ends the last line and is written back. Returns false,
// with the editor untouched, when braceIndent fails or the progress window stops it.
bool braceCommand(SourceEdit *ed, bool split, bool terminate)
{
    const EditorSettings &s = editorSettings();
    const bool hadSelection = ed->hasSelection();
    const QString sel = hadSelection ? ed->selText() : ed->wholeText();
    // Terminated lines: a final break ends the last line, and comes back after it.
    QStringList lines = TextLines::split(sel, terminate ? TextLines::FinalBreak::EndsLine : TextLines::FinalBreak::StartsLine);
    // An empty text still gives braceIndent one line to work on.
    if (lines.isEmpty())
        lines << QString();
    // Splitting comes before indenting so the new brace lines are indented too.
    if (split || s.splitBracesFirst)
        splitBraces(lines);
    ProgressWindow progress(ed->window(), structuringLabel(), true);
    if (!braceIndent(lines, braceOptions(), &progress))
        return false;
    ed->beginUndoBlock();
    // With a selection only the selection is replaced; without one the whole text is.
    if (!hadSelection)
        ed->selectAll();
    ed->setSelText(TextLines::join(lines, terminate));
    // Collapses the selection to its end, leaving the caret after the inserted text.
    ed->setSelStart(ed->selEnd());
    ed->endUndoBlock();
    return true;
}

} // namespace

void structureEditorByRules(SourceEdit *ed, const QString &languageName)
{
    // A blank or whitespace-only language name falls back to the "standard" rule file.
    const QString path = strucFileName(languageName.trimmed().isEmpty() ? QStringLiteral("standard") : languageName);
    if (!loadStrucFile(path)) {
        prompter().messageDlg(QString::fromUtf8(kNoStructureRules), MsgType::Error, MsgButtons::Ok);
        return;
    }
    // The empty text after a final line break is no line to indent.
    const QString text = ed->wholeText();
    QStringList lines = TextLines::split(text);
    RuleSet &cur = currentStructureRules();
    // Covers every line: a text of 10 lines gives stopAtLine 9.
    cur.stopAtLine = int(lines.size()) - 1;
    ProgressWindow progress(ed->window(), structuringLabel(), true);
    // The returned level is not needed here; only the rewritten lines are used.
    structureLines(cur, lines, &progress);
    // A stopped run leaves the lines partly done, so nothing is written and the clipboard is not
    // touched.
    if (progress.cancelled())
        return;
    // The way back besides undo: the old text on the clipboard.
    if (!ed->hasSelection())
        ed->selectAll();
    // The clipboard gets the selected text, or the whole text when nothing was selected.
    QGuiApplication::clipboard()->setText(ed->selText());
    // A final line break is written back only when the old text had one.
    replaceAll(ed, TextLines::join(lines, TextLines::endsWithBreak(text)));
}

void structureIndent(SourceEdit *ed, const QString &languageName, WindowRuleSet &w)
{
    // The rule file is read once per window; when loading fails, loaded stays false and the next
    // Enter tries again.
    if (!w.loaded) {
        // For a blank language the path is the highlighter folder plus "standard"; loadStrucFile
        // then sets the ".struc" extension.
        const QString path = languageName.trimmed().isEmpty() ? folders().highlighters + QStringLiteral("standard")
                                                              : strucFileName(languageName);
        if (!loadStrucFile(path))
            return; // tried again at the next Enter
        const RuleSet &cur = currentStructureRules();
        // Only the delimiters, comment marks, identifier description, indent width and the three
        // indent lists are copied; keywords, flags and identifierChars keep their defaults, and
        // letterCase stays unchanged so Enter never respells words.
        RuleSet s;
        s.stringDelimiter1 = cur.stringDelimiter1;
        s.stringDelimiter2 = cur.stringDelimiter2;
        s.commentStart1 = cur.commentStart1;
        s.commentStart2 = cur.commentStart2;
        s.commentEnd1 = cur.commentEnd1;
        s.commentEnd2 = cur.commentEnd2;
        s.lineComment = cur.lineComment;
        s.identifierDescription = cur.identifierDescription;
        s.identChars = cur.identChars;
        s.indentWords = cur.indentWords;
        s.outdentWords = cur.outdentWords;
        s.oneLineOutdentWords = cur.oneLineOutdentWords;
        s.letterCase = CaseUnchanged;
        w.set = s;
        w.loaded = true;
    }
    QStringList lines = ed->textLines();
    const int y = ed->caretY();
    w.set.stopAtLine = y - 2;
    // structureLines returns Identchars times the level; a negative result becomes 0 and one is
    // added for the 1-based column, e.g. 4 × 2 = 8 gives column 9.
    const int column = std::max(structureLines(w.set, lines), 0) + 1;
    // Past the line's end the caret waits in virtual space: no blanks stay when nothing is typed.
    ed->setCaretXYVirtual(column, y);
}

void structureEditorPascal(SourceEdit *ed)
{
    // The empty text after a final line break is no line to indent.
    const QString text = ed->wholeText();
    QStringList lines = TextLines::split(text);
    ProgressWindow progress(ed->window(), structuringLabel(), true);
    const PascalIndentResult r = indentPascal(lines, tokenTable(), &progress);
    // cancelled is checked before ok, so a stopped run shows no error message.
    if (r.cancelled)
        return;
    if (!r.ok) {
        prompter().messageDlg(r.error, MsgType::Error, MsgButtons::Ok);
        return;
    }
    replaceAll(ed, TextLines::join(lines, TextLines::endsWithBreak(text)));
    showStatus(QStringLiteral("Source eingerückt"));
}

void indentEditorBraces(SourceEdit *ed)
{
    // The modified flag and the status text are set only when the text was written.
    if (!braceCommand(ed, false, false))
        return;
    ed->setModified(true);
    showStatus(QStringLiteral("C/Java Source strukturiert"));
}

// split and terminate both on: the final break ends the last line and is written back; no status
// text and no modified flag are set here.
void splitEditorBraces(SourceEdit *ed) { braceCommand(ed, true, true); }

void structureEditorAssembler(SourceEdit *ed)
{
    QStringList lines = ed->textLines();
    alignAssembler(lines);
    replaceAll(ed, TextLines::join(lines));
    ed->setModified(true);
    showStatus(QStringLiteral("Assembler Source Strukturiert"));
}

void formatEditorCOperators(SourceEdit *ed)
{
    QStringList lines = documentLines(ed);
    formatCOperators(lines, operatorSwitches(OperatorLanguage::C));
    // Runs without a progress listener; its result is not checked, so the lines are written in any
    // case.
    braceIndent(lines, braceOptions());
    replaceAllSelected(ed, TextLines::join(lines, true));
    showStatus(QStringLiteral("Operatoren formatiert"));
}

void spaceOutEditorPascalOperators(SourceEdit *ed)
{
    QStringList lines = documentLines(ed);
    formatPascalOperators(lines, operatorSwitches(OperatorLanguage::Pascal));
    const PascalIndentResult r = indentPascal(lines);
    // On a Pascal indent error the message is shown and the editor keeps its old text, operator
    // spacing included.
    if (!r.ok) {
        prompter().messageDlg(r.error, MsgType::Error, MsgButtons::Ok);
        return;
    }
    replaceAllSelected(ed, TextLines::join(lines, true));
    showStatus(QStringLiteral("Operatoren formatiert"));
}
