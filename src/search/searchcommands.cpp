/*
 * Carries out the search commands of one editor. The editor is held in a QPointer, so each command
 * returns quietly once the editor is gone. Find and replace go through the shared
 * FindReplaceDialog and searchReplace, and onReplaceText asks about each proposed replacement. The
 * extended, all-windows and script commands go through ExtendedReplaceDialog, ScriptReplaceDialog
 * and the global search record. Runs over many windows build every new text first and write them
 * only if the run was not stopped. Counting, filtering a log into a new file and going to a line
 * are handed to their own dialogs.
 */
#include "search/searchcommands.h"

#include "document/sourceedit.h"
#include "platform/progresswindow.h"
#include "platform/prompter.h"
#include "platform/statusline.h"
#include "search/logfilter.h"
#include "search/replacescript.h"
#include "search/confirmreplacedialog.h"
#include "search/extendedreplacedialog.h"
#include "search/gotolinedialog.h"
#include "search/scriptreplacedialog.h"

#include <functional>
#include "search/findreplacedialog.h"
#include "search/countdialog.h"
#include "settings/editorsettings.h"
#include "settings/folders.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QSaveFile>

SearchCommands::SearchCommands(SourceEdit *editor, QObject *parent) : QObject(parent), m_editor(editor) {}

void SearchCommands::showSearchReplaceDialog(bool replace)
{
    SourceEdit *ed = m_editor.data();
    if (!ed)
        return;
    lastWasReplace = replace;
    // With the setting on, each opening of the dialog fills in the search text, because
    // ssoEntireScope is added here and removed after a successful search.
    if (editorSettings().selectionAsText)
        searchOptions |= ssoEntireScope;
    FindReplaceDialog *dlg = FindReplaceDialog::instance();
    if (searchOptions & ssoEntireScope) {
        const QString sel = ed->selText();
        // A selection that spans lines cannot go into the one-line field, so the word at the caret
        // is used instead; an empty word leaves the field as it was.
        if (ed->hasSelection() && !sel.contains(u'\n') && !sel.contains(u'\r')) {
            dlg->setSearchText(sel);
        } else {
            int line = 0, index = 0;
            ed->getCursorPosition(&line, &index);
            const QString word = ed->wordAtLineIndex(line, index);
            if (!word.isEmpty())
                dlg->setSearchText(word);
        }
    }
    const bool ok = replace ? dlg->showReplaceDialog(searchOptions) : dlg->showFindDialog(searchOptions);
    if (ok && !dlg->searchText().isEmpty()) {
        findNext();
        searchOptions &= ~ssoEntireScope; // "&Weitersuchen" goes on from the caret
    }
}

void SearchCommands::findNext()
{
    SourceEdit *ed = m_editor.data();
    if (!ed)
        return;
    FindReplaceDialog *dlg = FindReplaceDialog::instance();
    QString error;
    bool found = false;
    searchReplace(ed, dlg->searchText(), dlg->replaceText(), searchOptions, dlg->regularExpression(),
                  [this](const QString &f, const QString &r) { return onReplaceText(f, r); }, &error, &found);
    if (!error.isEmpty()) {
        prompter().messageDlg(error, MsgType::Error, MsgButtons::Ok);
        return;
    }
    if (!found) {
        QApplication::beep();
        showStatus(QStringLiteral("Text nicht gefunden"));
        // After a miss the selection start moves to the old start when searching backwards, and to
        // the old end otherwise.
        const int pos = (searchOptions & ssoBackwards) ? ed->selStart() : ed->selEnd();
        ed->setSelStart(pos);
    }
}

ReplaceAction SearchCommands::onReplaceText(const QString &found, const QString &replacement)
{
    // Equal texts are skipped without asking.
    if (found == replacement)
        return ReplaceAction::Skip;
    // An askReplace set by the caller takes the place of the dialog.
    if (askReplace)
        return askReplace(found, replacement);
    SourceEdit *ed = m_editor.data();
    if (!ed)
        return ReplaceAction::Cancel;
    ConfirmReplaceDialog dlg(ed->window());
    // The caret sits at the end of the selected match.
    const QRect caret = static_cast<QWidget *>(ed)->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint caretTop = ed->mapToGlobal(caret.topLeft());
    const QRect editorRect(ed->mapToGlobal(QPoint(0, 0)), ed->size());
    dlg.prepareShow(editorRect, caretTop.x(), caretTop.y(), caretTop.y() + caret.height(), found);
    return dlg.ask();
}

void SearchCommands::showExtendedReplace()
{
    SourceEdit *ed = m_editor.data();
    if (!ed)
        return;
    ExtendedReplaceDialog *dlg = ExtendedReplaceDialog::instance();
    // The dialog works on a copy of the whole text, and the result is written back only when it
    // made replacements.
    dlg->setText(ed->wholeText());
    if (editorSettings().selectionAsText && ed->hasSelection())
        dlg->setSearchText(ed->selText());
    dlg->setFileName(fileName ? fileName() : QString());
    if (!dlg->execute(false))
        return;
    const int n = dlg->replacements();
    if (n > 0) {
        ed->setWholeText(dlg->text());
        prompter().messageDlg(QStringLiteral("%1 Ersetzungen durchgeführt!").arg(n), MsgType::Information,
                              MsgButtons::Ok);
        ed->setSelStart(ed->selStart());
    }
    dlg->setText(QString()); // do not keep a copy of the document
}

namespace {
// The text a run over all windows works on, and how it goes back.
struct WindowText {
    bool selection = false;
    QString text;
};

WindowText takeText(SourceEdit *ed)
{
    WindowText w;
    w.selection = ed->hasSelection();
    // Takes the selection when there is one, else the whole text; putText writes it back the same
    // way, and a whole-text write puts the caret at the top.
    w.text = w.selection ? ed->selText() : ed->wholeText();
    return w;
}

void putText(SourceEdit *ed, const WindowText &w)
{
    if (w.selection) {
        ed->setSelText(w.text);
    } else {
        ed->setWholeText(w.text);
        ed->setCaretXY(1, 1);
    }
}
} // namespace

namespace {
// Runs one replacement over every window, last to first; a window whose text did not change
// keeps its undo history. The first error is shown once at the end. The new texts are all
// made before any window changes, so that stopping the run leaves every window as it was.
int replaceInDocuments(const QList<EditorDocument> &documents,
                       const std::function<int(QString &text, const QString &fileName, QString *error)> &replace,
                       bool *cancelled)
{
    if (cancelled)
        *cancelled = false;
    // The progress window belongs to the first live editor's window, or to none when no editor is
    // live.
    QWidget *owner = nullptr;
    for (const EditorDocument &d : documents)
        if (d.editor && !owner)
            owner = d.editor->window();
    ProgressWindow progress(owner, QStringLiteral("Ersetze in allen offenen Dateien..."), true);
    // The meter counts two phases: one tick per document while texts are built, then ticks from
    // documents.size() on while they are written. Five documents give ten steps.
    ProgressMeter meter(&progress, 2 * documents.size());
    struct Changed {
        QPointer<SourceEdit> editor;
        WindowText text;
    };
    std::vector<Changed> changed;
    int total = 0;
    QString firstError;
    for (qsizetype i = documents.size() - 1; i >= 0; --i) {
        // The tick counts up while i counts down from the last document; a false return ends the
        // building loop early.
        if (!meter.at(documents.size() - 1 - i))
            break;
        SourceEdit *ed = documents[i].editor;
        if (!ed)
            continue;
        WindowText w = takeText(ed);
        QString error;
        const int n = replace(w.text, documents[i].fileName, &error);
        // Keeps the first non-empty error, because firstError stays empty until some replace call
        // reports one.
        if (firstError.isEmpty())
            firstError = error;
        // Only windows with replacements are rewritten later, so an unchanged window is not
        // touched.
        if (n > 0)
            changed.push_back({ed, std::move(w)});
        total += n;
    }
    // After a stop nothing has been written: 0 is returned and cancelled is set.
    if (meter.stopped()) {
        if (cancelled)
            *cancelled = true;
        return 0;
    }
    // From here on the windows change: no more stopping halfway.
    progress.setCancellable(false);
    progress.setLabel(QStringLiteral("Übernehme die Ersetzungen..."));
    for (std::size_t k = 0; k < changed.size(); ++k) {
        meter.at(documents.size() + qint64(k));
        // The QPointer skips a window that was closed during the run.
        if (changed[k].editor)
            putText(changed[k].editor, changed[k].text);
        // Each new text is freed as soon as it has been written.
        changed[k].text.text.clear();
    }
    if (!firstError.isEmpty())
        prompter().messageDlg(firstError, MsgType::Error, MsgButtons::Ok);
    return total;
}
} // namespace

int replaceInFile(const QList<EditorDocument> &documents, bool *cancelled)
{
    if (cancelled)
        *cancelled = false;
    // Opens the extended dialog first; if it is declined, 0 is returned and cancelled stays false.
    if (!ExtendedReplaceDialog::instance()->execute(true))
        return 0;
    return replaceInDocuments(documents, [](QString &text, const QString &fileName, QString *error) {
        SearchRecord rec = searchRecord();
        rec.fileName = fileName;
        // Before each document the global record also gets that document's file name.
        searchRecord().fileName = rec.fileName;
        return replaceAllMatches(rec, text, error);
    }, cancelled);
}

int replaceInFileList(const QList<SearchRecord> &steps, const QList<EditorDocument> &documents, bool *cancelled)
{
    if (cancelled)
        *cancelled = false;
    // As in replaceInFile, the run starts only after the extended dialog is accepted; the
    // replacements themselves come from the script steps.
    if (!ExtendedReplaceDialog::instance()->execute(true))
        return 0;
    return replaceInDocuments(documents, [&steps](QString &text, const QString &fileName, QString *error) {
        return ReplaceScript::run(steps, text, fileName, error);
    }, cancelled);
}

void SearchCommands::replaceInAllWindows(const QList<EditorDocument> &documents)
{
    bool cancelled = false;
    const int total = replaceInFile(documents, &cancelled);
    if (cancelled) {
        showStatus(QStringLiteral("Ersetzen abgebrochen: keine Datei wurde verändert"));
        return;
    }
    prompter().messageDlg(QStringLiteral("%1 Ersetzungen durchgeführt!").arg(total), MsgType::Information,
                          MsgButtons::Ok);
}

void SearchCommands::createSearchReplaceList(const std::function<QList<EditorDocument>()> &allDocuments)
{
    SourceEdit *ed = m_editor.data();
    if (!ed)
        return;
    ScriptReplaceDialog *dlg = ScriptReplaceDialog::instance();
    const bool hadSelection = ed->hasSelection();
    // With no selection the whole text is selected, so selText gives the whole document and
    // setSelText below replaces all of it.
    if (!hadSelection)
        ed->selectAll();
    dlg->workText = ed->selText();
    dlg->workName = fileName ? fileName() : QString();
    // The whole text was selected above when nothing was: that is no selection of the user's.
    dlg->workIsSelection = hadSelection;
    dlg->replacements = 0;
    dlg->allFiles = [allDocuments](const QList<SearchRecord> &steps) {
        // Without allDocuments the run gets an empty list and replaces nothing.
        return replaceInFileList(steps, allDocuments ? allDocuments() : QList<EditorDocument>());
    };
    if (allDocuments) {
        // ed is used only to recognise the current window among the documents.
        dlg->allSources = [allDocuments, ed, hadSelection] {
            QList<ScriptPreview::Source> out;
            for (const EditorDocument &d : allDocuments()) {
                if (!d.editor)
                    continue;
                const WindowText w = takeText(d.editor);
                // This window's whole text is selected only for the run: not the user's selection.
                out << ScriptPreview::Source{d.fileName, w.text, d.editor == ed ? hadSelection : w.selection};
            }
            return out;
        };
    }
    dlg->exec();
    // Both callbacks are cleared after exec, so the shared dialog keeps no reference to this
    // editor's documents.
    dlg->allFiles = nullptr;
    dlg->allSources = nullptr;
    // replacements is above 0 only after a run on workText; the all-files run sets it to 0 because
    // the windows were already written. m_editor may have gone during exec.
    if (dlg->replacements > 0 && m_editor)
        m_editor->setSelText(dlg->workText);
    // Frees the dialog's copy of the document.
    dlg->workText.clear();
}

void SearchCommands::count()
{
    SourceEdit *ed = m_editor.data();
    if (!ed)
        return;
    CountDialog form(ed->utf8View(), ed->lineBreak(), ed->window());
    if (form.exec() == QDialog::Accepted)
        prompter().messageDlg(QStringLiteral("%1 Vorkommen von %2 wurde gefunden").arg(form.found).arg(form.searchEdit->text()),
                              MsgType::Information, MsgButtons::Ok);
}

void SearchCommands::filterLogFile(const std::function<void(const QString &)> &openFile)
{
    SourceEdit *ed = m_editor.data();
    if (!ed)
        return;
    const auto input = prompter().inputBox(QStringLiteral("Suchbegriff eingeben"),
                                           QStringLiteral("Schlüsselwort AND, OR, NOT einmal erlaubt"), QString());
    if (!input)
        return;
    // A final line break ends the last line; it does not start an empty one.
    QStringList lines = ed->textLines();
    // "a", "b", "" becomes "a", "b", while an empty document stays as one empty line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    const QStringList kept = LogFilter::parse(*input).filter(lines);
    // A random non-negative number below the bound names the new file in the settings folder.
    const QString name = folders().settings + QStringLiteral("Unbenannt%1.txt")
                                                  .arg(QRandomGenerator::global()->bounded(2147483647));
    QSaveFile f(name);
    QByteArray data;
    for (const QString &l : kept)
        data += l.toUtf8() + "\r\n";
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no partial file; the file is opened only on success.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) < 0 || !f.commit()) {
        prompter().messageDlg(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(name, f.errorString()),
                              MsgType::Error, MsgButtons::Ok);
        return;
    }
    if (openFile)
        openFile(name);
}

void SearchCommands::goToLine(const std::function<SourceEdit *()> &activeEditor)
{
    SourceEdit *ed = m_editor.data();
    if (!ed)
        return;
    // The dialog receives the activeEditor callback together with this editor.
    GoToLineDialog form(ed, activeEditor, ed->window());
    form.exec();
}
