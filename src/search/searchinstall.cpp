#include "search/searchinstall.h"

#include "document/documenthost.h"
#include "document/sourceedit.h"
#include "document/documentwindow.h"
#include "search/quicksearchbar.h"
#include "search/searchcommands.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QToolBar>

namespace {
QAction *command(DocumentWindow *form, const char *name, const QString &caption, const QKeySequence &key,
                 std::function<void()> run)
{
    QAction *a = form->action(QLatin1String(name));
    if (!a) {
        a = new QAction(caption, form);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
    }
    QObject::connect(a, &QAction::triggered, form, std::move(run));
    return a;
}

QList<EditorDocument> openDocuments(const DocumentHost *host)
{
    QList<EditorDocument> docs;
    for (DocumentWindow *f : host->documentWindows())
        docs.append({f->editor, f->document().fileName()});
    return docs;
}
} // namespace

SearchCommands *searchCommandsOf(DocumentWindow *form)
{
    return form ? form->findChild<SearchCommands *>(QStringLiteral("SearchCommands"), Qt::FindDirectChildrenOnly)
                : nullptr;
}

void installSearchCommands(DocumentWindow *form)
{
    auto *cmds = new SearchCommands(form->editor, form);
    cmds->setObjectName(QStringLiteral("SearchCommands"));
    QPointer<DocumentWindow> f(form);
    DocumentHost *host = form->host();
    cmds->fileName = [f] { return f ? f->document().fileName() : QString(); };

    QMenu *menu = form->menuNamed(QStringLiteral("SuchenErsetzen1"));
    auto add = [menu](QAction *a) {
        if (menu && !menu->actions().contains(a))
            menu->addAction(a);
    };
    add(command(form, "Suchen1", QStringLiteral("&Suchen..."), QKeySequence(Qt::CTRL | Qt::Key_F),
                [cmds] { cmds->showSearchReplaceDialog(false); }));
    add(command(form, "Ersetzen1", QStringLiteral("&Ersetzen..."), QKeySequence(Qt::CTRL | Qt::Key_H),
                [cmds] { cmds->showSearchReplaceDialog(true); }));
    add(command(form, "Weitersuchen", QStringLiteral("&Weitersuchen"), QKeySequence(Qt::Key_F3),
                [cmds] { cmds->findNext(); }));
    if (menu)
        menu->addSeparator();
    add(command(form, "Extreplace", QStringLiteral("Erweitertes Ersetzen..."), QKeySequence(Qt::CTRL | Qt::Key_E),
                [cmds] { cmds->showExtendedReplace(); }));
    add(command(form, "InallenoffnenDateienersetzen1", QStringLiteral("In allen offenen Dateien ersetzen"), {},
                [cmds, host] { cmds->replaceInAllWindows(openDocuments(host)); }));
    add(command(form, "SuchErsetzListeErstellen", QStringLiteral("Such/Ersetzliste erstellen"), {},
                [cmds, host] { cmds->createSearchReplaceList([host] { return openDocuments(host); }); }));
    if (menu)
        menu->addSeparator();
    QAction *zaehlen = command(form, "Zaehlen", QStringLiteral("Zählen..."), {}, [cmds] { cmds->count(); });
    add(zaehlen);
    add(command(form, "Logfilefilter1", QStringLiteral("Logdatei filtern..."), {}, [cmds, host] {
        cmds->filterLogFile([host](const QString &name) { host->openFile(name, false); });
    }));
    add(command(form, "Gehezuzeile1", QStringLiteral("Gehe zu Zeile..."), QKeySequence(Qt::CTRL | Qt::Key_G), [cmds, host] {
        cmds->goToLine([host]() -> SourceEdit * {
            DocumentWindow *active = host->activeDocumentWindow();
            return active ? active->editor : nullptr;
        });
    }));

    // The context menus carry counting under their own caption.
    QAction *zaehlenPopup = command(form, "Zaehlen2", QStringLiteral("Zählen...."), {}, [cmds] { cmds->count(); });
    for (const char *name : {"PopupCJava", "PopupHTML", "Popupasml", "PopupPascal", "PopupMenuXML", "PopupMenuOthers",
                             "popupMenuallgemein"}) {
        QMenu *m = form->popupMenu(QLatin1String(name));
        if (m && !m->actions().contains(zaehlenPopup)) {
            m->addSeparator();
            m->addAction(zaehlenPopup);
        }
    }

    if (form->ownToolBar) {
        auto *bar = new QuickSearchBar(form->editor, form->ownToolBar);
        // A tool bar squeezes its widgets below their minimum; this one goes to the
        // extension menu whole instead of drawing its check boxes over each other.
        bar->setMinimumWidth(bar->minimumSizeHint().width());
        form->ownToolBar->addWidget(bar);
    }
}
