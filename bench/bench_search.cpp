// Search benchmarks on a 100 MB text: our replace-all routine and counting against sed,
// perl and grep on the same file. Prints times and ratios; the goals are reported, not asserted.
#include "benchtiming.h"
#include "search/counting.h"
#include "search/replaceall.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <cstdio>

namespace {
constexpr qint64 FileSize = 100LL * 1024 * 1024;

void makeFile(const QString &path)
{
    if (QFileInfo(path).size() == FileSize)
        return;
    static const char *words[] = {"lorem", "ipsum", "foo", "dolor", "sit", "amet", "food", "bar", "xfoo", "Foo",
                                  "consectetur", "adipiscing", "elit", "sed", "do", "eiusmod", "tempor", "foo_bar",
                                  "incididunt", "ut", "labore", "et", "dolore", "magna", "aliqua", "(foo)"};
    QByteArray data;
    data.reserve(FileSize);
    quint32 r = 12345;
    int col = 0;
    while (data.size() < FileSize) {
        r = r * 1103515245u + 12345u;
        const char *w = words[(r >> 16) % (sizeof(words) / sizeof(*words))];
        data += w;
        col += int(qstrlen(w)) + 1;
        if (col > 70 + int((r >> 8) % 30)) {
            data += '\n';
            col = 0;
        } else {
            data += ' ';
        }
    }
    data.truncate(FileSize - 1);
    data += '\n';
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(data);
}

using namespace BenchTiming;

void report(const char *what, double ours, double tool, const char *toolName, double goal)
{
    const double ratio = tool > 0 ? ours / tool : -1;
    std::printf("%-44s %7.3f s   %-8s %7.3f s   ratio %5.2f   goal <= %.1f  %s\n", what, ours, toolName, tool, ratio,
                goal, ratio >= 0 && ratio <= goal ? "met" : "MISSED");
}
} // namespace

int main(int argc, char **argv)
{
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString path = dir + QStringLiteral("/bench_search_100mb.txt");
    const QString out = dir + QStringLiteral("/bench_search_out.txt");
    makeFile(path);

    const double sed = timeTool(QStringLiteral("sed"), {QStringLiteral("s/foo/bar/g"), path}, out);
    const double perl = timeTool(QStringLiteral("perl"), {QStringLiteral("-pe"), QStringLiteral("s/\\bfoo\\b/bar/g"), path}, out);
    const double grep = timeTool(QStringLiteral("grep"), {QStringLiteral("-c"), QStringLiteral("-P"), QStringLiteral("foo"), path}, out);

    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    QString text;
    QElapsedTimer loadTimer;
    loadTimer.start();
    text = QString::fromUtf8(f.readAll());
    const double load = loadTimer.nsecsElapsed() / 1e9;
    std::printf("100 MiB file, decoded to QString in %.3f s (not part of the times below); best of %d runs each\n", load, Runs);

    auto plain = [&](bool ic, bool words) {
        SearchRecord r;
        r.Suchtext = QStringLiteral("foo");
        r.Ersetztext = QStringLiteral("bar");
        r.IgnoreCase = ic;
        r.OnlyWords = words;
        int n = 0;
        const double s = timeIt([&] {
            QString t = text; // shared until the routine writes its result
            n = ReplaceAll(r, t);
        });
        std::printf("  (%d replacements)\n", n);
        return s;
    };
    report("plain replace foo -> bar", plain(false, false), sed, "sed", 0.5);
    report("plain replace, ignore case", plain(true, false), sed, "sed", 0.5);
    report("plain replace, whole words", plain(false, true), sed, "sed", 0.5);
    report("plain replace, ignore case + whole words", plain(true, true), sed, "sed", 0.5);

    {
        SearchRecord r;
        r.Suchtext = QStringLiteral("\\bfoo\\b");
        r.Ersetztext = QStringLiteral("bar");
        r.RegularExpression = true;
        const double s = timeIt([&] {
            QString t = text;
            ReplaceAll(r, t);
        });
        report("regex replace \\bfoo\\b -> bar", s, perl, "perl", 1.0);
    }
    {
        CountResult c;
        const double s = timeIt([&] { c = CountMatches(text, QStringLiteral("foo"), false, false); });
        std::printf("  (%d matches)\n", c.found);
        report("count foo", s, grep, "grep -cP", 1.5);
    }
    QFile::remove(out);
    return 0;
}
