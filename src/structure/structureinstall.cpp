#include "structure/structureinstall.h"

#include "document/documenthost.h"
#include "document/sourceedit.h"
#include "document/documentwindow.h"
#include "platform/statusline.h"
#include "settings/editorsettings.h"
#include "structure/operatorformat.h"
#include "structure/pascalstructurer.h"
#include "structure/codelinecountdialog.h"
#include "structure/structurecommands.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {

// The window's own copy of the rule set for indentation on Enter.
class RuleSetHolder : public QObject {
public:
    using QObject::QObject;
    WindowRuleSet set;
};

QAction *command(DocumentWindow *form, const char *name, const QString &caption, std::function<void()> run)
{
    QAction *a = form->action(QLatin1String(name));
    if (!a) {
        a = new QAction(caption, form);
        a->setObjectName(QLatin1String(name));
    }
    QObject::connect(a, &QAction::triggered, form, std::move(run));
    return a;
}

void addTo(DocumentWindow *form, QAction *a, std::initializer_list<const char *> menus)
{
    for (const char *name : menus) {
        QMenu *m = form->popupMenu(QLatin1String(name));
        if (!m)
            m = form->menuNamed(QLatin1String(name));
        if (m && !m->actions().contains(a))
            m->addAction(a);
    }
}

CodeCountDocuments hostDocuments(const DocumentHost *host)
{
    CodeCountDocuments d;
    d.active = [host]() -> SourceEdit * {
        DocumentWindow *f = host->activeDocumentWindow();
        return f ? f->editor : nullptr;
    };
    d.all = [host] {
        QList<SourceEdit *> list;
        for (DocumentWindow *f : host->documentWindows())
            list << f->editor;
        return list;
    };
    d.childWindowCount = [host] { return int(host->documentWindows().size()); };
    return d;
}

} // namespace

void installStructureCommands(DocumentWindow *form)
{
    if (form->findChild<QObject *>(QStringLiteral("StrukterSet"), Qt::FindDirectChildrenOnly))
        return; // installed already
    QPointer<DocumentWindow> f(form);
    auto ed = [f] { return f ? f->editor : nullptr; };

    QAction *strukturierenAction = command(form, "Strukturieren1", QStringLiteral("Strukturieren"), [f, ed] {
        if (SourceEdit *e = ed())
            strukturieren(e, f->language);
    });
    addTo(form, strukturierenAction,
          {"Sonderfunktionen1", "PopupCJava", "PopupPascal", "PopupHTML", "PopupMenuXML", "PopupMenuOthers"});

    QAction *pascal = command(form, "Pascalautoindent1", QStringLiteral("Pascal Strukturieren"), [ed] {
        if (SourceEdit *e = ed())
            pascalStrukturieren(e);
    });
    QAction *pascalOps = command(form, "Operatoreninleerzeicheneinbetten1", QStringLiteral("Operatoren in Leerzeichen einbetten"),
                                 [ed] {
                                     if (SourceEdit *e = ed())
                                         operatorenInLeerzeichenEinbetten(e);
                                 });
    addTo(form, pascal, {"PopupPascal"});
    addTo(form, pascalOps, {"PopupPascal"});

    QAction *autoindent = command(form, "Autoindent", QStringLiteral("Quelltext einrücken"), [ed] {
        if (SourceEdit *e = ed())
            quelltextEinruecken(e);
    });
    autoindent->setStatusTip(QStringLiteral("Rückt den Quelltext zwischen Braces {} ein."));
    autoindent->setToolTip(autoindent->statusTip());
    QAction *expand = command(form, "Klammernexpand", QStringLiteral("Klammern in eine Zeile"), [ed] {
        if (SourceEdit *e = ed())
            klammernInEineZeile(e);
    });
    expand->setStatusTip(QStringLiteral("Fügt Zeilenumbrüche ein, so dass Braces {} in einer  Zeile sind."));
    expand->setToolTip(expand->statusTip());
    QAction *cOps = command(form, "Formatiereoperatoren1", QStringLiteral("Formatiere Operatoren"), [ed] {
        if (SourceEdit *e = ed())
            formatiereOperatoren(e);
    });
    addTo(form, autoindent, {"PopupCJava"});
    addTo(form, expand, {"PopupCJava"});
    addTo(form, cOps, {"PopupCJava"});

    QAction *asmAction = command(form, "Asmstrukturieren1", QStringLiteral("Assembler Strukturieren"), [ed] {
        if (SourceEdit *e = ed())
            assemblerStrukturieren(e);
    });
    addTo(form, asmAction, {"Popupasml"});

    QAction *counter = command(form, "LinesOfCodeCounter", QStringLiteral("Zähle Quelltextzeilen ..."),
                               [f, host = form->host()] { countCodeLines(hostDocuments(host), f ? f->window() : nullptr); });
    addTo(form, counter, {"Sonderfunktionen1"});

    // Indentation on Enter, with the window's own rule set loaded at the first Enter.
    auto *holder = new RuleSetHolder(form);
    holder->setObjectName(QStringLiteral("StrukterSet"));
    QObject::connect(form->editor, &SourceEdit::keyReleased, holder,
                     [f, holder](int key, Qt::KeyboardModifiers, quint32) {
                         if ((key == Qt::Key_Return || key == Qt::Key_Enter) && editorSettings().strukterEinruecken && f)
                             strukterEinruecken(f->editor, f->language, holder->set);
                     });
}

void loadStructureTables()
{
    loadOperatorSwitches();
    const QString notice = LoadTokenTable();
    if (!notice.isEmpty())
        showStatus(notice);
}
