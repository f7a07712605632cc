#pragma once

#include <QDialog>

class PrintComponent;
class QComboBox;
class QLabel;
class QPrintPreviewWidget;

// "Print Preview": the pages of the prepared text with paging, zoom, font size, page setup
// and printing.
class PrintPreviewDialog : public QDialog {
    Q_OBJECT
public:
    PrintPreviewDialog(PrintComponent *component, QWidget *parent = nullptr);

    QPrintPreviewWidget *preview() const { return m_preview; }
    // Percent of the page's real size; whole page and page width are modes of their own.
    enum class Zoom { WholePage, PageWidth, Custom };
    Zoom zoomMode() const { return m_zoom; }
    int zoomPercent() const;
    void setZoom(Zoom mode, int percent = 100);
    // Mouse rules: right halves down to 25 %, left doubles up to 400 % (100 % from whole page).
    void zoomByMouse(Qt::MouseButton button);
    int currentPage() const;
    int pageCount() const;
    void goToPage(int page);
    void setFontSize(int points);
    // Rebuilds the pages after a change of the settings.
    void rebuild();

signals:
    // The user printed from the preview.
    void printed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPageNumber();
    void showHint(const QString &hint);

    PrintComponent *m_component;
    QPrintPreviewWidget *m_preview = nullptr;
    QComboBox *m_fontSizes = nullptr;
    QLabel *m_hintPanel = nullptr;
    QLabel *m_pagePanel = nullptr;
    Zoom m_zoom = Zoom::WholePage;
    int m_percent = 100;
};
