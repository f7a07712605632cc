// Export of a 20 MB C file to HTML through the document window's menu command, against
// QScintilla styling the same text with its C++ lexer (goal: at most 2 times); printing a
// 1 MB C file to PDF through the window against QScintilla's own printer on the same text.
#include "benchtiming.h"
#include "benchwindow.h"
#include "sourcegen.h"

#include "print/printcomponent.h"
#include "print/printnames.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>
#include <QFileInfo>

using namespace BenchTiming;
using SB = QsciScintillaBase;

namespace {

// A plain QScintilla editor with its C++ lexer holding the text, styled from scratch per run.
struct StockEditor {
    QsciScintilla editor;
    explicit StockEditor(const QByteArray &text)
    {
        editor.setLexer(new QsciLexerCPP(&editor));
        editor.SendScintilla(SB::SCI_SETTEXT, 0UL, text.constData());
    }
    bool style()
    {
        editor.SendScintilla(SB::SCI_CLEARDOCUMENTSTYLE);
        editor.SendScintilla(SB::SCI_COLOURISE, 0UL, -1L);
        return editor.SendScintilla(SB::SCI_GETENDSTYLED) == editor.SendScintilla(SB::SCI_GETLENGTH);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();

    {
        const QByteArray text = SourceGen::lines(20 * 1024 * 1024);
        const QString file = dir + QStringLiteral("/bench_export.c");
        const QString html = dir + QStringLiteral("/bench_export.html");
        SourceGen::writeFile(file, text);
        BenchWindow w(file);
        if (!w.ok())
            return 1;
        StockEditor stock(text);
        const Side ours{QStringLiteral("export HTML (window)"),
                        [&] {
                            w.app.prompts.answerFiles({html});
                            return w.trigger(PrintNames::kExportHtml) && QFileInfo(html).size() > text.size();
                        },
                        // Styles are thrown away first, so that the export styles the whole text itself.
                        [&] {
                            QFile::remove(html);
                            w.editor->SendScintilla(SB::SCI_CLEARDOCUMENTSTYLE);
                        }};
        const Side anchor{QStringLiteral("QsciLexerCPP styling"), [&] { return stock.style(); }};
        compare("Export of a 20 MB C file to HTML", ours, anchor, 2.0);
    }
    {
        const QByteArray text = SourceGen::lines(1024 * 1024);
        const QString file = dir + QStringLiteral("/bench_print.c");
        const QString pdf = dir + QStringLiteral("/bench_print.pdf");
        const QString stockPdf = dir + QStringLiteral("/bench_print_stock.pdf");
        SourceGen::writeFile(file, text);
        BenchWindow w(file);
        if (!w.ok())
            return 1;
        QPrinter *printer = printComponentOf(w.window)->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printComponentOf(w.window)->settings().highlight = true;
        StockEditor stock(text);
        QsciPrinter stockPrinter(QPrinter::HighResolution);
        stockPrinter.setOutputFormat(QPrinter::PdfFormat);
        stockPrinter.setOutputFileName(stockPdf);
        const Side ours{QStringLiteral("print to PDF (window)"),
                        [&] { return w.trigger(PrintNames::kPrint) && QFileInfo(pdf).size() > 0; },
                        [&] { QFile::remove(pdf); }};
        const Side anchor{QStringLiteral("QsciPrinter to PDF"),
                          [&] { return stockPrinter.printRange(&stock.editor) && QFileInfo(stockPdf).size() > 0; },
                          [&] { QFile::remove(stockPdf); }};
        // Reported only: no goal was set for printing.
        compare("Printing a 1 MB C file to PDF (syntax colours on)", ours, anchor, 1000.0);
        QFile::remove(pdf);
        QFile::remove(stockPdf);
    }
    return finish();
}
