#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

class MainWindow;

// Command lines handed over by later starts. They are opened from the event loop, and wait
// while a modal dialog or a pop-up is open: the code behind the dialog may be in the middle
// of changing the windows, and the user has not answered it yet.
class HandOverQueue : public QObject {
    Q_OBJECT
public:
    explicit HandOverQueue(MainWindow &main, QObject *parent = nullptr);

    void add(const QStringList &tokens);
    int pending() const { return int(m_pending.size()); }

private:
    void openWhenFree();

    MainWindow &m_main;
    QList<QStringList> m_pending;
    QTimer m_retry;
    bool m_busy = false;
};
