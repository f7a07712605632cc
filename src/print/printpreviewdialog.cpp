/*
 * Shows the prepared pages of a PrintComponent, with toolbar commands for paging, zoom, page
 * setup, printing and help, a font-size list, and a status bar for hints and the page number.
 * Pages are painted by calling the component's render whenever the preview widget asks. Page setup
 * and the font list change the shared settings and then rebuild. The zoom kind and percent are
 * kept in m_zoom and m_percent; mouse presses on the preview's viewports change the zoom instead
 * of reaching the preview. The constructor ends on whole-page zoom at page 1.
 */
#include "print/printpreviewdialog.h"

#include "platform/helpopener.h"
#include "print/pagesetupdialog.h"
#include "print/printcomponent.h"
#include "print/printnames.h"

#include <QComboBox>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace PrintNames;

namespace {
// Limits for any custom zoom, including the one set by mouse clicks.
constexpr int kMinPercent = 25;
constexpr int kMaxPercent = 400;
// The font list offers 1 to this many points; a size's list index is size minus 1.
constexpr int kLargestFontSize = 16;
} // namespace

PrintPreviewDialog::PrintPreviewDialog(PrintComponent *component, QWidget *parent)
    : QDialog(parent), m_component(component)
{
    setObjectName(QLatin1String(kPreviewForm));
    setWindowTitle(QString::fromUtf8(kPreviewCaption));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QToolBar(this);
    layout->addWidget(bar);

    // Each command's hint is its text, tool tip and status tip, and hovering shows it in the hint
    // panel; the action is returned so the zoom and print commands can be adjusted afterwards.
    const auto command = [this, bar](const char *name, const char *hint, QKeyCombination key, auto handler) {
        QAction *a = bar->addAction(QString::fromUtf8(hint));
        a->setObjectName(QLatin1String(name));
        a->setToolTip(QString::fromUtf8(hint));
        a->setStatusTip(QString::fromUtf8(hint));
        a->setShortcut(QKeySequence(key));
        connect(a, &QAction::triggered, this, handler);
        connect(a, &QAction::hovered, this, [this, a] { showHint(a->statusTip()); });
        return a;
    };
    command(kFirstPageAction, "Erste Seite", Qt::ALT | Qt::Key_F, [this] { goToPage(1); });
    // At the first or last page, goToPage ignores the page out of range but still refreshes the
    // page label.
    command(kPreviousPageAction, "Vorherige Seite", Qt::ALT | Qt::Key_P, [this] { goToPage(currentPage() - 1); });
    command(kNextPageAction, "Nächste Seite", Qt::ALT | Qt::Key_N, [this] { goToPage(currentPage() + 1); });
    command(kLastPageAction, "Letzte Seite", Qt::ALT | Qt::Key_L, [this] { goToPage(pageCount()); });
    // Clicking the zoom button itself shows the whole page; the other choices are in its menu.
    QAction *zoom = command(kZoomAction, "Seitenzom", Qt::ALT | Qt::Key_Z, [this] { setZoom(Zoom::WholePage); });
    auto *zoomMenu = new QMenu(this);
    for (const char *choice : kZoomChoices) {
        const QString text = QString::fromUtf8(choice);
        // The caption is captured by value and compared with the first two choices; "25%" gives
        // 25.
        zoomMenu->addAction(text, this, [this, text] {
            if (text == QLatin1String(kZoomChoices[0]))
                setZoom(Zoom::WholePage);
            else if (text == QLatin1String(kZoomChoices[1]))
                setZoom(Zoom::PageWidth);
            else
                setZoom(Zoom::Custom, QString(text).remove(u'%').toInt());
        });
    }
    zoom->setMenu(zoomMenu);
    // In this popup mode a click on the button runs the action and its arrow opens the menu.
    if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(zoom)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    command(kCloseAction, "Schließen", Qt::ALT | Qt::Key_C, [this] { accept(); });
    command(kSettingsAction, "Seiteneinstellungen", {}, [this] {
        // The dialog takes over its values however it is closed, so the pages are always rebuilt
        // afterwards.
        PageSetupDialog::edit(m_component->settings(), this);
        rebuild();
    });
    QAction *print = command(kPrintAction, "Drucken", Qt::CTRL | Qt::Key_P, [this] {
        // printed is emitted only when print() reports success, not after a cancelled PDF prompt.
        if (m_component->print())
            emit printed();
    });
    command(kHelpAction, "Hilfe", {}, [] { openHelp(kPrintHelpContext); });
    bar->addSeparator();
    auto *sizeLabel = new QLabel(QStringLiteral("&Fontgröße: "), bar);
    m_fontSizes = new QComboBox(bar);
    m_fontSizes->setObjectName(QLatin1String(kFontSizeList));
    m_fontSizes->setToolTip(QStringLiteral("Font Größe ändern"));
    for (int size = 1; size <= kLargestFontSize; ++size)
        m_fontSizes->addItem(QString::number(size));
    sizeLabel->setBuddy(m_fontSizes);
    bar->addWidget(sizeLabel);
    bar->addWidget(m_fontSizes);

    // The preview uses the component's shared printer, so it shows the page layout chosen in
    // printer setup.
    m_preview = new QPrintPreviewWidget(m_component->printer(), this);
    m_preview->setObjectName(QLatin1String(kPreviewWidget));
    // Each request paints all pages again from the current settings and the prepared text.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *p) { m_component->render(p); });
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &PrintPreviewDialog::showPageNumber);
    // Only viewports that exist now get the filter; mouse presses on them become zoom steps.
    for (QGraphicsView *view : m_preview->findChildren<QGraphicsView *>())
        view->viewport()->installEventFilter(this);
    layout->addWidget(m_preview, 1);

    auto *status = new QStatusBar(this);
    m_hintPanel = new QLabel(status);
    m_hintPanel->setObjectName(QLatin1String(kHintPanel));
    m_hintPanel->setFixedWidth(400);
    m_pagePanel = new QLabel(status);
    m_pagePanel->setObjectName(QLatin1String(kPagePanel));
    m_pagePanel->setFixedWidth(100);
    status->addWidget(m_hintPanel);
    status->addWidget(m_pagePanel);
    layout->addWidget(status);

    // The print command names the printer it prints on.
    const QString printerName = m_component->printer()->printerName();
    // With no printer name the print command keeps its plain hint.
    if (!printerName.isEmpty()) {
        print->setToolTip(QStringLiteral("Drucke (") + printerName + u')');
        print->setStatusTip(QStringLiteral("Drucke dieses Dokument auf ") + printerName);
    }
    // A size of 10.4 rounds to 10 and selects index 9; 20 lies outside the list and leaves nothing
    // selected.
    const int size = qRound(m_component->settings().font.pointSize);
    if (size >= 1 && size <= kLargestFontSize)
        m_fontSizes->setCurrentIndex(size - 1);
    else
        m_fontSizes->setCurrentIndex(-1);
    // activated fires only on a user's choice, so the setCurrentIndex above does not change the
    // font size.
    connect(m_fontSizes, &QComboBox::activated, this, [this](int index) { setFontSize(index + 1); });

    setZoom(Zoom::WholePage);
    m_preview->updatePreview();
    goToPage(1);
}

// A zoom factor of 1.0 is 100 %.
int PrintPreviewDialog::zoomPercent() const { return qRound(m_preview->zoomFactor() * 100); }

void PrintPreviewDialog::setZoom(Zoom mode, int percent)
{
    m_zoom = mode;
    switch (mode) {
    case Zoom::WholePage: m_preview->setZoomMode(QPrintPreviewWidget::FitInView); break;
    case Zoom::PageWidth: m_preview->setZoomMode(QPrintPreviewWidget::FitToWidth); break;
    case Zoom::Custom:
        // Out-of-range requests are held to the limits: 800 gives 400 and 10 gives 25.
        m_percent = std::clamp(percent, kMinPercent, kMaxPercent);
        m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        m_preview->setZoomFactor(m_percent / 100.0);
        break;
    }
}

void PrintPreviewDialog::zoomByMouse(Qt::MouseButton button)
{
    // In the fit modes the current percent comes from the preview's real factor: at whole page
    // with factor 0.37, right gives max(25, 18) = 25 and left jumps to 100; at a custom 300, left
    // gives min(400, 600) = 400.
    const int now = m_zoom == Zoom::Custom ? m_percent : zoomPercent();
    if (button == Qt::RightButton)
        setZoom(Zoom::Custom, std::max(kMinPercent, now / 2));
    else if (button == Qt::LeftButton)
        setZoom(Zoom::Custom, m_zoom == Zoom::WholePage ? 100 : std::min(kMaxPercent, now * 2));
}

bool PrintPreviewDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        zoomByMouse(static_cast<QMouseEvent *>(event)->button());
        // Every press is consumed, with any button, so the preview itself never sees mouse clicks;
        // buttons other than left and right leave the zoom as it is.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

int PrintPreviewDialog::currentPage() const { return m_preview->currentPage(); }

int PrintPreviewDialog::pageCount() const { return m_preview->pageCount(); }

void PrintPreviewDialog::goToPage(int page)
{
    // Pages outside 1 to pageCount() are ignored, as are all pages while there are none.
    if (page >= 1 && page <= pageCount())
        m_preview->setCurrentPage(page);
    showPageNumber();
}

void PrintPreviewDialog::setFontSize(int points)
{
    m_component->settings().font.pointSize = points;
    const int page = currentPage();
    rebuild();
    // The page shown before is kept if it still exists: on page 7 with 9 pages it stays 7, and
    // when the new count is 5 it falls back to page 1.
    goToPage(page <= pageCount() ? page : 1);
}

void PrintPreviewDialog::rebuild()
{
    m_preview->updatePreview();
    showPageNumber();
}

void PrintPreviewDialog::showPageNumber()
{
    // With no pages the label keeps its previous text.
    if (pageCount() > 0)
        m_pagePanel->setText(QStringLiteral(" Seite: ") + QString::number(currentPage()));
}

void PrintPreviewDialog::showHint(const QString &hint) { m_hintPanel->setText(QStringLiteral("  ") + hint); }
