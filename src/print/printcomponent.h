#pragma once

#include "print/printsettings.h"
#include "print/styledtext.h"

#include <QObject>

#include <memory>

class DocumentWindow;
class QPrinter;
class QWidget;

// The program's one print component: the page settings every window shares for the run, the
// printer, and the text of the window it was last pointed at.
class PrintComponent : public QObject {
    Q_OBJECT
public:
    explicit PrintComponent(QObject *parent = nullptr);
    ~PrintComponent() override;

    PrintSettings &settings() { return m_settings; }
    QPrinter *printer();

    // Points the component at a window: its whole text as the editor colours it, its font and
    // tab width; the title is the document's file name.
    void prepare(DocumentWindow *window);
    void prepare(StyledText text, const QString &title);
    const StyledText &text() const { return m_text; }
    QString title() const { return m_title; }

    // Paints every page of the prepared text on the printer; returns the page count.
    int render(QPrinter *printer);
    // Prints at once on the current printer. Without one, asks for a PDF file to print into;
    // false when the user cancels that.
    bool print();

private:
    PrintSettings m_settings;
    std::unique_ptr<QPrinter> m_printer;
    StyledText m_text;
    QString m_title;
};

// The print component of the window's frame, or one for the whole program when the window
// has no frame that keeps one.
PrintComponent *printComponentOf(DocumentWindow *window);
