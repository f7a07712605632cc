// Writers must leave every file complete: the old content or the new, never a torn one, however
// the process ends. A child process saves over and over and is killed with SIGKILL at random
// moments; after each kill every file it writes is checked.
#include "support/appfixture.h"
#include "support/programprocess.h"

#include "document/documentwindownames.h"
#include "settings/settingsstore.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QtTest>
#include <csignal>
#include <cstdio>

namespace {

// Version k of the document: its number on the first and last line, and a size that differs
// from the versions next to it, so a torn write can never pass for a complete one.
QByteArray version(int k)
{
    QByteArray out = "V " + QByteArray::number(k) + '\n';
    const int lines = 30000 + (k % 2) * 20000;
    out.reserve(lines * 48);
    for (int i = 0; i < lines; ++i)
        out += "Zeile " + QByteArray::number(i) + " der Fassung " + QByteArray::number(k) + " äöü\n";
    return out + "ENDE " + QByteArray::number(k) + '\n';
}

bool isCompleteVersion(const QByteArray &data)
{
    if (!data.startsWith("V "))
        return false;
    bool ok = false;
    const int k = data.mid(2, data.indexOf('\n') - 2).toInt(&ok);
    return ok && data == version(k);
}

int rounds(int inTests)
{
    const int n = qEnvironmentVariableIntValue("QUILLON_KILL_ROUNDS");
    return n > 0 ? n : inTests;
}

// --- The child: the real main window saving through its menu command ------------------------

int runChild(const QString &docPath, int firstVersion)
{
    setFolders(Folders::resolve(QStringLiteral(QUILLON_DATA), QStringLiteral("quillon")));
    setupFolders(folders());
    readSettingsAtStart();
    ScriptedPrompter prompts;
    setPrompter(&prompts);
    MainWindow main;
    main.show();
    main.openFile(docPath, false);
    QCoreApplication::processEvents();
    DocumentWindow *w = main.newestDocumentWindow();
    if (!w)
        return 3;
    QTimer *autosave = w->findChild<QTimer *>(QLatin1String(DocumentWindowNames::kAutosaveTimer));
    for (int k = firstVersion;; ++k) {
        editorSettings().backup = k % 3; // none, .bak, history copies in turn
        w->editor->setWholeText(QString::fromUtf8(version(k)));
        w->action(QLatin1String(DocumentWindowNames::kSave))->trigger();
        w->editor->setWholeText(QString::fromUtf8(version(k + 1)));
        QMetaObject::invokeMethod(autosave, "timeout"); // an autosave copy of the unsaved text
        editorSettings().tabWidth = 2 + k % 19;
        writeSettingsAtEnd();
        std::printf("round %d\n", k);
        std::fflush(stdout);
        QCoreApplication::processEvents();
    }
}

// --- The checks --------------------------------------------------------------------------------

// The settings file with the values that change between rounds blanked.
QByteArray settingsShape(const QString &path)
{
    QByteArray data = AppFixture::read(path);
    static const QRegularExpression changing(QStringLiteral("\n(Tabwidth|Backup)=\\d+"));
    return QString::fromLatin1(data).replace(changing, QStringLiteral("\n\\1=")).toLatin1();
}

void checkCopies(const QString &folder, const QString &nameFilter)
{
    for (QDirIterator it(folder, {nameFilter}, QDir::Files); it.hasNext();) {
        const QString path = it.next();
        QVERIFY2(isCompleteVersion(AppFixture::read(path)), qPrintable(path + " is torn"));
    }
}

void killAt(QProcess &p, int delayMs)
{
    QTest::qWait(delayMs);
    // A finished process has no id any more, and kill(0) would hit our own process group.
    const qint64 pid = p.processId();
    if (p.state() != QProcess::NotRunning && pid > 0)
        ::kill(pid_t(pid), SIGKILL);
    p.waitForFinished(10000);
}

} // namespace

class TestKillSafety : public QObject {
    Q_OBJECT
private slots:
    void documentCopiesAndSettingsSurviveKill();
    void batchWriteSurvivesKill();
};

void TestKillSafety::documentCopiesAndSettingsSurviveKill()
{
    TestHome home;
    const QString doc = home.path() + "/dokument.txt";
    {
        QFile f(doc);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(version(0));
    }
    const Folders where = Folders::resolve(QStringLiteral(QUILLON_DATA), QStringLiteral("quillon"));
    QByteArray shape;
    QRandomGenerator random(4711);
    int next = 1;
    const int total = rounds(12);
    for (int r = 0; r < total; ++r) {
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({"--child", doc, QString::number(next)});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUILLON_HOME", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        child.start();
        // The first round completes, so every file exists; the kill falls somewhere in a later one.
        QVERIFY(child.waitForReadyRead(60000));
        next += 1000;
        killAt(child, int(random.bounded(400)));

        QVERIFY2(isCompleteVersion(AppFixture::read(doc)), "the document is torn");
        checkCopies(home.path(), "dokument.*");
        // The settings file: the same complete file every time, only the changing value differs.
        const QByteArray now = settingsShape(where.settingsFile);
        QVERIFY(now.contains("Tabwidth="));
        if (shape.isEmpty())
            shape = now;
        QCOMPARE(now, shape);
        checkCopies(where.autoSave, "dokument-auto.*");
    }
}

// The real program's own write path, started as a user would from a terminal.
void TestKillSafety::batchWriteSurvivesKill()
{
    TestHome home;
    const QString file = home.path() + "/gross.c";
    QByteArray before;
    for (int i = 0; i < 40000; ++i)
        before += "void f" + QByteArray::number(i) + "(void)\n{\nif (x) {\ny();\n}\n}\n";
    auto reset = [&] {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
    };
    reset();
    QProcess once;
    startProgram(once, home.path(), {"--batch", "brace-indent", file});
    QVERIFY(once.waitForFinished(120000));
    QCOMPARE(once.exitCode(), 0);
    const QByteArray after = AppFixture::read(file);
    QVERIFY(after != before);

    QRandomGenerator random(815);
    const int total = rounds(10);
    for (int r = 0; r < total; ++r) {
        reset();
        QProcess p;
        startProgram(p, home.path(), {"--batch", "brace-indent", file});
        QVERIFY(p.waitForStarted());
        killAt(p, int(random.bounded(1500)));
        const QByteArray now = AppFixture::read(file);
        QVERIFY2(now == before || now == after, qPrintable(QString("round %1: %2 bytes").arg(r).arg(now.size())));
    }
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--child") == 0)
        return runChild(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    TestKillSafety test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killsafety.moc"
