// Starts the real program more than once: a later start hands its files to the first and ends,
// whatever the first is doing, and talks only to a first instance of the same user.
#include "app/singleinstance.h"
#include "settings/folders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kBinary = QStringLiteral(QUILLON_BINARY_DIR) + "/quillon";

// One data folder and one private runtime folder per test, shared by the starts in it.
struct Home {
    QTemporaryDir dir;
    QTemporaryDir runtime; // made with mode 0700

    QProcess *start(const QStringList &args, QObject *parent) const
    {
        auto *p = new QProcess(parent);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUILLON_HOME", dir.path());
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(kBinary, args);
        return p;
    }
    QString file(const QString &name) const
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("inhalt\n");
        return path;
    }
    QStringList recentFiles() const
    {
        QSettings reg(dir.path() + "/.appdata/registry.ini", QSettings::IniFormat);
        return reg.value("Software/Quillon/Letzte Dateien").toStringList();
    }
    // The channel's socket, as the program names it for this data folder.
    QString channel() const
    {
        qputenv("QUILLON_HOME", dir.path().toUtf8());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        setFolders(Folders::resolve(QStringLiteral(QUILLON_BINARY_DIR), QStringLiteral("quillon")));
        return SingleInstance::channelName(kBinary);
    }
};

bool waitForListening(const Home &home, QProcess *p)
{
    if (!p->waitForStarted(10000))
        return false;
    QElapsedTimer t;
    t.start();
    const QString socket = home.channel();
    while (t.elapsed() < 30000 && p->state() == QProcess::Running) {
        if (QFileInfo(socket).exists())
            return true;
        QTest::qWait(50);
    }
    return false;
}

void terminate(QProcess *p)
{
    ::kill(pid_t(p->processId()), SIGTERM);
    QVERIFY2(p->waitForFinished(30000), "the program did not end on SIGTERM");
    QCOMPARE(p->exitStatus(), QProcess::NormalExit);
}
} // namespace

class TestInstances : public QObject {
    Q_OBJECT
private slots:
    void laterStartHandsOverItsFiles();
    void handOverWhileMessageBoxesAreOpen();
    void socketOfAnotherUserIsRefused();
};

void TestInstances::laterStartHandsOverItsFiles()
{
    Home home;
    const QString a = home.file("erste datei.txt");
    const QString b = home.file("zweite.c");
    // A name a shell would split or run stays one file name.
    const QString c = home.file("neue\nzeile \"$(touch pwned)\" 'x`id`'.txt");
    QProcess *first = home.start({}, this);
    QVERIFY(waitForListening(home, first));
    // The socket lives in the user's private runtime folder.
    QVERIFY(home.channel().startsWith(home.runtime.path() + u'/'));

    QProcess *second = home.start({a, b, c}, this);
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);
    QTRY_VERIFY_WITH_TIMEOUT(home.recentFiles().size() == 3, 10000);
    QVERIFY(home.recentFiles().contains(a));
    QVERIFY(home.recentFiles().contains(b));
    QVERIFY(home.recentFiles().contains(c));
    QVERIFY(!QFile::exists(home.dir.filePath("pwned")));

    terminate(first);
    QVERIFY(QFile::exists(home.dir.filePath("Quillon/Einstellungen/quillon.ini")));
}

void TestInstances::handOverWhileMessageBoxesAreOpen()
{
    // The first shows "kann nicht geöffnet werden" for its own file; later starts hand over a
    // file that cannot be opened either and a good one. They end at once, without becoming
    // second programs, and the first survives all of it.
    Home home;
    QProcess *first = home.start({home.dir.filePath("fehlt1.txt")}, this);
    QVERIFY(waitForListening(home, first));
    QTest::qWait(500); // its message box is open now
    for (const QString &arg : {home.dir.filePath("fehlt2.txt"), home.file("gut.txt")}) {
        QElapsedTimer t;
        t.start();
        QProcess *later = home.start({arg}, this);
        QVERIFY(later->waitForFinished(20000));
        QCOMPARE(later->exitCode(), 0);
        QVERIFY2(t.elapsed() < 8000, "the later start waited for the first to open its files");
        QCOMPARE(first->state(), QProcess::Running);
    }
    terminate(first);
    QCOMPARE(first->exitCode(), 0);
}

void TestInstances::socketOfAnotherUserIsRefused()
{
    if (::getuid() != 0)
        QSKIP("needs root to give the socket to another user");
    Home home;
    const QString socket = home.channel();
    // Another user got there first: the socket carries their uid.
    QLocalServer impostor;
    QVERIFY(impostor.listen(socket));
    QVERIFY(::chown(QFile::encodeName(socket).constData(), 65534, 65534) == 0);
    int connections = 0;
    connect(&impostor, &QLocalServer::newConnection, this, [&] {
        while (impostor.nextPendingConnection())
            ++connections;
    });

    QProcess *start = home.start({home.file("geheim.txt")}, this);
    // The start neither talks to the impostor nor ends: it becomes the first instance.
    QVERIFY(waitForListening(home, start));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(socket).ownerId() == ::getuid(), 20000);
    QCOMPARE(connections, 0);
    QCOMPARE(start->state(), QProcess::Running);
    terminate(start);
}

QTEST_GUILESS_MAIN(TestInstances)
#include "tst_instances.moc"
