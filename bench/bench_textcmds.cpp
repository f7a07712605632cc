// Text command benchmarks on a 20 MB text: entity conversions, blanks <-> tabs and sorting
// against sed, unexpand, expand and sort on the same file in the same run. Prints times and
// ratios; the goals are reported, not asserted.
#include "benchtiming.h"
#include "commands/textcommands.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <cstdio>

namespace {
constexpr qint64 FileSize = 20LL * 1000 * 1000;
using namespace BenchTiming;

void makeFile(const QString &path)
{
    if (QFileInfo(path).size() == FileSize)
        return;
    static const char *words[] = {"Größe", "über", "ärger", "(c)", "foo", "Straße", "bar", "€", "x", "<<", "amet",
                                  "é", "sit", "Äpfel", "dolor", "&amp;auml;", "&#x41;", "tempor", "Zoë", "lorem"};
    static const char *indents[] = {"", "", "    ", "\t", "        ", "\t\t", "  ", "      "};
    QByteArray data;
    data.reserve(FileSize + 64);
    quint32 r = 4242;
    auto next = [&r] { return (r = r * 1103515245u + 12345u) >> 16; };
    while (data.size() < FileSize) {
        data += indents[next() % 8];
        const int n = 1 + int(next() % 4);
        for (int i = 0; i < n; ++i) {
            if (i)
                data += (next() % 5 == 0) ? "  \t" : " ";
            data += words[next() % (sizeof(words) / sizeof(*words))];
        }
        data += '\n';
    }
    // Cut at a line end so that the file stays valid UTF-8.
    data.truncate(data.lastIndexOf('\n', FileSize - 1) + 1);
    while (data.size() < FileSize)
        data.insert(data.size() - 1, 'x');
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(data);
}

bool allMet = true;

void report(const char *what, double ours, double tool, const char *toolName, double goal)
{
    const double ratio = tool > 0 ? ours / tool : -1;
    const bool met = ratio >= 0 && ratio <= goal;
    allMet = allMet && met;
    std::printf("%-36s %7.3f s   %-9s %7.3f s   ratio %5.2f   goal <= %.1f  %s\n", what, ours, toolName, tool, ratio,
                goal, met ? "met" : "MISSED");
}
} // namespace

int main(int argc, char **argv)
{
    using namespace TextCommands;
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString path = dir + QStringLiteral("/bench_textcmds_20mb.txt");
    const QString out = dir + QStringLiteral("/bench_textcmds_out.txt");
    makeFile(path);

    const double sed = timeTool(QStringLiteral("sed"), {QStringLiteral("s/ä/\\&auml;/g"), path}, out);
    const double expand = timeTool(QStringLiteral("expand"), {QStringLiteral("-t4"), path}, out);
    const double unexpand = timeTool(QStringLiteral("unexpand"), {QStringLiteral("-t4"), path}, out);
    const double sort = timeTool(QStringLiteral("sort"), {path}, out);

    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    QElapsedTimer load;
    load.start();
    // The editor hands out CR LF between lines.
    QString text = QString::fromUtf8(f.readAll()).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    std::printf("20 MB file, %lld lines, decoded and split in %.3f s (not part of the times below); best of %d runs\n",
                static_cast<long long>(lines.size()), load.nsecsElapsed() / 1e9, Runs);

    int count = 0;
    QString html;
    const double toHtml = timeIt([&] {
        count = 0;
        html = umlauteInHtml(text, &count);
    });
    std::printf("  (%d characters replaced)\n", count);
    report("Sonderzeichen in HTML", toHtml, sed, "sed", 2.0);
    const double fromHtml = timeIt([&] {
        count = 0;
        QString back = htmlInUmlaute(html, &count);
    });
    std::printf("  (%d entities replaced)\n", count);
    report("HTML in Sonderzeichen", fromHtml, sed, "sed", 2.0);

    const double toTabs = timeIt([&] {
        count = 0;
        QString t = spacesToTabs(text, 4, &count);
    });
    std::printf("  (%d tabs made)\n", count);
    report("Spaces in Tabs", toTabs, unexpand, "unexpand", 1.0);
    const double toSpaces = timeIt([&] {
        count = 0;
        QString t = tabsToSpacesText(text, 4, &count);
    });
    std::printf("  (%d tabs replaced)\n", count);
    report("Tabs in Spaces", toSpaces, expand, "expand", 1.0);

    const double sorted = timeIt([&] { QStringList t = sortLines(lines, SortMode::CaseInsensitiveAll); });
    report("Sortieren (lines)", sorted, sort, "sort", 1.0);

    QFile::remove(out);
    std::printf("%s\n", allMet ? "all goals met" : "some goals missed");
    return 0;
}
