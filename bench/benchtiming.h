#pragma once

// Timing shared by the benchmarks: our program and its anchor (a standard tool, or a bare
// use of the library) run in interleaved rounds A B A B ..., so that a change of load on the
// machine falls on both alike. Each side is timed per round; the report gives min, median
// and max of each and the ratio of the medians next to the goal.

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace BenchTiming {

constexpr int CountedRounds = 5;
constexpr int WarmUpRounds = 1;

// One side of a comparison. prepare runs before each round outside the timing (restoring the
// text a command changed, for example); run is what is timed. run may return false when it
// failed.
struct Side {
    QString name;
    std::function<bool()> run;
    std::function<void()> prepare = {};
};

struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

struct Comparison {
    Spread ours;
    Spread anchor;
    double ratio = -1; // median / median; -1 when a side failed
    bool met = false;
};

inline Spread spreadOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    if (times.empty())
        return {};
    return {times.front(), times[times.size() / 2], times.back()};
}

inline bool allGoalsMet = true;
// Time the process's CPU instead of the wall clock (both sides run in this process).
inline bool measureCpu = false;

inline double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

inline double timeOnce(const Side &side)
{
    if (side.prepare)
        side.prepare();
    QElapsedTimer t;
    t.start();
    const double cpu = measureCpu ? cpuSeconds() : 0;
    const bool ok = side.run();
    const double s = measureCpu ? cpuSeconds() - cpu : t.nsecsElapsed() / 1e9;
    return ok ? s : -1;
}

// Prints one block for what from the times of the counted rounds of both sides, and checks
// the goal: the highest acceptable median ratio, or with goalSeconds > 0 an absolute median
// time for ours instead (the ratio is still printed). failed: a run of either side failed.
inline Comparison report(const char *what, const QString &oursName, const std::vector<double> &a,
                         const QString &anchorName, const std::vector<double> &b, double goal, double goalSeconds = 0,
                         bool failed = false)
{
    Comparison c;
    c.ours = spreadOf(a);
    c.anchor = spreadOf(b);
    if (!failed && c.anchor.median > 0)
        c.ratio = c.ours.median / c.anchor.median;
    c.met = goalSeconds > 0 ? !failed && c.ours.median <= goalSeconds : c.ratio >= 0 && c.ratio <= goal;
    allGoalsMet = allGoalsMet && c.met;
    const QByteArray oursText = oursName.toUtf8(), anchorText = anchorName.toUtf8();
    std::printf("%s (%d interleaved rounds after %d warm-up)\n", what, int(a.size()), WarmUpRounds);
    std::printf("  %-28s min %8.3f s  median %8.3f s  max %8.3f s\n", oursText.constData(), c.ours.min, c.ours.median,
                c.ours.max);
    std::printf("  %-28s min %8.3f s  median %8.3f s  max %8.3f s\n", anchorText.constData(), c.anchor.min,
                c.anchor.median, c.anchor.max);
    if (failed)
        std::printf("  a run FAILED\n");
    if (goalSeconds > 0)
        std::printf("  median ratio %.2f   goal: median <= %.2f s   %s\n", c.ratio, goalSeconds, c.met ? "met" : "MISSED");
    else
        std::printf("  median ratio %.2f   goal <= %.2f   %s\n", c.ratio, goal, c.met ? "met" : "MISSED");
    std::fflush(stdout);
    return c;
}

// Runs ours and anchor in interleaved rounds and prints one block for what (see report).
// QUILLON_BENCH_ONLY=<part of a name> runs just those comparisons (for profiling one).
inline bool selected(const char *what)
{
    const QByteArray only = qgetenv("QUILLON_BENCH_ONLY");
    return only.isEmpty() || QByteArray(what).contains(only);
}

inline Comparison compare(const char *what, const Side &ours, const Side &anchor, double goal,
                          double goalSeconds = 0, int rounds = CountedRounds)
{
    if (!selected(what))
        return {};
    std::vector<double> a, b;
    bool failed = false;
    for (int round = 0; round < WarmUpRounds + rounds && !failed; ++round) {
        const double ta = timeOnce(ours);
        const double tb = timeOnce(anchor);
        failed = ta < 0 || tb < 0;
        if (round >= WarmUpRounds) {
            a.push_back(ta);
            b.push_back(tb);
        }
    }
    return report(what, ours.name, a, anchor.name, b, goal, goalSeconds, failed);
}

// A side that runs a program without a shell, its output to outFile.
inline Side tool(const QString &name, const QString &program, const QStringList &args, const QString &outFile)
{
    return {name, [=] {
                QProcess p;
                p.setStandardOutputFile(outFile);
                p.start(program, args);
                return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() <= 1;
            }};
}

// The same through sh -c, for anchors made of two programs (cp + sync).
inline Side shell(const QString &name, const QString &command)
{
    return tool(name, QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command}, QStringLiteral("/dev/null"));
}

inline int finish()
{
    std::printf("%s\n", allGoalsMet ? "all goals met" : "some goals missed");
    return 0;
}

} // namespace BenchTiming
