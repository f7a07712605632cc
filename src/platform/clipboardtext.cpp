/*
 * Keeps one application-wide watcher that passes clipboard changes on as changed(). It stays
 * silent while questions are on hold, and during that time present() answers true without asking.
 */
#include "platform/clipboardtext.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

ClipboardText &ClipboardText::instance()
{
    static ClipboardText *watch = new ClipboardText; // lives as long as the application
    return *watch;
}

ClipboardText::ClipboardText() : QObject(qApp)
{
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        if (!m_onHold)
            emit changed(present());
    });
}

bool ClipboardText::present() const
{
    if (m_onHold)
        return true;
    const QMimeData *m = QGuiApplication::clipboard()->mimeData();
    return m && m->hasText();
}

void ClipboardText::holdQuestions()
{
    m_onHold = true;
}

void ClipboardText::resumeQuestions()
{
    // Without a hold nothing was held back, so nothing is emitted.
    if (!m_onHold)
        return;
    m_onHold = false;
    emit changed(present());
}
