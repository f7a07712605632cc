// Installs the build into a temporary prefix and uses the installed program as a user would:
// the desktop files are where the desktop looks for them, and the program finds its shipped
// files in share/quillon although nothing lies beside the executable.
#include "support/testfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

// All slots share one prefix in a temporary dir. initTestCase installs into it once, before the
// other slots run.
class TestInstall : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // For example "<tmp>/usr", with bin/ and share/ beneath it.
    QString prefix() const { return dir.path() + QStringLiteral("/usr"); }

    // Gives the installed program its own data folder and the offscreen platform; everything else
    // is inherited.
    QProcessEnvironment environment(const QString &home) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUILLON_HOME"), home);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

private slots:
    void initTestCase()
    {
        QProcess install;
        // Merged, so a failed install shows all of cmake's output in one message.
        install.setProcessChannelMode(QProcess::MergedChannels);
        // cmake --install copies the build tree into this prefix instead of the one configured at
        // build time.
        install.start(QStringLiteral(QUILLON_CMAKE), {"--install", QStringLiteral(QUILLON_BINARY_DIR), "--prefix", prefix()});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());
    }

    void layout()
    {
        // Each path, relative to the prefix, must be a regular file. The failing path becomes the
        // message.
        for (const char *f : {"bin/quillon", "share/quillon/tokens.key", "share/quillon/CandCPlusPlus.struc",
                              "share/quillon/help/index.html", "share/applications/quillon.desktop",
                              "share/icons/hicolor/scalable/apps/quillon.svg", "share/icons/hicolor/48x48/apps/quillon.png",
                              "share/icons/hicolor/256x256/apps/quillon.png", "share/mime/packages/quillon.xml",
                              "share/man/man1/quillon.1"})
            QVERIFY2(QFileInfo(prefix() + u'/' + QLatin1String(f)).isFile(), f);
        QVERIFY(QFileInfo(prefix() + QStringLiteral("/bin/quillon")).isExecutable());
        // Each PNG icon must have the pixel size its folder names.
        QCOMPARE(QImage(prefix() + QStringLiteral("/share/icons/hicolor/48x48/apps/quillon.png")).size(), QSize(48, 48));
        QCOMPARE(QImage(prefix() + QStringLiteral("/share/icons/hicolor/256x256/apps/quillon.png")).size(), QSize(256, 256));
        // The man page must not still contain the unsubstituted version placeholder.
        QVERIFY(!readFile(prefix() + QStringLiteral("/share/man/man1/quillon.1")).contains("@PROJECT_VERSION@"));
    }

    void desktopEntryIsValid()
    {
        // The test is skipped when the validator is not on PATH.
        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed (scripts/install-deps installs it)");
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(validator, {prefix() + QStringLiteral("/share/applications/quillon.desktop")});
        QVERIFY(p.waitForFinished(30000));
        const QString out = QString::fromUtf8(p.readAll());
        // Passes only with exit code 0 and no "error" in the output; warnings are allowed.
        QVERIFY2(p.exitCode() == 0 && !out.contains(QStringLiteral("error")), qPrintable(out));
        const QByteArray entry = readFile(prefix() + QStringLiteral("/share/applications/quillon.desktop"));
        QVERIFY(entry.contains("Exec=quillon %F"));
        QVERIFY(entry.contains("GenericName[de]="));
    }

    // Started with a file on an empty home: the first-run copies come from share/quillon and the
    // file is opened (it lands in the recent-files store when the program ends).
    void installedProgramStartsWithFile()
    {
        // A fresh, empty home, so the program does its first-run copying.
        QTemporaryDir home;
        const QString doc = dir.path() + QStringLiteral("/hello world.c");
        writeFile(doc, "int main() { return 0; }\n");
        QProcess quillon;
        quillon.setProcessEnvironment(environment(home.path()));
        // Forwarded, so the program's output appears in the test log.
        quillon.setProcessChannelMode(QProcess::ForwardedChannels);
        quillon.start(prefix() + QStringLiteral("/bin/quillon"), {doc});
        QVERIFY2(quillon.waitForStarted(10000), qPrintable(quillon.errorString()));
        const QString highlighters = home.path() + QStringLiteral("/Quillon/Highlighter/");
        const QString tokens = home.path() + QStringLiteral("/Quillon/Einstellungen/tokens.key"); // copied last
        QElapsedTimer t;
        t.start();
        // Polls every 50 ms for up to 30 s and stops early if the program has already exited.
        while (!QFile::exists(tokens) && t.elapsed() < 30000
               && quillon.state() == QProcess::Running)
            QTest::qWait(50);
        QVERIFY2(QFile::exists(highlighters + QStringLiteral("CandCPlusPlus.struc")), "no first-run copies from share/quillon");
        QVERIFY(QFile::exists(tokens));
        // Gives the program time to open the document before it is ended.
        QTest::qWait(1500);
        ::kill(pid_t(quillon.processId()), SIGTERM);
        QVERIFY(quillon.waitForFinished(30000));
        QCOMPARE(quillon.exitStatus(), QProcess::NormalExit);
        // The store lists the document, including the blank in its name.
        QVERIFY(readFile(home.path() + QStringLiteral("/.appdata/registry.ini")).contains("hello world.c"));
    }

    // The batch command line of the installed program finds the shipped rules.
    void installedBatchFindsShippedRules()
    {
        QTemporaryDir home;
        const QString c = dir.path() + QStringLiteral("/rules.c");
        writeFile(c, "int main()\n{\nreturn 0;\n}\n");
        QProcess p;
        p.setProcessEnvironment(environment(home.path()));
        // No rules path is given, so the program must find CandCPlusPlus in share/quillon of the
        // prefix.
        p.start(prefix() + QStringLiteral("/bin/quillon"), {"--batch", "structure", "--language", "CandCPlusPlus", c});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        // One brace level gets four blanks, and the LF breaks are kept.
        QCOMPARE(readFile(c), QByteArray("int main()\n{\n    return 0;\n}\n"));
    }
};

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
