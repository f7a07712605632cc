#include "highlight/highlightselect.h"

#include "app/tmainform.h"
#include "document/sourceedit.h"
#include "document/teditform.h"
#include "highlight/assignmenttable.h"
#include "highlight/catalogue.h"
#include "highlight/colourslots.h"
#include "highlight/syngeneralsyn.h"
#include "highlight/synstocksyn.h"
#include "highlight/thighlighterdefforn.h"
#include "highlight/thighlightzuordnungform.h"
#include "highlight/tpreview.h"
#include "settings/editorsettings.h"
#include "settings/folders.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

namespace {
constexpr const char *userExtras =
    "Number=Nummern;ReservedWord=Keywords;Predefined=Parameter;SpecialVariable=Reserved;Operator=Operationen";

std::function<void(TEditform *, const QString &)> g_templateLoader;

const char *const submenus[] = {"&Programmiersprachen", "&Scriptsprachen", "&Web",   "&Datenbanken",
                                "&Assembler",           "&Windows",        "&Texte", "S&onstiges"};

void colourAttribute(SynHighlighterAttribute *a, int slot)
{
    if (!a)
        return;
    const ColourSlotValue &v = colourSlot(slot);
    a->setForeground(v.colour);
    a->setStyle(decodeStyle(v.style));
}

QString stripAmpersand(QString s) { return s.remove(u'&'); }

void showChoice(TEditform *form, HighlighterChoice *c)
{
    if (c->choosedhighlighter)
        c->choosedhighlighter->setText(QStringLiteral("Highlighter: ") + form->Sprache);
    if (TMainform *m = TMainform::instance())
        m->Status(QStringLiteral("Gewählter Highlighter: ") + form->Sprache);
    if (c->highligthercaption && c->choosedhighlighter)
        c->highligthercaption->setText(QStringLiteral("  ") + c->choosedhighlighter->text());
}

void selectListEntry(HighlighterChoice *c, const QString &name, bool byHandler)
{
    if (!c->Syntaxliste)
        return;
    int index = -1;
    for (int i = 0; i < c->Syntaxliste->count(); ++i)
        if (c->Syntaxliste->itemText(i).compare(name, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    if (byHandler) {
        const qsizetype h = c->Clickprozeduren.indexOf(c->Myhighlighter);
        if (h >= 0)
            index = int(h);
    }
    c->Syntaxliste->setCurrentIndex(index);
}

QStringList typesFor(SynCustomHighlighter *h)
{
    const auto [description, mask] = AssignmentTable::splitFilter(h->GetDefaultFilter());
    return {QStringLiteral("Alles (*.*)"), description + u'(' + mask + u')'};
}

QString extensionOf(const QString &fileName)
{
    const QString name = fileName.mid(qMax(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\')) + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot).toLower();
}
} // namespace

HighlighterChoice::HighlighterChoice(TEditform *f) : QObject(f), form(f)
{
    setObjectName(QStringLiteral("HighlighterChoice"));
}

HighlighterChoice *highlighterChoice(TEditform *form)
{
    return form ? form->findChild<HighlighterChoice *>(QStringLiteral("HighlighterChoice"), Qt::FindDirectChildrenOnly)
                : nullptr;
}

void setTemplateListLoader(std::function<void(TEditform *, const QString &)> loader)
{
    g_templateLoader = std::move(loader);
}

void colourHighlighter(SynCustomHighlighter *h, const char *extras)
{
    if (!h)
        return;
    h->beginUpdate();
    if (extras) {
        for (const QString &pair : QString::fromLatin1(extras).split(u';', Qt::SkipEmptyParts)) {
            const qsizetype eq = pair.indexOf(u'=');
            colourAttribute(h->attributeByName(pair.left(eq)), colourSlotByName(pair.mid(eq + 1)));
        }
    }
    h->endUpdate();
}

void colourDefaults(SynCustomHighlighter *h)
{
    h->beginUpdate();
    colourAttribute(h->GetDefaultAttribute(0), SlotKommentar);
    colourAttribute(h->GetDefaultAttribute(2), SlotKeywords);
    colourAttribute(h->GetDefaultAttribute(1), SlotIdentifier);
    colourAttribute(h->GetDefaultAttribute(3), SlotStrings);
    colourAttribute(h->GetDefaultAttribute(5), SlotSymbole);
    if (SynHighlighterAttribute *space = h->GetDefaultAttribute(4)) {
        space->setBackground(colourSlot(SlotLeerzeichen).colour);
        space->setStyle(decodeStyle(colourSlot(SlotLeerzeichen).style));
    }
    h->endUpdate();
}

void recolourHighlighter(SynCustomHighlighter *h)
{
    if (!h)
        return;
    colourDefaults(h);
    if (auto *stock = qobject_cast<SynStockHighlighter *>(h)) {
        colourHighlighter(h, stock->extraSlots().toLatin1().constData());
        return;
    }
    for (const LanguageRow &r : languageTable())
        if (highlighterCatalogue().instance(r.number) == h && r.number != 46) {
            colourHighlighter(h, r.extras);
            return;
        }
    colourHighlighter(h, userExtras);
}

void ApplyHighlighter(TEditform *form, SynCustomHighlighter *h)
{
    HighlighterChoice *c = highlighterChoice(form);
    if (!c || !h)
        return;
    form->Sprache = h->GetLanguageName();
    if (c->choosedhighlighter)
        c->choosedhighlighter->setText(QStringLiteral("Highlighter: ") + form->Sprache);
    const QString scheme = colourSchemeFile(form->Sprache);
    if (QFileInfo(scheme).isFile())
        LoadColourScheme(scheme);
    colourDefaults(h);
    c->saveDialogFilters = typesFor(h);
    showChoice(form, c);
    selectListEntry(c, form->Sprache, true);
}

void AttachHighlighter(TEditform *form, SynCustomHighlighter *h)
{
    HighlighterChoice *c = highlighterChoice(form);
    if (!c || !h)
        return;
    QsciLexer *old = form->Source->lexer();
    if (!old || highlighterOfLexer(old) != h) {
        form->Source->setLexer(makeEditorLexer(h, form->Source));
        delete old;
    }
    c->current = h;
    form->applyFont();
    if (g_templateLoader) {
        QString name = h->GetLanguageName();
        for (QChar ch : QStringLiteral("<>|/\\?*\":"))
            name.replace(ch, u' ');
        const QString file = folders().codeTemplates + name + QStringLiteral(".dci");
        if (QFileInfo(file).isFile())
            g_templateLoader(form, file);
    }
    form->SelectPopupMenu();
}

void applyLanguage(TEditform *form, int number)
{
    HighlighterChoice *c = highlighterChoice(form);
    SynCustomHighlighter *h = highlighterCatalogue().instance(number);
    if (!c || !h)
        return;
    const LanguageRow &row = languageTable()[number - 1];
    c->Myhighlighter = {number, -1};
    ApplyHighlighter(form, h);
    if (auto *stock = qobject_cast<SynStockHighlighter *>(h))
        colourHighlighter(h, stock->extraSlots().toLatin1().constData());
    else
        colourHighlighter(h, row.extras);
    AttachHighlighter(form, h);
    c->saveDialogDefaultExt = QLatin1String(row.extension);
}

void ApplyUserHighlighter(TEditform *form, int index)
{
    HighlighterChoice *c = highlighterChoice(form);
    const QList<TSynGeneralSyn *> &defs = highlighterCatalogue().Defhighligthers();
    if (!c || index < 0 || index >= defs.size())
        return;
    TSynGeneralSyn *u = defs[index];
    c->Myhighlighter = {0, -1};
    ApplyHighlighter(form, u);
    colourHighlighter(u, userExtras);
    AttachHighlighter(form, u);
    c->saveDialogFilters = typesFor(u);
    form->Sprache = u->GetLanguageName();
    const QString scheme = colourSchemeFile(form->Sprache);
    if (QFileInfo(scheme).isFile())
        LoadColourScheme(scheme);
    showChoice(form, c);
    selectListEntry(c, form->Sprache, false);
}

void SetDefhighligtherClick(TEditform *form, QObject *sender)
{
    HighlighterChoice *c = highlighterChoice(form);
    if (!c)
        return;
    int i = c->Tag;
    if (auto *a = qobject_cast<QAction *>(sender); a && a->data().isValid()) {
        i = a->data().toInt();
        c->Tag = i;
    }
    ApplyUserHighlighter(form, i);
}

void runHighlighterHandler(TEditform *form, const HighlighterHandler &h, QObject *sender)
{
    HighlighterChoice *c = highlighterChoice(form);
    if (!c)
        return;
    if (h.number > 0) {
        applyLanguage(form, h.number);
    } else if (h.number == 0) {
        if (h.userIndex >= 0) {
            // A list entry names its own highlighter; remember it like a menu choice, so
            // re-applying after a colour change keeps this highlighter.
            c->Tag = h.userIndex;
            ApplyUserHighlighter(form, h.userIndex);
        } else {
            SetDefhighligtherClick(form, sender);
        }
    }
}

void SelectHighlighterByName(TEditform *form, const QString &lowerName)
{
    const int n = languageNumber(lowerName);
    if (n > 0) {
        applyLanguage(form, n);
        return;
    }
    applyLanguage(form, 58);
    const QList<TSynGeneralSyn *> &defs = highlighterCatalogue().Defhighligthers();
    for (int i = 0; i < defs.size(); ++i)
        if (defs[i]->GetLanguageName().toLower() == lowerName) {
            ApplyUserHighlighter(form, i);
            break;
        }
}

void Syntaxelemente(TEditform *form)
{
    HighlighterChoice *c = highlighterChoice(form);
    if (!c || c->Myhighlighter.number < 0)
        return;
    runHighlighterHandler(form, c->Myhighlighter, form);
}

void SyntaxlisteClick(TEditform *form)
{
    HighlighterChoice *c = highlighterChoice(form);
    if (!c || !c->Syntaxliste)
        return;
    const int i = c->Syntaxliste->currentIndex();
    if (i >= 0 && i < c->Clickprozeduren.size())
        runHighlighterHandler(form, c->Clickprozeduren[i], c->Syntaxliste);
}

void selectPopupForHighlighter(TEditform *form)
{
    HighlighterChoice *c = highlighterChoice(form);
    if (!c || !c->current)
        return;
    QString name = QStringLiteral("PopupMenuOthers");
    if (c->Myhighlighter.number > 0)
        name = QLatin1String(languageTable()[c->Myhighlighter.number - 1].popup);
    if (QMenu *m = form->popupMenu(name))
        form->setCurrentPopup(m);
}

void Kexwords1Click(TEditform *form)
{
    HighlighterChoice *c = highlighterChoice(form);
    if (!c || !c->current)
        return;
    QString words;
    for (int kind = 0; kind <= 6; ++kind)
        words += c->current->GetKeyWords(kind);
    if (!words.isEmpty())
        form->Source->SetSelText(words);
}

void ZuordnungFor(TEditform *form, const QString &fileName)
{
    const int mode = editorSettings().highlighterwahl;
    const QString ext = extensionOf(fileName);
    if (mode == 0) {
        SelectHighlighterByName(form, assignmentTable().firstHighlighter(ext).toLower());
        return;
    }
    if (mode != 1 && mode != 2)
        return;
    const QStringList list = assignmentTable().highlighters(ext);
    if (list.isEmpty()) {
        applyLanguage(form, 58);
    } else if (list.size() == 1) {
        SelectHighlighterByName(form, list.first().toLower());
    } else if (mode == 2) {
        applyLanguage(form, 58);
    } else {
        const QString chosen = THighlighterchoseform::choose(list, form);
        if (chosen.isEmpty())
            applyLanguage(form, 58);
        else
            SelectHighlighterByName(form, chosen.toLower());
    }
}

void ColorFontAdjust(TEditform *form)
{
    form->applyFont();
    // A window without a language has no scheme file of its own.
    if (!form->Sprache.isEmpty())
        SaveColourScheme(colourSchemeFile(form->Sprache));
    Syntaxelemente(form);
}

void ChangeSyntaxAttributes()
{
    TMainform *m = TMainform::instance();
    if (!m)
        return;
    const QList<TEditform *> forms = m->editforms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        ColorFontAdjust(*it);
}

QStringList Getfilter() { return assignmentTable().dialogFilters(); }

void UpdateHighLigthter()
{
    assignmentTable().save(folders().settingsFile);
    assignmentTable().load(folders().settingsFile);
    assignmentTable().sortByName();
}

void resetAssignmentTable()
{
    HighlighterCatalogue &cat = highlighterCatalogue();
    QList<std::pair<QString, QString>> list;
    for (SynCustomHighlighter *h : cat.builtIns())
        list.append({h->GetLanguageName().isEmpty() ? h->objectName() : h->GetLanguageName(), h->GetDefaultFilter()});
    for (TSynGeneralSyn *g : cat.Defhighligthers())
        list.append({g->GetLanguageName().isEmpty() ? g->objectName() : g->GetLanguageName(), g->GetDefaultFilter()});
    assignmentTable().rebuild(list);
    assignmentTable().save(folders().settingsFile);
}

void installHighlighterCommands(TEditform *form)
{
    if (highlighterChoice(form))
        return;
    auto *c = new HighlighterChoice(form);
    QMenu *syntax = form->menuNamed(QStringLiteral("Syntax1"));
    if (!syntax)
        return;
    QMap<QString, QMenu *> subs;
    for (const char *s : submenus) {
        QMenu *m = syntax->addMenu(QLatin1String(s));
        m->setObjectName(stripAmpersand(QLatin1String(s)).remove(u' ') + QStringLiteral("1"));
        subs.insert(QLatin1String(s), m);
    }
    QPointer<TEditform> f(form);
    for (const LanguageRow &r : languageTable()) {
        if (!r.submenu)
            continue;
        QMenu *m = subs.value(QLatin1String(r.submenu));
        QAction *a = m->addAction(QString::fromUtf8(r.caption));
        a->setObjectName(QLatin1String(r.handler));
        a->setProperty("languageNumber", r.number);
        if (r.number == 9)
            a->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_8));
        else if (r.number == 20)
            a->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_6));
        else if (r.number == 16)
            a->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_4));
        const int n = r.number;
        QObject::connect(a, &QAction::triggered, form, [f, n, a] {
            if (f)
                runHighlighterHandler(f, {n, -1}, a);
        });
    }
    QMenu *own = syntax->addMenu(QStringLiteral("Eigene Highlighter"));
    own->setObjectName(QStringLiteral("EigeneHighlighter1"));
    const QList<TSynGeneralSyn *> &defs = highlighterCatalogue().Defhighligthers();
    for (int i = 0; i < defs.size(); ++i) {
        QAction *a = own->addAction(defs[i]->GetLanguageName());
        a->setObjectName(QStringLiteral("Highlighter%1").arg(i));
        a->setData(i);
        a->setProperty("userIndex", i);
        QObject::connect(a, &QAction::triggered, form, [f, a] {
            if (f)
                SetDefhighligtherClick(f, a);
        });
    }
    c->choosedhighlighter = syntax->addAction(QStringLiteral("Kein Highlighter gewählt"));
    c->choosedhighlighter->setObjectName(QStringLiteral("choosedhighlighter"));

    // The list box: every item with a handler, first level before its sub-items.
    struct Entry {
        QString caption;
        HighlighterHandler handler;
    };
    QList<Entry> entries;
    const auto visit = [&entries](QAction *a) {
        if (a->property("languageNumber").isValid())
            entries.append({stripAmpersand(a->text()), {a->property("languageNumber").toInt(), -1}});
        else if (a->property("userIndex").isValid())
            entries.append({stripAmpersand(a->text()), {0, a->property("userIndex").toInt()}});
    };
    for (QAction *a : syntax->actions()) {
        visit(a);
        if (a->menu())
            for (QAction *sub : a->menu()->actions())
                visit(sub);
    }
    for (qsizetype i = 0; i + 1 < entries.size(); ++i)
        for (qsizetype j = i + 1; j < entries.size(); ++j)
            if (QString::compare(entries[i].caption, entries[j].caption, Qt::CaseSensitive) > 0)
                std::swap(entries[i], entries[j]);

    if (QToolBar *bar = form->Owntoolbar) {
        for (const char *name : {"Cc1Click", "Dfmdateien1Click", "Html1Click", "Inidateien1Click", "Java1Click",
                                 "Pascal1Click", "Php1Click", "Rubyclick", "Sql1Click", "Urlclick", "Xml1Click"})
            if (QAction *a = form->findChild<QAction *>(QLatin1String(name)))
                bar->addAction(a);
        c->highligthercaption = new QLabel(bar);
        c->highligthercaption->setObjectName(QStringLiteral("highligthercaption"));
        bar->addWidget(c->highligthercaption);
        c->Syntaxliste = new QComboBox(bar);
        c->Syntaxliste->setObjectName(QStringLiteral("Syntaxliste"));
        c->Syntaxliste->setMaxVisibleItems(20);
        bar->addWidget(c->Syntaxliste);
    } else {
        c->Syntaxliste = new QComboBox(form);
        c->Syntaxliste->hide();
    }
    for (const Entry &e : entries) {
        c->Syntaxliste->addItem(e.caption);
        c->Clickprozeduren.append(e.handler);
    }
    c->Syntaxliste->setCurrentIndex(-1);
    QObject::connect(c->Syntaxliste, &QComboBox::activated, form, [f](int) {
        if (f)
            SyntaxlisteClick(f);
    });

    if (QMenu *insert = form->menuNamed(QStringLiteral("Einfuegen1"))) {
        QAction *k = insert->addAction(QStringLiteral("Kexwords"));
        k->setObjectName(QStringLiteral("Kexwords"));
        QObject::connect(k, &QAction::triggered, form, [f] {
            if (f)
                Kexwords1Click(f);
        });
    }
    ColorFontAdjust(form);
}

void loadAssignmentTableAtStart()
{
    assignmentTable().load(folders().settingsFile);
    if (storedAssignmentCount(folders().settingsFile) == 0)
        resetAssignmentTable();
}

void installHighlighterMainCommands(TMainform *main)
{
    highlighterCatalogue();
    LoadColourScheme();
    loadAssignmentTableAtStart();
    // Written after the editor settings, which the program writes once its main window is gone.
    static bool saveRegistered = false;
    if (!saveRegistered) {
        saveRegistered = true;
        qAddPostRoutine([] {
            SaveColourScheme();
            assignmentTable().save(folders().settingsFile);
        });
    }
    if (QAction *a = main->action(QStringLiteral("Filterzuordnen1"))) {
        a->setEnabled(true);
        QObject::connect(a, &QAction::triggered, main, [main] { Thighlightzuordnungform::showModal(main); });
    }
    if (QAction *a = main->action(QStringLiteral("FarbenundStil"))) {
        a->setEnabled(true);
        QObject::connect(a, &QAction::triggered, main, [main] { Tpreview::showModal(main); });
    }
    if (QAction *a = main->action(QStringLiteral("NeueHighligthervorlage1"))) {
        a->setEnabled(true);
        QObject::connect(a, &QAction::triggered, main, [main] { showHighlighterDefinitionForm(main, UpdateHighLigthter); });
    }
}
