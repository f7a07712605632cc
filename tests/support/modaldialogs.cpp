/*
 * Handles modal dialogs from a test by polling the active modal widget from the event loop, and
 * finds buttons by their caption.
 */
#include "support/modaldialogs.h"

#include <QApplication>
#include <QTimer>

void whenModal(std::function<void(QWidget *)> act)
{
    whenModal([](QWidget *) { return true; }, std::move(act));
}

void whenModal(std::function<bool(QWidget *)> wanted, std::function<void(QWidget *)> act)
{
    // Owned by the application: a dialog that never comes must not leave the timer behind.
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, wanted, act] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || !wanted(w))
            return;
        // The timer is stopped before act runs, so a nested event loop inside act cannot run this
        // slot again for the same window.
        timer->stop();
        timer->deleteLater();
        act(w);
    });
    timer->start();
}

QPushButton *buttonCaptioned(QWidget *w, const QString &caption)
{
    QPushButton *hidden = nullptr;
    // A visible match is returned at once; otherwise the first hidden match is kept and returned
    // after the loop.
    for (QPushButton *b : w->findChildren<QPushButton *>()) {
        if (b->text() != caption)
            continue;
        if (b->isVisible())
            return b;
        if (!hidden)
            hidden = b;
    }
    return hidden;
}
