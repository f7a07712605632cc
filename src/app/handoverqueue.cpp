/*
 * Queues file lists handed over by later starts and opens each of them in the main window once no
 * modal dialog or pop-up is active, retrying every 200 ms until then.
 */
#include "app/handoverqueue.h"

#include "app/mainwindow.h"

#include <QApplication>

HandOverQueue::HandOverQueue(MainWindow &main, QObject *parent) : QObject(parent), m_main(main)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(200);
    connect(&m_retry, &QTimer::timeout, this, &HandOverQueue::openWhenFree);
}

void HandOverQueue::add(const QStringList &tokens)
{
    m_pending << tokens;
    openWhenFree();
}

void HandOverQueue::openWhenFree()
{
    // m_busy turns a call made while the loop below is still running, for instance from a dialog
    // that openFiles shows, into a retry, so lists open one after another in the order they came.
    if (m_busy || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        m_retry.start();
        return;
    }
    m_busy = true;
    while (!m_pending.isEmpty()) {
        m_main.openFiles(m_pending.takeFirst());
        m_main.setWindowState(m_main.windowState() & ~Qt::WindowMinimized);
        m_main.show();
        m_main.raise();
        m_main.activateWindow();
    }
    m_busy = false;
}
