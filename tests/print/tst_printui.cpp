// Printing, page setup, preview and export as the user reaches them: the document window's
// menu commands and keys, the dialogs' widgets, files and the clipboard.
#include "support/appfixture.h"
#include "support/modaldialogs.h"

#include "print/pagesetupdialog.h"
#include "print/printcomponent.h"
#include "print/printcommands.h"
#include "print/printnames.h"
#include "print/printpreviewdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QGraphicsView>
#include <QLabel>
#include <QTabWidget>
#include <Qsci/qscilexer.h>
#include <QtTest>

using namespace DocumentWindowNames;
using namespace PrintNames;

namespace {

// The sample uses CRLF line ends, a brace comment, the HTML-special characters &, < and > and
// non-ASCII letters, so one text exercises colouring, escaping and encoding. "program test;\r\n"
// is 15 bytes, so "begin" spans offsets 15 to 20.
const QByteArray kPascal = "program test;\r\nbegin\r\n  { note }\r\n  writeln('Grüße & <Welt>');\r\nend.\r\n";

// Looks an action up by object name. A wrong name logs a warning and yields null, so the log names
// the culprit before the test dereferences it.
QAction *act(DocumentWindow *w, const char *name)
{
    QAction *a = w->action(QLatin1String(name));
    if (!a)
        qWarning("no action %s", name);
    return a;
}

// Plain text of a PDF, or none when pdftotext is not installed.
std::optional<QString> pdfText(const QString &pdf)
{
    // findExecutable searches PATH and returns an empty string when the tool is absent; callers
    // then QSKIP instead of failing.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return std::nullopt;
    QProcess p;
    // "-layout" keeps the page's physical layout, so a header line stays one text line; "-" sends
    // the text to standard output.
    p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The output is read after waiting at most 30 seconds for the tool to end.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Counts page objects by "/Type /Page" followed by a newline, CR or space, which leaves out the
// "/Type /Pages" tree node. A two-page file has two page objects and one "/Pages" node, and counts
// 2.
int pdfPages(const QByteArray &pdf) { return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ")); }

} // namespace

// Qt Test runs each private slot as a test case. Most build their own AppFixture; two drive
// PageSetupDialog or PrintComponent directly without a window.
class TestPrintUi : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test, so a clipboard test never sees what an earlier test copied.
    void init() { QGuiApplication::clipboard()->clear(); }
    void commandsInFileMenu();
    void exportToFile_data();
    void exportToFile();
    void exportColoursAreTheEditors();
    void exportOverReadOnlyFile();
    void exportFailure_data();
    void exportFailure();
    void exportCancelled();
    void clipboard_data();
    void clipboard();
    void selectionOnly();
    void pageSetupUnits();
    void pageSetupInvalidNumber();
    void pageSetupRenumbersHeader();
    void pageSetupPlaceholderToolBar();
    void printWithCtrlP();
    void printWithoutPrinterAsksForPdf();
    void emptyHeaderPrintsNoHeader();
    void wrapAndFontSizeChangePages();
    void preview();
};

// Checks the Ctrl+P shortcut, the order of the print commands in the File menu and the German
// captions of the export submenu.
void TestPrintUi::commandsInFileMenu()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument(QStringLiteral("a.pas"), kPascal);
    QCOMPARE(act(w, kPrint)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QMenu *file = w->menuNamed(QLatin1String(kFileMenu));
    const QList<QAction *> items = file->actions();
    // Above closing the window, in this order.
    const qsizetype print = items.indexOf(act(w, kPrint));
    // indexOf gives -1 when Print is missing; requiring more than 0 also demands at least one item
    // above it.
    QVERIFY(print > 0);
    QCOMPARE(items[print + 1], act(w, kPrinterSetup));
    QCOMPARE(items[print + 2], act(w, kPageSetup));
    QCOMPARE(items[print + 3], act(w, kPreview));
    QVERIFY(print < items.indexOf(act(w, kCloseWindow)));
    // The export submenu is found by object name among the window's children, not through the File
    // menu.
    QMenu *exports = w->findChild<QMenu *>(QLatin1String(kExportMenu));
    QVERIFY(exports);
    QStringList captions;
    // Separators have empty text and are skipped, so only the six commands are compared, mnemonic
    // ampersands included.
    for (QAction *a : exports->actions())
        if (!a->isSeparator())
            captions << a->text();
    QCOMPARE(captions, (QStringList{"Export als &HTML", "Export als &RTF", "Export als TEX",
                                    "Formatiert als &HTML ins Clipboard", "Formatiert als &RTF ins Clipboard",
                                    "Formatiert als &TEX ins Clipboard"}));
    // The status tip is what the status bar shows while the RTF command is hovered.
    QCOMPARE(act(w, kExportRtf)->statusTip(), QStringLiteral("Exportiert den Text ins Rich Text Format"));
}

// Each row gives the command, the extension the export forces, the single filter offered in the
// save prompt, the status prefix and the leading bytes of the written file.
void TestPrintUi::exportToFile_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("fileType");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QByteArray>("begins");
    QTest::newRow("html") << QByteArray(kExportHtml) << ".html" << "HTML (*.htm;*.html)|*.htm?" << "Export HTML in "
                          << QByteArray("<!DOCTYPE html>");
    QTest::newRow("rtf") << QByteArray(kExportRtf) << ".rtf" << "Richtext Format (*.rtf)|*.rtf" << "Export RTF in "
                         << QByteArray("{\\rtf1");
    QTest::newRow("tex") << QByteArray(kExportTex) << ".tex" << "Tex (*.tex)|*.tex" << "Export TEX in "
                         << QByteArray("\\documentclass");
}

void TestPrintUi::exportToFile()
{
    QFETCH(QByteArray, command);
    QFETCH(QString, ext);
    QFETCH(QString, fileType);
    QFETCH(QString, status);
    QFETCH(QByteArray, begins);
    AppFixture app;
    DocumentWindow *w = app.openDocument(QStringLiteral("test.pas"), kPascal);
    const QString dir = app.home.path();
    // The user types another extension: the export's own is forced.
    app.prompts.answerFiles({dir + QStringLiteral("/out.txt")});
    act(w, command.constData())->trigger();
    const ScriptedPrompter::Asked &asked = app.prompts.asked().constLast();
    QCOMPARE(asked.kind, QStringLiteral("save"));
    // The suggested name is the document's base name with the export's extension: test.pas becomes
    // dir/test.html for the html row.
    QCOMPARE(asked.file.fileName, dir + QStringLiteral("/test") + ext);
    QCOMPARE(asked.file.filters, QStringList{fileType});
    const QString target = dir + QStringLiteral("/out") + ext;
    // With the extension forced, out.txt becomes out.html, out.rtf or out.tex, and no .txt file
    // may appear.
    QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/out.txt")));
    const QByteArray written = AppFixture::read(target);
    QVERIFY2(written.startsWith(begins), written.left(40).constData());
    // Panel 0 shows the prefix followed by the full target path, e.g. "Export HTML in " + dir +
    // "/out.html".
    QCOMPARE(app.main->panelText(0), status + target);
    // The whole text is there, and the document is untouched.
    QVERIFY(written.contains("writeln"));
    // Exporting reads the editor's text only, so the document must not be marked modified.
    QVERIFY(!w->isModified());
    if (ext == QLatin1String(".html"))
        QVERIFY(written.contains("<title>Source Datei : test.pas generiert von Quillon</title>"));
}

// Ties the HTML export's CSS classes to the lexer's style numbers and colours.
void TestPrintUi::exportColoursAreTheEditors()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument(QStringLiteral("test.pas"), kPascal);
    const QString target = app.home.path() + QStringLiteral("/c.html");
    app.prompts.answerFiles({target});
    act(w, kExportHtml)->trigger();
    const QString html = QString::fromUtf8(AppFixture::read(target));
    // The class of "begin" has the colour the editor's lexer gives that style.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<span class=\"s(\\d+)\">begin")).match(html);
    QVERIFY2(m.hasMatch(), qPrintable(html));
    // The digits after "s" in the class name are taken as the lexer style number of "begin".
    const int style = m.captured(1).toInt();
    QsciLexer *lexer = w->editor->lexer();
    QVERIFY(lexer);
    // QColor::name() gives the "#rrggbb" form the CSS rule is expected to contain.
    const QString colour = lexer->color(style).name();
    QVERIFY2(html.contains(QStringLiteral(".s%1 { color: %2;").arg(style).arg(colour)), qPrintable(colour));
    // A keyword and a comment do not look alike.
    const QRegularExpressionMatch c = QRegularExpression(QStringLiteral("<span class=\"s(\\d+)\">\\{ note \\}")).match(html);
    QVERIFY(c.hasMatch());
    QVERIFY(c.captured(1) != m.captured(1));
    // The file is decoded as UTF-8, so this checks both HTML escaping of &, < and > and that the
    // umlauts survive.
    QVERIFY(html.contains(QString::fromUtf8("Grüße &amp; &lt;Welt&gt;")));
}

// The target starts as a file holding "old" with only read permission; the export must still
// replace it and show no message.
void TestPrintUi::exportOverReadOnlyFile()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument(QStringLiteral("test.pas"), kPascal);
    const QString target = app.file(QStringLiteral("old.rtf"), "old");
    QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadUser);
    app.prompts.answerFiles({target});
    act(w, kExportRtf)->trigger();
    QVERIFY(AppFixture::read(target).startsWith("{\\rtf1"));
    QVERIFY(app.prompts.messages().isEmpty());
}

// The tex row expects the message laid out differently: the text first and the path last.
void TestPrintUi::exportFailure_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<bool>("texMessage");
    QTest::newRow("html") << QByteArray(kExportHtml) << ".html" << false;
    QTest::newRow("rtf") << QByteArray(kExportRtf) << ".rtf" << false;
    QTest::newRow("tex") << QByteArray(kExportTex) << ".tex" << true;
}

void TestPrintUi::exportFailure()
{
    QFETCH(QByteArray, command);
    QFETCH(QString, ext);
    QFETCH(bool, texMessage);
    AppFixture app;
    DocumentWindow *w = app.openDocument(QStringLiteral("test.pas"), kPascal);
    // The "missing" folder is never created, so opening the target for writing fails.
    const QString target = app.home.path() + QStringLiteral("/missing/out") + ext;
    app.prompts.answerFiles({target});
    act(w, command.constData())->trigger();
    const QString expected = texMessage
                                 ? QString::fromUtf8("Export nicht möglich!\rMögliche Ursache: Ein anderes Programm benutzt die Datei\r") + target
                                 : target + QString::fromUtf8(" konnte nicht gespeichert werden\rMögliche Ursache: Ein zweites Programm greift auf die Datei zu");
    QCOMPARE(app.prompts.messages(), QStringList{expected});
    // Besides the text, the prompt must be shown as an error.
    QCOMPARE(app.prompts.asked().constLast().type, MsgType::Error);
}

// No answer is queued, so the save prompt comes back cancelled and nothing may change.
void TestPrintUi::exportCancelled()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument(QStringLiteral("test.pas"), kPascal);
    app.main->showStatus(QStringLiteral("vorher"));
    act(w, kExportHtml)->trigger(); // no answer: the dialog is cancelled
    // The status text set beforehand must survive, which shows the export stopped before
    // reporting.
    QCOMPARE(app.main->panelText(0), QStringLiteral("vorher"));
    QVERIFY(QDir(app.home.path()).entryList({"*.html"}).isEmpty());
}

// In the rtf row the clipboard's plain text begins with the source itself, while the html and tex
// rows put their markup in the plain text.
void TestPrintUi::clipboard_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("begins");
    QTest::newRow("html") << QByteArray(kHtmlToClipboard) << "Clipboard enthält Code im HTML Format" << "<!DOCTYPE html>";
    QTest::newRow("rtf") << QByteArray(kRtfToClipboard) << "Clipboard enthält Code im RTF Format" << "program test;";
    QTest::newRow("tex") << QByteArray(kTexToClipboard) << "Clipboard enthält Code im TEX Format" << "\\documentclass";
}

void TestPrintUi::clipboard()
{
    QFETCH(QByteArray, command);
    QFETCH(QString, status);
    QFETCH(QString, begins);
    AppFixture app;
    DocumentWindow *w = app.openDocument(QStringLiteral("test.pas"), kPascal);
    // Nothing selected: the whole text.
    act(w, command.constData())->trigger();
    // mimeData() can be null when the clipboard holds nothing, hence the check before use.
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime);
    QVERIFY2(mime->text().startsWith(begins), qPrintable(mime->text().left(40)));
    QVERIFY(mime->text().contains(QLatin1String("writeln")));
    QCOMPARE(app.main->panelText(0), status);
    // The RTF command also puts the formatted text under the "text/rtf" type, colour table
    // included.
    if (command == kRtfToClipboard) {
        // Office programs paste it coloured from the RTF type.
        const QByteArray rtf = mime->data(QStringLiteral("text/rtf"));
        QVERIFY(rtf.startsWith("{\\rtf1"));
        QVERIFY(rtf.contains("program") && rtf.contains("writeln"));
        QVERIFY(rtf.contains("\\colortbl"));
    }
}

// Only the selection is exported when one exists.
void TestPrintUi::selectionOnly()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument(QStringLiteral("test.pas"), kPascal);
    // Offsets 15 to 20 are the five bytes after "program test;\r\n", the keyword on the second
    // line.
    w->editor->select(15, 20); // "begin"
    act(w, kTexToClipboard)->trigger();
    const QString tex = QGuiApplication::clipboard()->text();
    QVERIFY(tex.contains(QLatin1String("begin")));
    QVERIFY(!tex.contains(QLatin1String("program")));
    QVERIFY(!tex.contains(QLatin1String("writeln")));
}

// The margins are shown in the chosen unit but kept in the settings in millimetres.
void TestPrintUi::pageSetupUnits()
{
    AppFixture app;
    // The C locale makes the decimal point a dot, matching "0.5" in the expected list.
    QLocale::setDefault(QLocale::c());
    DocumentWindow *w = app.openDocument(QStringLiteral("test.pas"), kPascal);
    QStringList shown;
    // whenModal registers the callback before the dialog opens; it runs while the dialog is modal,
    // after trigger() below starts it.
    whenModal<PageSetupDialog>([&](PageSetupDialog *dlg) {
        auto *left = child<QLineEdit>(dlg, QLatin1String(kMarginFields[LeftMargin]));
        auto *units = child<QComboBox>(dlg, QLatin1String(kUnitList));
        // Defaults seen in millimetres: left margin 25, internal margin 0.5.
        shown << left->text() << child<QLineEdit>(dlg, QLatin1String(kMarginFields[InternalMargin]))->text();
        units->setCurrentIndex(int(MarginUnit::Centimetres));
        // After switching to centimetres, 25 mm reads 2.5.
        shown << left->text();
        units->setCurrentIndex(int(MarginUnit::Inches));
        units->setCurrentIndex(int(MarginUnit::Millimetres));
        // Centimetres to inches to millimetres must give 25 again, so converting back and forth
        // does not drift.
        shown << left->text();
        // A value typed in cm is taken in cm.
        units->setCurrentIndex(int(MarginUnit::Centimetres));
        // "3" typed while centimetres are chosen is stored as 30 mm.
        left->setText(QStringLiteral("3"));
        child<QCheckBox>(dlg, QLatin1String(kWrapBox))->setChecked(true);
        dlg->close(); // the values are taken however the dialog ends
    });
    act(w, kPageSetup)->trigger();
    QCOMPARE(shown, (QStringList{"25", "0.5", "2.5", "25"}));
    const PrintSettings &s = printComponentOf(w)->settings();
    QCOMPARE(s.unit, MarginUnit::Centimetres);
    QCOMPARE(s.margins[LeftMargin], 30.0);
    // The top margin was not touched and keeps its default of 25 mm.
    QCOMPARE(s.margins[TopMargin], 25.0);
    QVERIFY(s.wrap);
    // One component for all windows: a second window shows the same settings.
    DocumentWindow *other = app.openDocument(QStringLiteral("b.pas"), kPascal);
    // Both windows get the same component pointer, so the second window shares the settings just
    // changed.
    QCOMPARE(printComponentOf(other), printComponentOf(w));
}

// One unparsable margin gives a single error message and stops the margin reading there.
void TestPrintUi::pageSetupInvalidNumber()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument(QStringLiteral("test.pas"), kPascal);
    whenModal<PageSetupDialog>([&](PageSetupDialog *dlg) {
        child<QLineEdit>(dlg, QLatin1String(kMarginFields[LeftMargin]))->setText(QStringLiteral("10"));
        // "zehn" is not a number; Left is read before it and Gutter after it, so 5 in Gutter is
        // dropped.
        child<QLineEdit>(dlg, QLatin1String(kMarginFields[BottomMargin]))->setText(QStringLiteral("zehn"));
        child<QLineEdit>(dlg, QLatin1String(kMarginFields[Gutter]))->setText(QStringLiteral("5"));
        child<QCheckBox>(dlg, QLatin1String(kHighlightBox))->setChecked(true);
        click(dlg, QLatin1String(kOkButton));
    });
    act(w, kPageSetup)->trigger();
    // Only one message is expected, though Gutter holds a valid value after the bad field.
    QCOMPARE(app.prompts.messages(), QStringList{QString::fromUtf8("Ungültige Zahl!")});
    const PrintSettings &s = printComponentOf(w)->settings();
    // Fields before the bad one are taken; it and those after keep their values.
    QCOMPARE(s.margins[LeftMargin], 10.0);
    QCOMPARE(s.margins[BottomMargin], 25.0);
    QCOMPARE(s.margins[Gutter], 0.0);
    // The other settings are taken all the same.
    QVERIFY(s.highlight);
}

// Checks how the header boxes' lines map to header items and their line numbers.
void TestPrintUi::pageSetupRenumbersHeader()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument(QStringLiteral("test.pas"), kPascal);
    QStringList right;
    int tab = -1;
    whenModal<PageSetupDialog>([&](PageSetupDialog *dlg) {
        // The dialog must open on its first tab, index 0.
        tab = dlg->findChild<QTabWidget *>()->currentIndex();
        // The third header box holds two lines, so two expected strings.
        right = child<QTextEdit>(dlg, QLatin1String(kHeaderBoxes[2]))->toPlainText().split(u'\n');
        dlg->accept();
    });
    act(w, kPageSetup)->trigger();
    QCOMPARE(tab, 0);
    QCOMPARE(right, (QStringList{"Seite: $PAGENUM$ von $PAGECOUNT$", "Druckdatum: $DATE$. Zeit: $TIME$"}));
    const HeaderFooter &h = printComponentOf(w)->settings().header;
    QCOMPARE(h.items.size(), 3);
    QCOMPARE(h.items[0].text, QStringLiteral("$TITLE$"));
    QCOMPARE(h.items[0].line, 1);
    QCOMPARE(h.items[1].line, 1);
    QCOMPARE(h.items[2].line, 2);
    // The small print date keeps its 6 points through the box.
    QCOMPARE(h.items[2].font.pointSize, 6.0);
    // The footer keeps its single default item after the round trip.
    QCOMPARE(printComponentOf(w)->settings().footer.items.size(), 1);
}

// Drives the dialog directly without a document window; the placeholder tool bar works only while
// a header or footer box has focus.
void TestPrintUi::pageSetupPlaceholderToolBar()
{
    PrintSettings settings = initialPrintSettings();
    PageSetupDialog dlg;
    dlg.setValues(settings);
    dlg.show();
    // The dialog must be the active window, or setFocus does not give the box focus and the bar
    // stays disabled.
    QApplication::setActiveWindow(&dlg);
    QToolBar *bar = child<QToolBar>(&dlg, QLatin1String(kPlaceholderToolBar));
    QVERIFY(!bar->isEnabled());
    // Tab 1 holds the footer boxes; kFooterBoxes[1] is the centre box.
    dlg.findChild<QTabWidget *>()->setCurrentIndex(1);
    auto *centre = child<QTextEdit>(&dlg, QLatin1String(kFooterBoxes[1]));
    centre->setFocus();
    // QTRY_VERIFY waits for the focus events to arrive before checking.
    QTRY_VERIFY(bar->isEnabled());
    QTest::keyClicks(centre, QStringLiteral("Datei "));
    // Actions are found by tool tip: "Title" inserts $TITLE$ at the cursor after the typed "Datei
    // ".
    for (QAction *a : bar->actions())
        if (a->toolTip() == QLatin1String("Title"))
            a->trigger();
    // "Bold" sets the bold font on the centre item.
    for (QAction *a : bar->actions())
        if (a->toolTip() == QLatin1String("Bold"))
            a->trigger();
    dlg.getValues(settings);
    // Two footer items: the new centre item, listed first, and the default one.
    QCOMPARE(settings.footer.items.size(), 2);
    const HeaderFooterItem item = settings.footer.items[0];
    QCOMPARE(item.text, QStringLiteral("Datei $TITLE$"));
    QCOMPARE(item.alignment, ItemAlignment::Center);
    QVERIFY(item.font.bold);
    // Leaving the boxes disables the tool bar.
    child<QLineEdit>(&dlg, QLatin1String(kMarginFields[0]))->setFocus();
    QTRY_VERIFY(!bar->isEnabled());
}

// Ctrl+P prints at once with the stored printer, without asking, and reports in the status bar.
void TestPrintUi::printWithCtrlP()
{
    AppFixture app;
    // Two pages of a real source file.
    QByteArray text = "program long;\r\nbegin\r\n";
    // 2 lines, then 70 writeln lines, then "end." make 73 lines, enough for two A4 pages.
    for (int i = 0; i < 70; ++i)
        text += "  writeln('Zeile " + QByteArray::number(i) + "');\r\n";
    text += "end.\r\n";
    DocumentWindow *w = app.openDocument(QStringLiteral("long.pas"), text);
    const QString pdf = app.home.path() + QStringLiteral("/out.pdf");
    QPrinter *printer = printComponentOf(w)->printer();
    // The component's own printer is sent to a PDF file, so no real printer is involved.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    printer->setPageSize(QPageSize(QPageSize::A4));
    // The main window must be active and the editor focused for the key to reach the Ctrl+P
    // shortcut; settle processes pending events first.
    QApplication::setActiveWindow(app.main.get());
    w->editor->setFocus();
    app.settle();
    QTest::keyClick(w->editor, Qt::Key_P, Qt::ControlModifier);
    const QByteArray bytes = AppFixture::read(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    QCOMPARE(pdfPages(bytes), 2);
    QCOMPARE(app.main->panelText(0), w->document().fileName() + QStringLiteral(" gedruckt"));
    // No prompt of any kind may have been shown.
    QVERIFY(app.prompts.asked().isEmpty());
    const std::optional<QString> shown = pdfText(pdf);
    if (!shown)
        QSKIP("pdftotext is not installed");
    // The header's placeholders expand to the page number and count, e.g. "Seite: 1 von 2".
    QVERIFY2(shown->contains(QLatin1String("Seite: 1 von 2")), qPrintable(*shown));
    QVERIFY(shown->contains(QLatin1String("Seite: 2 von 2")));
    // The header's font joins "fl" or "fi" of the random folder name into one ligature glyph,
    // which pdftotext gives back as U+FB02 or U+FB01: compare the compatibility forms.
    QVERIFY2(shown->normalized(QString::NormalizationForm_KC).contains(w->document().fileName()), qPrintable(*shown));
    QVERIFY(shown->contains(QLatin1String("Druckdatum: ")));
    // "1/2" and "2/2" are expected as a second page marker besides the header's.
    QVERIFY(shown->contains(QLatin1String("1/2")) && shown->contains(QLatin1String("2/2")));
    QVERIFY(shown->contains(QLatin1String("writeln('Zeile 69');")));
    // Line numbers are on from the start.
    QVERIFY(QRegularExpression(QStringLiteral("\\b73\\s+end\\.")).match(*shown).hasMatch());
}

// Without an installed printer and output file, printing asks for a file and writes a PDF there.
void TestPrintUi::printWithoutPrinterAsksForPdf()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument(QStringLiteral("test.pas"), kPascal);
    QPrinter *printer = printComponentOf(w)->printer();
    // Skipped where a native printer exists, since printing would then go to it.
    if (!printer->printerName().isEmpty() && printer->outputFormat() == QPrinter::NativeFormat)
        QSKIP("a printer is installed here");
    printer->setOutputFileName(QString());
    const QString chosen = app.home.path() + QStringLiteral("/gedruckt");
    app.prompts.answerFiles({chosen});
    act(w, kPrint)->trigger();
    QCOMPARE(app.prompts.asked().constLast().kind, QStringLiteral("save"));
    // The answer has no extension; ".pdf" is appended to it.
    QVERIFY(AppFixture::read(chosen + QStringLiteral(".pdf")).startsWith("%PDF"));
    // Cancelled: nothing printed, no status.
    app.main->showStatus(QStringLiteral("vorher"));
    // Nothing is queued this time, so the prompt is cancelled and the status text set just before
    // must survive.
    act(w, kPrint)->trigger();
    QCOMPARE(app.main->panelText(0), QStringLiteral("vorher"));
}

// Cleared header boxes give no header items, and the printed page then shows no header.
void TestPrintUi::emptyHeaderPrintsNoHeader()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument(QStringLiteral("test.pas"), kPascal);
    whenModal<PageSetupDialog>([&](PageSetupDialog *dlg) {
        for (const char *name : kHeaderBoxes)
            child<QTextEdit>(dlg, QLatin1String(name))->clear();
        dlg->accept();
    });
    act(w, kPageSetup)->trigger();
    QVERIFY(printComponentOf(w)->settings().header.items.isEmpty());
    const QString pdf = app.home.path() + QStringLiteral("/h.pdf");
    printComponentOf(w)->printer()->setOutputFormat(QPrinter::PdfFormat);
    printComponentOf(w)->printer()->setOutputFileName(pdf);
    // The print goes to a PDF file because the output format and file name were set just above.
    act(w, kPrint)->trigger();
    const std::optional<QString> shown = pdfText(pdf);
    if (!shown)
        QSKIP("pdftotext is not installed");
    QVERIFY(!shown->contains(QLatin1String("Seite:")));
    // The sample fits one page; "1/1" is still printed, so only the header is left out.
    QVERIFY(shown->contains(QLatin1String("1/1")));
}

// Uses the component directly: render() lays out the prepared text and returns the page count.
void TestPrintUi::wrapAndFontSizeChangePages()
{
    PrintComponent component;
    StyledText text;
    text.text = QString(12000, u'x') + QStringLiteral("\nkurz\n");
    // One run covers the whole text with style 0.
    text.runs = {{0, text.text.size(), 0}};
    component.prepare(text, QStringLiteral("/a/lang.txt"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir::temp().filePath(QStringLiteral("quillon-wrap-test.pdf")));
    // With wrapping off by default, the 12000-character line is cut to one row, and all fits one
    // page.
    QCOMPARE(component.render(&printer), 1);
    // Wrapped, the long line needs many rows; cut, it stays one.
    component.settings().wrap = true;
    const int wrapped = component.render(&printer);
    QVERIFY2(wrapped > 1, qPrintable(QString::number(wrapped)));
    // Doubling the point size fits fewer characters per row and rows per page, so the wrapped text
    // needs still more pages.
    component.settings().font.pointSize *= 2;
    QVERIFY(component.render(&printer) > wrapped);
    // The temporary PDF is removed, since it lies outside the fixture's folder.
    QFile::remove(printer.outputFileName());
}

// 150 short lines give 3 pages at the default settings; seen collects ten values in order.
void TestPrintUi::preview()
{
    AppFixture app;
    QByteArray text;
    for (int i = 0; i < 150; ++i)
        text += "line " + QByteArray::number(i) + "\r\n";
    DocumentWindow *w = app.openDocument(QStringLiteral("p.txt"), text);
    QStringList seen;
    whenModal<PrintPreviewDialog>([&](PrintPreviewDialog *dlg) {
        auto *panel = child<QLabel>(dlg, QLatin1String(kPagePanel));
        // The page panel's text starts with a space: " Seite: 1".
        seen << QString::number(dlg->pageCount()) << panel->text() << dlg->windowTitle();
        dlg->findChild<QAction *>(QLatin1String(kNextPageAction))->trigger();
        seen << panel->text();
        dlg->findChild<QAction *>(QLatin1String(kLastPageAction))->trigger();
        // The last page of three gives current page 3.
        seen << QString::number(dlg->currentPage());
        // Mouse: left from the whole page gives 100 %, then doubles up to 400 %.
        QWidget *viewport = dlg->preview()->findChild<QGraphicsView *>()->viewport();
        // From whole-page view a left click gives 100 %; three more clicks give 200 and 400, and
        // the last stays at 400.
        QTest::mouseClick(viewport, Qt::LeftButton);
        seen << QString::number(dlg->zoomPercent());
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(viewport, Qt::LeftButton);
        seen << QString::number(dlg->zoomPercent());
        dlg->setZoom(PrintPreviewDialog::Zoom::Custom, 25);
        // A right click at a custom 25 % leaves 25.
        QTest::mouseClick(viewport, Qt::RightButton);
        seen << QString::number(dlg->zoomPercent());
        // A larger font needs more pages; the font list shows the size.
        auto *sizes = child<QComboBox>(dlg, QLatin1String(kFontSizeList));
        seen << sizes->currentText();
        dlg->setFontSize(16);
        // More than three pages at 16 points yields "1", the number form of true.
        seen << QString::number(dlg->pageCount() > 3);
        // Closing ends the modal dialog, so trigger() below returns and the values can be
        // compared.
        dlg->findChild<QAction *>(QLatin1String(kCloseAction))->trigger();
    });
    act(w, kPreview)->trigger();
    QCOMPARE(seen.size(), 10);
    QCOMPARE(seen[0], QStringLiteral("3"));
    QCOMPARE(seen[1], QStringLiteral(" Seite: 1"));
    QCOMPARE(seen[2], QStringLiteral("Print Preview"));
    QCOMPARE(seen[3], QStringLiteral(" Seite: 2"));
    QCOMPARE(seen[4], QStringLiteral("3"));
    QCOMPARE(seen[5], QStringLiteral("100"));
    QCOMPARE(seen[6], QStringLiteral("400"));
    QCOMPARE(seen[7], QStringLiteral("25"));
    // The font list shows the text's point size rounded to an integer.
    QCOMPARE(seen[8], QString::number(qRound(printComponentOf(w)->text().fontPointSize)));
    QCOMPARE(seen[9], QStringLiteral("1"));
}

QTEST_MAIN(TestPrintUi)
#include "tst_printui.moc"
