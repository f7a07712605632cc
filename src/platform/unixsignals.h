#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into the Qt signal terminateRequested(), delivered in the event
// loop, so that the program can end the way the user's "Quillon beenden" does and write its
// settings. The signal handler only writes a byte into a pipe; everything else happens in
// the main thread.
class UnixSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers once per process; later calls return the same object.
    static UnixSignals *install();
    ~UnixSignals() override;

    // The signal number last received (SIGTERM or SIGINT), 0 before any.
    int lastSignal() const { return m_lastSignal; }

signals:
    void terminateRequested();

private:
    UnixSignals();
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
    int m_lastSignal = 0;
};
