/*
 * Attaches, colours and switches the syntax highlighter of each document window. Each window's
 * state lives in a HighlighterChoice child found by object name. installHighlighterCommands
 * creates that child once and builds the Syntax menu, the language and user-highlighter actions
 * and the sorted list box. Menu items, list entries, file names and colour changes all lead to
 * applyLanguage or applyUserHighlighter. These set the window's language, colour the highlighter
 * from the colour slots and make it the editor's lexer. The assignment table and colour scheme are
 * loaded at start, and their saving is registered to run when the application object is destroyed.
 */
#include "highlight/highlightselect.h"

#include "document/documenthost.h"
#include "document/sourceedit.h"
#include "document/documentwindow.h"
#include "document/documentwindownames.h"
#include "highlight/assignmenttable.h"
#include "highlight/catalogue.h"
#include "highlight/colourslots.h"
#include "highlight/generalhighlighter.h"
#include "highlight/stockhighlighter.h"
#include "insertion/codetemplates.h"
#include "highlight/highlighterchooser.h"
#include "highlight/highlightnames.h"
#include "platform/prompter.h"
#include "settings/editorsettings.h"
#include "settings/folders.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

using namespace DocumentWindowNames;
using namespace HighlightNames;

namespace {
// The chooser shown when several highlighters are assigned to a file's extension.
constexpr int kHighlighterChooserHelp = 191;

// Attribute-to-slot pairs in the "Attribute=Slot;..." form parsed by colourHighlighter. They are
// used for every user-defined highlighter, and by recolourHighlighter for any highlighter that
// matches no stock class or table row.
constexpr const char *userExtras =
    "Number=Nummern;ReservedWord=Keywords;Predefined=Parameter;SpecialVariable=Reserved;Operator=Operationen";

// Empty until setTemplateListLoader is called; while it is empty, attachHighlighter loads no code
// templates.
std::function<void(DocumentWindow *, const QString &)> g_templateLoader;

// The languages on a window's own tool bar, by number: C/C++, DFM, HTML, INI, Java, Pascal,
// PHP, Ruby, SQL, text with URLs and XML.
constexpr int toolBarLanguages[] = {3, 22, 8, 42, 2, 1, 5, 13, 10, 58, 11};

// Copies the slot's foreground and decoded style into the attribute but leaves its background
// alone. A null attribute, one the highlighter does not have, is skipped.
void colourAttribute(HighlighterAttribute *a, int slot)
{
    if (!a)
        return;
    const ColourSlotValue &v = colourSlot(slot);
    a->setForeground(v.colour);
    a->setStyle(decodeStyle(v.style));
}

// Removes mnemonic markers so list captions compare equal to language names; for example
// "S&onstiges" becomes "Sonstiges".
QString stripAmpersand(QString s) { return s.remove(u'&'); }

// Writes the window's language to the menu label and the status bar. The tool bar caption copies
// the label's text, so it is updated only when both exist.
void showChoice(DocumentWindow *form, HighlighterChoice *c)
{
    if (c->chosenHighlighterLabel)
        c->chosenHighlighterLabel->setText(QStringLiteral("Highlighter: ") + form->language);
    form->host()->showStatus(QStringLiteral("Gewählter Highlighter: ") + form->language);
    if (c->highlighterCaption && c->chosenHighlighterLabel)
        c->highlighterCaption->setText(QStringLiteral("  ") + c->chosenHighlighterLabel->text());
}

// A case-insensitive caption match is found first. With byHandler, a position of chosenHandler in
// menuHandlers overrides it. If neither is found, the index stays -1 and the selection is cleared.
void selectListEntry(HighlighterChoice *c, const QString &name, bool byHandler)
{
    if (!c->syntaxList)
        return;
    int index = -1;
    for (int i = 0; i < c->syntaxList->count(); ++i)
        if (c->syntaxList->itemText(i).compare(name, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    if (byHandler) {
        // For example, if chosenHandler is {3, -1} and menuHandlers holds it at position 5, index
        // becomes 5 whatever the captions say.
        const qsizetype h = c->menuHandlers.indexOf(c->chosenHandler);
        if (h >= 0)
            index = int(h);
    }
    c->syntaxList->setCurrentIndex(index);
}

// Returns two save-dialog filters: the catch-all, and the highlighter's default filter split by
// the assignment table into a description directly followed by its mask in parentheses.
QStringList typesFor(Highlighter *h)
{
    const auto [description, mask] = AssignmentTable::splitFilter(h->defaultFilter());
    return {QStringLiteral("Alles (*.*)"), description + u'(' + mask + u')'};
}

// Takes the text after the last '/' or '\' and returns it from its last dot onward, lowercased.
// "C:\src\Main.CPP" gives ".cpp", while "Makefile" and "a.b/c" give an empty string. With no
// separator, qMax(-1, -1) + 1 is 0, so the whole name is used.
QString extensionOf(const QString &fileName)
{
    const QString name = fileName.mid(qMax(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\')) + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot).toLower();
}
} // namespace

// Parented to the window so it is deleted with it, and named so highlighterChoice can find it.
HighlighterChoice::HighlighterChoice(DocumentWindow *f) : QObject(f), form(f)
{
    setObjectName(QLatin1String(kHighlighterChoice));
}

// Searches only the window's direct children; a null window gives null.
HighlighterChoice *highlighterChoice(DocumentWindow *form)
{
    return form ? form->findChild<HighlighterChoice *>(QLatin1String(kHighlighterChoice), Qt::FindDirectChildrenOnly)
                : nullptr;
}

void setTemplateListLoader(std::function<void(DocumentWindow *, const QString &)> loader)
{
    g_templateLoader = std::move(loader);
}

// Each ';'-separated pair names an attribute and a slot; for example "Number=Nummern" colours the
// Number attribute from the Nummern slot. Empty pairs are skipped, and beginUpdate/endUpdate
// bracket all the changes.
void colourHighlighter(Highlighter *h, const char *extras)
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

// Has no null check, so callers must pass a highlighter. Index 4 takes the Space slot as its
// background; the other indices take a slot's foreground.
void colourDefaults(Highlighter *h)
{
    h->beginUpdate();
    colourAttribute(h->defaultAttribute(0), SlotComment);
    colourAttribute(h->defaultAttribute(2), SlotKeywords);
    colourAttribute(h->defaultAttribute(1), SlotIdentifier);
    colourAttribute(h->defaultAttribute(3), SlotStrings);
    colourAttribute(h->defaultAttribute(5), SlotSymbols);
    if (HighlighterAttribute *space = h->defaultAttribute(4)) {
        space->setBackground(colourSlot(SlotSpace).colour);
        space->setStyle(decodeStyle(colourSlot(SlotSpace).style));
    }
    h->endUpdate();
}

// Applies the defaults first, then one set of extras. A stock highlighter uses its own string.
// Otherwise the table row whose catalogue instance is h supplies the extras; row 46 is excluded.
// Anything else gets userExtras.
void recolourHighlighter(Highlighter *h)
{
    if (!h)
        return;
    colourDefaults(h);
    if (auto *stock = qobject_cast<StockHighlighter *>(h)) {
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

// Sets the label, filters and list selection but does not replace the editor's lexer;
// attachHighlighter does that. If the language's scheme file exists, it is loaded before
// colourDefaults reads the slots.
void applyHighlighter(DocumentWindow *form, Highlighter *h)
{
    HighlighterChoice *c = highlighterChoice(form);
    if (!c || !h)
        return;
    form->language = h->languageName();
    if (c->chosenHighlighterLabel)
        c->chosenHighlighterLabel->setText(QStringLiteral("Highlighter: ") + form->language);
    const QString scheme = colourSchemeFile(form->language);
    if (QFileInfo(scheme).isFile())
        loadColourScheme(scheme);
    colourDefaults(h);
    c->saveDialogFilters = typesFor(h);
    showChoice(form, c);
    selectListEntry(c, form->language, true);
}

// Builds a lexer only when needed. The current highlighter is recorded, the font is re-applied,
// and a code-template file named after the language is loaded when a loader is set and the file
// exists.
void attachHighlighter(DocumentWindow *form, Highlighter *h)
{
    HighlighterChoice *c = highlighterChoice(form);
    if (!c || !h)
        return;
    QsciLexer *old = form->editor->lexer();
    // If there is no lexer, or it is built on another highlighter, a new one is made; the same
    // highlighter keeps its existing lexer.
    if (!old || highlighterOfLexer(old) != h) {
        QsciLexer *lexer = makeEditorLexer(h, form->editor);
        setEditorLexerPaper(lexer, form->editor->paper());
        form->editor->setLexer(lexer);
        // The old lexer is deleted only after the editor has been given the new one.
        delete old;
    }
    c->current = h;
    form->applyFont();
    if (g_templateLoader) {
        const QString file = templateFileName(folders().codeTemplates, h->languageName());
        if (QFileInfo(file).isFile())
            g_templateLoader(form, file);
    }
    form->selectContextMenu();
}

// number is a 1-based row of the language table, so 1 reads row 0. A number without a catalogue
// instance changes nothing. chosenHandler is set before applyHighlighter so that selectListEntry
// can find this handler.
void applyLanguage(DocumentWindow *form, int number)
{
    HighlighterChoice *c = highlighterChoice(form);
    Highlighter *h = highlighterCatalogue().instance(number);
    if (!c || !h)
        return;
    const LanguageRow &row = languageTable()[number - 1];
    c->chosenHandler = {number, -1};
    applyHighlighter(form, h);
    if (auto *stock = qobject_cast<StockHighlighter *>(h))
        colourHighlighter(h, stock->extraSlots().toLatin1().constData());
    else
        colourHighlighter(h, row.extras);
    attachHighlighter(form, h);
    c->saveDialogDefaultExt = QLatin1String(row.extension);
}

// An index outside defaultHighlighters is ignored. chosenHandler carries no index, so the list
// entry is selected by caption alone. The filters, language, scheme and caption are written again
// after the lexer is attached.
void applyUserHighlighter(DocumentWindow *form, int index)
{
    HighlighterChoice *c = highlighterChoice(form);
    const QList<GeneralHighlighter *> &defs = highlighterCatalogue().defaultHighlighters();
    if (!c || index < 0 || index >= defs.size())
        return;
    GeneralHighlighter *u = defs[index];
    c->chosenHandler = {0, -1};
    applyHighlighter(form, u);
    colourHighlighter(u, userExtras);
    attachHighlighter(form, u);
    c->saveDialogFilters = typesFor(u);
    form->language = u->languageName();
    const QString scheme = colourSchemeFile(form->language);
    if (QFileInfo(scheme).isFile())
        loadColourScheme(scheme);
    showChoice(form, c);
    selectListEntry(c, form->language, false);
}

// An action with valid data supplies the index and is remembered in lastUserHighlighter. Any other
// sender reuses the last index, which is 0 at first. For example, triggering item "Highlighter2"
// stores 2, and a later call with the window as sender applies 2 again.
void setDefaultHighlighter(DocumentWindow *form, QObject *sender)
{
    HighlighterChoice *c = highlighterChoice(form);
    if (!c)
        return;
    int i = c->lastUserHighlighter;
    if (auto *a = qobject_cast<QAction *>(sender); a && a->data().isValid()) {
        i = a->data().toInt();
        c->lastUserHighlighter = i;
    }
    applyUserHighlighter(form, i);
}

// A positive number applies a table language and 0 a user-defined highlighter; a negative number
// does nothing.
void runHighlighterHandler(DocumentWindow *form, const HighlighterHandler &h, QObject *sender)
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
            c->lastUserHighlighter = h.userIndex;
            applyUserHighlighter(form, h.userIndex);
        } else {
            setDefaultHighlighter(form, sender);
        }
    }
}

// An unknown name first applies language 58, then looks for a user-defined highlighter with that
// lowercased name. If none matches, the window keeps 58.
void selectHighlighterByName(DocumentWindow *form, const QString &lowerName)
{
    const int n = languageNumber(lowerName);
    if (n > 0) {
        applyLanguage(form, n);
        return;
    }
    applyLanguage(form, 58);
    const QList<GeneralHighlighter *> &defs = highlighterCatalogue().defaultHighlighters();
    for (int i = 0; i < defs.size(); ++i)
        if (defs[i]->languageName().toLower() == lowerName) {
            applyUserHighlighter(form, i);
            break;
        }
}

// Re-runs the chosen handler so the current highlighter is coloured again. A new window, whose
// handler number is -1, is left alone. The window is passed as sender, so a user handler without
// an index falls back to lastUserHighlighter.
void editSyntaxAttributes(DocumentWindow *form)
{
    HighlighterChoice *c = highlighterChoice(form);
    if (!c || c->chosenHandler.number < 0)
        return;
    runHighlighterHandler(form, c->chosenHandler, form);
}

// menuHandlers runs parallel to the list items, so the list's current index selects the handler.
void showSyntaxList(DocumentWindow *form)
{
    HighlighterChoice *c = highlighterChoice(form);
    if (!c || !c->syntaxList)
        return;
    const int i = c->syntaxList->currentIndex();
    if (i >= 0 && i < c->menuHandlers.size())
        runHighlighterHandler(form, c->menuHandlers[i], c->syntaxList);
}

// A language takes its row's popup name and anything else takes "PopupMenuOthers". If the window
// has no menu of that name, its popup stays as it is.
void selectPopupForHighlighter(DocumentWindow *form)
{
    HighlighterChoice *c = highlighterChoice(form);
    if (!c || !c->current)
        return;
    QString name = QStringLiteral("PopupMenuOthers");
    if (c->chosenHandler.number > 0)
        name = QLatin1String(languageTable()[c->chosenHandler.number - 1].popup);
    if (QMenu *m = form->popupMenu(name))
        form->setCurrentPopup(m);
}

// Concatenates the keyword lists of kinds 0 to 6 and inserts them in place of the selection. If
// all of them are empty, nothing is inserted.
void editKeywords(DocumentWindow *form)
{
    HighlighterChoice *c = highlighterChoice(form);
    if (!c || !c->current)
        return;
    QString words;
    for (int kind = 0; kind <= 6; ++kind)
        words += c->current->keywordsOfKind(kind);
    if (!words.isEmpty())
        form->editor->setSelText(words);
}

// Mode 0 uses the first highlighter assigned to the extension. Modes 1 and 2 fall back to language
// 58 when no highlighter is assigned and use the single one when there is exactly one. With
// several, mode 2 takes 58 and mode 1 asks the chooser. Any other mode changes nothing.
void assignHighlighterFor(DocumentWindow *form, const QString &fileName)
{
    const int mode = editorSettings().highlighterMode;
    const QString ext = extensionOf(fileName);
    if (mode == 0) {
        selectHighlighterByName(form, assignmentTable().firstHighlighter(ext).toLower());
        return;
    }
    if (mode != 1 && mode != 2)
        return;
    const QStringList list = assignmentTable().highlighters(ext);
    if (list.isEmpty()) {
        applyLanguage(form, 58);
    } else if (list.size() == 1) {
        selectHighlighterByName(form, list.first().toLower());
    } else if (mode == 2) {
        applyLanguage(form, 58);
    } else {
        HighlighterChooser chooser(list, {QString::fromLatin1(kHighlighterChooser), kHighlighterChooserHelp}, form);
        chooser.exec();
        const QString chosen = chooser.selectedName(); // whichever button closed it
        if (chosen.isEmpty())
            applyLanguage(form, 58);
        else
            selectHighlighterByName(form, chosen.toLower());
    }
}

// Applies the font, saves the language's scheme, then re-runs the chosen handler.
void adjustColorsAndFont(DocumentWindow *form)
{
    form->applyFont();
    // A window without a language has no scheme file of its own.
    if (!form->language.isEmpty())
        saveColourScheme(colourSchemeFile(form->language));
    editSyntaxAttributes(form);
}

void changeSyntaxAttributes(const QList<DocumentWindow *> &forms)
{
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        adjustColorsAndFont(*it);
}

QStringList filterFor() { return assignmentTable().dialogFilters(); }

// The table is saved and then read back, so memory holds exactly what the file holds before it is
// sorted.
void updateHighlighters()
{
    assignmentTable().save(folders().settingsFile);
    assignmentTable().load(folders().settingsFile);
    assignmentTable().sortByName();
}

// Built-in highlighters come before user-defined ones. An empty language name falls back to the
// object name.
void resetAssignmentTable()
{
    HighlighterCatalogue &cat = highlighterCatalogue();
    QList<std::pair<QString, QString>> list;
    for (Highlighter *h : cat.builtIns())
        list.append({h->languageName().isEmpty() ? h->objectName() : h->languageName(), h->defaultFilter()});
    for (GeneralHighlighter *g : cat.defaultHighlighters())
        list.append({g->languageName().isEmpty() ? g->objectName() : g->languageName(), g->defaultFilter()});
    assignmentTable().rebuild(list);
    assignmentTable().save(folders().settingsFile);
}

// The submenus of the language table's rows are found by caption.
CommandTable<DocumentWindow> highlightCommands()
{
    // The array is static, so the table returned from it outlives each call.
    static const Command<CommandHandler<DocumentWindow>> rows[] = {
        Submenu{kProgrammingMenu, "&Programmiersprachen", kSyntaxMenu},
        Submenu{kScriptingMenu, "&Scriptsprachen", kSyntaxMenu},
        Submenu{kWebMenu, "&Web", kSyntaxMenu},
        Submenu{kDatabaseMenu, "&Datenbanken", kSyntaxMenu},
        Submenu{kAssemblerMenu, "&Assembler", kSyntaxMenu},
        Submenu{kWindowsMenu, "&Windows", kSyntaxMenu},
        Submenu{kTextsMenu, "&Texte", kSyntaxMenu},
        Submenu{kOtherMenu, "S&onstiges", kSyntaxMenu},
        Submenu{kOwnHighlightersMenu, "Eigene Highlighter", kSyntaxMenu},
        // Shows the window's highlighter; choosing it does nothing.
        {kChosenHighlighter, "Kein Highlighter gewählt", {}, {kSyntaxMenu}},
        {kInsertKeywords, "Kexwords", {}, {kInsertMenu}, editKeywords},
    };
    return rows;
}

// Built once. Rows without a submenu are skipped. The submenu is found by comparing captions with
// the submenu rows; the last match wins, and no match leaves it null.
LanguageCommandTable languageCommands()
{
    static const QList<Command<int>> rows = [] {
        QList<Command<int>> list;
        for (const LanguageRow &r : languageTable()) {
            if (!r.submenu)
                continue;
            const char *submenu = nullptr;
            for (const auto &row : highlightCommands())
                if (row.kind == CommandKind::Submenu && qstrcmp(row.caption, r.submenu) == 0)
                    submenu = row.name;
            list.append(Command<int>(r.handler, r.caption, r.key, {submenu}, r.number));
        }
        return list;
    }();
    return {rows.constData(), size_t(rows.size())};
}

// Returns early once the window has a choice object, so commands are built only once.
void installHighlighterCommands(DocumentWindow *form)
{
    if (highlighterChoice(form))
        return;
    auto *c = new HighlighterChoice(form);
    QMenu *syntax = form->menuNamed(QLatin1String(kSyntaxMenu));
    if (!syntax)
        return;
    buildCommands(form, highlightCommands(), form);
    // Each language action stores its number in a property that the list builder reads below.
    // Triggering it runs the handler with the action as sender.
    buildCommands(form, languageCommands(), [form](QAction *a, int number) {
        a->setProperty("languageNumber", number);
        QObject::connect(a, &QAction::triggered, form, [form, number, a] { runHighlighterHandler(form, {number, -1}, a); });
    });
    QMenu *own = form->menuNamed(QLatin1String(kOwnHighlightersMenu));
    const QList<GeneralHighlighter *> &defs = highlighterCatalogue().defaultHighlighters();
    for (int i = 0; i < defs.size(); ++i) {
        // The data and the userIndex property both hold i; setDefaultHighlighter reads the data
        // and the list builder reads the property.
        QAction *a = own->addAction(defs[i]->languageName());
        a->setObjectName(QLatin1String(kOwnHighlighterPrefix) + QString::number(i));
        a->setData(i);
        a->setProperty("userIndex", i);
        QObject::connect(a, &QAction::triggered, form, [form, a] { setDefaultHighlighter(form, a); });
    }
    // The kChosenHighlighter menu item serves as the label that showChoice writes.
    c->chosenHighlighterLabel = form->action(QLatin1String(kChosenHighlighter));

    // The list box: every item with a handler, first level before its sub-items.
    struct Entry {
        QString caption;
        HighlighterHandler handler;
    };
    QList<Entry> entries;
    // Only actions carrying one of the two properties become entries; submenus and other items are
    // skipped.
    const auto visit = [&entries](QAction *a) {
        if (a->property("languageNumber").isValid())
            entries.append({stripAmpersand(a->text()), {a->property("languageNumber").toInt(), -1}});
        else if (a->property("userIndex").isValid())
            entries.append({stripAmpersand(a->text()), {0, a->property("userIndex").toInt()}});
    };
    // Visits top-level actions and then one level of submenu actions.
    for (QAction *a : syntax->actions()) {
        visit(a);
        if (a->menu())
            for (QAction *sub : a->menu()->actions())
                visit(sub);
    }
    // Exchange sort on case-sensitive captions. UTF-16 order puts any capital letter first, so
    // "Pascal" sorts before "abc".
    for (qsizetype i = 0; i + 1 < entries.size(); ++i)
        for (qsizetype j = i + 1; j < entries.size(); ++j)
            if (QString::compare(entries[i].caption, entries[j].caption, Qt::CaseSensitive) > 0)
                std::swap(entries[i], entries[j]);

    // With its own tool bar, a window gets the listed language buttons, a caption and a visible
    // list. Otherwise a hidden list is made so the selection logic still has a list to work on.
    if (QToolBar *bar = form->ownToolBar) {
        // Each button is the menu action named by the row's handler; a row without such an action
        // is skipped.
        for (int number : toolBarLanguages)
            if (QAction *a = form->action(QLatin1String(languageTable()[number - 1].handler)))
                bar->addAction(a);
        c->highlighterCaption = new QLabel(bar);
        c->highlighterCaption->setObjectName(QLatin1String(kHighlighterCaption));
        bar->addWidget(c->highlighterCaption);
        c->syntaxList = new QComboBox(bar);
        c->syntaxList->setObjectName(QLatin1String(kLanguageList));
        c->syntaxList->setMaxVisibleItems(20);
        bar->addWidget(c->syntaxList);
    } else {
        c->syntaxList = new QComboBox(form);
        c->syntaxList->hide();
    }
    // Items and handlers are appended in step, so position i refers to the same entry in both.
    for (const Entry &e : entries) {
        c->syntaxList->addItem(e.caption);
        c->menuHandlers.append(e.handler);
    }
    // Nothing is selected until a highlighter is applied.
    c->syntaxList->setCurrentIndex(-1);
    // QComboBox emits activated only on a user's choice, so setCurrentIndex in selectListEntry
    // does not re-run a handler.
    QObject::connect(c->syntaxList, &QComboBox::activated, form, [form](int) { showSyntaxList(form); });
    // In a new window only the font takes effect: the language is empty, so no scheme is saved,
    // and the handler number is -1.
    adjustColorsAndFont(form);
}

// A non-empty problem text from loading is shown as a warning. If the file stores a count of 0,
// the table is rebuilt from the catalogue.
void loadAssignmentTableAtStart()
{
    const QString problem = assignmentTable().load(folders().settingsFile);
    if (!problem.isEmpty())
        prompter().showMessage(problem, MsgType::Warning);
    if (storedAssignmentCount(folders().settingsFile) == 0)
        resetAssignmentTable();
}

void loadHighlighterTables()
{
    highlighterCatalogue();
    loadColourScheme();
    loadAssignmentTableAtStart();
    // Written after the editor settings, which the program writes once its main window is gone.
    static bool saveRegistered = false;
    // The static flag registers the post routine only once, however often this function is called.
    if (!saveRegistered) {
        saveRegistered = true;
        qAddPostRoutine([] {
            saveColourScheme();
            assignmentTable().save(folders().settingsFile);
        });
    }
}
