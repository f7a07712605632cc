#include "search/searchinstall.h"

#include "app/tmainform.h"
#include "document/sourceedit.h"
#include "document/teditform.h"
#include "search/quicksearchbar.h"
#include "search/searchcommands.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QToolBar>

namespace {
QAction *command(TEditform *form, const char *name, const QString &caption, const QKeySequence &key,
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

QList<EditorDocument> openDocuments()
{
    QList<EditorDocument> docs;
    if (TMainform *main = TMainform::instance())
        for (TEditform *f : main->editforms())
            docs.append({f->Source, f->Dateiname});
    return docs;
}
} // namespace

SearchCommands *searchCommandsOf(TEditform *form)
{
    return form ? form->findChild<SearchCommands *>(QStringLiteral("SearchCommands"), Qt::FindDirectChildrenOnly)
                : nullptr;
}

void installSearchCommands(TEditform *form)
{
    auto *cmds = new SearchCommands(form->Source, form);
    cmds->setObjectName(QStringLiteral("SearchCommands"));
    QPointer<TEditform> f(form);
    cmds->fileName = [f] { return f ? f->Dateiname : QString(); };

    QMenu *menu = form->menuNamed(QStringLiteral("SuchenErsetzen1"));
    auto add = [menu](QAction *a) {
        if (menu && !menu->actions().contains(a))
            menu->addAction(a);
    };
    add(command(form, "Suchen1", QStringLiteral("&Suchen..."), QKeySequence(Qt::CTRL | Qt::Key_F),
                [cmds] { cmds->Showsearchreplacedialog(false); }));
    add(command(form, "Ersetzen1", QStringLiteral("&Ersetzen..."), QKeySequence(Qt::CTRL | Qt::Key_H),
                [cmds] { cmds->Showsearchreplacedialog(true); }));
    add(command(form, "Weitersuchen", QStringLiteral("&Weitersuchen"), QKeySequence(Qt::Key_F3),
                [cmds] { cmds->Weitersuchenclick(); }));
    if (menu)
        menu->addSeparator();
    add(command(form, "Extreplace", QStringLiteral("Erweitertes Ersetzen..."), QKeySequence(Qt::CTRL | Qt::Key_E),
                [cmds] { cmds->Extreplaceclick(); }));
    add(command(form, "InallenoffnenDateienersetzen1", QStringLiteral("In allen offenen Dateien ersetzen"), {},
                [cmds] { cmds->InallenoffnenDateienersetzen1Click(openDocuments()); }));
    add(command(form, "SuchErsetzListeErstellen", QStringLiteral("Such/Ersetzliste erstellen"), {},
                [cmds] { cmds->SuchErsetzListeErstellenClick(openDocuments); }));
    if (menu)
        menu->addSeparator();
    QAction *zaehlen = command(form, "Zaehlen", QStringLiteral("Zählen..."), {}, [cmds] { cmds->Zaehlenclick(); });
    add(zaehlen);
    add(command(form, "Logfilefilter1", QStringLiteral("Logdatei filtern..."), {}, [cmds] {
        cmds->Logfilefilter1Click([](const QString &name) {
            if (TMainform *main = TMainform::instance())
                main->Openfile(name, false);
        });
    }));
    add(command(form, "Gehezuzeile1", QStringLiteral("Gehe zu Zeile..."), QKeySequence(Qt::CTRL | Qt::Key_G), [cmds] {
        cmds->Gehezuzeile1Click([]() -> SourceEdit * {
            TMainform *main = TMainform::instance();
            TEditform *active = main ? main->activeEditform() : nullptr;
            return active ? active->Source : nullptr;
        });
    }));

    // The context menus carry counting under their own caption.
    QAction *zaehlenPopup = command(form, "Zaehlen2", QStringLiteral("Zählen...."), {}, [cmds] { cmds->Zaehlenclick(); });
    for (const char *name : {"PopupCJava", "PopupHTML", "Popupasml", "PopupPascal", "PopupMenuXML", "PopupMenuOthers",
                             "popupMenuallgemein"}) {
        QMenu *m = form->popupMenu(QLatin1String(name));
        if (m && !m->actions().contains(zaehlenPopup)) {
            m->addSeparator();
            m->addAction(zaehlenPopup);
        }
    }

    if (form->Owntoolbar) {
        auto *bar = new QuickSearchBar(form->Source, form->Owntoolbar);
        // A tool bar squeezes its widgets below their minimum; this one goes to the
        // extension menu whole instead of drawing its check boxes over each other.
        bar->setMinimumWidth(bar->minimumSizeHint().width());
        form->Owntoolbar->addWidget(bar);
    }
}
