#include "search/searchcommands.h"

#include "document/sourceedit.h"
#include "platform/prompter.h"
#include "platform/statusline.h"
#include "search/logfilter.h"
#include "search/replacescript.h"
#include "search/tconfirmreplacedialog.h"
#include "search/tersetzendialog.h"
#include "search/tgehezuzeileform.h"
#include "search/tskriptersetzendialog.h"

#include <functional>
#include "search/ttextreplacedialog.h"
#include "search/tzaehlform.h"
#include "settings/editorsettings.h"
#include "settings/folders.h"

#include <QApplication>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSaveFile>

SearchCommands::SearchCommands(SourceEdit *editor, QObject *parent) : QObject(parent), m_editor(editor) {}

void SearchCommands::Showsearchreplacedialog(bool replace)
{
    SourceEdit *ed = m_editor.data();
    if (!ed)
        return;
    Lastfind = replace;
    if (editorSettings().selectionAsText)
        Options |= ssoEntireScope;
    Ttextreplacedialog *dlg = Ttextreplacedialog::instance();
    if (Options & ssoEntireScope) {
        const QString sel = ed->SelText();
        if (ed->SelAvail() && !sel.contains(u'\n') && !sel.contains(u'\r')) {
            dlg->setSearchText(sel);
        } else {
            int line = 0, index = 0;
            ed->getCursorPosition(&line, &index);
            const QString word = ed->wordAtLineIndex(line, index);
            if (!word.isEmpty())
                dlg->setSearchText(word);
        }
    }
    const bool ok = replace ? dlg->Showreplacedialog(Options) : dlg->Showfinddialog(Options);
    if (ok && !dlg->SearchText().isEmpty()) {
        Weitersuchenclick();
        Options &= ~ssoEntireScope; // "&Weitersuchen" goes on from the caret
    }
}

void SearchCommands::Weitersuchenclick()
{
    SourceEdit *ed = m_editor.data();
    if (!ed)
        return;
    Ttextreplacedialog *dlg = Ttextreplacedialog::instance();
    QString error;
    bool found = false;
    SearchReplace(ed, dlg->SearchText(), dlg->ReplaceText(), Options, dlg->regularExpression(),
                  [this](const QString &f, const QString &r) { return Sourcereplacetext(f, r); }, &error, &found);
    if (!error.isEmpty()) {
        prompter().messageDlg(error, MsgType::Error, MsgButtons::Ok);
        return;
    }
    if (!found) {
        QApplication::beep();
        showStatus(QStringLiteral("Text nicht gefunden"));
        const int pos = (Options & ssoBackwards) ? ed->SelStart() : ed->SelEnd();
        ed->SetSelStart(pos);
    }
}

ReplaceAction SearchCommands::Sourcereplacetext(const QString &found, const QString &replacement)
{
    if (found == replacement)
        return ReplaceAction::Skip;
    if (askReplace)
        return askReplace(found, replacement);
    SourceEdit *ed = m_editor.data();
    if (!ed)
        return ReplaceAction::Cancel;
    Tconfirmreplacedialog dlg(ed->window());
    // The caret sits at the end of the selected match.
    const QRect caret = static_cast<QWidget *>(ed)->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint caretTop = ed->mapToGlobal(caret.topLeft());
    const QRect editorRect(ed->mapToGlobal(QPoint(0, 0)), ed->size());
    dlg.PrepareShow(editorRect, caretTop.x(), caretTop.y(), caretTop.y() + caret.height(), found);
    return dlg.ask();
}

void SearchCommands::Extreplaceclick()
{
    SourceEdit *ed = m_editor.data();
    if (!ed)
        return;
    TErsetzenDialog *dlg = TErsetzenDialog::instance();
    dlg->setText(ed->Text());
    if (editorSettings().selectionAsText && ed->SelAvail())
        dlg->setSearchText(ed->SelText());
    dlg->setFileName(fileName ? fileName() : QString());
    if (!dlg->Execute(false))
        return;
    const int n = dlg->replacements();
    if (n > 0) {
        ed->SetText(dlg->text());
        prompter().messageDlg(QStringLiteral("%1 Ersetzungen durchgeführt!").arg(n), MsgType::Information,
                              MsgButtons::Ok);
        ed->SetSelStart(ed->SelStart());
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
    w.selection = ed->SelAvail();
    w.text = w.selection ? ed->SelText() : ed->Text();
    return w;
}

void putText(SourceEdit *ed, const WindowText &w)
{
    if (w.selection) {
        ed->SetSelText(w.text);
    } else {
        ed->SetText(w.text);
        ed->SetCaretXY(1, 1);
    }
}
} // namespace

namespace {
// Runs one replacement over every window, last to first; a window whose text did not change
// keeps its undo history. The first error is shown once at the end.
int replaceInDocuments(const QList<EditorDocument> &documents,
                       const std::function<int(QString &text, const QString &fileName, QString *error)> &replace)
{
    int total = 0;
    QString firstError;
    for (qsizetype i = documents.size() - 1; i >= 0; --i) {
        SourceEdit *ed = documents[i].editor;
        if (!ed)
            continue;
        WindowText w = takeText(ed);
        QString error;
        const int n = replace(w.text, documents[i].fileName, &error);
        if (firstError.isEmpty())
            firstError = error;
        if (n > 0)
            putText(ed, w);
        total += n;
    }
    if (!firstError.isEmpty())
        prompter().messageDlg(firstError, MsgType::Error, MsgButtons::Ok);
    return total;
}
} // namespace

int Filereplace(const QList<EditorDocument> &documents)
{
    if (!TErsetzenDialog::instance()->Execute(true))
        return 0;
    return replaceInDocuments(documents, [](QString &text, const QString &fileName, QString *error) {
        SuchRecord rec = suchRecord();
        rec.Dateiname = fileName;
        suchRecord().Dateiname = rec.Dateiname;
        return ReplaceAll(rec, text, error);
    });
}

int FilereplaceList(const QList<SuchRecord> &steps, const QList<EditorDocument> &documents)
{
    if (!TErsetzenDialog::instance()->Execute(true))
        return 0;
    return replaceInDocuments(documents, [&steps](QString &text, const QString &fileName, QString *error) {
        return ReplaceScript::run(steps, text, fileName, error);
    });
}

void SearchCommands::InallenoffnenDateienersetzen1Click(const QList<EditorDocument> &documents)
{
    const int total = Filereplace(documents);
    prompter().messageDlg(QStringLiteral("%1 Ersetzungen durchgeführt!").arg(total), MsgType::Information,
                          MsgButtons::Ok);
}

void SearchCommands::SuchErsetzListeErstellenClick(const std::function<QList<EditorDocument>()> &allDocuments)
{
    SourceEdit *ed = m_editor.data();
    if (!ed)
        return;
    TSkriptErsetzenDialog *dlg = TSkriptErsetzenDialog::instance();
    if (!ed->SelAvail())
        ed->SelectAll();
    dlg->Zeile = ed->SelText();
    dlg->Nummer = 0;
    dlg->allFiles = [allDocuments](const QList<SuchRecord> &steps) {
        return FilereplaceList(steps, allDocuments ? allDocuments() : QList<EditorDocument>());
    };
    dlg->exec();
    dlg->allFiles = nullptr;
    if (dlg->Nummer > 0 && m_editor)
        m_editor->SetSelText(dlg->Zeile);
    dlg->Zeile.clear();
}

void SearchCommands::Zaehlenclick()
{
    SourceEdit *ed = m_editor.data();
    if (!ed)
        return;
    Tzaehlform form(ed->Lines(), ed->window());
    if (form.exec() == QDialog::Accepted)
        prompter().messageDlg(QStringLiteral("%1 Vorkommen von %2 wurde gefunden").arg(form.Found).arg(form.suche->text()),
                              MsgType::Information, MsgButtons::Ok);
}

void SearchCommands::Logfilefilter1Click(const std::function<void(const QString &)> &openFile)
{
    SourceEdit *ed = m_editor.data();
    if (!ed)
        return;
    const auto input = prompter().inputBox(QStringLiteral("Suchbegriff eingeben"),
                                           QStringLiteral("Schlüsselwort AND, OR, NOT einmal erlaubt"), QString());
    if (!input)
        return;
    // A final line break ends the last line; it does not start an empty one.
    QStringList lines = ed->Lines();
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    const QStringList kept = LogFilter::parse(*input).filter(lines);
    const QString name = folders().settings + QStringLiteral("Unbenannt%1.txt")
                                                  .arg(QRandomGenerator::global()->bounded(2147483647));
    QSaveFile f(name);
    QByteArray data;
    for (const QString &l : kept)
        data += l.toUtf8() + "\r\n";
    if (!f.open(QIODevice::WriteOnly) || f.write(data) < 0 || !f.commit()) {
        prompter().messageDlg(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(name, f.errorString()),
                              MsgType::Error, MsgButtons::Ok);
        return;
    }
    if (openFile)
        openFile(name);
}

void SearchCommands::Gehezuzeile1Click(const std::function<SourceEdit *()> &activeEditor)
{
    SourceEdit *ed = m_editor.data();
    if (!ed)
        return;
    TGeheZuZeileForm form(ed, activeEditor, ed->window());
    form.exec();
}
