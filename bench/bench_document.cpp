// Big-file benchmarks of the document layer. Each prints our time (and memory) next to a
// baseline measured in the same run, and the ratio. Run with `ctest -L bench`.
//
//   bench_document open      opening 1, 20, 100 MiB to first paint: ours vs the bare loader
//   bench_document typing    one typed character at the end of 100 MiB: ours vs the full mask
//   bench_document save      saving 100 MiB through the window and the core writer vs cp + sync
//   bench_document longline  a 20 MiB single line to first paint: ours vs the bare loader
//   bench_document wholetext wholeText() of 20 MiB against 20 x wholeText() of 1 MiB: linear cost
//   bench_document keys      CPU per typed key in the document window vs a bare QsciScintilla

#include "app/mainwindow.h"
#include "document/sourceedit.h"
#include "settings/folders.h"
#include "document/textfile.h"
#include "bareloader.h"
#include "benchtiming.h"
#include "platform/hugeblocks.h"
#include "benchwindow.h"
#include "sourcegen.h"

#include <Qsci/qscilexercpp.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Sci = QsciScintillaBase;

long peakRssKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Child process: the whole program path, from MainWindow::openFile to the main window's first
// paint (document window, highlighter by extension, status panels included).
int childOpenProgram(const QString &name)
{
    QTemporaryDir home;
    qputenv("QUILLON_HOME", home.path().toUtf8());
    setFolders(Folders::resolve(QCoreApplication::applicationDirPath(), QStringLiteral("quillon")));
    setupFolders(folders());
    MainWindow main;
    main.resize(1000, 760);
    main.show();
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    main.openFile(name, false);
    main.grab();
    const qint64 ms = t.elapsed();
    const bool ok = main.documentWindowCount() == 1;
    std::printf("RESULT %lld %ld\n", qlonglong(ms), ok ? peakRssKiB() : -1L);
    return ok ? 0 : 1;
}

// Child process: open one file one way, paint once, print time and peak memory.
int childOpen(const QString &mode, const QString &name)
{
    if (mode == QLatin1String("program"))
        return childOpenProgram(name);
    std::unique_ptr<QsciScintilla> e(mode == QLatin1String("bare") ? new QsciScintilla : new SourceEdit);
    QsciLexerCPP lexer;
    e->setUtf8(true);
    e->setLexer(&lexer);
    e->resize(1000, 700);
    e->show();
    QApplication::processEvents();

    QElapsedTimer t;
    t.start();
    bool ok;
    if (mode == QLatin1String("bare")) {
        ok = bareLoad(*e, name);
        // Scintilla keeps the lexer with the document: attach it to the new one, without
        // QScintilla's full restyling (the view's styles are still set).
        e->SendScintilla(Sci::SCI_SETLEXERLANGUAGE, 0UL, "cpp");
        for (int k = 0; k < 9; ++k)
            if (const char *words = lexer.keywords(k + 1))
                e->SendScintilla(Sci::SCI_SETKEYWORDS, uintptr_t(k), words);
    } else if (mode == QLatin1String("ours")) {
        TextFormat f;
        ok = static_cast<SourceEdit *>(e.get())->loadFile(name, &f);
    } else { // "buffer": read whole, then load
        LoadedText text;
        ok = readTextFile(name, &text);
        if (ok)
            static_cast<SourceEdit *>(e.get())->loadUtf8(text.utf8);
    }
    e->grab(); // the first paint
    const qint64 ms = t.elapsed();
    std::printf("RESULT %lld %ld\n", qlonglong(ms), ok ? peakRssKiB() : -1L);
    return ok ? 0 : 1;
}

struct Sample {
    double ms = 1e18;
    double rssMiB = 1e18;
};

// Runs a child a few times and keeps the best time and the smallest peak.
Sample runChild(const QString &mode, const QString &name, int reps)
{
    Sample s;
    for (int i = 0; i < reps; ++i) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("child-open"), mode, name});
        p.waitForFinished(-1);
        const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
        if (parts.size() != 3 || parts[0] != "RESULT") {
            std::printf("  %s failed: %s\n", qPrintable(mode), p.readAllStandardError().constData());
            continue;
        }
        s.ms = std::min(s.ms, parts[1].toDouble());
        s.rssMiB = std::min(s.rssMiB, parts[2].toDouble() / 1024.0);
    }
    return s;
}

void reportOpen(const char *what, const Sample &bare, const Sample &ours, const char *label)
{
    std::printf("%-18s bare %8.0f ms %6.0f MiB | %-6s %8.0f ms %6.0f MiB | time %.2fx  memory %.2fx\n", what, bare.ms,
                bare.rssMiB, label, ours.ms, ours.rssMiB, ours.ms / bare.ms, ours.rssMiB / bare.rssMiB);
}

int benchOpen()
{
    QTemporaryDir dir;
    std::printf("Opening source-like text to first paint (C++ lexer, 1000x700, offscreen, in-process); best of 3\n");
    std::printf("A breakdown of where opening goes, without a goal of its own: the goal for opening (time <= 1.10x,\n"
                "memory <= 1.20x of the bare loader) is checked by bench_open_x, the whole program against bare_open\n"
                "started as processes in interleaved rounds. Openfile below paints a whole main window (menus,\n"
                "tool bars, status bar) where the bare loader paints one editor.\n");
    for (int mib : {1, 20, 100}) {
        const QString name = dir.filePath(QStringLiteral("src%1.c").arg(mib));
        SourceGen::writeFile(name, SourceGen::lines(qsizetype(mib) << 20));
        const Sample bare = runChild(QStringLiteral("bare"), name, 3);
        const Sample ours = runChild(QStringLiteral("ours"), name, 3);
        const Sample buffer = runChild(QStringLiteral("buffer"), name, mib >= 100 ? 1 : 3);
        const Sample program = runChild(QStringLiteral("program"), name, 3);
        const QByteArray what = QByteArray::number(mib) + " MiB";
        reportOpen(what.constData(), bare, ours, "ours");
        reportOpen(what.constData(), bare, buffer, "buffer");
        reportOpen(what.constData(), bare, program, "Openfile");
        QFile::remove(name);
    }
    std::printf("(ours = SourceEdit::loadFile, streaming; buffer = readTextFile + loadUtf8;\n"
                " Openfile = the main window's open operation to the first paint of the whole window)\n");
    return 0;
}

int benchLongLine()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("line.js"));
    SourceGen::writeFile(name, SourceGen::singleLine(qsizetype(20) << 20));
    std::printf("A 20 MiB single line to first paint (C++ lexer); one run each\n");
    const Sample bare = runChild(QStringLiteral("bare"), name, 1);
    const Sample ours = runChild(QStringLiteral("ours"), name, 1);
    reportOpen("20 MiB, one line", bare, ours, "ours");
    return 0;
}

// Median of one typed character (key press handled, optionally repainted), ms.
double typeChars(QsciScintilla &e, int n, bool paint)
{
    std::vector<double> times;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(&e, &press);
        if (paint)
            e.repaint();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(&e, &release);
        QApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Typing {
    double key = 0;
    double keyAndPaint = 0;
};

// One editor with the file, caret at the end, then typing.
Typing typeAtEnd(bool ours, const QString &name, int reps)
{
    std::unique_ptr<QsciScintilla> e(ours ? new SourceEdit : new QsciScintilla);
    QsciLexerCPP lexer;
    e->setUtf8(true);
    e->setLexer(&lexer);
    e->resize(1000, 700);
    e->show();
    if (ours) {
        TextFormat f;
        static_cast<SourceEdit *>(e.get())->loadFile(name, &f);
        static_cast<SourceEdit *>(e.get())->textLength(); // as the status panels do: the UTF-16 index exists
    } else {
        bareLoad(*e, name);
        e->setLexer(&lexer);
    }
    e->SendScintilla(Sci::SCI_DOCUMENTEND);
    e->setFocus();
    QApplication::processEvents();
    e->repaint();
    Typing t;
    t.key = typeChars(*e, reps, false);
    t.keyAndPaint = typeChars(*e, reps, true);
    return t;
}

int benchTyping(const QString &only)
{
    QTemporaryDir dir;
    std::printf("One typed character at the end of a document (median): ours vs a stock QsciScintilla\n");
    std::printf("Goal: <= 1 ms at 100 MiB\n");
    for (int mib : {20, 100}) {
        if (!only.isEmpty() && only.toInt() != mib)
            continue;
        const QString name = dir.filePath(QStringLiteral("big.c"));
        SourceGen::writeFile(name, SourceGen::lines(qsizetype(mib) << 20));
        const Typing ours = typeAtEnd(true, name, 21);
        const Typing stock = typeAtEnd(false, name, 5);
        QFile::remove(name);
        std::printf("%3d MiB: ours %.3f ms, with repaint %.3f ms | stock %.1f ms, with repaint %.1f ms | ratio %.4fx\n",
                    mib, ours.key, ours.keyAndPaint, stock.key, stock.keyAndPaint, ours.keyAndPaint / stock.keyAndPaint);
    }
    return 0;
}

int benchSave()
{
    using namespace BenchTiming;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("big.c"));
    SourceGen::writeFile(name, SourceGen::lines(qsizetype(100) << 20));
    const QString cpOut = dir.filePath(QStringLiteral("cp.c"));
    const QString out = dir.filePath(QStringLiteral("out.c"));
    // The anchor makes its copy durable as the program does before it renames.
    const Side cpSync = shell(QStringLiteral("cp + sync"),
                              QStringLiteral("cp '%1' '%2' && sync '%2'").arg(name, cpOut));
    std::printf("Saving 100 MiB (UTF-8, LF) against cp + sync of the same file\n\n");

    BenchWindow bw(name);
    if (!bw.ok())
        return 1;
    SourceEdit *ed = bw.editor;
    // A change typed and taken out again: the document is modified, its text the same.
    auto touch = [ed] {
        ed->SendScintilla(Sci::SCI_DOCUMENTEND);
        ed->insert(QStringLiteral("x"));
        ed->SendScintilla(Sci::SCI_DELETEBACK);
    };
    bw.trigger("Speichern"); // the first save makes the .bak; later ones leave it
    compare("Speichern (Strg+S), window",
            {QStringLiteral("Speichern"),
             [&] {
                 bw.trigger("Speichern");
                 return !ed->isModified();
             },
             touch},
            cpSync, 1.2);
    const TextFormat format{TextFormat::Encoding::Utf8, TextFormat::LineBreak::Unix, {}, false};
    compare("writeTextFile, core",
            {QStringLiteral("writeTextFile"), [&] {
                 TextFormat f = format;
                 return writeTextFile(out, ed->utf8View(), f);
             }}, cpSync,
            1.2);
    const TextFormat windows{format.encoding, TextFormat::LineBreak::Windows, {}, false};
    compare("writeTextFile LF -> CR LF, core",
            {QStringLiteral("writeTextFile CR LF"), [&] {
                 TextFormat f = windows;
                 return writeTextFile(out, ed->utf8View(), f);
             }},
            cpSync, 1.5);
    return finish();
}

// The whole text of an LF document (the case that converts every break) is linear in its
// size: 20 MiB at once against 1 MiB twenty times, also for the text put back.
int benchWholeText()
{
    using namespace BenchTiming;
    auto editorWith = [](qsizetype bytes) {
        auto e = std::make_unique<SourceEdit>();
        e->loadUtf8(SourceGen::lines(bytes));
        e->setLineBreak(QStringLiteral("\n"));
        return e;
    };
    const auto big = editorWith(qsizetype(20) << 20);
    const auto small = editorWith(qsizetype(1) << 20);
    std::printf("Whole text of a document with LF breaks, handed out with CR LF\n");
    compare("Text(): 20 MiB against 20 x 1 MiB", {QStringLiteral("20 MiB once"), [&] { return !big->wholeText().isEmpty(); }},
            {QStringLiteral("1 MiB twenty times"),
             [&] {
                 bool ok = true;
                 for (int i = 0; i < 20; ++i)
                     ok = ok && !small->wholeText().isEmpty();
                 return ok;
             }},
            2.0);
    const QString bigText = big->wholeText(), smallText = small->wholeText();
    compare("Lines(): 20 MiB against 20 x 1 MiB", {QStringLiteral("20 MiB once"), [&] { return !big->textLines().isEmpty(); }},
            {QStringLiteral("1 MiB twenty times"),
             [&] {
                 bool ok = true;
                 for (int i = 0; i < 20; ++i)
                     ok = ok && !small->textLines().isEmpty();
                 return ok;
             }},
            2.0);
    compare("SetText(): 20 MiB against 20 x 1 MiB",
            {QStringLiteral("20 MiB once"),
             [&] {
                 big->setWholeText(bigText);
                 return true;
             }},
            {QStringLiteral("1 MiB twenty times"),
             [&] {
                 for (int i = 0; i < 20; ++i)
                     small->setWholeText(smallText);
                 return true;
             }},
            2.0);
    return finish();
}

// Keys as a user types them: words and blanks, each key pressed and released with the event
// loop's turn after it (status, paint). The text goes on across calls.
bool typeKeys(QWidget *editor, int keys)
{
    static const QString prose = QStringLiteral("the quick brown fox jumps over a lazy dog while typing words ");
    static int next = 0;
    for (int i = 0; i < keys; ++i) {
        const QChar c = prose.at(next++ % prose.size());
        const int key = c == u' ' ? Qt::Key_Space : Qt::Key_A + (c.unicode() - u'a');
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(editor, &release);
        QApplication::processEvents();
    }
    return true;
}

// The whole program's document window (status bar counts, caption, menus) against a bare
// QsciScintilla with the same lexer and file, both at the end of the text.
int benchKeys(const QString &only)
{
    using namespace BenchTiming;
    measureCpu = true;
    QTemporaryDir dir;
    std::printf("CPU per typed key (press, release, one turn of the event loop with its painting), up to %d keys a round;\n"
                "the machine is shared with other jobs\n",
                100);
    struct Case {
        const char *what;
        qsizetype bytes;
        double goalRatio;
        double goalMsPerKey;
        int keys; // a round; the bare editor pays for the whole text on every key of a big one
    };
    // One program for both files, as a user has it: the second file opens beside the first.
    std::unique_ptr<BenchWindow> program;
    for (const Case &c : {Case{"small file (20 KiB)", 20 << 10, 1.5, 0, 100}, Case{"end of 100 MiB", qsizetype(100) << 20, 0, 1.0, 20}}) {
        if (!only.isEmpty() && (only == QLatin1String("small")) != (c.bytes < (1 << 20)))
            continue;
        const int kKeys = c.keys;
        const QString name = dir.filePath(QStringLiteral("typed%1.c").arg(c.bytes));
        SourceGen::writeFile(name, SourceGen::lines(c.bytes));
        if (!program) {
            program = std::make_unique<BenchWindow>(name);
        } else {
            program->app.main->openFile(name, false);
            program->app.settle();
            program->window = program->app.main->newestDocumentWindow();
            program->editor = program->window->editor;
        }
        BenchWindow &ours = *program;
        if (!ours.ok())
            return 1;
        ours.editor->SendScintilla(Sci::SCI_DOCUMENTEND);
        ours.editor->setFocus();
        QsciScintilla bare;
        QsciLexerCPP lexer;
        bare.setUtf8(true);
        bare.resize(1000, 700);
        bareLoad(bare, name);
        bare.setLexer(&lexer);
        bare.show();
        bare.SendScintilla(Sci::SCI_DOCUMENTEND);
        // The window counts a new big text once, shortly after it shows: not part of typing.
        typeKeys(ours.editor, 1);
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 1500)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        const QByteArray title = QByteArray(c.what) + ": seconds of CPU per round";
        const Comparison r =
            compare(title.constData(), {QStringLiteral("document window"), [&] { return typeKeys(ours.editor, kKeys); }},
                    {QStringLiteral("bare QsciScintilla"), [&] { return typeKeys(&bare, kKeys); }}, c.goalRatio,
                    c.goalMsPerKey * kKeys / 1000.0);
        std::printf("  per key (median): document window %.3f ms, bare %.3f ms\n", r.ours.median * 1000 / kKeys,
                    r.anchor.median * 1000 / kKeys);
        bare.close();
        ours.window->setModified(false);
    }
    return finish();
}

} // namespace

int main(int argc, char **argv)
{
    // The bare loader stays a plain Qt program.
    if (argc > 2 && std::strcmp(argv[1], "child-open") == 0 && std::strcmp(argv[2], "bare") == 0)
        setHugeBlocks(false);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString what = args.value(1);
    if (what == QLatin1String("child-open"))
        return childOpen(args.value(2), args.value(3));
    if (what == QLatin1String("open"))
        return benchOpen();
    if (what == QLatin1String("typing"))
        return benchTyping(args.value(2));
    if (what == QLatin1String("save"))
        return benchSave();
    if (what == QLatin1String("longline"))
        return benchLongLine();
    if (what == QLatin1String("wholetext"))
        return benchWholeText();
    if (what == QLatin1String("keys"))
        return benchKeys(args.value(2));
    std::fprintf(stderr, "usage: bench_document open|typing|save|longline|wholetext|keys\n");
    return 2;
}
