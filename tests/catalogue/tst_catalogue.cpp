/*
 * Drives the whole application through AppFixture to check how highlighters are catalogued, chosen
 * and coloured. A file opened by extension goes through the assignment table. The table's mode
 * decides whether the first match is taken, the HighlighterChooser asks, or URI is the fallback.
 * Modal dialogs are answered by handlers armed beforehand with whenModal. Colours are read back
 * from the Scintilla editor with styleColour, so each check sees what the window really paints.
 * init rebuilds the catalogue before every test, and tests that write user definition files
 * rebuild it again so the files take effect.
 */
#include "support/appfixture.h"
#include "document/documentwindownames.h"
#include "highlight/highlightnames.h"
#include "highlight/assignmenttable.h"
#include "highlight/catalogue.h"
#include "highlight/colourslots.h"
#include "highlight/highlightselect.h"
#include "highlight/generalhighlighter.h"
#include "highlight/highlighterdef.h"
#include "highlight/stockhighlighter.h"
#include "highlight/assignmenttabledialog.h"
#include "highlight/highlighterchooser.h"
#include "highlight/lexeradapter.h"
#include "settings/editorsettings.h"
#include "highlight/colourdialog.h"
#include "support/modaldialogs.h"
#include "support/testfiles.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolBar>
#include "platform/inifile.h"
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <Qsci/qscilexer.h>

using SB = QsciScintillaBase;

using namespace DocumentWindowNames;
using namespace HighlightNames;

namespace {
// Arms an answer for the next HighlighterChooser. It selects the item named exactly as given, if
// the list has one, and accepts either way, so an unknown name closes the chooser with whatever
// item was current.
void chooseInChooser(const QString &name)
{
    whenModal<HighlighterChooser>([name](HighlighterChooser *d) {
        const auto items = d->itemList->findItems(name, Qt::MatchExactly);
        if (!items.isEmpty())
            d->itemList->setCurrentItem(items.first());
        d->accept();
    });
}

QSet<int> stylesUsed(SourceEdit *e)
{
    // Forces styling of the whole text first, because Scintilla styles lazily and unstyled
    // positions would read as style 0. It then collects the distinct style number of every
    // position.
    e->SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
    QSet<int> styles;
    const long len = e->SendScintilla(SB::SCI_GETLENGTH);
    for (long i = 0; i < len; ++i)
        styles.insert(int(e->SendScintilla(SB::SCI_GETSTYLEAT, (unsigned long)i)));
    return styles;
}

QByteArray readFixture(const QString &name) { return readFile(fixturePath(QStringLiteral("catalogue/") + name)); }

QColor styleColour(QsciScintillaBase *e, int style, int message = SB::SCI_STYLEGETFORE)
{
    // Scintilla packs colours as 0xBBGGRR with red in the low byte, so 0x0000FF decodes to
    // QColor(255, 0, 0). Passing SCI_STYLEGETBACK as the message reads the background instead.
    const long c = e->SendScintilla(message, (unsigned long)style);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The style numbers an attribute of the window's highlighter colours (ours: one style each).
int styleOf(DocumentWindow *w, const QString &attribute)
{
    Highlighter *h = highlighterChoice(w)->current;
    if (auto *stock = qobject_cast<StockHighlighter *>(h))
        return stock->stylesOf(h->attributeByName(attribute)).value(0, -1);
    return h->indexOfAttribute(h->attributeByName(attribute)) + 1;
}

void writeDefinition(const QString &file, const QString &language, const QString &filter)
{
    // Builds a minimal user definition with the given language name, the given filter and two
    // keywords. It writes it into the highlighters folder, where a rebuilt catalogue picks it up.
    GeneralHighlighter g;
    g.setLanguageName(language);
    g.setDefaultFilter(filter);
    g.setKeyWordList(QStringList{QStringLiteral("alpha"), QStringLiteral("beta")});
    QVERIFY(writeHighlighterDefinition(folders().highlighters + file, g, QStringLiteral("xyz")));
}
} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    // Qt runs init before every test function, so each test starts from a freshly built catalogue
    // whatever an earlier test wrote.
    void init() { recreateHighlighterCatalogue(); }
    void everyLanguageColours_data();
    void everyLanguageColours();
    void selectionByName_data();
    void selectionByName();
    void menuListAndReapply();
    void assignmentModes_data();
    void assignmentModes();
    void tableAfterReset();
    void popupAndKeywords();
    void saveAsTypesFollowHighlighter();
    void commentColourRecoloursOpenWindows();
    void previewAndAttributeDialog();
    void assignmentForm();
    void screenshotSheet();
};

// Every row of the language table, reached through the extension of a sample file.
void TestCatalogue::everyLanguageColours_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("fixture");
    // fixtures is used only for its count: each file of the fixture folder, mapped to itself.
    const QMap<QString, QString> fixtures = [] {
        QMap<QString, QString> m;
        // Each fixture's language: the one whose sample it is.
        const QStringList names = QDir(QStringLiteral(QUILLON_FIXTURES "/catalogue")).entryList(QDir::Files);
        for (const QString &n : names)
            m.insert(n, n);
        return m;
    }();
    const QMap<QString, QString> byLanguage = {
        {"ObjectPascal", "sample.pas"}, {"Java", "Sample.java"}, {"CandCPlusPlus", "sample.cpp"}, {"Python", "sample.py"},
        {"PHP", "sample.php"}, {"Perl", "sample.pl"}, {"MS-VBScript", "sample.vbs"}, {"HTML", "sample.html"},
        {"x86Assembly", "sample.asm"}, {"SQL", "sample.sql"}, {"XML", "sample.xml"}, {"Visual Basic", "sample.bas"},
        {"Ruby", "sample.rb"}, {"CSharp", "sample.cs"}, {"Galaxy", "sample.gtv"}, {"HP48", "sample.hp"},
        {"Foxpro", "sample.prg"}, {"CascadingStyleSheet", "sample.css"}, {"Baan_4GL", "sample.cln"},
        {"68HC11_Assembler", "sample.hc11"}, {"Inno_Setup_Script", "sample.iss"}, {"borlandforms", "sample.dfm"},
        {"ADSP21xx", "sample.dsp"}, {"AWK", "sample.awk"}, {"CacheObjectScript", "sample.mac"},
        {"MS-DOS_Batch", "sample.bat"}, {"Gembase", "sample.dml"}, {"Fortran", "sample.for"},
        {"COAS_Product_Manager_Report", "sample.rdf"}, {"SynGen Msg", "sample.msg"}, {"Modula3", "sample.m3"},
        {"Unreal", "sample.uc"}, {"SemantaDataDictionary", "sample.sdd"}, {"CA-Clipper", "sample.ch"},
        {"Progress", "sample.p"}, {"TclTk", "sample.tcl"}, {"GW-TEL", "sample.gws"}, {"COBOL", "sample.cbl"},
        {"Modelica", "sample.mo"}, {"StandardML", "sample.sml"}, {"JavaScript", "sample.js"}, {"INI", "sample.ini"},
        {"Web Idl", "sample.webidl.idl"}, {"LLVM IR", "sample.ll"}, {"ATS BASIC", "sample.ats.prg"},
        {"PATS BASIC", "sample.pats.prg"}, {"CORBA_IDL", "sample.idl"}, {"KiXtart", "sample.kix"}, {"R", "sample.r"},
        {"Vrml97", "sample.wrl"}, {"DOT_Graph_Drawing_Description_language", "sample.dot"}, {"Eiffel", "sample.e"},
        {"Haskell", "sample.hs"}, {"LEGO_LDraw", "sample.ldr"}, {"Resource", "sample.rc"},
        {"StructuredText", "sample.st"}, {"UNIXShellScript", "sample.sh"}, {"URI", "sample.txt"}, {"TeX", "sample.tex"}};
    // Both counts are fixed at 59. A new table row without a sample, or a sample without a row,
    // fails here, and the lookup below names any language missing from byLanguage.
    QCOMPARE(languageTable().size(), 59);
    QCOMPARE(fixtures.size(), 59);
    for (const LanguageRow &r : languageTable()) {
        QVERIFY2(byLanguage.contains(QLatin1String(r.name)), r.name);
        QTest::newRow(r.name) << r.number << byLanguage.value(QLatin1String(r.name));
    }
}

void TestCatalogue::everyLanguageColours()
{
    QFETCH(int, number);
    QFETCH(QString, fixture);
    AppFixture app;
    Highlighter *h = highlighterCatalogue().instance(number);
    QVERIFY(h);
    const QString language = h->languageName();
    // The first extension of the row's filter that leads to it in the table; else the chooser.
    const auto [description, mask] = AssignmentTable::splitFilter(h->defaultFilter());
    QString ext;
    // mid(1) drops the leading "*", so "*.pas" becomes ".pas", the form used by both the table
    // lookup and the probe file name.
    for (const QString &p : mask.split(u';', Qt::SkipEmptyParts))
        if (assignmentTable().firstHighlighter(p.mid(1)) == language) {
            ext = p.mid(1);
            break;
        }
    // When no extension leads to the language by default, mode 1 is set, under which several
    // matches open the chooser. The chooser is then armed to pick this language.
    if (ext.isEmpty()) {
        ext = mask.section(u';', 0, 0).mid(1);
        QVERIFY(assignmentTable().highlighters(ext).contains(language));
        editorSettings().highlighterMode = 1;
        chooseInChooser(language);
    }
    if (ext == u".*")
        ext = QStringLiteral(".qqq"); // nothing else matches: the URI highlighter
    const QString file = app.file(QStringLiteral("probe") + ext, readFixture(fixture));
    editorSettings().backgroundColour = 0xEEFFCC; // a background no lexer uses of its own
    app.main->openFile(file, false);
    app.settle();
    DocumentWindow *w = app.main->newestDocumentWindow();
    QVERIFY(w);
    QCOMPARE(w->language, language);
    // The window uses the catalogue's own instance, not a copy of it.
    QCOMPARE(highlighterChoice(w)->current, h);
    const QSet<int> styles = stylesUsed(w->editor);
    // At least three distinct styles rule out a sample left as plain text or styled as one block.
    QVERIFY2(styles.size() >= 3, qPrintable(QStringLiteral("%1 styles for %2 via %3").arg(styles.size()).arg(language, ext)));

    // Only "Leerzeichen" brings a background of its own; every other style shows the editor's.
    const QColor paper(0xCC, 0xFF, 0xEE);
    // The setting is stored as 0xBBGGRR, so 0xEEFFCC shows as red 0xCC, green 0xFF, blue 0xEE.
    QCOMPARE(w->editor->paper(), paper);
    const QColor space = LexerAdapter::toQColor(colourSlot(SlotSpace).colour);
    for (int style : styles) {
        const QColor back = styleColour(w->editor, style, SB::SCI_STYLEGETBACK);
        QVERIFY2(back == paper || back == space,
                 qPrintable(QStringLiteral("%1: style %2 has background %3").arg(language).arg(style).arg(back.name())));
    }
    // TeX's "%" comments are coloured (the library's TeX lexer left them plain).
    if (language == u"TeX") {
        // The check reads position 0, so it depends on the TeX sample opening with its "%"
        // comment.
        const int style = int(w->editor->SendScintilla(SB::SCI_GETSTYLEAT, 0UL));
        QCOMPARE(styleColour(w->editor, style),
                 LexerAdapter::toQColor(h->attributeByName(QStringLiteral("Comment"))->foreground()));
    }

    // Where a sample starts with a comment, the lexer's style there is one the comment
    // attribute colours: the attribute tables name the lexer's real style numbers.
    static const QStringList noLeadingComment = {"PHP", "HTML", "XML", "ADSP21xx", "MS-DOS_Batch", "TeX"};
    if (auto *stock = qobject_cast<StockHighlighter *>(h); stock && !noLeadingComment.contains(language)) {
        const QString text = w->editor->wholeText();
        // The first non-blank character is taken as the comment's start, which is why samples that
        // open otherwise are listed as exceptions above.
        const qsizetype first = text.indexOf(QRegularExpression(QStringLiteral("\\S")));
        const int style = int(w->editor->SendScintilla(SB::SCI_GETSTYLEAT, (unsigned long)first));
        QVERIFY2(stock->stylesOf(h->attributeByName("Comment")).contains(style),
                 qPrintable(QStringLiteral("%1: style %2 at the comment").arg(language).arg(style)));
    }
    // A keyword of the sample gets a style of the keyword attribute.
    static const QMap<QString, QString> keywords = {
        {"ObjectPascal", "program"}, {"Java", "public"}, {"CandCPlusPlus", "int"}, {"Python", "def"}, {"PHP", "for"},
        {"Perl", "my"}, {"MS-VBScript", "Dim"}, {"x86Assembly", "mov"}, {"SQL", "SELECT"}, {"Visual Basic", "Private"},
        {"Ruby", "class"}, {"CSharp", "using"}, {"CascadingStyleSheet", "body"}, {"Baan_4GL", "function"},
        {"68HC11_Assembler", "ldaa"}, {"Inno_Setup_Script", "AppName"}, {"ADSP21xx", "jump"}, {"MS-DOS_Batch", "echo"},
        {"Fortran", "PROGRAM"}, {"Modula3", "MODULE"}, {"Unreal", "class"}, {"CA-Clipper", "FUNCTION"},
        {"Progress", "DEFINE"}, {"TclTk", "proc"}, {"COBOL", "DIVISION"}, {"StandardML", "fun"},
        {"JavaScript", "function"}, {"Web Idl", "interface"}, {"CORBA_IDL", "module"}, {"KiXtart", "IF"},
        {"Eiffel", "class"}, {"Haskell", "module"}, {"Resource", "BEGIN"}, {"UNIXShellScript", "for"}};
    if (auto *stock = qobject_cast<StockHighlighter *>(h); stock && keywords.contains(language)) {
        const QString text = w->editor->wholeText();
        // "\b" on both sides keeps a keyword from matching inside a longer word.
        const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("\\b") + keywords.value(language) + QStringLiteral("\\b")));
        QVERIFY(at >= 0);
        // The character offset goes through line and column and positionFromLineIndex rather than
        // straight to SCI_GETSTYLEAT. Scintilla positions count bytes, which differ from QString
        // offsets once non-ASCII text comes before the keyword. The column is the distance past
        // the last newline before the match; with no newline, lastIndexOf gives -1 and the column
        // is the offset itself.
        const int style = int(w->editor->SendScintilla(SB::SCI_GETSTYLEAT, (unsigned long)w->editor->positionFromLineIndex(
                                                                                 int(text.left(at).count(u'\n')), int(at - text.lastIndexOf(u'\n', at) - 1))));
        QVERIFY2(stock->stylesOf(h->attributeByName("Key")).contains(style),
                 qPrintable(QStringLiteral("%1: style %2 at %3").arg(language).arg(style).arg(keywords.value(language))));
    }
}

void TestCatalogue::selectionByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sprache");
    QTest::addColumn<QString>("file"); // definition file of the user highlighter applied; empty for a built-in
    QTest::newRow("built-in wins over a user highlighter of the same name") << "html" << "HTML" << "";
    QTest::newRow("any case") << "objectpascal" << "ObjectPascal" << "";
    QTest::newRow("user-defined") << "meine sprache" << "Meine Sprache" << "b.def";
    QTest::newRow("empty name: URI, then the user highlighter without a name") << "" << "" << "c.def";
    QTest::newRow("unknown name keeps URI") << "gibtsnicht" << "URI" << "";
    // The file column "-" marks the one built-in reached with its own handler number rather than
    // through languageNumber.
    QTest::newRow("PATS through the user-defined part") << "pats basic v1.40" << "PATS BASIC V1.40" << "";
    QTest::newRow("PATS by its table name: its own handler") << "pats basic" << "PATS BASIC V1.40" << "-";
}

void TestCatalogue::selectionByName()
{
    QFETCH(QString, name);
    QFETCH(QString, sprache);
    QFETCH(QString, file);
    AppFixture app;
    // a.def reuses the built-in name "html" and c.def has an empty name, the two clashes the data
    // rows probe. The catalogue must be rebuilt afterwards to see any of the three.
    writeDefinition("a.def", "html", "User HTML (*.uh)|*.uh");
    writeDefinition("b.def", "Meine Sprache", "Meine (*.mei)|*.mei");
    writeDefinition("c.def", "", "Leer (*.lee)|*.lee");
    recreateHighlighterCatalogue();
    app.main->newDocument();
    DocumentWindow *w = app.main->newestDocumentWindow();
    QVERIFY(w);
    selectHighlighterByName(w, name);
    QCOMPARE(w->language, sprache);
    HighlighterChoice *c = highlighterChoice(w);
    QCOMPARE(c->chosenHighlighterLabel->text(), QStringLiteral("Highlighter: ") + sprache);
    // A user highlighter shows as handler 0. "pats basic v1.40" counts as user, while "pats basic"
    // reaches PATS through its table row with handler 46.
    const bool user = (!file.isEmpty() && file != u"-") || name == u"pats basic v1.40";
    QCOMPARE(c->chosenHandler.number, user ? 0 : file == u"-" ? 46 : languageNumber(sprache));
    if (user) {
        const auto &defs = highlighterCatalogue().defaultHighlighters();
        // The current highlighter must be one of the catalogue's user-defined instances; the check
        // does not tie it to a particular definition file.
        const qsizetype i = defs.indexOf(static_cast<GeneralHighlighter *>(c->current));
        QVERIFY(i >= 0);
    }
}

void TestCatalogue::menuListAndReapply()
{
    AppFixture app;
    writeDefinition("a.def", "Erste", "Erste (*.er)|*.er");
    writeDefinition("b.def", "Zweite", "Zweite (*.zw)|*.zw");
    recreateHighlighterCatalogue();
    app.main->newDocument();
    DocumentWindow *w = app.main->newestDocumentWindow();
    HighlighterChoice *c = highlighterChoice(w);
    // A new document has no highlighter until one is chosen.
    QCOMPARE(c->chosenHighlighterLabel->text(), QStringLiteral("Kein Highlighter gewählt"));
    QMenu *own = w->findChild<QMenu *>(kOwnHighlightersMenu);
    QVERIFY(own);
    // The menu holds one action per user-defined highlighter, PATS included, so its size equals
    // that of defaultHighlighters.
    const int userCount = int(highlighterCatalogue().defaultHighlighters().size());
    QCOMPARE(own->actions().size(), userCount); // the definitions, then PATS
    QCOMPARE(own->actions().last()->text(), QStringLiteral("PATS BASIC V1.40"));

    // The list holds every language item and the user items, in plain character order.
    QStringList items;
    for (int i = 0; i < c->syntaxList->count(); ++i)
        items << c->syntaxList->itemText(i);
    // The list holds 58 language items plus the user ones. QString::compare without a case flag is
    // case-sensitive, so the expected order is by UTF-16 code unit.
    QCOMPARE(items.size(), 58 + userCount);
    QStringList sorted = items;
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return QString::compare(a, b) < 0; });
    QCOMPARE(items, sorted);
    // The list shows display names such as "Pascal", with menu accelerators removed, rather than
    // table names like "ObjectPascal".
    QVERIFY(items.contains("Pascal") && items.contains("80x86 Assembler") && !items.contains("&Pascal"));

    // Menu choice of the first, list choice of the second: the list entry wins.
    for (QAction *a : own->actions())
        if (a->text() == u"Erste")
            a->trigger();
    QCOMPARE(w->language, QStringLiteral("Erste"));
    c->syntaxList->setCurrentIndex(int(items.indexOf("Zweite")));
    // showSyntaxList applies the entry selected in the list, overriding the menu choice made just
    // before.
    showSyntaxList(w);
    QCOMPARE(w->language, QStringLiteral("Zweite"));
    QCOMPARE(c->syntaxList->currentText(), QStringLiteral("Zweite"));
    // A colour change re-applies what the window shows.
    editSyntaxAttributes(w);
    QCOMPARE(w->language, QStringLiteral("Zweite"));

    // The tool button of a language, and the list following the handler.
    w->findChild<QAction *>("Urlclick")->trigger();
    QCOMPARE(w->language, QStringLiteral("URI"));
    // The list follows the handler even when the choice came from a tool button, and shows URI
    // under its display name.
    QCOMPARE(c->syntaxList->currentText(), QStringLiteral("Text mit URLs"));
    QVERIFY(w->ownToolBar->actions().contains(w->findChild<QAction *>("Cc1Click")));
    // Language actions are found by object name; the assembler one carries Ctrl+Alt+8.
    QCOMPARE(w->findChild<QAction *>("N80X86Assembler1Click")->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_8));

    // Unreal: its own instance, caption, and recoloured default attributes.
    colourSlot(SlotComment).colour = 0x123456;
    w->findChild<QAction *>("Unreal1Click")->trigger();
    QCOMPARE(c->current, highlighterCatalogue().instance(32));
    QCOMPARE(c->chosenHighlighterLabel->text(), QStringLiteral("Highlighter: Unreal"));
    QCOMPARE(c->current->defaultAttribute(0)->foreground(), 0x123456u);
    // Unreal uses the C mask, so its save dialog suggests "c". Its second filter entry is the
    // description followed by the bare mask in parentheses.
    QCOMPARE(c->saveDialogDefaultExt, QStringLiteral("c"));
    QCOMPARE(c->saveDialogFilters.value(1), QStringLiteral("Unreal Files (*.c;*.cpp;*.cc;*.h;*.hpp;*.hh;*.cxx;*.hxx;*.cu)"
                                                           "(*.c;*.cpp;*.cc;*.h;*.hpp;*.hh;*.cxx;*.hxx;*.cu)"));
}

void TestCatalogue::assignmentModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("pick"); // chooser answer; "-" = none shown, "" = closed without choice
    QTest::addColumn<QString>("sprache");
    // Mode 0 never shows the chooser and takes the first match. a.inc gets ADSP21xx, the first of
    // its five matches by name. A name without an extension, or one ending in a dot, falls back to
    // URI.
    QTest::newRow("0: first row by name") << 0 << "a.inc" << "-" << "ADSP21xx";
    QTest::newRow("0: upper-case extension") << 0 << "a.PAS" << "-" << "ObjectPascal";
    QTest::newRow("0: no extension") << 0 << "Makefile" << "-" << "URI";
    QTest::newRow("0: name ends in a dot") << 0 << "a." << "-" << "URI";
    QTest::newRow("1: one match") << 1 << "a.java" << "-" << "Java";
    // Mode 1 asks only when several rows match. The handler always rejects, yet an item selected
    // before rejecting is still applied.
    QTest::newRow("1: several, chosen") << 1 << "a.inc" << "CacheObjectScript" << "CacheObjectScript";
    QTest::newRow("1: several, none chosen") << 1 << "a.inc" << "" << "URI";
    QTest::newRow("1: no match") << 1 << "a.qqq" << "-" << "URI";
    // Mode 2 never asks: several matches, like none, leave URI.
    QTest::newRow("2: several") << 2 << "a.inc" << "-" << "URI";
    QTest::newRow("2: one match") << 2 << "a.pas" << "-" << "ObjectPascal";
    QTest::newRow("2: no extension") << 2 << "README" << "-" << "URI";
    // Any other mode applies nothing, so the language stays empty.
    QTest::newRow("other mode does nothing") << 3 << "a.pas" << "-" << "";
}

void TestCatalogue::assignmentModes()
{
    QFETCH(int, mode);
    QFETCH(QString, file);
    QFETCH(QString, pick);
    QFETCH(QString, sprache);
    AppFixture app;
    editorSettings().highlighterMode = mode;
    app.main->newDocument();
    DocumentWindow *w = app.main->newestDocumentWindow();
    bool shown = false;
    if (pick != u"-")
        whenModal<HighlighterChooser>([&shown, pick](HighlighterChooser *d) {
            shown = true;
            QCOMPARE(d->windowTitle(), QStringLiteral("Highlighter wählen"));
            QCOMPARE(d->objectName(), QStringLiteral("Highlighterchoseform"));
            QVERIFY(d->findChild<QPushButton *>("Hilfebutton"));
            // These are the five rows that match ".inc" in the reset table.
            QCOMPARE(d->itemList->count(), 5);
            if (!pick.isEmpty())
                d->itemList->setCurrentItem(d->itemList->findItems(pick, Qt::MatchExactly).value(0));
            d->reject();
        });
    // No file is created at this path; the extension alone decides.
    w->assignHighlighter(app.home.path() + u'/' + file);
    // shown proves that the chooser appeared exactly when the data row expected it.
    QCOMPARE(shown, pick != u"-");
    QCOMPARE(w->language, sprache);
}

void TestCatalogue::tableAfterReset()
{
    AppFixture app;
    AssignmentTable &t = assignmentTable();
    // 58 built-ins and the user-defined ones, PATS last among them.
    QCOMPARE(t.rows.size(), 58 + highlighterCatalogue().defaultHighlighters().size());
    QVERIFY(t.allHighlighters().contains("PATS BASIC V1.40"));
    // Matches come in table order, which after a reset is by name.
    QCOMPARE(t.highlighters(".inc"),
             QStringList({"ADSP21xx", "CA-Clipper", "CacheObjectScript", "ObjectPascal", "PHP"}));
    // Extension lookup ignores case.
    QCOMPARE(t.highlighters(".C"), t.highlighters(".c"));
    QCOMPARE(t.highlighters(".c"), QStringList({"CandCPlusPlus", "Unreal"}));
    const QStringList types = app.main->fileFilters();
    QCOMPARE(types.first(), QStringLiteral("Alles (*.*)"));
    QCOMPARE(types.size(), t.rows.size() + 1);
    // Building the file filters reorders the table. The first ".inc" match is now CA-Clipper,
    // although ADSP21xx headed the match list above.
    QCOMPARE(t.firstHighlighter(".inc"), QStringLiteral("CA-Clipper"));
    // Each entry is the description followed by the mask in parentheses, even when the description
    // already holds the mask.
    QVERIFY(types.contains("Pascal Files (*.pas;*.pp;*.dpr;*.dpk;*.inc)(*.pas;*.pp;*.dpr;*.dpk;*.inc)"));

    // Stored crosswise; a stored count of 0 is rebuilt at the next start.
    IniFile ini(folders().settingsFile);
    QCOMPARE(ini.readString("Eintrag0", "Bezeichnung"), t.rows[0].highlighter);
    // A stored count of 0 means one row, Eintrag0, so the load below yields a single row. Loading
    // at start then rebuilds the full table, whose first row by name is 68HC11_Assembler.
    ini.writeInteger("Highlighter", "Anzahl", 0);
    QVERIFY(ini.updateFile());
    assignmentTable().load(folders().settingsFile);
    QCOMPARE(assignmentTable().rows.size(), 1);
    loadAssignmentTableAtStart();
    QCOMPARE(assignmentTable().rows.size(), t.rows.size());
    QCOMPARE(assignmentTable().rows.first().highlighter, QStringLiteral("68HC11_Assembler"));
}

void TestCatalogue::popupAndKeywords()
{
    AppFixture app;
    app.main->newDocument();
    DocumentWindow *w = app.main->newestDocumentWindow();
    // A window without a language shows the general popup.
    QCOMPARE(w->currentPopup(), w->popupMenu(kGeneralPopup));
    const struct {
        int number;
        const char *popup;
    } cases[] = {{1, kPascalPopup}, {3, kCJavaPopup}, {50, kCJavaPopup}, {8, kHtmlPopup}, {16, kAssemblerPopup},
                 {11, kXmlPopup}, {10, kOthersPopup}};
    // Each language number picks a popup group: 3 and 50 share the C/Java popup, and 10 gets the
    // others popup.
    for (const auto &cs : cases) {
        applyLanguage(w, cs.number);
        QCOMPARE(w->currentPopup()->objectName(), QLatin1String(cs.popup));
    }
    // Keyword insertion replaces the selection; a highlighter without word lists inserts nothing.
    applyLanguage(w, 58);
    w->editor->setWholeText("abc");
    w->editor->selectAll();
    w->action(kInsertKeywords)->trigger();
    // Language 58 has no word lists, so the selected "abc" survives.
    QCOMPARE(w->editor->wholeText(), QStringLiteral("abc"));
    applyLanguage(w, 1);
    w->action(kInsertKeywords)->trigger();
    // Under language 1, the word lists take the place of the selection, starting with "absolute".
    QVERIFY(w->editor->wholeText().startsWith("absolute"));
    QVERIFY(w->editor->wholeText().contains("begin"));
}

void TestCatalogue::saveAsTypesFollowHighlighter()
{
    AppFixture app;
    // a.inc opens under ADSP21xx, the first ".inc" match by name, before the switch to language 1.
    app.main->openFile(app.file("a.inc", "x"), false);
    app.settle();
    DocumentWindow *w = app.main->newestDocumentWindow();
    QCOMPARE(w->language, QStringLiteral("ADSP21xx"));
    applyLanguage(w, 1);
    editorSettings().noExtension = false;
    // answerFiles({}) queues an empty answer, so each file dialog closes without a file and only
    // the request is inspected.
    app.prompts.answerFiles({});
    w->saveAs();
    FileDialogRequest asked = app.prompts.asked().last().file;
    // The save dialog offers only "Alles" and the current highlighter's filter. The default suffix
    // is that filter's first extension without "*.".
    QCOMPARE(asked.filters, QStringList({"Alles (*.*)", "Pascal Files (*.pas;*.pp;*.dpr;*.dpk;*.inc)(*.pas;*.pp;*.dpr;*.dpk;*.inc)"}));
    QCOMPARE(asked.defaultSuffix, QStringLiteral("pas"));
    editorSettings().noExtension = true;
    app.prompts.answerFiles({});
    w->saveAs();
    // With noExtension set, no default suffix is offered.
    QCOMPARE(app.prompts.asked().last().file.defaultSuffix, QString());
    // Open dialogs list the assignment table.
    app.prompts.answerFiles({});
    app.main->openWithDialog();
    QCOMPARE(app.prompts.asked().last().file.filters, filterFor());
}

void TestCatalogue::commentColourRecoloursOpenWindows()
{
    AppFixture app;
    // No settings: the defaults.
    QCOMPARE(colourSlot(SlotComment).colour, 32768u);
    QCOMPARE(editorSettings().fontName, QStringLiteral("Courier New"));
    app.main->openFile(app.file("a.pas", readFixture("sample.pas")), false);
    app.main->openFile(app.file("b.pas", readFixture("sample.pas")), false);
    app.main->openFile(app.file("c.html", readFixture("sample.html")), false);
    app.settle();
    const QList<DocumentWindow *> forms = app.main->documentWindows();
    QCOMPARE(forms.size(), 3);
    // Both Pascal windows hold the same highlighter instance, so a colour change to it reaches
    // both.
    QCOMPARE(highlighterChoice(forms[0])->current, highlighterChoice(forms[1])->current);
    const int pasComment = styleOf(forms[0], "Comment");
    // HTML's comment style number is fixed at 9 rather than looked up through styleOf.
    const int htmlComment = 9;
    QCOMPARE(styleColour(forms[0]->editor, pasComment), QColor(0, 128, 0));

    ColourDialog preview(app.main.get());
    // The preview shows the highlighter of the active window, the last one opened.
    QCOMPARE(preview.previewHighlighter(), highlighterChoice(app.main->activeDocumentWindow())->current);
    whenModal<AttributeDialog>([](AttributeDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Farbe und Stil der Kommentare einstellen"));
        QCOMPARE(d->styleList->currentRow(), 2); // italic
        // In Scintilla's byte order 0x0000FF is red.
        d->setColour(0x0000FF); // red
        d->styleList->setCurrentRow(1);
        d->accept();
    });
    // chooseStyle(1) opens the attribute dialog for comments, and the armed handler answers it.
    preview.chooseStyle(1);
    QCOMPARE(colourSlot(SlotComment).colour, 0xFFu);
    QCOMPARE(colourSlot(SlotComment).style, 2);
    // All three windows change: the two Pascal ones through their shared instance, the HTML one
    // through its own highlighter. The new style is bold without italic.
    for (DocumentWindow *w : forms) {
        const int s = w->language == u"HTML" ? htmlComment : pasComment;
        QCOMPARE(styleColour(w->editor, s), QColor(255, 0, 0));
        // QScintilla hands Qt's weight over negated.
        QCOMPARE(qAbs(w->editor->SendScintilla(SB::SCI_STYLEGETWEIGHT, (unsigned long)s)), long(QFont::Bold));
        QVERIFY(!w->editor->SendScintilla(SB::SCI_STYLEGETITALIC, (unsigned long)s));
    }
    // The preview follows at once: it shows the active window's shared highlighter.
    QCOMPARE(styleColour(preview.demoEditor, htmlComment), QColor(255, 0, 0));
    // Each affected language gets its scheme file rewritten with the new colour and style.
    for (const char *lang : {"ObjectPascal", "HTML"}) {
        IniFile scheme(colourSchemeFile(QLatin1String(lang)));
        QCOMPARE(scheme.readInteger("Editor", "KommentarFarbe", 0), 255);
        QCOMPARE(scheme.readInteger("Editor", "Kommentarstil", 0), 2);
    }

    // Cancelling the attribute dialog changes nothing.
    whenModal<AttributeDialog>([](AttributeDialog *d) {
        d->setColour(0x00FF00);
        d->reject();
    });
    preview.chooseStyle(1);
    QCOMPARE(colourSlot(SlotComment).colour, 0xFFu);

    // Applying a language with a scheme file loads it into the slots.
    IniFile pas(colourSchemeFile("ObjectPascal"));
    pas.writeInteger("Editor", "KommentarFarbe", 0x00AA00);
    QVERIFY(pas.updateFile());
    app.main->openFile(app.file("d.pas", readFixture("sample.pas")), false);
    app.settle();
    // Opening d.pas applies ObjectPascal, which loads the edited scheme into the slot and
    // recolours the Pascal window already open. The HTML window keeps the earlier red.
    QCOMPARE(colourSlot(SlotComment).colour, 0x00AA00u);
    QCOMPARE(styleColour(forms[0]->editor, pasComment), QColor(0, 0xAA, 0));
    QCOMPARE(styleColour(forms[2]->editor, htmlComment), QColor(255, 0, 0));
}

void TestCatalogue::previewAndAttributeDialog()
{
    AppFixture app;
    // Without an editor window: the C/C++ highlighter and its sample.
    ColourDialog preview(app.main.get());
    QCOMPARE(preview.windowTitle(), QStringLiteral("Syntaxhervorhebung"));
    // Instance 3 is the C/C++ highlighter, used when no editor window is open.
    QCOMPARE(preview.previewHighlighter(), highlighterCatalogue().instance(3));
    QVERIFY(preview.demoEditor->isReadOnly());
    QCOMPARE(preview.demoEditor->edgeColumn(), 120);
    QVERIFY(preview.demoEditor->text().contains("#include"));
    // Style 2 shows the default comment green.
    QCOMPARE(styleColour(preview.demoEditor, 2), QColor(0, 128, 0));

    // The button captioned "Systemvariablen" edits the whitespace slot; "Reserviert 1" the first reserve.
    const auto *sys = preview.findChild<QPushButton *>("Stylebut4");
    QCOMPARE(sys->text(), QStringLiteral("Systemvariablen"));
    QCOMPARE(ColourDialog::slotOfTag(4), int(SlotSpace));
    QCOMPARE(preview.findChild<QPushButton *>("Stylebut10")->text(), QStringLiteral("Reserviert 1"));
    QCOMPARE(ColourDialog::slotOfTag(10), int(SlotReserved));
    QCOMPARE(ColourDialog::slotOfTag(2), int(SlotNumbers));
    // A tag beyond the buttons gives -1.
    QCOMPARE(ColourDialog::slotOfTag(13), -1);

    // A style with strike-out matches no list item: the selection stays.
    AttributeDialog form;
    QCOMPARE(form.styleList->count(), 8);
    form.setFontStyle(fsItalic);
    QCOMPARE(form.styleList->currentRow(), 2);
    form.setFontStyle(decodeStyle(18));
    // The list keeps its last row when the style matches none of its eight items, yet fontStyle
    // still reports the style set, not the row.
    QCOMPARE(form.styleList->currentRow(), 2);
    QCOMPARE(form.fontStyle(), int(fsBold | fsStrikeOut));
    QVERIFY(form.resultLabel->font().strikeOut());
    // Row 6 is the bold, italic and underline item, and the result label shows it.
    form.styleList->setCurrentRow(6);
    QCOMPARE(form.fontStyle(), int(fsBold | fsItalic | fsUnderline));
    QVERIFY(form.resultLabel->font().underline());
    form.setColour(0x0000FF);
    QCOMPARE(form.resultLabel->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

void TestCatalogue::assignmentForm()
{
    AppFixture app;
    AssignmentTableDialog form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Highlighter zuordnen"));
    // The dialog has one entry per table row.
    QCOMPARE(form.highlighter->count(), assignmentTable().rows.size());
    const int java = int(assignmentTable().allHighlighters().indexOf("Java"));
    // Selecting a description moves the highlighter and filter-name lists to the same row and
    // loads that row's mask.
    form.descriptionEdit->setCurrentRow(java);
    QCOMPARE(form.highlighter->currentRow(), java);
    QCOMPARE(form.filterNameList->currentRow(), java);
    QCOMPARE(form.filterEdit->text(), QStringLiteral("*.java"));
    // Typing edits the live table at once, and the trailing space is not kept in the stored mask.
    QTest::keyClicks(form.filterEdit, ";*.jav ");
    QCOMPARE(assignmentTable().rows[java].filter, QStringLiteral("*.java;*.jav"));
    // applyAndClose writes the table to the settings file, where a fresh load finds the edit.
    form.applyAndClose();
    AssignmentTable stored;
    stored.load(folders().settingsFile);
    QCOMPARE(stored.rows[java].filter, QStringLiteral("*.java;*.jav"));
    QCOMPARE(assignmentTable().firstHighlighter(".jav"), QStringLiteral("Java"));
    // resetTable rebuilds the defaults, so ".jav" no longer matches anything.
    form.resetTable();
    QCOMPARE(assignmentTable().firstHighlighter(".jav"), QString());
}

// A sheet of a dozen languages as they show; written when CATALOGUE_SHEET names a PNG file.
void TestCatalogue::screenshotSheet()
{
    const QString out = qEnvironmentVariable("CATALOGUE_SHEET");
    if (out.isEmpty())
        QSKIP("CATALOGUE_SHEET not set");
    AppFixture app;
    const QStringList files = {"sample.pas", "sample.cpp", "sample.py",  "sample.html", "sample.pl",  "sample.sql",
                               "Sample.java", "sample.css", "sample.sh", "sample.r",    "sample.tex", "sample.ini"};
    // The sheet has three columns by four rows of 420 by 230 pixel cells, one per fixture. Each
    // shot is 410 by 200 and sits under a 22 pixel caption band.
    QImage sheet(3 * 420, 4 * 230, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    int i = 0;
    for (const QString &f : files) {
        const QString ext = f.mid(f.lastIndexOf(u'.'));
        app.main->openFile(app.file("sheet" + QString::number(i) + ext, readFixture(f)), false);
        app.settle();
        DocumentWindow *w = app.main->newestDocumentWindow();
        w->editor->resize(410, 200);
        // The whole text is styled before grabbing, so every visible line shows its colours.
        w->editor->SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
        const QImage shot = w->editor->grab().toImage();
        // Cells fill row by row: i = 4 lands in the second column of the second row, at x 420, y
        // 230.
        const int x = (i % 3) * 420, y = (i / 3) * 230;
        p.drawText(x + 4, y + 16, w->language);
        p.drawImage(x, y + 22, shot);
        ++i;
    }
    p.end();
    QVERIFY(sheet.save(out));
}

QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
