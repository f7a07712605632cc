/*
 * Implements the document window's insertion commands: date and time, file name, personal
 * information, HTML tags, links and images, text blocks, and code template expansion. Each command
 * replaces the selection or inserts at the caret. Block and personal-info insertion go through the
 * clipboard. Expansion is on while the window has a TemplateCompleter child; the highlighter hook
 * fills that child's list through loadTemplates, and Ctrl+J expands the keyword at the caret.
 * installInsertionCommands builds the command table into a window once, guarded by a marker child.
 */
#include "insertion/insertioncommands.h"

#include "document/documenthost.h"
#include "document/documentwindownames.h"
#include "document/documentwindow.h"
#include "document/sourceedit.h"
#include "highlight/highlightselect.h"
#include "insertion/codetemplates.h"
#include "insertion/htmlinsertion.h"
#include "insertion/insertionnames.h"
#include "insertion/personalinfo.h"
#include "insertion/textblockfiles.h"
#include "platform/prompter.h"
#include "platform/simpletextdialog.h"
#include "settings/editorsettings.h"
#include "settings/folders.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>

using namespace DocumentWindowNames;
using namespace InsertionNames;

namespace {

// The window's auto-complete object: present while expansion is on.
class TemplateCompleter : public QObject {
public:
    using QObject::QObject;
    // Empty until loadTemplates fills it; deleted with the completer when expansion is switched
    // off.
    QList<CodeTemplate> templates;
};

// Object name through which completerOf finds the window's completer among its direct children.
constexpr char kCompleterName[] = "Fautocomplete";
// A child with this name marks a window whose commands are already installed.
constexpr char kInstalledMarker[] = "InsertionCommands";

// Null while expansion is off.
TemplateCompleter *completerOf(DocumentWindow *form)
{
    return form->findChild<TemplateCompleter *>(QLatin1String(kCompleterName), Qt::FindDirectChildrenOnly);
}

QString personalInfoFile() { return folders().templates + QLatin1String(kPersonalInfoFile); }

void error(const QString &text) { prompter().messageDlg(text, MsgType::Error, MsgButtons::Ok); }

// Replaces the selection (or inserts at the caret) as one undo step.
void replaceSelection(DocumentWindow *form, const QString &text) { form->editor->setSelText(text); }

// Inserts through the clipboard, which keeps the text afterwards.
void pasteText(DocumentWindow *form, const QString &text)
{
    // The clipboard is set first, and the window is marked modified in addition to the
    // replacement.
    QGuiApplication::clipboard()->setText(text);
    replaceSelection(form, text);
    form->setModified(true);
}

// The lines of a text file joined with a line break after each; none after telling the user
// why the file cannot serve.
std::optional<QString> readTextBlock(const QString &file)
{
    // The user has already been told when the read fails; linesAsText puts a break after each
    // line.
    const std::optional<QStringList> lines = readTextLinesOrTell(file);
    return lines ? std::optional<QString>(linesAsText(*lines)) : std::nullopt;
}

QStringList blockFileTypes(DocumentWindow *form) { return form->host()->fileFilters(); }

void insertLinkOrImage(DocumentWindow *form, bool link)
{
    Document &doc = form->document();
    bool relative = !doc.isUntitled();
    if (!relative && prompter().messageDlg(QString::fromUtf8(kSaveForLinkQuestion), MsgType::Confirmation,
                                           MsgButtons::YesNo) == MsgAnswer::Yes) {
        form->save();
        // Saving can be cancelled; a name is needed to be relative to.
        relative = !doc.isUntitled();
    }
    FileDialogRequest r;
    r.directory = doc.isUntitled() ? folders().documents : QFileInfo(doc.fileName()).absolutePath();
    // Each filter is "description|mask".
    const QString images = QString::fromUtf8(kImagesType) + u'|' + QLatin1String(kImagesMask);
    const QString all = QString::fromUtf8(kAllType) + u'|' + QLatin1String(kAllMask);
    if (link)
        r.filters = {QString::fromUtf8(kHtmlFilesType) + u'|' + QLatin1String(kHtmlFilesMask), images, all};
    else
        r.filters = {images, all};
    const QStringList chosen = prompter().openFiles(r);
    if (chosen.isEmpty())
        return;
    // link is passed as forLink, so only link targets get the "///" reduction.
    const QString target = linkTarget(doc.fileName(), chosen.first(), relative, link);
    const QString selection = form->editor->selText();
    replaceSelection(form, link ? linkText(target, selection) : imageTagText(target, selection));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Date, time, file name, personal information

void insertDate(DocumentWindow *form) { replaceSelection(form, shortDateText(QDate::currentDate())); }

void insertTime(DocumentWindow *form) { replaceSelection(form, longTimeText(QTime::currentTime())); }

void insertDateTime(DocumentWindow *form) { replaceSelection(form, dateTimeText(QDateTime::currentDateTime())); }

void insertFileName(DocumentWindow *form)
{
    // Only the name without its folder is inserted.
    replaceSelection(form, QFileInfo(form->document().fileName()).fileName());
}

// Does nothing without a message when the file is missing. Its placeholders are filled from the
// document's name and untitled state, and the result goes in through the clipboard.
void insertPersonalInfo(DocumentWindow *form)
{
    const QString file = personalInfoFile();
    if (!QFileInfo::exists(file))
        return;
    const std::optional<QString> text = readTextBlock(file);
    if (!text)
        return;
    const Document &doc = form->document();
    pasteText(form, expandPlaceholders(*text, placeholderValuesFor(doc.fileName(), doc.isUntitled())));
    form->host()->showStatus(QString::fromUtf8(kPersonalInfoInserted));
}

void editPersonalInfo()
{
    const QString file = personalInfoFile();
    // Without a file, the defaults are edited; when reading an existing file fails, the user is
    // told and nothing opens.
    QStringList lines = defaultPersonalInfo();
    if (QFileInfo::exists(file)) {
        const std::optional<QStringList> read = readTextLinesOrTell(file);
        if (!read)
            return;
        lines = *read;
    }
    SimpleTextDialog &dlg = simpleTextForm();
    // The form is shared, so its help context is saved before and restored after this use.
    const int previousHelp = dlg.helpContext;
    dlg.setWindowTitle(QString::fromUtf8(kPersonalInfoCaption));
    dlg.setMemoFont(editorSettings().fontName, editorSettings().fontSize);
    dlg.helpContext = kPersonalInfoHelpContext;
    dlg.setLines(lines);
    const bool accepted = dlg.exec() == QDialog::Accepted;
    dlg.helpContext = previousHelp;
    if (!accepted)
        return;
    QString message;
    // The file is written only when the form is accepted.
    if (!writeUtf8TextFile(file, linesAsText(dlg.lines()), &message))
        error(message);
}

// ---------------------------------------------------------------------------------------------
// HTML

void insertTagPair(DocumentWindow *form)
{
    // A cancelled prompt inserts nothing; an empty tag is accepted and gives "<></>".
    const std::optional<QString> tag =
        prompter().inputBox(QString::fromUtf8(kTagCaption), QString::fromUtf8(kTagPrompt), QString());
    if (!tag)
        return;
    replaceSelection(form, tagPair(*tag, form->editor->selText()));
}

void insertLink(DocumentWindow *form) { insertLinkOrImage(form, true); }

void insertImageTag(DocumentWindow *form) { insertLinkOrImage(form, false); }

// ---------------------------------------------------------------------------------------------
// Text blocks

void writeBlock(DocumentWindow *form)
{
    FileDialogRequest r;
    r.title = QString::fromUtf8(kWriteBlockTitle);
    r.filters = blockFileTypes(form);
    r.directory = folders().textBlocks;
    // A file name that does not exist yet may be chosen, since the block is written there.
    r.mustExist = false;
    const QString file = prompter().saveFile(r);
    if (file.isEmpty())
        return;
    QString message;
    // The selection is written as it stands, an empty one included.
    if (!writeUtf8TextFile(file, form->editor->selText(), &message)) {
        error(message);
        return;
    }
    form->host()->showStatus(QStringLiteral("Block in ") + file + QStringLiteral(" geschrieben"));
}

void insertBlock(DocumentWindow *form)
{
    FileDialogRequest r;
    r.title = QString::fromUtf8(kInsertBlockTitle);
    r.filters = blockFileTypes(form);
    r.directory = folders().textBlocks;
    const QStringList chosen = prompter().openFiles(r);
    if (chosen.isEmpty())
        return;
    // Only the first chosen file is read; a file that cannot serve stops here after the user is
    // told.
    const std::optional<QString> text = readTextBlock(chosen.first());
    if (!text)
        return;
    pasteText(form, *text);
    form->host()->showStatus(chosen.first() + QStringLiteral(" eingefügt"));
}

// ---------------------------------------------------------------------------------------------
// Code templates

bool autoCompleteOn(DocumentWindow *form) { return completerOf(form) != nullptr; }

// Returns a copy, or an empty list while expansion is off.
QList<CodeTemplate> windowTemplates(DocumentWindow *form)
{
    const TemplateCompleter *c = completerOf(form);
    return c ? c->templates : QList<CodeTemplate>();
}

// Does nothing while expansion is off. Read errors and binary files are ignored without a message,
// and the previous list stays.
void loadTemplates(DocumentWindow *form, const QString &file)
{
    TemplateCompleter *c = completerOf(form);
    if (!c)
        return;
    QString message;
    const std::optional<TextFileLines> read = readTextLines(file, &message);
    if (read && !read->binary)
        c->templates = parseCodeTemplates(read->lines);
}

void toggleAutoComplete(DocumentWindow *form)
{
    if (TemplateCompleter *c = completerOf(form)) {
        // Deleting the completer turns expansion off and drops its templates.
        delete c;
    } else {
        // The list starts empty; the next highlighter attached to the window fills it.
        auto *completer = new TemplateCompleter(form);
        completer->setObjectName(QLatin1String(kCompleterName));
    }
    // Syncs the check mark with the new state; the if covers a window with no such action.
    if (QAction *a = form->action(QLatin1String(kAutoComplete)))
        a->setChecked(autoCompleteOn(form));
}

// Expands only while expansion is on and nothing is selected.
void expandTemplateAtCaret(DocumentWindow *form)
{
    const TemplateCompleter *c = completerOf(form);
    SourceEdit *e = form->editor;
    if (!c || e->hasSelection())
        return;
    // caretY and caretX count from 1, hence the minus ones; the line's break characters are
    // removed first.
    QString line = e->text(e->caretY() - 1);
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    // On "  for" with the caret after "r", caretX is 6, the column is 5 and the keyword is "for".
    const QString keyword = tokenBefore(line, e->caretX() - 1);
    const CodeTemplate *t = findTemplate(c->templates, keyword);
    if (!t)
        return;
    const TemplateExpansion x = expandTemplate(t->text, indentationOf(line));
    // With no selection, selStart is the caret, so start is where the keyword begins. The keyword
    // is selected, replaced, and the caret is set at start plus the expansion's caret offset.
    const int start = e->selStart() - int(keyword.size());
    e->select(start, e->selStart());
    e->setSelText(x.text);
    e->setSelStart(start + x.caret);
}

// ---------------------------------------------------------------------------------------------
// Installation

CommandTable<DocumentWindow> insertionCommands()
{
    // Each row gives the action name, caption, shortcut, menu and handler; each group begins with
    // a separator in its menu. The array is static, so the returned table stays valid.
    static const Command<CommandHandler<DocumentWindow>> rows[] = {
        Separator{{kInsertMenu}},
        {kInsertDate, "&Datum einfügen", {}, {kInsertMenu}, insertDate},
        {kInsertTime, "&Zeit einfügen", {}, {kInsertMenu}, insertTime},
        {kInsertDateTime, "&Daum und Zeit einfügen", {}, {kInsertMenu}, insertDateTime},
        {kInsertFileName, "Datei&name einfügen", {}, {kInsertMenu}, insertFileName},
        {kInsertPersonalInfo, "Persönliches Info einfügen", {}, {kInsertMenu}, insertPersonalInfo},
        Separator{{kHtmlPopup}},
        {kInsertTagPair, "Tag eintragen", {}, {kHtmlPopup}, insertTagPair},
        {kInsertLink, "Link einfügen", {}, {kHtmlPopup}, insertLink},
        {kInsertImageTag, "IMG Tag einfügen", {}, {kHtmlPopup}, insertImageTag},
        Separator{{kEditMenu}},
        // Ctrl+Alt+W belongs to "... in &Worte"; B for block is free.
        {kWriteBlock, "Block &Schreiben", Qt::CTRL | Qt::ALT | Qt::Key_B, {kEditMenu}, writeBlock},
        {kInsertBlock, "&Block Laden und einfügen", Qt::CTRL | Qt::ALT | Qt::Key_O, {kEditMenu}, insertBlock},
        Separator{{kSpecialMenu}},
        {kAutoComplete, "Auto-Vervollständigen", {}, {kSpecialMenu}, toggleAutoComplete},
    };
    return rows;
}

void installInsertionCommands(DocumentWindow *form)
{
    // A second call on the same window returns at once, so no command is added twice.
    if (form->findChild<QObject *>(QLatin1String(kInstalledMarker), Qt::FindDirectChildrenOnly))
        return;
    (new QObject(form))->setObjectName(QLatin1String(kInstalledMarker));
    // The highlighter hook loads the templates of each language attached while expansion is on.
    setTemplateListLoader(loadTemplates);
    // The auto-complete action exists only after this call, so it can be made checkable only
    // afterwards.
    buildCommands(form, insertionCommands(), form);
    form->action(QLatin1String(kAutoComplete))->setCheckable(true);

    // Ctrl+J acts in the editor only; while expansion is off it does nothing.
    QPointer<DocumentWindow> f(form);
    // The action belongs to the editor and is added to it, so its shortcut lives with the editor.
    auto *expand = new QAction(form->editor);
    expand->setObjectName(QLatin1String(kExpandTemplate));
    expand->setShortcut(Qt::CTRL | Qt::Key_J);
    form->editor->addAction(expand);
    // The QPointer and the window as context object keep the lambda from reaching a destroyed
    // window.
    QObject::connect(expand, &QAction::triggered, form, [f] {
        if (f)
            expandTemplateAtCaret(f);
    });
}
