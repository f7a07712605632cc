// Search on a 100 MiB text, through the document window (F3, "Alles ersetzen" plain and by
// regular expression, "Zählen") and as core routines, each in interleaved rounds against a
// standard tool on the same file: grep, sed, perl and grep -c -P.
#include "benchtiming.h"
#include "benchwindow.h"
#include "search/countdialog.h"
#include "search/counting.h"
#include "search/findreplacedialog.h"
#include "search/replaceall.h"
#include "search/searchcommands.h"
#include "search/searchinstall.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <cstdio>

namespace {
// Exactly 100 MiB: makeFile pads to this byte count and reuses a file that already has this size.
constexpr qint64 FileSize = 100LL * 1024 * 1024;
// Only the file's last line holds this word, and no filler word contains it, so F3 from the start
// has to scan almost the whole text.
const QString NeedleNearEnd = QStringLiteral("zebraquill");

void makeFile(const QString &path)
{
    if (QFileInfo(path).size() == FileSize)
        return;
    // Besides "foo", the list holds words that only contain it ("food", "xfoo", "foo_bar"), one
    // that differs in case ("Foo") and one in parentheses. The plain and the word-bounded
    // replacements therefore change different counts.
    static const char *words[] = {"lorem", "ipsum", "foo", "dolor", "sit", "amet", "food", "bar", "xfoo", "Foo",
                                  "consectetur", "adipiscing", "elit", "sed", "do", "eiusmod", "tempor", "foo_bar",
                                  "incididunt", "ut", "labore", "et", "dolore", "magna", "aliqua", "(foo)", "Größe"};
    QByteArray data;
    data.reserve(FileSize);
    // A fixed seed and a 32-bit linear congruential step wrapping modulo 2^32, so every run
    // generates the same bytes; words are picked from bits 16 and up.
    quint32 r = 12345;
    int col = 0;
    while (data.size() < FileSize) {
        r = r * 1103515245u + 12345u;
        const char *w = words[(r >> 16) % (sizeof(words) / sizeof(*words))];
        data += w;
        col += int(qstrlen(w)) + 1;
        // A line ends once its column passes a limit between 70 and 99, taken from bits 8 and up
        // of the same random value.
        if (col > 70 + int((r >> 8) % 30)) {
            data += '\n';
            col = 0;
        } else {
            data += ' ';
        }
    }
    // Cuts back to a line end at or before FileSize - 64, which leaves at most FileSize - 63
    // bytes, so the 24-byte needle line still fits below the size.
    data.truncate(data.lastIndexOf('\n', FileSize - 64) + 1);
    data += NeedleNearEnd.toUtf8() + " near the end\n";
    // Inserts 'x' before the final newline until the size is exactly FileSize, lengthening the
    // needle line so the file still ends with '\n'.
    while (data.size() < FileSize)
        data.insert(data.size() - 1, 'x');
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(data);
}

using namespace BenchTiming;

// Returns false when the file can't be opened, as well as when its bytes differ.
bool sameAsFile(QByteArrayView text, const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.readAll() == text;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString path = dir + QStringLiteral("/bench_search_100mb.txt");
    const QString out = dir + QStringLiteral("/bench_search_out.txt");
    makeFile(path);

    BenchWindow bw(path);
    if (!bw.ok())
        return 1;
    SourceEdit *ed = bw.editor;
    SearchCommands *cmds = searchCommandsOf(bw.window);
    FindReplaceDialog *dlg = FindReplaceDialog::instance();
    std::printf("100 MiB file (UTF-8, LF) open in a document window; the window path is the menu's\n\n");

    // The find dialog is one shared instance, so every benchmark sets all four fields; the options
    // go to the window's search commands, not to the dialog.
    auto setSearch = [&](const QString &find, const QString &replace, bool regex, SearchOptions options) {
        dlg->setSearchText(find);
        dlg->cbReplaceText->setEditText(replace);
        dlg->cbRegularExpression->setChecked(regex);
        cmds->searchOptions = options;
    };

    // F3 from the start of the document to a word near its end.
    setSearch(NeedleNearEnd, QString(), false, 0);
    // The prepare step puts the selection start back at 0, so every F3 searches from the document
    // start; a run counts only if the needle ends up selected.
    compare("Weitersuchen (F3) to a word near the end, window",
            {QStringLiteral("F3"),
             [&] {
                 bw.trigger("Weitersuchen");
                 return ed->selText() == NeedleNearEnd;
             },
             [&] { ed->setSelStart(0); }},
            tool(QStringLiteral("grep -m1 -F"), QStringLiteral("grep"),
                 {QStringLiteral("-m1"), QStringLiteral("-F"), NeedleNearEnd, path}, out),
            0, 0.2);

    // "Alles ersetzen", the whole document, one undo step.
    auto replaceAllInWindow = [&](const char *what, const QString &find, bool regex, const Side &anchor, double goal) {
        if (!selected(what))
            return;
        // Case as the tools match it, so that the results can be compared.
        setSearch(find, QStringLiteral("bar"), regex, ssoReplaceAll | ssoEntireScope | ssoMatchCase);
        compare(what,
                {QStringLiteral("Alles ersetzen"),
                 [&] {
                     // With ssoReplaceAll set, this same command replaces every match. Success
                     // means an undo step exists, and undoAll before each run restores the
                     // original text.
                     bw.trigger("Weitersuchen");
                     return ed->isUndoAvailable();
                 },
                 [&] { bw.undoAll(); }},
                anchor, goal);
        // The editor still holds the last run's result and out holds the last tool output, so
        // their bytes are compared; undoAll then restores the text for the next benchmark.
        std::printf("  result identical to %s: %s\n", qPrintable(anchor.name),
                    sameAsFile(ed->utf8View(), out) ? "yes" : "NO");
        bw.undoAll();
    };
    const Side sed = tool(QStringLiteral("sed s/foo/bar/g"), QStringLiteral("sed"), {QStringLiteral("s/foo/bar/g"), path}, out);
    // Perl's \b leaves "food", "xfoo" and "foo_bar" unchanged, the same words the regex case
    // \bfoo\b skips, while sed's plain pattern replaces the foo inside them.
    const Side perl = tool(QStringLiteral("perl s/\\bfoo\\b/bar/g"), QStringLiteral("perl"),
                           {QStringLiteral("-pe"), QStringLiteral("s/\\bfoo\\b/bar/g"), path}, out);
    replaceAllInWindow("Alles ersetzen foo -> bar, window", QStringLiteral("foo"), false, sed, 0.5);
    replaceAllInWindow("Alles ersetzen \\bfoo\\b -> bar (regex), window", QStringLiteral("\\bfoo\\b"), true, perl, 1.0);

    // "Zählen": the dialog is given the pattern and confirmed as a user does.
    const Side grep = tool(QStringLiteral("grep -c -P foo"), QStringLiteral("grep"),
                           {QStringLiteral("-c"), QStringLiteral("-P"), QStringLiteral("foo"), path}, out);
    int counted = 0;
    if (selected("Zählen foo, window")) {
        compare("Zählen foo, window",
                {QStringLiteral("Zählen"),
                 [&] {
                     // trigger doesn't return while the modal count dialog is open. A zero-delay
                     // timer queued before it therefore runs inside the dialog's event loop, where
                     // it enters the pattern, confirms and keeps the match count.
                     QTimer::singleShot(0, [&] {
                         if (auto *d = qobject_cast<CountDialog *>(QApplication::activeModalWidget())) {
                             d->searchEdit->setText(QStringLiteral("foo"));
                             d->applyAndClose();
                             counted = d->found;
                         }
                     });
                     bw.trigger("Zaehlen");
                     return counted > 0;
                 }},
                grep, 1.0);
        std::printf("  (%d matches)\n", counted);
    }

    // The core routines alone, on the text as the editor hands it out.
    const QString text = ed->wholeText();
    // Core runs use the text taken from the editor once, leaving out the window's command handling
    // and undo step.
    auto coreReplace = [&](const char *what, const QString &find, bool regex, const Side &anchor, double goal) {
        SearchRecord r;
        r.searchText = find;
        r.replaceText = QStringLiteral("bar");
        r.regularExpression = regex;
        compare(what, {QStringLiteral("ReplaceAll"), [&] {
                           // A copy per run, so every run replaces in the original text rather
                           // than in an earlier result.
                           QString t = text; // shared until the routine writes its result
                           return replaceAllMatches(r, t) > 0;
                       }},
                anchor, goal);
    };
    coreReplace("ReplaceAll foo -> bar, core", QStringLiteral("foo"), false, sed, 0.5);
    coreReplace("ReplaceAll \\bfoo\\b -> bar (regex), core", QStringLiteral("\\bfoo\\b"), true, perl, 1.0);
    compare("CountMatches foo, core",
            {QStringLiteral("CountMatches"), [&] { return countMatches(text, QStringLiteral("foo"), false, false).found > 0; }},
            grep, 1.0);

    QFile::remove(out);
    return finish();
}
