#include "commands/textcommandsinstall.h"

#include "commands/selectioncommands.h"
#include "commands/deletecommentsdialog.h"
#include "commands/textcommands.h"
#include "commands/htmltocsvdialog.h"
#include "commands/striptagsdialog.h"
#include "commands/replacelinebreakdialog.h"
#include "document/sourceedit.h"
#include "document/documentwindow.h"
#include "document/textfile.h"
#include "document/textlines.h"
#include "highlight/highlightselect.h"
#include "highlight/stockhighlighter.h"
#include "platform/inifile.h"
#include "platform/prompter.h"
#include "platform/statusline.h"
#include "search/quicksearchbar.h"
#include "settings/editorsettings.h"
#include "settings/folders.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QMenu>
#include <QPointer>

using namespace TextCommands;
namespace Sel = SelectionCommands;

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString DefaultWebsite = QStringLiteral("http://localhost/");

void toClipboard(const QString &text) { QGuiApplication::clipboard()->setText(text); }

void error(const QString &text) { prompter().showMessage(text, MsgType::Error); }
void info(const QString &text) { prompter().showMessage(text, MsgType::Information); }

// "selection or all"
void selectAllIfNone(SourceEdit *e)
{
    if (!e->hasSelection())
        e->SelectAll();
}

int rightMargin(SourceEdit *e)
{
    const int edge = e->edgeColumn();
    return edge > 0 ? edge : editorSettings().rand;
}

int tabWidth() { return std::max(1, editorSettings().tabWidth); }

// The document's lines; a final line break does not make an extra empty line.
QStringList documentLines(SourceEdit *e, bool *endsWithBreak)
{
    const QString text = e->Text();
    *endsWithBreak = TextLines::endsWithBreak(text);
    return TextLines::split(text);
}

void setDocumentLines(SourceEdit *e, const QStringList &lines, bool endsWithBreak)
{
    const QString text = TextLines::join(lines, endsWithBreak);
    if (text != e->Text())
        e->SetText(text);
}

// Keeps the column of each bookmark; the editor keeps the line.
class TextCommandState : public QObject {
public:
    using QObject::QObject;
    int column[10] = {};
    QAction *setItem[10] = {};
    QAction *gotoItem[10] = {};
};

class Installer {
public:
    Installer(DocumentWindow *form, TextCommandState *state) : m_form(form), m_state(state) {}

    QAction *command(const char *name, const QString &caption, std::function<void(DocumentWindow *, SourceEdit *)> run,
                     std::initializer_list<const char *> menus, const QKeySequence &key = {})
    {
        QAction *a = m_form->action(QLatin1String(name));
        if (!a) {
            a = new QAction(caption, m_form);
            a->setObjectName(QLatin1String(name));
            if (!key.isEmpty())
                a->setShortcut(key);
        }
        QPointer<DocumentWindow> f(m_form);
        QObject::connect(a, &QAction::triggered, m_form, [f, run] {
            if (f && f->editor)
                run(f, f->editor);
        });
        for (const char *menuName : menus) {
            QMenu *m = m_form->popupMenu(QLatin1String(menuName));
            if (!m)
                m = m_form->menuNamed(QLatin1String(menuName));
            if (m && !m->actions().contains(a))
                m->addAction(a);
        }
        return a;
    }

    void separator(std::initializer_list<const char *> menus)
    {
        for (const char *menuName : menus) {
            QMenu *m = m_form->popupMenu(QLatin1String(menuName));
            if (!m)
                m = m_form->menuNamed(QLatin1String(menuName));
            if (m && !m->actions().isEmpty() && !m->actions().last()->isSeparator())
                m->addSeparator();
        }
    }

    DocumentWindow *m_form;
    TextCommandState *m_state;
};

// ---------------------------------------------------------------------------------------------
// Handlers of the text transformations

void replaceSelection(SourceEdit *e, const QString &text)
{
    if (text != e->selText())
        e->setSelText(text);
}

void caseChange(SourceEdit *e, QString (*change)(const QString &), const QString &status)
{
    if (!e->hasSelection())
        return;
    replaceSelection(e, change(e->selText()));
    showStatus(status);
}

void invertCaseCommand(DocumentWindow *, SourceEdit *e)
{
    if (!e->hasSelection()) {
        error(QStringLiteral("Bitte selektieren sie zuerst einen Text!"));
        return;
    }
    TaskDialogRequest req;
    req.title = QStringLiteral("Quillon");
    req.instruction = QStringLiteral("Schreibweise umkehren");
    req.content = QStringLiteral("Welchen Modus wünschen Sie");
    req.radioButtons = {QStringLiteral("Satzweise: der gesamte Text wird umgedreht."),
                        QStringLiteral("Wortweise: Jedes Wort wird einzeln umgedreht.")};
    const TaskDialogResult r = prompter().taskDialog(req);
    if (!r.accepted)
        return;
    const QString s = e->selText();
    replaceSelection(e, r.radio == 1 ? reverseWords(s) : reverseChars(s));
}

void sortDocument(SourceEdit *e, SortMode mode, bool backup)
{
    bool endsWithBreak = false;
    const QStringList lines = sortLines(documentLines(e, &endsWithBreak), mode);
    if (backup)
        prepareUndo(e);
    setDocumentLines(e, lines, endsWithBreak);
}

void sortLinesCommand(DocumentWindow *, SourceEdit *e)
{
    const MsgAnswer a =
        prompter().messageDlg(QStringLiteral("Groß-/Kleinschreibung beachten?"), MsgType::Confirmation, MsgButtons::YesNoCancel);
    if (a == MsgAnswer::Yes)
        sortDocument(e, SortMode::CaseSensitiveUnique, false);
    else if (a == MsgAnswer::No)
        sortDocument(e, SortMode::CaseInsensitiveAll, false);
}

void sortByColumnCommand(DocumentWindow *, SourceEdit *e)
{
    if (!e->hasSelection()) {
        error(QStringLiteral("Markieren sie erst einen Textbereich ab der Spalte ab der sie sortieren wollen!"));
        return;
    }
    const int width = int(e->selText().size());
    const int column = std::max(1, e->caretX() - width);
    bool endsWithBreak = false;
    const QStringList lines = sortByColumn(documentLines(e, &endsWithBreak), column, width);
    prepareUndo(e);
    setDocumentLines(e, lines, endsWithBreak);
}

void tabsToSpacesCommand(DocumentWindow *, SourceEdit *e)
{
    int count = 0;
    const QString text = tabsToSpacesText(e->Text(), tabWidth(), &count);
    if (count)
        e->SetText(text);
    info(QStringLiteral("%1 Tabs in Spaces ersetzt").arg(count));
}

void spacesToTabsCommand(DocumentWindow *, SourceEdit *e)
{
    int count = 0;
    const QString text = spacesToTabs(e->Text(), tabWidth(), &count);
    if (count)
        e->SetText(text);
    info(QStringLiteral("%1 Tabs aus Spaces erzeugt ").arg(count));
}

void setLineBreakStyle(DocumentWindow *f, SourceEdit *e, TextFormat::LineBreak style)
{
    f->document().setLineBreak(style);
    const QByteArray eol = editorLineBreak(style);
    if (style == TextFormat::LineBreak::Windows && e->lineBreak() == eol)
        return; // CR LF already: the text stays as it is
    // The editor keeps one kind of break throughout, so the text is rewritten with the new one.
    // The undo history goes: undoing into the old breaks would mix both kinds.
    const int pos = e->selStart();
    const QString text = e->Text();
    e->setLineBreak(QString::fromLatin1(eol));
    e->SetText(text);
    e->clearUndo();
    e->setSelStart(std::min(pos, e->textLength()));
    f->setModified(true);
}

void wrapAtRightMarginCommand(DocumentWindow *, SourceEdit *e)
{
    prepareUndo(e);
    replaceSelection(e, wrapAtMargin(e->selText(), rightMargin(e)));
    showStatus(QStringLiteral("Zeilenumbruch durchgeführt"));
}

void replaceLineBreaksCommand(DocumentWindow *f, SourceEdit *e)
{
    selectAllIfNone(e);
    ReplaceLineBreakDialog *dlg = ReplaceLineBreakDialog::instance();
    dlg->SourceText = e->selText();
    if (dlg->exec() != QDialog::Accepted)
        return;
    replaceSelection(e, dlg->SourceText);
    f->setModified(true);
}

void codePageCommand(SourceEdit *e, bool toWindows)
{
    prepareUndo(e);
    QString out;
    const bool ok = toWindows ? dosToWindows(e->selText(), &out) : windowsToDos(e->selText(), &out);
    if (ok)
        replaceSelection(e, out);
    if (toWindows)
        showStatus(ok ? QStringLiteral("DOS → Windows Konvertierung erfolgte") : QStringLiteral("DOS → Windows Konvertierung scheiterte"));
    else
        showStatus(ok ? QStringLiteral("Windows → DOS Konvertierung war erfolgreich")
                      : QStringLiteral("Windows → DOS Konvertierung scheiterte"));
}

void charsToHtmlCommand(DocumentWindow *f, SourceEdit *e)
{
    if (!e->hasSelection())
        return;
    int count = 0;
    replaceSelection(e, umlauteInHtml(e->selText(), &count));
    info(QString::number(count) + QStringLiteral(" Zeichen wurden ersetzt"));
    f->setModified(true);
}

void htmlToCharsCommand(DocumentWindow *f, SourceEdit *e)
{
    selectAllIfNone(e);
    int count = 0;
    e->beginUndoBlock();
    replaceSelection(e, htmlInUmlaute(e->selText(), &count));
    e->endUndoBlock();
    info(QString::number(count) + QStringLiteral(" HTML-Zeichen wurden ersetzt"));
    f->setModified(true);
}

void stripTagsCommand(DocumentWindow *f, SourceEdit *e)
{
    selectAllIfNone(e);
    StripTagsDialog dlg(f);
    dlg.Zeile = e->selText();
    if (dlg.exec() != QDialog::Accepted)
        return;
    toClipboard(dlg.Zeile);
    replaceSelection(e, stripTags(dlg.Zeile, dlg.checkedTagNames()));
}

void reformatTextCommand(DocumentWindow *, SourceEdit *e)
{
    const MsgAnswer margin =
        prompter().messageDlg(QStringLiteral("Eingestellten Rand übernehmen?"), MsgType::Confirmation, MsgButtons::YesNoCancel);
    if (margin == MsgAnswer::Cancel || margin == MsgAnswer::Abort)
        return;
    const MsgAnswer collapse =
        prompter().messageDlg(QStringLiteral("Mehrfache Leerzeichen löschen?"), MsgType::Confirmation, MsgButtons::YesNoCancel);
    if (collapse == MsgAnswer::Cancel || collapse == MsgAnswer::Abort)
        return;
    prepareUndo(e);
    replaceSelection(e, ReformatText(e->selText(), margin == MsgAnswer::Yes ? rightMargin(e) : Unlimited,
                                     collapse == MsgAnswer::Yes));
}

void textToHtmlCommand(DocumentWindow *, SourceEdit *e)
{
    bool endsWithBreak = false;
    const QStringList lines = documentLines(e, &endsWithBreak);
    prepareUndo(e);
    QString html = textToHtml(lines);
    if (!endsWithBreak && html.endsWith(CrLf))
        html.chop(2);
    if (html != e->Text())
        e->SetText(html);
}

void csvToHtmlCommand(DocumentWindow *f, SourceEdit *e)
{
    if (!e->hasSelection())
        return;
    HtmlToCsvDialog *dlg = HtmlToCsvDialog::instance();
    if (dlg->exec() != QDialog::Accepted)
        return;
    replaceSelection(e, csvToHtml(e->selText(), dlg->Fielddelim, dlg->Stringdelim));
    SelectHighlighterByName(f, QStringLiteral("html"));
}

void tableToCsvCommand(DocumentWindow *, SourceEdit *e)
{
    const QString noTable =
        QStringLiteral("Markieren sie einen Abschnitt der eine Tabelle enthält, bevor sie diese Funktion aufrufen!");
    if (!e->hasSelection()) {
        error(noTable);
        return;
    }
    HtmlToCsvDialog *dlg = HtmlToCsvDialog::instance();
    if (dlg->exec() != QDialog::Accepted)
        return;
    CsvSettings s;
    s.fieldDelim = dlg->Fielddelim;
    s.stringDelim = dlg->Stringdelim;
    s.numberFormat = dlg->Formatbezeichner;
    s.recognizeNumbers = dlg->recognizenumbers;
    const std::optional<QString> csv = tableToCsv(e->selText(), s);
    if (!csv) {
        error(noTable);
        return;
    }
    toClipboard(*csv);
    info(QStringLiteral("Tabelle ins Clipboard kopiert!"));
}

void adjustLocalLinksCommand(DocumentWindow *, SourceEdit *e)
{
    IniFile ini(folders().settingsFile);
    const QString stored = ini.readString(QStringLiteral("Links ersetzen"), QStringLiteral("Website"), DefaultWebsite);
    const std::optional<QString> answer =
        prompter().inputBox(QStringLiteral("Link ergänzen"), QStringLiteral("Adresse der Website"), stored);
    if (!answer)
        return;
    const QString site = normalizeWebsite(*answer);
    ini.writeString(QStringLiteral("Links ersetzen"), QStringLiteral("Website"), site);
    ini.updateFile();
    const QString text = adjustLocalLinks(e->Text(), site);
    if (text != e->Text())
        e->SetText(text);
}

void removeComments(DocumentWindow *f, SourceEdit *e, QString (*remove)(const QString &))
{
    selectAllIfNone(e);
    e->beginUndoBlock();
    replaceSelection(e, remove(e->selText()));
    e->setSelStart(e->selEnd());
    e->endUndoBlock();
    f->setModified(true);
    showStatus(QStringLiteral("Kommentar(e) entfernt"));
}

void deleteCommentsAndStringsCommand(DocumentWindow *f, SourceEdit *e)
{
    DeleteCommentsDialog dlg(f);
    if (dlg.exec() != QDialog::Accepted)
        return;
    QString message;
    const QString text = removeMatches(e->Text(), dlg.checkedExpressions(), &message);
    if (!message.isEmpty()) {
        error(message);
        return;
    }
    if (text != e->Text())
        e->SetText(text);
}

void alignAtCharacterCommand(DocumentWindow *, SourceEdit *e)
{
    const std::optional<QString> seq = prompter().inputBox(
        QStringLiteral("An Zeichen Eindrücken"), QStringLiteral("Zeichenfolge an der eingerückt werden soll?"), QString());
    if (!seq)
        return;
    prepareUndo(e);
    replaceSelection(e, alignAt(e->selText(), *seq));
}

// ---------------------------------------------------------------------------------------------
// Marking, blocks, bookmarks

void selectRange(SourceEdit *e, const std::optional<Sel::Range> &r)
{
    if (r)
        e->Select(r->start, r->end);
}

// What the window's highlighter shows as strings, characters and comments in `text`.
Sel::LiteralStyles literalsOf(SourceEdit *e, const QString &text)
{
    Sel::LiteralStyles l;
    for (int style : literalStyles(e->lexer()))
        if (style >= 0 && style < int(l.literal.size()))
            l.literal.set(size_t(style));
    if (l.literal.none())
        return l;
    l.styles = e->textStyles();
    if (l.styles.size() != text.size())
        l.styles.clear(); // text the styles cannot be lined up with: every bracket counts
    return l;
}

void blockShift(SourceEdit *e, bool indent)
{
    e->beginUndoBlock();
    const Sel::Range r = Sel::MarkCompleteLine(e->Text(), e->selStart(), e->selEnd());
    e->Select(r.start, r.end);
    const QString s = e->selText();
    const QString out = indent ? Sel::indentBlock(s, tabWidth()) : Sel::outdentBlock(s, tabWidth());
    replaceSelection(e, out);
    e->setSelStart(r.start + int(out.size()));
    e->endUndoBlock();
}

} // namespace

void prepareUndo(SourceEdit *editor)
{
    selectAllIfNone(editor);
    toClipboard(editor->selText());
}

void installTextCommands(DocumentWindow *form)
{
    if (form->findChild<QObject *>(QStringLiteral("TextCommandState"), Qt::FindDirectChildrenOnly))
        return;
    auto *state = new TextCommandState(form);
    state->setObjectName(QStringLiteral("TextCommandState"));
    Installer in(form, state);
    using F = DocumentWindow;
    using E = SourceEdit;

    // Bearbeiten
    in.separator({"Bearbeiten1"});
    in.command("Klein_In_Gross", QStringLiteral("... in &Grossschreibung"),
               [](F *, E *e) { caseChange(e, upperAscii, QStringLiteral("Umwandlung in Grossbuchstaben")); },
               {"Bearbeiten1"}, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G));
    in.command("Kleinschreibung", QStringLiteral("... in &Kleinschreibung"),
               [](F *, E *e) { caseChange(e, lowerAscii, QStringLiteral("Umwandlung in Kleinbuchstaben")); },
               {"Bearbeiten1"}, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K));
    in.command("Wortschreibung", QStringLiteral("... in &Worte"),
               [](F *, E *e) { caseChange(e, wordCase, QStringLiteral("Umwandlung in Wörter")); }, {"Bearbeiten1"},
               QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_W));
    in.command("Schreibweiseumkehren1", QStringLiteral("Schreibweise umkehren"), invertCaseCommand,
               {"Bearbeiten1"});
    in.separator({"Bearbeiten1"});
    in.command("Blockeinruecken", QStringLiteral("Block einrücken"), [](F *, E *e) { blockShift(e, true); },
               {"Bearbeiten1", "popupMenuallgemein", "PopupCJava", "PopupPascal", "PopupMenuOthers"});
    in.command("Blockausruecken", QStringLiteral("Block ausrücken"), [](F *, E *e) { blockShift(e, false); },
               {"Bearbeiten1", "popupMenuallgemein", "PopupCJava", "PopupPascal", "PopupMenuOthers"});

    // Auswählen
    in.separator({"Auswaehlen1"});
    in.command("MarkSpitzeKlammern", QStringLiteral("< ... >"),
               [](F *, E *e) { selectRange(e, Sel::MarkBetween(e->Text(), e->selStart(), e->selEnd(), u'<', u'>')); },
               {"Auswaehlen1"});
    in.command("MarkRoundKlammer", QStringLiteral("( ... )"),
               [](F *, E *e) { selectRange(e, Sel::MarkBetween(e->Text(), e->selStart(), e->selEnd(), u'(', u')')); },
               {"Auswaehlen1"});
    in.command("MarkGeschweifteKlammer", QStringLiteral("{ .. }"),
               [](F *, E *e) { selectRange(e, Sel::MarkBetween(e->Text(), e->selStart(), e->selEnd(), u'{', u'}')); },
               {"Auswaehlen1", "PopupCJava"});
    in.command("MarkSpitzeKlammern2", QStringLiteral("<...>"),
               [](F *, E *e) { selectRange(e, Sel::MarkBetween(e->Text(), e->selStart(), e->selEnd(), u'<', u'>')); },
               {"PopupHTML", "PopupMenuXML"});
    in.command("MarkRoundKlammer2", QStringLiteral("( .. )"),
               [](F *, E *e) { selectRange(e, Sel::MarkBetween(e->Text(), e->selStart(), e->selEnd(), u'(', u')')); },
               {"PopupCJava", "PopupPascal"});
    in.command("Markiereabklammer1", QStringLiteral("Markiere alles zwischen Klammern"),
               [](F *, E *e) {
                   const QString text = e->Text();
                   selectRange(e, Sel::nearestBlock(text, e->selStart(), literalsOf(e, text)));
               },
               {"Auswaehlen1", "PopupCJava", "PopupPascal"});
    in.command("MarkiereString", QStringLiteral("Markiere String"),
               [](F *, E *e) { selectRange(e, Sel::markString(e->Text(), e->selStart())); },
               {"Auswaehlen1", "PopupCJava", "PopupPascal"});
    in.command("Markieretag", QStringLiteral("Markiere Tag"),
               [](F *, E *e) { selectRange(e, Sel::markTag(e->Text(), e->selStart())); },
               {"Auswaehlen1", "PopupHTML", "PopupMenuXML"});
    in.command("MarkiereZeile", QStringLiteral("Markiere ganze Zeile"),
               [](F *, E *e) { selectRange(e, Sel::MarkCompleteLine(e->Text(), e->selStart(), e->selEnd())); },
               {"Auswaehlen1", "popupMenuallgemein"});
    auto markLink = [](F *, E *e) {
        selectRange(e, Sel::markLink(e->Text(), e->selStart(), e->selEnd()));
        if (e->hasSelection())
            e->copy();
    };
    in.command("LinkmarkierenundKopieren1", QStringLiteral("Link markieren und in die Zwischenablage Kopieren"), markLink,
               {"Auswaehlen1"});
    in.command("LinkmarkierenundKopieren2", QStringLiteral("Link markieren und kopieren"), markLink,
               {"PopupHTML", "popupMenuallgemein", "PopupMenuOthers"});
    in.command("Klammernsuchen", QStringLiteral("suche nächste Klammer"),
               [](F *, E *e) {
                   const QString text = e->Text();
                   if (const auto m = Sel::matchingBracket(text, e->selStart(), literalsOf(e, text)))
                       e->setSelStart(*m);
               },
               {"Auswaehlen1", "PopupCJava", "PopupPascal"});
    in.command("ZurStartposition1", QStringLiteral("Zur Startposition"),
               [](F *f, E *) {
                   if (auto *bar = f->findChild<QuickSearchBar *>())
                       bar->PreviousMatch();
               },
               {"Auswaehlen1"});

    // Bookmarks
    QMenu *setMenu = nullptr, *gotoMenu = nullptr;
    if (QMenu *m = form->menuNamed(QStringLiteral("Einfuegen1"))) {
        setMenu = m->addMenu(QStringLiteral("Bookmark"));
        setMenu->setObjectName(QStringLiteral("Bookmarkmnu"));
    }
    if (QMenu *m = form->menuNamed(QStringLiteral("Auswaehlen1"))) {
        gotoMenu = m->addMenu(QStringLiteral("Bookmark"));
        gotoMenu->setObjectName(QStringLiteral("Bookmarkgoto"));
    }
    QPointer<DocumentWindow> f(form);
    for (int n = 0; n < 10; ++n) {
        auto *set = new QAction(Sel::bookmarkMenuCaption(n), form);
        set->setObjectName(QStringLiteral("bookmarkset%1").arg(n));
        set->setData(n);
        auto *jump = new QAction(Sel::bookmarkMenuCaption(n), form);
        jump->setObjectName(QStringLiteral("bookmarkgoto%1").arg(n));
        jump->setData(n);
        state->setItem[n] = set;
        state->gotoItem[n] = jump;
        if (setMenu)
            setMenu->addAction(set);
        if (gotoMenu)
            gotoMenu->addAction(jump);
        QObject::connect(set, &QAction::triggered, form, [f, state, n] {
            if (!f)
                return;
            SourceEdit *e = f->editor;
            const int line = e->caretY();
            e->setBookmark(n, line - 1);
            state->column[n] = e->caretX();
            const QString caption = Sel::bookmarkCaption(n, line);
            state->setItem[n]->setText(caption);
            state->gotoItem[n]->setText(caption);
        });
        QObject::connect(jump, &QAction::triggered, form, [f, state, n] {
            if (!f)
                return;
            SourceEdit *e = f->editor;
            const int line0 = e->bookmarkLine(n);
            if (line0 < 0)
                return;
            e->setCaretXY(state->column[n] > 0 ? state->column[n] : 1, line0 + 1);
            e->ensureLineVisible(line0);
        });
    }

    // Sonderfunktionen
    in.separator({"Sonderfunktionen1"});
    in.command("Sortieren2", QStringLiteral("&Sortieren"), sortLinesCommand, {"Sonderfunktionen1"});
    in.command("Sortieren1", QStringLiteral("Sortieren"),
               [](F *, E *e) { sortDocument(e, SortMode::CaseInsensitiveUnique, true); }, {"PopupMenuOthers"});
    in.command("NachSpalteSortieren", QStringLiteral("Nach Spalte sortieren"), sortByColumnCommand,
               {"Sonderfunktionen1", "PopupMenuOthers"});
    in.command("Ersetzetabs1", QStringLiteral("&Tabs in Spaces"), tabsToSpacesCommand, {"Sonderfunktionen1"});
    in.command("Spacesintabs1", QStringLiteral("S&paces in Tabs"), spacesToTabsCommand, {"Sonderfunktionen1"});
    in.separator({"Sonderfunktionen1"});
    in.command("Zeilenumbruch1", QStringLiteral("Zeilenumbruch CR + LF"),
               [](F *fm, E *e) { setLineBreakStyle(fm, e, TextFormat::LineBreak::Windows); }, {"Sonderfunktionen1"});
    in.command("ZeilenumbruchCR1", QStringLiteral("Zeilenumbruch CR"),
               [](F *fm, E *e) { setLineBreakStyle(fm, e, TextFormat::LineBreak::Mac); }, {"Sonderfunktionen1"});
    in.command("ZeilenumbruchLF1", QStringLiteral("Zeilenumbruch LF"),
               [](F *fm, E *e) { setLineBreakStyle(fm, e, TextFormat::LineBreak::Unix); }, {"Sonderfunktionen1"});
    in.command("Zeilenumbruch", QStringLiteral("&Umbruch am rechten Rand"), wrapAtRightMarginCommand, {"Sonderfunktionen1"});
    in.separator({"Sonderfunktionen1"});
    in.command("Textumformatieren", QStringLiteral("Text umformatieren"), reformatTextCommand,
               {"Sonderfunktionen1", "PopupMenuOthers"});
    in.command("Extumformatierenundentfernen1", QStringLiteral("Text umformatieren und > entfernen"),
               [](F *, E *e) {
                   prepareUndo(e);
                   replaceSelection(e, reformatQuoted(e->selText(), rightMargin(e)));
               },
               {"Sonderfunktionen1", "PopupMenuOthers"});
    in.command("Amzeilenanfangeinfgen1", QStringLiteral("> am Zeilenanfang einfügen"),
               [](F *, E *e) {
                   prepareUndo(e);
                   replaceSelection(e, quoteLines(e->selText()));
               },
               {"Sonderfunktionen1", "PopupMenuOthers"});
    in.command("AnZeichenEinrcken1", QStringLiteral("An Zeichen Einrücken"), alignAtCharacterCommand,
               {"Sonderfunktionen1", "PopupCJava", "PopupPascal", "PopupMenuOthers"});
    in.command("Steuercodesstripen1", QStringLiteral("Steuercodes strippen"),
               [](F *, E *e) {
                   prepareUndo(e);
                   replaceSelection(e, stripControlCodes(e->selText()));
               },
               {"Sonderfunktionen1"});
    in.command("KommentareundStringslschen1", QStringLiteral("Kommentare und Strings löschen"),
               deleteCommentsAndStringsCommand, {"Sonderfunktionen1"});

    // Suchen/Ersetzen
    in.separator({"SuchenErsetzen1"});
    in.command("Zeilenumbruchersetzen1", QStringLiteral("Zeilenum&bruch ersetzen"), replaceLineBreaksCommand,
               {"SuchenErsetzen1"});

    // Zeichensatz
    in.separator({"Zeichensatz1"});
    in.command("Dostowindows", QStringLiteral("&DOS → Windows"), [](F *, E *e) { codePageCommand(e, true); },
               {"Zeichensatz1"});
    in.command("Windowstodos", QStringLiteral("&Windows → DOS"), [](F *, E *e) { codePageCommand(e, false); },
               {"Zeichensatz1"});
    in.command("Umlauteinhtml1", QStringLiteral("&Sonderzeichen in HTML"), charsToHtmlCommand, {"Zeichensatz1"});
    in.command("Htmlinumlaut", QStringLiteral("&HTML in Sonderzeichen"), htmlToCharsCommand, {"Zeichensatz1", "PopupHTML"});

    // HTML
    in.separator({"PopupHTML"});
    in.command("Umlauteinhtml2", QStringLiteral("in HTML"), charsToHtmlCommand, {"PopupHTML"});
    in.command("Tagsstrippen", QStringLiteral("Tags strippen"), stripTagsCommand, {"PopupHTML", "PopupMenuXML"});
    in.command("Attributestrippen", QStringLiteral("Attribute strippen"),
               [](F *, E *e) {
                   selectAllIfNone(e);
                   replaceSelection(e, StripAttributes(e->selText()));
               },
               {"PopupHTML"});
    in.command("Text_To_Html", QStringLiteral("Text zu HTML"), textToHtmlCommand, {"PopupHTML", "PopupMenuOthers"});
    in.command("Csv2Html", QStringLiteral("CSV zu HTML"), csvToHtmlCommand, {"PopupHTML", "PopupMenuOthers"});
    in.command("Abellezucsv1", QStringLiteral("Tabelle zu CSV"), tableToCsvCommand, {"PopupHTML"});
    in.command("Abelleerstellen1", QStringLiteral("Tabelle erstellen"),
               [](F *, E *e) { e->setSelText(createTable(e->selText())); }, {"PopupHTML"});
    in.command("LokaleLinksanpassen1", QStringLiteral("Lokale Links anpassen"), adjustLocalLinksCommand,
               {"PopupHTML"});

    // Comments
    in.command("Delcomments", QStringLiteral("Lösche Kommentare"),
               [](F *fm, E *e) { removeComments(fm, e, removeCComments); }, {"PopupCJava"});
    in.command("Kommentareentfernen1", QStringLiteral("Kommentare entfernen"),
               [](F *fm, E *e) { removeComments(fm, e, removePascalComments); }, {"PopupPascal"});
}
