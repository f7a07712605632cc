/*
 * Checks that a SIGTERM or SIGINT raised in the process reaches the single UnixSignals object as a
 * terminateRequested signal through the event loop, and that the signal number is recorded.
 */
#include "platform/unixsignals.h"

#include <QSignalSpy>
#include <QtTest>
#include <csignal>

class TestUnixSignals : public QObject {
    Q_OBJECT
private slots:
    void terminateSignalsArriveInTheEventLoop_data()
    {
        QTest::addColumn<int>("sig");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void terminateSignalsArriveInTheEventLoop()
    {
        QFETCH(int, sig);
        UnixSignals *s = UnixSignals::install();
        // A second install returns the same object.
        QCOMPARE(UnixSignals::install(), s);
        QSignalSpy spy(s, &UnixSignals::terminateRequested);
        // Without the handler this would end the test process.
        ::raise(sig);
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(s->lastSignal(), sig);
    }
};

QTEST_GUILESS_MAIN(TestUnixSignals)
#include "tst_unixsignals.moc"
