// This process is the first instance; the real program, started as a later start, hands its
// file over while a modal dialog is open here.
#include "support/appfixture.h"
#include "app/handoverqueue.h"
#include "app/singleinstance.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

class TestHandOver : public QObject {
    Q_OBJECT
private slots:
    void handedOverWhileADialogIsOpenOpensAfterIt();
};

void TestHandOver::handedOverWhileADialogIsOpenOpensAfterIt()
{
    AppFixture app;
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    const QString program = QStringLiteral(QUILLON_BINARY_DIR) + "/quillon";
    SingleInstance instance;
    QVERIFY(instance.listen(SingleInstance::channelName(program)));
    HandOverQueue queue(*app.main);
    connect(&instance, &SingleInstance::newInstance, &queue, &HandOverQueue::add);
    const QString file = app.file("uebergeben.txt");

    QProcess later;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUILLON_HOME", app.home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    later.setProcessEnvironment(env);

    QDialog modal(app.main.get());
    bool endedWhileModal = false;
    int windowsWhileModal = -1;
    QTimer::singleShot(0, &modal, [&] {
        later.start(program, {file});
        QElapsedTimer t;
        t.start();
        // The dialog's own loop runs while we wait: the later start must get its answer now.
        while (later.state() != QProcess::NotRunning && t.elapsed() < 20000)
            QTest::qWait(50);
        endedWhileModal = later.state() == QProcess::NotRunning && later.exitCode() == 0;
        QTest::qWait(500);
        windowsWhileModal = app.main->documentWindowCount();
        modal.reject();
    });
    modal.exec();
    QVERIFY(endedWhileModal);
    QCOMPARE(windowsWhileModal, 0); // nothing opened under the dialog
    // (The later start's first token is its own program, which this test process is not.)
    auto opened = [&] {
        for (DocumentWindow *w : app.main->documentWindows())
            if (w->document().fileName() == file)
                return true;
        return false;
    };
    QTRY_VERIFY(opened());
}

QTEST_MAIN(TestHandOver)
#include "tst_handover.moc"
