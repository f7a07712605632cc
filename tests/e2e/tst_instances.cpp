// Starts the real program twice: the second start hands its files to the first and ends.
#include "support/programprocess.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

class TestInstances : public QObject {
    Q_OBJECT
private slots:
    void secondInstanceHandsOverItsFiles();
};

static QProcess *startQuillon(const QString &home, const QStringList &args, QObject *parent)
{
    auto *p = new QProcess(parent);
    startProgram(*p, home, args);
    return p;
}

static QStringList recentFiles(const QString &home)
{
    QSettings reg(home + "/.appdata/registry.ini", QSettings::IniFormat);
    return reg.value("Software/Quillon/Letzte Dateien").toStringList();
}

void TestInstances::secondInstanceHandsOverItsFiles()
{
    QTemporaryDir home;
    const QString a = home.filePath("erste datei.txt");
    const QString b = home.filePath("zweite.c");
    for (const QString &n : {a, b})
        writeFile(n, "inhalt\n");

    QProcess *first = startQuillon(home.path(), {}, this);
    QVERIFY(first->waitForStarted());
    // The first instance is ready once it has written its settings folder and listens.
    QTRY_VERIFY_WITH_TIMEOUT(QDir(home.filePath("Quillon/Einstellungen")).exists(), 20000);
    QTest::qWait(1500);

    QProcess *second = startQuillon(home.path(), {a, b}, this);
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);

    // The first instance opened both files: they are in its recent-files list.
    QTRY_VERIFY_WITH_TIMEOUT(recentFiles(home.path()).size() == 2, 10000);
    QVERIFY(recentFiles(home.path()).contains(a));
    QVERIFY(recentFiles(home.path()).contains(b));

    ::kill(pid_t(first->processId()), SIGTERM);
    QVERIFY(first->waitForFinished(20000));
    QCOMPARE(first->exitStatus(), QProcess::NormalExit);
    QVERIFY(QFile::exists(home.filePath("Quillon/Einstellungen/quillon.ini")));
}

QTEST_GUILESS_MAIN(TestInstances)
#include "tst_instances.moc"
