/*
 * Implements the document window's commands that reach outside the program and lists them in one
 * table of menu and popup rows. The four look-ups share one path: take the selection or the word
 * at the caret, read the service's host from the settings file, build the address and hand it to
 * the URL opener. Opening in the browser saves the document first. Sending to the blog stores the
 * address the user confirms, copies the reformatted selection to the clipboard and opens that
 * address.
 */
#include "lookups/lookupcommands.h"

#include "commands/textcommands.h"
#include "document/documenthost.h"
#include "document/documentwindow.h"
#include "document/sourceedit.h"
#include "lookups/charconverterdialog.h"
#include "lookups/lookupaddress.h"
#include "lookups/lookupnames.h"
#include "platform/inifile.h"
#include "platform/prompter.h"
#include "platform/urlopener.h"
#include "settings/folders.h"
#include "settings/settingsfilecheck.h"

#include <QClipboard>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>

using namespace DocumentWindowNames;
using namespace LookupNames;

namespace {

// The selected text, or the word at the caret selected first; empty when there is neither.
QString selectionOrWord(SourceEdit *e)
{
    // Selecting the word here changes the editor's selection, which stays selected after the
    // look-up.
    if (!e->hasSelection())
        e->selectWordAtCaret();
    return e->selText();
}

// Failures of the look-ups are not reported: the browser shows its own.
void lookUp(DocumentWindow *form, LookupService service)
{
    const QString text = selectionOrWord(form->editor);
    // The settings file is read on every look-up, so a host changed in it takes effect for the
    // next look-up.
    const IniFile settings(folders().settingsFile);
    openUrl(lookupUrl(service, lookupHost(settings, service), text));
}

void webSearch(DocumentWindow *form) { lookUp(form, LookupService::WebSearch); }
void newsgroupSearch(DocumentWindow *form) { lookUp(form, LookupService::NewsgroupSearch); }
void germanToEnglish(DocumentWindow *form) { lookUp(form, LookupService::DictionaryGermanEnglish); }
void englishToGerman(DocumentWindow *form) { lookUp(form, LookupService::DictionaryEnglishGerman); }

void showGeneralPopup(DocumentWindow *form)
{
    if (QMenu *menu = form->popupMenu(QLatin1String(kGeneralPopup)))
        menu->popup(QCursor::pos());
}

} // namespace

void showCharConverter(DocumentWindow *form) { CharConverterDialog::showFor(form); }

void openInBrowser(DocumentWindow *form)
{
    // The modified state is read again after saving, since a cancelled save leaves the document
    // modified.
    if (form->isModified())
        form->save();
    const QString file = form->document().fileName();
    // An untitled document whose saving was cancelled has no file to show.
    if (form->isModified() || !QFileInfo(file).isFile())
        return;
    form->host()->showStatus(QString::fromUtf8(kOpeningInBrowser));
    // The file goes out as an absolute local-file URL; on failure the status line names the file
    // as the document stores it.
    if (!openUrl(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath())))
        form->host()->showStatus(QString::fromUtf8(kBrowserFailed).arg(file));
}

void selectionToBlog(DocumentWindow *form)
{
    SourceEdit *e = form->editor;
    // Without a selection nothing is asked, stored or opened.
    if (!e->hasSelection())
        return;
    IniFile settings(folders().settingsFile);
    const std::optional<QString> address = prompter().inputBox(
        QString::fromUtf8(kBlogCaption), QString::fromUtf8(kBlogPrompt), blogAddress(settings));
    // Cancelling the prompt leaves the stored address unchanged.
    if (!address)
        return;
    setBlogAddress(settings, *address);
    QString error;
    // A failed write of the settings file is shown, but the clipboard copy and the browser opening
    // still happen.
    if (!writeSettingsIni(settings, &error))
        prompter().showMessage(error, MsgType::Error);
    QGuiApplication::clipboard()->setText(TextCommands::reformatText(e->selText(), TextCommands::Unlimited, true));
    // fromUserInput also accepts an address typed without a scheme.
    openUrl(QUrl::fromUserInput(*address));
}

CommandTable<DocumentWindow> lookupCommands()
{
    // Each row gives the objectName, caption, shortcut, the menus or popups it joins and its
    // handler. Each look-up handler appears twice: once in the Special menu and once in the
    // popups, under different objectNames.
    static const Command<CommandHandler<DocumentWindow>> rows[] = {
        Separator{{kCharsetMenu}},
        {kCharConverter, "&Zeichentabelle ...", {}, {kCharsetMenu}, showCharConverter},
        Separator{{kSpecialMenu}},
        {kWebSearchInMenu, "Text in Google nachschlagen", {}, {kSpecialMenu}, webSearch},
        {kNewsgroupSearchInMenu, "Text in Google Groups nachschlagen", {}, {kSpecialMenu}, newsgroupSearch},
        {kGermanEnglishInMenu, "Text in LEO Deutsch->Englisch übersetzen", {}, {kSpecialMenu}, germanToEnglish},
        {kEnglishGermanInMenu, "Text in LEO Englisch->Deutsch übersetzen", {}, {kSpecialMenu}, englishToGerman},
        Separator{withAllPopups()},
        {kWebSearch, "Google nachschlagen", {}, withAllPopups(), webSearch},
        {kNewsgroupSearch, "Google Groups nachschlagen", {}, withAllPopups(), newsgroupSearch},
        {kGermanEnglish, "LEO deutsch->englisch", {}, withAllPopups(), germanToEnglish},
        {kEnglishGerman, "LEO englisch -> deutsch", {}, withAllPopups(), englishToGerman},
        Separator{{kHtmlPopup, kXmlPopup, kOthersPopup}},
        {kOpenInBrowser, "Im Browser anzeigen", {}, {kHtmlPopup, kXmlPopup}, openInBrowser},
        {kSelectionToBlog, "Selektierten Text in Wordpress", {}, {kHtmlPopup}, selectionToBlog},
        {kMore, "Mehr...", {}, {kHtmlPopup, kOthersPopup}, showGeneralPopup},
    };
    return rows;
}

void installLookupCommands(DocumentWindow *form) { buildCommands(form, lookupCommands(), form); }
