// Opening a file to its first paint with the real executables under an X server (Xvfb): the
// program started with the file against the bare loader program (bare_open) and, where it is
// installed, SciTE, in interleaved rounds at 1, 20 and 100 MiB. Measured from the start of each
// process to the line it prints after its first paint of the text (SciTE prints it from a Lua
// handler of its first UI update that shows the whole text); memory is the peak resident size then.
#include "benchtiming.h"
#include "sourcegen.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

namespace {
using namespace BenchTiming;

// A value of -1 in either field means that no first-paint line was seen, or that no memory figure
// could be read.
struct Run {
    double seconds = -1;
    double peakMiB = -1;
};

// Reads the peak resident size (VmHWM) from /proc, where it is given in kB. For example, "VmHWM:
// 204800 kB" is split after the 6-character tag, the number is taken, and it is divided by 1024 to
// give 200 MiB. Returns -1 if the file cannot be opened or has no such line.
double peakMiBOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Starts program with the file, waits for its first-paint line, then ends it.
Run openOnce(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    // Standard error is discarded, so only standard output is collected and searched for the
    // marker.
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    Run r;
    QByteArray out;
    // Waits at most 120 s, or until the process exits. The 100 ms read timeout lets the deadline
    // be checked between reads.
    while (t.elapsed() < 120000 && p.state() != QProcess::NotRunning) {
        if (p.waitForReadyRead(100))
            out += p.readAllStandardOutput();
        // The whole accumulated output is searched, because the marker can arrive split across two
        // reads.
        if (out.contains("QUILLON_FIRST_PAINT")) {
            // The time runs from just before start(), so it includes process creation and program
            // startup.
            r.seconds = t.nsecsElapsed() / 1e9;
            // The peak is read while the process is still alive, before terminate(), so its /proc
            // entry still exists.
            r.peakMiB = peakMiBOf(p.processId());
            break;
        }
    }
    // The process is asked to quit first, and is killed only if it is still running after 20 s.
    p.terminate();
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished(5000);
    }
    return r;
}

// Runs a private Xvfb server on a free display number, and stops it when the object is destroyed.
struct Display {
    QProcess server;
    QString name;
    bool start()
    {
        // Starting at 90 plus the pid modulo 40 spreads concurrent runs over different numbers.
        // For example, pid 1234 starts at 124, and the search ends at 139.
        for (int n = 90 + int(getpid() % 40); n < 140; ++n) {
            // A display number is in use when its socket or its lock file exists.
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
                QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            name = QStringLiteral(":%1").arg(n);
            server.setStandardOutputFile(QProcess::nullDevice());
            server.setStandardErrorFile(QProcess::nullDevice());
            server.start(QStringLiteral("Xvfb"), {name, QStringLiteral("-screen"), QStringLiteral("0"),
                                                   QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                                   QStringLiteral("tcp")});
            if (!server.waitForStarted(5000))
                return false;
            // Waits up to 100 × 50 ms = 5 s for the server's socket to appear.
            for (int i = 0; i < 100; ++i) {
                if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                    return true;
                QThread::msleep(50);
            }
            // Only the first free number is tried. If its socket does not appear in time, the
            // search ends with false.
            return false;
        }
        return false;
    }
    ~Display()
    {
        server.terminate();
        server.waitForFinished(5000);
    }
};
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_open_x QUILLON BARE_OPEN\n");
        return 2;
    }
    const QString quillon = QString::fromLocal8Bit(argv[1]);
    const QString bare = QString::fromLocal8Bit(argv[2]);
    Display display;
    if (!display.start()) {
        std::printf("Xvfb could not be started\n");
        return 1;
    }
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("home"));
    QDir(dir.path()).mkpath(QStringLiteral("run"));
    // The runtime directory is made owner-only (0700), as the XDG base directory rules require of
    // XDG_RUNTIME_DIR.
    QFile::setPermissions(dir.filePath(QStringLiteral("run")), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                  QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display.name);
    // Forcing xcb makes both programs paint through the Xvfb display rather than offscreen.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QUILLON_BENCH"), QStringLiteral("1"));
    env.insert(QStringLiteral("QUILLON_HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));

    // SciTE tells of its first paint through a Lua handler: the first UI update whose document
    // holds the whole file.
    const QString scite = QStandardPaths::findExecutable(QStringLiteral("scite"));
    const QString sciteScript = dir.filePath(QStringLiteral("firstpaint.lua"));
    {
        QFile lua(sciteScript);
        // The Lua handler prints the marker once, on the first UI update at which the editor holds
        // at least the file's byte count, passed in as a property.
        if (lua.open(QIODevice::WriteOnly))
            lua.write("local done = false\n"
                      "function OnUpdateUI()\n"
                      "  if not done and editor.Length >= tonumber(props[\"quillon.bench.bytes\"]) then\n"
                      "    done = true\n"
                      "    io.stdout:write(\"QUILLON_FIRST_PAINT\\n\")\n"
                      "    io.stdout:flush()\n"
                      "  end\n"
                      "end\n");
    }
    QProcessEnvironment sciteEnv = env;
    sciteEnv.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    // SciTE gets the scratch home, and NO_AT_BRIDGE keeps the accessibility bridge from starting.
    sciteEnv.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));

    std::printf("Opening a C file to the first paint, real executables under Xvfb (%s):\n"
                "quillon FILE against bare_open FILE (QsciScintilla, Scintilla's loader, C++ lexer)%s\n"
                "Goals: time <= 1.10x, peak memory <= 1.20x of the bare loader; time <= 1.00x of SciTE\n\n",
                qPrintable(display.name), scite.isEmpty() ? " (SciTE is not installed)" : " and SciTE FILE");
    bool memoryMet = true;
    for (int mib : {1, 20, 100}) {
        const QByteArray what = QByteArray::number(mib) + " MiB to the first paint";
        if (!selected(what.constData()))
            continue;
        const QString file = dir.filePath(QStringLiteral("open%1.c").arg(mib));
        SourceGen::writeFile(file, SourceGen::lines(qsizetype(mib) << 20));
        const QStringList sciteArgs{QStringLiteral("-ext.lua.startup.script=") + sciteScript,
                                    QStringLiteral("-quillon.bench.bytes=%1").arg(QFileInfo(file).size()), file};
        std::vector<double> ours, anchor, oursMem, anchorMem, sciteTimes, sciteMem;
        bool failed = false, sciteFailed = scite.isEmpty();
        // Each round runs quillon, bare_open and SciTE one after another, so changes in machine
        // load hit all three alike. Warm-up rounds are run but not counted, and the loop stops
        // after a round where quillon or bare_open fails.
        for (int round = 0; round < WarmUpRounds + CountedRounds && !failed; ++round) {
            const Run a = openOnce(quillon, {file}, env);
            const Run b = openOnce(bare, {file}, env);
            // Once SciTE has failed, it is skipped in later rounds, and its default Run adds -1
            // values.
            const Run c = sciteFailed ? Run() : openOnce(scite, sciteArgs, sciteEnv);
            failed = a.seconds < 0 || b.seconds < 0;
            sciteFailed = sciteFailed || c.seconds < 0;
            if (round >= WarmUpRounds) {
                ours.push_back(a.seconds);
                anchor.push_back(b.seconds);
                oursMem.push_back(a.peakMiB);
                anchorMem.push_back(b.peakMiB);
                sciteTimes.push_back(c.seconds);
                sciteMem.push_back(c.peakMiB);
            }
        }
        report(what.constData(), QStringLiteral("quillon"), ours, QStringLiteral("bare_open"), anchor, 1.10, 0, failed);
        if (!scite.isEmpty()) {
            const QByteArray againstScite = what + " against SciTE";
            report(againstScite.constData(), QStringLiteral("quillon"), ours, QStringLiteral("SciTE"), sciteTimes, 1.00, 0,
                   failed || sciteFailed);
            std::printf("  peak memory (median): SciTE %.0f MiB\n", spreadOf(sciteMem).median);
        }
        const double om = spreadOf(oursMem).median, am = spreadOf(anchorMem).median;
        // The memory goal is met only when no run failed, the bare median is positive, and the
        // ratio is at most 1.20. For example, 230 against 200 MiB gives 1.15, which is met.
        const bool met = !failed && am > 0 && om / am <= 1.20;
        memoryMet = memoryMet && met;
        std::printf("  peak memory (median): quillon %.0f MiB, bare_open %.0f MiB, ratio %.2f   goal <= 1.20   %s\n",
                    om, am, am > 0 ? om / am : -1.0, met ? "met" : "MISSED");
        QFile::remove(file);
    }
    // The memory results are folded into allGoalsMet, so finish() takes them into account along
    // with the timing goals.
    allGoalsMet = allGoalsMet && memoryMet;
    return finish();
}
