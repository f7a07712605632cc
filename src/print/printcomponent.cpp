/*
 * Holds the page settings shared for the run, a printer made on first use, and a copy of the text
 * and title last prepared. prepare copies the styled text and takes its font and tab width into
 * the settings. render paints a copy of both through PageRenderer. print sends the output to a PDF
 * file when there is no printer to use. prepare must come first, or render and print work on
 * whatever was prepared before, empty at the start. printComponentOf picks the frame's component
 * or one made for the whole program.
 */
#include "print/printcomponent.h"

#include "document/documenthost.h"
#include "document/documentwindow.h"
#include "document/sourceedit.h"
#include "print/pagerenderer.h"
#include "print/printnames.h"
#include "platform/prompter.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

using namespace PrintNames;

PrintComponent::PrintComponent(QObject *parent) : QObject(parent), m_settings(initialPrintSettings())
{
    setObjectName(QStringLiteral("ausdrucken"));
}

PrintComponent::~PrintComponent() = default;

QPrinter *PrintComponent::printer()
{
    // The printer is created at high resolution on first request and then reused by printing,
    // preview and printer setup.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Our margins are measured from the paper's edge.
        m_printer->setFullPage(true);
    }
    return m_printer.get();
}

void PrintComponent::prepare(DocumentWindow *window)
{
    SourceEdit *e = window->editor;
    prepare(e->styledText(0, e->length()), window->document().fileName());
}

// The text's font and tab width overwrite the settings each time, so a font size set in the
// preview lasts only until the next prepare.
void PrintComponent::prepare(StyledText text, const QString &title)
{
    m_text = std::move(text);
    m_title = title;
    m_settings.font.family = m_text.fontFamily;
    m_settings.font.pointSize = m_text.fontPointSize;
    m_settings.tabWidth = m_text.tabWidth;
}

int PrintComponent::render(QPrinter *printer)
{
    // render may be handed a printer other than the component's own, so full-page mode is set here
    // as well.
    printer->setFullPage(true);
    // The renderer works on copies, so the stored settings and text are not changed by painting.
    PrintSettings settings = m_settings;
    StyledText text = m_text;
    text.tabWidth = settings.tabWidth;
    PageRenderer renderer(settings, text, m_title);
    QPainter painter;
    // When the painter cannot begin, 0 pages are reported and print returns false.
    if (!painter.begin(printer))
        return 0;
    const int pages = renderer.paginate(printer);
    renderer.paint(painter, printer);
    painter.end();
    return pages;
}

bool PrintComponent::print()
{
    QPrinter *p = printer();
    p->setCopyCount(m_settings.copies);
    p->setDocName(QFileInfo(m_title).fileName());
    // No printer to print on: the user picks a PDF file instead.
    const bool needsFile = p->outputFileName().isEmpty()
                           && (p->outputFormat() == QPrinter::PdfFormat || p->printerName().isEmpty());
    if (needsFile) {
        FileDialogRequest r;
        r.title = QString::fromUtf8(kPdfTitle);
        r.filters = {QString::fromUtf8(kPdfFileType)};
        // With an empty title no file name is proposed.
        r.fileName = m_title.isEmpty() ? QString() : m_title + QStringLiteral(".pdf");
        r.mustExist = false;
        QString file = prompter().saveFile(r);
        if (file.isEmpty())
            return false;
        // "report" becomes "report.pdf"; "a.PDF" is kept, since the suffix is compared without
        // regard to case.
        if (QFileInfo(file).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
            file += QStringLiteral(".pdf");
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(file);
    }
    const int pages = render(p);
    // Clearing the file name makes the next print ask again; the output format stays PDF, so
    // needsFile stays true.
    if (needsFile)
        p->setOutputFileName(QString());
    return pages > 0;
}

PrintComponent *printComponentOf(DocumentWindow *window)
{
    if (window && window->host())
        if (PrintComponent *c = window->host()->printComponent())
            return c;
    // Created on the first call, without a parent, and kept for the rest of the run.
    static PrintComponent *programWide = new PrintComponent;
    return programWide;
}
