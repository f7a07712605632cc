// Tidying 5 MB of messy HTML through the document window's command against the tidy
// program with the same options on the same bytes, in interleaved rounds.
// Usage: bench_tidy <work folder>

#include "benchtiming.h"
#include "benchwindow.h"
#include "search/resultswindow.h"
#include "settings/editorsettings.h"
#include "tidy/tidynames.h"
#include "tidy/tidyoptions.h"
#include "tidy/tidyrunner.h"

#include <QFile>
#include <QStandardPaths>
#include <cstdio>

namespace {

constexpr qsizetype kTarget = 5 * 1024 * 1024;
constexpr double kGoal = 1.1;

// Markup as pages are found: upper-case tags, unquoted values, unclosed paragraphs and list
// items, font tags, inline styles, entities, umlauts and a missing alt text now and then.
QByteArray makeMessyHtml()
{
    QByteArray html = "<!DOCTYPE html>\r\n<HTML><HEAD><TITLE>Große Liste</TITLE>\r\n"
                      "<META http-equiv=Content-Type content=\"text/html; charset=utf-8\"></HEAD>\r\n<BODY bgcolor=#ffffff>\r\n";
    int n = 0;
    while (html.size() < kTarget) {
        ++n;
        const QByteArray k = QByteArray::number(n);
        html += "<DIV class=box id=b" + k + "><H2>Abschnitt " + k + "</H2>\r\n";
        html += "<P>Über die Größe &amp; Güte von Artikel " + k +
                " <B>fett <I>kursiv</B> weiter</I> mit <FONT color=red size=2>Farbe</FONT>\r\n";
        html += "<P style=\"margin: 0px; color:#333\">Zweiter Absatz mit einem <A href=seite" + k +
                ".html>Link</A> und Text, der lang genug ist, um am rechten Rand umbrochen zu werden, "
                "damit auch das Umbrechen etwas zu tun hat.\r\n";
        html += "<UL><LI>eins<LI>zwei<LI>drei</UL>\r\n";
        html += "<TABLE border=1><TR><TD>a<TD>b</TR><TR><TD>c<TD>d</TABLE>\r\n";
        if (n % 10 == 0)
            html += "<IMG src=bild" + k + ".png>\r\n";
        html += "</DIV>\r\n";
    }
    html += "</BODY></HTML>\r\n";
    return html;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    using namespace BenchTiming;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_tidy <work folder>\n");
        return 2;
    }
    const QString work = QString::fromLocal8Bit(argv[1]) + u'/';
    const QString tidyProgram = QStandardPaths::findExecutable(QStringLiteral("tidy"));
    if (tidyProgram.isEmpty()) {
        std::printf("tidy not found (scripts/install-deps installs it): skipped\n");
        return 0;
    }
    const QString page = work + QStringLiteral("bench_tidy.html");
    if (!writeFile(page, makeMessyHtml()))
        return 2;

    BenchWindow bw(page);
    if (!bw.ok())
        return 1;

    // The options the window command uses (the stored defaults), as a tidy configuration file.
    TidyOptions options;
    options.wrap = editorSettings().rand;
    QByteArray config;
    for (const auto &[name, value] :
         tidyOptionSettings(options, TidyOutputMode::Html, TidyRunner::libraryKnows("drop-font-tags")))
        config += name + ": " + value + '\n';
    const QString configFile = work + QStringLiteral("bench_tidy.conf");
    if (!writeFile(configFile, config))
        return 2;

    std::printf("5 MB of messy HTML; the tidy program with the same options on the same file\n\n");
    const Side window{QStringLiteral("HTML Tidy strukturieren, window"),
                      [&bw] {
                          bw.trigger(TidyNames::kTidyWindow);
                          return bw.editor->isUndoAvailable();
                      },
                      [&bw] { bw.undoAll(); }};
    // The program writes every message to a file, as the window lists every one.
    const Side program = tool(QStringLiteral("tidy -config"), tidyProgram,
                              {QStringLiteral("-config"), configFile, QStringLiteral("-f"),
                               work + QStringLiteral("bench_tidy.messages"), page},
                              work + QStringLiteral("bench_tidy.out.html"));
    compare("HTML Tidy, 5 MB, window: until the text is tidied and the first messages show", window, program, kGoal);

    // Until the last of the messages stands in the results window as well.
    const Side complete{QStringLiteral("... and all messages listed"),
                        [&bw] {
                            bw.trigger(TidyNames::kTidyWindow);
                            QObject *results = ResultsWindow::instance();
                            while (results->findChild<QObject *>(QLatin1String(TidyNames::kResultsFiller)))
                                QCoreApplication::processEvents();
                            return bw.editor->isUndoAvailable();
                        },
                        [&bw] { bw.undoAll(); }};
    compare("HTML Tidy, 5 MB, window: until all messages are listed", complete, program, kGoal);
    return finish();
}
