/*
 * Drives a progress dialog that is made only when needed, from progressed(). Calls before the show
 * delay just return true. The first later call creates the dialog, and from then on the bar and
 * the event loop are touched once per refresh interval. A cancel is kept in m_cancelled, and every
 * call after it answers false.
 */
#include "platform/progresswindow.h"

#include <QApplication>
#include <QProgressDialog>

namespace {
constexpr qint64 kRefreshMs = 100;
int g_showDelayMs = 500;
} // namespace

int ProgressWindow::showDelayMs() { return g_showDelayMs; }
// Negative delays become 0, which shows the dialog on the first call; the value is read only when
// a window is constructed.
void ProgressWindow::setShowDelayMs(int ms) { g_showDelayMs = std::max(0, ms); }

ProgressWindow::ProgressWindow(QWidget *parent, const QString &label, bool cancellable)
    : m_parent(parent), m_label(label), m_cancellable(cancellable), m_nextRefreshMs(g_showDelayMs)
{
    m_clock.start();
}

// m_dialog is a QPointer, so a dialog already deleted with its parent reads as null here and is
// not deleted twice.
ProgressWindow::~ProgressWindow() { delete m_dialog.data(); }

QProgressDialog *ProgressWindow::dialog() const { return m_dialog; }

void ProgressWindow::setLabel(const QString &label)
{
    m_label = label;
    if (m_dialog)
        m_dialog->setLabelText(label);
}

void ProgressWindow::setCancellable(bool cancellable)
{
    m_cancellable = cancellable;
    if (m_dialog && !cancellable)
        m_dialog->setCancelButton(nullptr);
}

void ProgressWindow::show()
{
    auto *d = new QProgressDialog(m_label, m_cancellable ? QStringLiteral("Abbrechen") : QString(), 0, 1000, m_parent);
    d->setObjectName(QLatin1String(kProgressWindowName));
    d->setWindowTitle(QStringLiteral("Bitte warten"));
    d->setWindowModality(Qt::ApplicationModal);
    d->setAutoReset(false);
    d->setAutoClose(false);
    d->setMinimumDuration(0);
    if (!m_cancellable)
        d->setCancelButton(nullptr);
    d->setValue(0);
    d->show();
    m_dialog = d;
}

bool ProgressWindow::progressed(qint64 done, qint64 total)
{
    if (m_cancelled)
        return false;
    const qint64 now = m_clock.elapsed();
    if (now < m_nextRefreshMs)
        return true;
    m_nextRefreshMs = now + kRefreshMs;
    if (!m_dialog)
        show();
    if (total > 0) {
        m_dialog->setMaximum(1000);
        // Scaled to 0..999 of a 1000-step bar: 250 of 1000 done shows 250, and the bar never reads
        // full while work still reports.
        m_dialog->setValue(int(std::clamp<qint64>(done * 1000 / total, 0, 999)));
    } else {
        m_dialog->setMaximum(0); // busy indicator
    }
    // Lets the dialog paint and its cancel button be clicked, at most once per refresh interval.
    QApplication::processEvents();
    if (m_cancellable && m_dialog && m_dialog->wasCanceled())
        m_cancelled = true;
    return !m_cancelled;
}
