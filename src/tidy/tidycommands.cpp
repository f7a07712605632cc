/*
 * Carries out the tidy commands: tidying a document window's whole text in place, and a batch run
 * over chosen files with a report. Both commands check TidyRunner::unavailable() first and take
 * their options from a TidySetupDialog built just to apply the stored ones. A window's messages go
 * to the shared results window, where ResultLinesFiller adds long lists in pieces on timer ticks.
 * A batch writes its report under the settings folder and opens it through the host.
 */
#include "tidy/tidycommands.h"

#include "document/documenthost.h"
#include "document/documentwindow.h"
#include "document/documentwindownames.h"
#include "document/sourceedit.h"
#include "platform/prompter.h"
#include "search/resultswindow.h"
#include "settings/folders.h"
#include "tidy/batchtidydialog.h"
#include "tidy/tidynames.h"
#include "tidy/tidyrunner.h"
#include "tidy/tidysetupdialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTextDocument>
#include <QTimer>

using namespace DocumentWindowNames;
using namespace TidyNames;

namespace {

// Index of UTF-8 in the encoding list of tidyoptions.cpp; both branches in tidyDocumentWindow
// depend on it.
constexpr int kUtf8Encoding = 3;
// Runs up to this many files finish before a progress dialog would be worth showing.
constexpr int kFilesWithoutProgress = 5;

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    // Canonical paths, with links and relative parts resolved, are compared only when both files
    // exist; otherwise the raw strings are compared.
    return fa.exists() && fb.exists() ? fa.canonicalFilePath() == fb.canonicalFilePath() : a == b;
}

// Opens the report; a window that shows an older one reads it again first.
void openReport(DocumentHost *host, const QString &path)
{
    for (DocumentWindow *w : host->documentWindows())
        if (sameFile(w->document().fileName(), path))
            w->reload();
    host->openFile(path, false);
}

// A text document takes about a second to build a hundred thousand lines: the first lines
// show at once, the rest are formatted and follow in pieces while the program stays usable.
// Another list put into the window stops the filling.
class ResultLinesFiller : public QObject {
public:
    static constexpr qsizetype kPiece = 4000;

    ResultLinesFiller(ResultsWindow *window, QList<TidyReportMessage> messages, qsizetype from)
        : QObject(window), m_window(window), m_messages(std::move(messages)), m_next(from)
    {
        setObjectName(QLatin1String(kResultsFiller));
        // The revision is noted so that any other change to the text, such as a new list, shows up
        // on the next tick.
        m_revision = m_window->res->document()->revision();
        // A zero-delay timer lets the event loop paint and take input between pieces.
        QTimer::singleShot(0, this, &ResultLinesFiller::appendPiece);
    }

    static QStringList lines(const QList<TidyReportMessage> &messages, qsizetype from, qsizetype count)
    {
        QStringList out;
        out.reserve(count);
        for (qsizetype i = from; i < from + count && i < messages.size(); ++i)
            out << tidyMessageLine(messages[i]);
        return out;
    }

private:
    void appendPiece()
    {
        QTextDocument *doc = m_window->res->document();
        // A changed revision means another list has replaced this one, so the filler removes
        // itself without appending.
        if (doc->revision() != m_revision) {
            deleteLater();
            return;
        }
        m_window->res->appendPlainText(lines(m_messages, m_next, kPiece).join(u'\n'));
        m_next += kPiece;
        // Read after the append, so the filler's own text is not taken as a foreign change.
        m_revision = doc->revision();
        if (m_next < m_messages.size())
            QTimer::singleShot(0, this, &ResultLinesFiller::appendPiece);
        else
            deleteLater();
    }

    ResultsWindow *m_window;
    QList<TidyReportMessage> m_messages;
    qsizetype m_next;
    int m_revision = 0;
};

void showResultLines(ResultsWindow *results, QList<TidyReportMessage> messages, SourceEdit *editor)
{
    // Any filler still working on an earlier list is deleted first, so it cannot append into the
    // new one.
    delete results->findChild<QObject *>(QLatin1String(kResultsFiller), Qt::FindDirectChildrenOnly);
    results->setLines(ResultLinesFiller::lines(messages, 0, ResultLinesFiller::kPiece), editor);
    // For example, with 10000 messages, 0 to 3999 are set at once; a filler then appends 4000 to
    // 7999 and 8000 to 9999 on two later ticks.
    if (messages.size() > ResultLinesFiller::kPiece)
        new ResultLinesFiller(results, std::move(messages), ResultLinesFiller::kPiece);
}

} // namespace

void tidyDocumentWindow(DocumentWindow *form)
{
    if (const QString problem = TidyRunner::unavailable(); !problem.isEmpty()) {
        prompter().messageDlg(problem, MsgType::Error, MsgButtons::Ok);
        return;
    }
    SourceEdit *editor = form->editor;
    ResultsWindow *results = ResultsWindow::instance();
    delete results->findChild<QObject *>(QLatin1String(kResultsFiller), Qt::FindDirectChildrenOnly);
    results->res->clear();

    TidyOptions options;
    {
        // Built only to call applyOptions() and destroyed at the end of the block.
        TidySetupDialog setup(form);
        options = setup.applyOptions();
    }
    TidyRunner runner;
    runner.setOptions(options);
    QList<TidyReportMessage> messages;
    runner.setReportHandler([&messages](const TidyReportMessage &m) { messages << m; });

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // UTF-8 is what the editor holds: hand it over without a copy.
    const TidyRunner::Result r = options.inputEncoding == kUtf8Encoding
                                     ? runner.tidyBytes(editor->utf8View())
                                     : runner.tidyBytes(encodeForTidy(editor->wholeText(), options.inputEncoding));
    // libtidy writes nothing when it gives up on errors; the text then stays as it is.
    const bool replaced = !r.output.isEmpty() || editor->textLength() == 0;
    // An empty editor counts as replaced even when there is no output. Raw bytes go in only when
    // the output is UTF-8 and the editor's line breaks are CR LF, matching the CRLF newline tidy
    // is set to write. Otherwise the output is first decoded from its encoding.
    if (replaced && options.outputEncoding == kUtf8Encoding && editor->lineBreak() == "\r\n")
        editor->replaceBytes(0, editor->utf8View().size(), r.output); // already the editor's bytes
    else if (replaced)
        editor->setWholeText(decodeFromTidy(r.output, options.outputEncoding));
    QApplication::restoreOverrideCursor();

    showResultLines(results, std::move(messages), editor);
    results->setWindowTitle(tidyCountsCaption(r.counts));
    // The status line and the change notice follow only a replacement; the results window is shown
    // either way.
    if (replaced) {
        form->textMayHaveChanged();
        form->host()->showStatus(QString::fromUtf8(kTidiedStatus));
    }
    results->show();
    results->raise();
}

CommandTable<DocumentWindow> tidyCommands()
{
    static const Command<CommandHandler<DocumentWindow>> rows[] = {
        {kTidyWindow, kTidyWindowCaption, {}, {kSpecialMenu, kHtmlPopup, kXmlPopup}, tidyDocumentWindow},
    };
    return rows;
}

void installTidyCommands(DocumentWindow *form) { buildCommands(form, tidyCommands(), form); }

void showTidySetup(QWidget *parent)
{
    TidySetupDialog dialog(parent);
    dialog.exec();
}

void runBatchTidyDialog(DocumentHost *host, QWidget *owner)
{
    if (const QString problem = TidyRunner::unavailable(); !problem.isEmpty()) {
        prompter().messageDlg(problem, MsgType::Error, MsgButtons::Ok);
        return;
    }
    BatchTidyDialog *dialog = BatchTidyDialog::instance(owner);
    if (dialog->exec() != QDialog::Accepted)
        return;
    const QStringList files = dialog->files();

    TidyRunner runner;
    {
        TidySetupDialog setup(owner);
        runner.setOptions(setup.applyOptions());
    }
    std::unique_ptr<QProgressDialog> progress;
    // For example, five files run without a progress dialog, while six get one.
    if (files.size() > kFilesWithoutProgress) {
        progress = std::make_unique<QProgressDialog>(QString(), QStringLiteral("Abbrechen"), 0, int(files.size()), owner);
        progress->setObjectName(QLatin1String(kProgressDialog));
        progress->setWindowTitle(QStringLiteral("Batch Tidy"));
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const BatchTidyOutcome outcome =
        runBatchTidy(files, runner, dialog->rules(), [&progress](int index, const QString &name) {
            if (!progress)
                return true;
            progress->setLabelText(QFileInfo(name).fileName());
            progress->setValue(index);
            // Lets the dialog paint and take a click on Abbrechen; wasCanceled then stops the run
            // before this file.
            QApplication::processEvents();
            return !progress->wasCanceled();
        });
    QApplication::restoreOverrideCursor();
    // Closed before the report opens and the closing message appears.
    progress.reset();

    const QString report = folders().settings + QLatin1String(kReportFile);
    QString error;
    // A failed report write is shown as an error, but the closing count message still follows.
    if (writeBatchReport(report, outcome.reportLines, &error))
        openReport(host, report);
    else
        prompter().messageDlg(error, MsgType::Error, MsgButtons::Ok);
    // Counts the files written back against all files chosen, so after a cancel the unreached
    // files are still in the total, for example "3 von 8".
    prompter().messageDlg(QString::fromUtf8(kBatchDoneMessage).arg(outcome.written).arg(files.size()),
                          MsgType::Information, MsgButtons::Ok, kSetupHelpContext);
}
