#pragma once

// Timing helpers shared by the benchmarks that compare a command with a standard tool.

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace BenchTiming {

constexpr int Runs = 3; // every time is the best of three, so that a busy machine disturbs less

// Seconds for a shell-free run of program with args, output to outFile; -1 when it failed.
inline double timeTool(const QString &program, const QStringList &args, const QString &outFile)
{
    double best = -1;
    for (int i = 0; i < Runs; ++i) {
        QProcess p;
        p.setStandardOutputFile(outFile);
        QElapsedTimer t;
        t.start();
        p.start(program, args);
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit)
            return -1;
        const double s = t.nsecsElapsed() / 1e9;
        best = best < 0 ? s : qMin(best, s);
    }
    return best;
}

// Best time in seconds of f over the runs.
template <typename F>
double timeIt(F &&f)
{
    double best = -1;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        const double s = t.nsecsElapsed() / 1e9;
        best = best < 0 ? s : qMin(best, s);
    }
    return best;
}

} // namespace BenchTiming
