// Text command benchmarks on a 20 MB text, through the document window (the menu command,
// its undo step included) and as core routines: entity conversions, blanks <-> tabs and
// sorting, in interleaved rounds against sed, expand, unexpand and sort on the same file.
// The goals are reported, not asserted.
#include "benchtiming.h"
#include "benchwindow.h"
#include "commands/textcommands.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <cstdio>

namespace {
// 20 MB in decimal bytes, 20,000,000; makeFile pads to exactly this size and reuses a file that
// already has it.
constexpr qint64 FileSize = 20LL * 1000 * 1000;
using namespace BenchTiming;

void makeFile(const QString &path)
{
    if (QFileInfo(path).size() == FileSize)
        return;
    // The words mix umlauts and other non-ASCII letters with ready-made entities such as
    // "&amp;auml;" and "&#x41;", so both entity conversions find work.
    static const char *words[] = {"Größe", "über", "ärger", "(c)", "foo", "Straße", "bar", "€", "x", "<<", "amet",
                                  "é", "sit", "Äpfel", "dolor", "&amp;auml;", "&#x41;", "tempor", "Zoë", "lorem"};
    // Indents of tabs, of 2 to 8 spaces, or none; two of the eight are empty, so about a quarter
    // of the lines start unindented.
    static const char *indents[] = {"", "", "    ", "\t", "        ", "\t\t", "  ", "      "};
    QByteArray data;
    data.reserve(FileSize + 64);
    quint32 r = 4242;
    // A fixed seed and a 32-bit linear congruential step, returning the upper 16 bits, so the file
    // is identical on every run.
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
    // Padding goes in before the final newline, so the last line grows and the file still ends
    // with '\n'.
    while (data.size() < FileSize)
        data.insert(data.size() - 1, 'x');
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(data);
}

} // namespace

int main(int argc, char **argv)
{
    using namespace TextCommands;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString path = dir + QStringLiteral("/bench_textcmds_20mb.txt");
    const QString out = dir + QStringLiteral("/bench_textcmds_out.txt");
    makeFile(path);

    BenchWindow bw(path);
    if (!bw.ok())
        return 1;
    // A tab width of 4 in the editor settings matches expand -t4 and unexpand -t4.
    editorSettings().tabWidth = 4;
    SourceEdit *ed = bw.editor;
    std::printf("20 MB file (UTF-8, LF) open in a document window; the window path is the menu's\n\n");

    // In a sed replacement a bare & stands for the match, so it is escaped to produce the literal
    // entity.
    const Side sed = tool(QStringLiteral("sed s/ä/&auml;/g"), QStringLiteral("sed"), {QStringLiteral("s/ä/\\&auml;/g"), path}, out);
    const Side expand = tool(QStringLiteral("expand -t4"), QStringLiteral("expand"), {QStringLiteral("-t4"), path}, out);
    const Side unexpand = tool(QStringLiteral("unexpand -t4"), QStringLiteral("unexpand"), {QStringLiteral("-t4"), path}, out);
    const Side sort = tool(QStringLiteral("sort"), QStringLiteral("sort"), {path}, out);

    // Before each run, the prepare step undoes all changes, selects the whole text when selectAll
    // is set, clears queued prompt answers and queues the given answer, if any.
    auto inWindow = [&](const char *what, const char *command, const Side &anchor, double goal, bool selectAll,
                        std::function<void()> answer = {}) {
        compare(what,
                {QStringLiteral("window"),
                 [&] {
                     bw.trigger(command);
                     return ed->isUndoAvailable();
                 },
                 [&] {
                     bw.undoAll();
                     if (selectAll)
                         ed->selectAll();
                     bw.app.prompts.clear();
                     if (answer)
                         answer();
                 }},
                anchor, goal);
    };
    inWindow("Sonderzeichen in HTML, window", "Umlauteinhtml1", sed, 2.0, true);
    inWindow("HTML in Sonderzeichen, window", "Htmlinumlaut", sed, 2.0, true);
    inWindow("Tabs in Spaces, window", "Ersetzetabs1", expand, 1.0, false);
    inWindow("Spaces in Tabs, window", "Spacesintabs1", unexpand, 1.0, false);
    // The sort command asks a question, which every run answers with No.
    inWindow("Sortieren (case-insensitive), window", "Sortieren2", sort, 0.6, false,
             [&] { bw.app.prompts.answer(MsgAnswer::No); });
    // Restores the generated text, which the last sort run left changed, before the core routines
    // take it.
    bw.undoAll();

    // The core routines alone, on the text as the editor hands it out.
    const QString text = ed->wholeText();
    QStringList lines = ed->textLines();
    // The final newline yields an empty last element, which is dropped so the sort gets only the
    // file's lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    int n = 0;
    // Converted once outside the timing, so the reverse conversion is timed on text that holds
    // entities; n receives a count from each call.
    const QString html = umlauteInHtml(text, &n);
    auto core = [](std::function<void()> f) {
        return Side{QStringLiteral("core"), [f] {
                        f();
                        return true;
                    }};
    };
    compare("Sonderzeichen in HTML, core", core([&] { umlauteInHtml(text, &n); }), sed, 2.0);
    compare("HTML in Sonderzeichen, core", core([&] { htmlInUmlaute(html, &n); }), sed, 2.0);
    compare("Tabs in Spaces, core", core([&] { tabsToSpacesText(text, 4, &n); }), expand, 1.0);
    compare("Spaces in Tabs, core", core([&] { spacesToTabs(text, 4, &n); }), unexpand, 1.0);
    compare("Sortieren (case-insensitive), core", core([&] { sortLines(lines, SortMode::CaseInsensitiveAll); }), sort,
            0.6);

    QFile::remove(out);
    return finish();
}
