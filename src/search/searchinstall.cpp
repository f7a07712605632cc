/*
 * Declares the search menu table and attaches it to a document window through a SearchCommands
 * object parented to that window. installSearchCommands creates the object and names it so that
 * searchCommandsOf can find it among the window's direct children. It gives the object a file-name
 * callback and hands the table to buildCommands. Commands that need the other windows reach them
 * through the window's host. When the window has its own tool bar, a quick search bar is added to
 * it.
 */
#include "search/searchinstall.h"

#include "document/documenthost.h"
#include "document/sourceedit.h"
#include "document/documentwindow.h"
#include "document/documentwindownames.h"
#include "search/quicksearchbar.h"
#include "search/searchcommands.h"
#include "search/searchnames.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QToolBar>

using namespace DocumentWindowNames;
using namespace SearchNames;

namespace {
QList<EditorDocument> openDocuments(const DocumentHost *host)
{
    QList<EditorDocument> docs;
    for (DocumentWindow *f : host->documentWindows())
        docs.append({f->editor, f->document().fileName()});
    return docs;
}

// The search commands belong to a document window; the other windows are its host's.
DocumentHost *hostOf(const SearchCommands *c) { return static_cast<DocumentWindow *>(c->parent())->host(); }

void showFind(SearchCommands *c) { c->showSearchReplaceDialog(false); }
void showReplace(SearchCommands *c) { c->showSearchReplaceDialog(true); }
void replaceInAllWindows(SearchCommands *c) { c->replaceInAllWindows(openDocuments(hostOf(c))); }

void createSearchReplaceList(SearchCommands *c)
{
    const DocumentHost *host = hostOf(c);
    // The lambda lists the documents only when it is called, so the list holds the windows open at
    // that moment rather than at install time.
    c->createSearchReplaceList([host] { return openDocuments(host); });
}

void filterLogFile(SearchCommands *c)
{
    DocumentHost *host = hostOf(c);
    c->filterLogFile([host](const QString &name) { host->openFile(name, false); });
}

void goToLine(SearchCommands *c)
{
    const DocumentHost *host = hostOf(c);
    // The active window is asked for at call time, so it may be a different window from the one
    // owning these commands.
    c->goToLine([host]() -> SourceEdit * {
        DocumentWindow *active = host->activeDocumentWindow();
        return active ? active->editor : nullptr;
    });
}
} // namespace

CommandTable<SearchCommands> searchCommands()
{
    using S = SearchCommands;
    // The table is static so that the returned table refers to storage that outlives the call.
    // Each handler is either a free helper taking SearchCommands* or a member pointer of S.
    static const Command<CommandHandler<SearchCommands>> rows[] = {
        {kFind, "&Suchen...", Qt::CTRL | Qt::Key_F, {kSearchMenu}, showFind},
        {kReplace, "&Ersetzen...", Qt::CTRL | Qt::Key_H, {kSearchMenu}, showReplace},
        {kFindNext, "&Weitersuchen", Qt::Key_F3, {kSearchMenu}, &S::findNext},
        Separator{{kSearchMenu}},
        {kExtendedReplace, "Erweitertes Ersetzen...", Qt::CTRL | Qt::Key_E, {kSearchMenu}, &S::showExtendedReplace},
        {kReplaceInAllFiles, "In allen offenen Dateien ersetzen", {}, {kSearchMenu}, replaceInAllWindows},
        {kCreateSearchReplaceList, "Such/Ersetzliste erstellen", {}, {kSearchMenu}, createSearchReplaceList},
        Separator{{kSearchMenu}},
        {kCount, "Zählen...", {}, {kSearchMenu}, &S::count},
        {kFilterLogFile, "Logdatei filtern...", {}, {kSearchMenu}, filterLogFile},
        {kGoToLine, "Gehe zu Zeile...", Qt::CTRL | Qt::Key_G, {kSearchMenu}, goToLine},
        // The context menus carry counting under their own caption.
        Separator{withAllPopups()},
        {kCountInPopup, "Zählen....", {}, withAllPopups(), &S::count},
    };
    return rows;
}

SearchCommands *searchCommandsOf(DocumentWindow *form)
{
    // The lookup is by objectName among direct children only, so it yields nullptr for a null form
    // or before installSearchCommands has run.
    return form ? form->findChild<SearchCommands *>(QLatin1String(kSearchCommands), Qt::FindDirectChildrenOnly)
                : nullptr;
}

void installSearchCommands(DocumentWindow *form)
{
    auto *cmds = new SearchCommands(form->editor, form);
    cmds->setObjectName(QLatin1String(kSearchCommands));
    // The QPointer makes the callback return an empty string once the window is gone, instead of
    // touching a destroyed object.
    QPointer<DocumentWindow> f(form);
    cmds->fileName = [f] { return f ? f->document().fileName() : QString(); };

    buildCommands(form, searchCommands(), cmds);

    if (form->ownToolBar) {
        auto *bar = new QuickSearchBar(form->editor, form->ownToolBar);
        // A tool bar squeezes its widgets below their minimum; this one goes to the
        // extension menu whole instead of drawing its check boxes over each other.
        bar->setMinimumWidth(bar->minimumSizeHint().width());
        form->ownToolBar->addWidget(bar);
    }
}
