/*
 * Runs the program of the list for a document's file and shows its output in the results window,
 * where a line can jump to the place it names. runExternalProgram builds the command, saves the
 * document, and ends any program still running. It then starts the program with the placeholder
 * variables, either detached or with its output captured. Captured output comes from the host's
 * output file when there is one, otherwise from the process, and is shown when the program
 * finishes. The locator passed to the results window maps each output line to an editor and
 * position.
 */
#include "external/externalrun.h"

#include "document/documenthost.h"
#include "document/documentwindow.h"
#include "document/sourceedit.h"
#include "document/textlines.h"
#include "external/compilerlocation.h"
#include "external/externalcommand.h"
#include "external/externalnames.h"
#include "external/externalprogramsdialog.h"
#include "platform/prompter.h"
#include "search/resultswindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>

using namespace ExternalNames;
using namespace DocumentWindowNames;

namespace {

// One output file serves every window, so one program runs at a time.
QPointer<QProcess> g_running;

void reportStartFailure(const QString &reason)
{
    prompter().messageDlg(QString::fromUtf8(kCannotStart) + QStringLiteral("\n") + reason, MsgType::Error, MsgButtons::Ok);
}

// canonicalFilePath is empty for a file that does not exist; the absolute path is used then.
QString canonical(const QString &path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

// Comparing canonical paths lets "./a.c", "../x/a.c" and symbolic links find the same window.
DocumentWindow *windowWithFile(DocumentHost *host, const QString &file)
{
    const QString wanted = canonical(file);
    for (DocumentWindow *w : host->documentWindows())
        if (canonical(w->document().fileName()) == wanted)
            return w;
    return nullptr;
}

// Where a line of compiler output leads: into the document itself, or into the file it
// names, opened when needed. Relative names are tried against the program's working folder
// and then against the document's folder.
ResultsWindow::Locator locatorFor(DocumentWindow *form, const QString &workingFolder)
{
    // Through the QPointer the locator gives nothing once the document window is closed.
    QPointer<DocumentWindow> window(form);
    return [window, workingFolder](const QString &line) -> std::optional<ResultTarget> {
        const std::optional<SourceLocation> at = parseCompilerLocation(line);
        if (!at || !window)
            return std::nullopt;
        QString file = at->file;
        if (QFileInfo(file).isRelative()) {
            const QString fromDocument = QFileInfo(window->document().fileName()).dir().filePath(file);
            const QString fromProgram = QDir(workingFolder).filePath(file);
            // The working folder wins only when the file exists there; otherwise the document's
            // folder is used, even if the file does not exist there.
            file = QFileInfo::exists(fromProgram) ? fromProgram : fromDocument;
        }
        DocumentWindow *target = windowWithFile(window->host(), file);
        if (!target && QFileInfo(file).isFile()) {
            // After opening, the window is searched for again, because openFile returns nothing
            // here.
            window->host()->openFile(file, false);
            target = windowWithFile(window->host(), file);
        }
        if (!target)
            return std::nullopt;
        target->scheduleStatusUpdate(); // the status line follows the jump
        return ResultTarget{target->editor, at->line, at->column};
    };
}

QStringList readOutput(const QByteArray &bytes)
{
    // Output is read as UTF-8 whatever the program writes.
    const QString text = QString::fromUtf8(bytes);
    return TextLines::split(text);
}

void showOutput(DocumentWindow *form, const QStringList &lines, const QString &workingFolder)
{
    ResultsWindow *results = ResultsWindow::instance();
    results->setLines(lines, form ? form->editor : nullptr);
    if (form)
        results->setLocator(locatorFor(form, workingFolder));
    results->show();
    results->raise();
}

} // namespace

void runExternalProgram(DocumentWindow *form)
{
    // The entries come from the dialog's widget, so edits not yet saved with Ok already apply.
    ExternalProgramsDialog *list = ExternalProgramsDialog::instance(form->window());
    QString error;
    QString fileName = form->document().fileName();
    std::optional<ExternalCommand> command = buildCommandLine(list->entryList(), fileName, QDir::currentPath(), &error);
    if (!command) {
        prompter().messageDlg(error, MsgType::Error, MsgButtons::Ok);
        return;
    }
    // The command is built before saving, so a file type without an entry is reported without
    // saving anything.
    if (form->isModified()) {
        form->save();
        if (form->isModified())
            return; // not saved: the program would see an old or no file
        // Saving may have asked for a name; the placeholders must then name the new file.
        if (form->document().fileName() != fileName) {
            // Saved under a new name: the command is made for that one.
            fileName = form->document().fileName();
            command = buildCommandLine(list->entryList(), fileName, QDir::currentPath(), &error);
            if (!command) {
                prompter().messageDlg(error, MsgType::Error, MsgButtons::Ok);
                return;
            }
        }
    }

    // An empty program is the result of a command without "%".
    if (command->program.isEmpty()) {
        reportStartFailure(QString::fromUtf8(kNoProgramInCommand));
        return;
    }

    DocumentHost *host = form->host();
    ResultsWindow *results = ResultsWindow::instance();
    results->setLines({}, form->editor);
    host->showStatus(QString::fromUtf8(kRunning) + command->execute);
    const QString outputFile = host->programOutputFile();
    // The old output file is removed before the run starts.
    if (!outputFile.isEmpty())
        QFile::remove(outputFile);

    // Disconnecting first keeps the old process's finished handler from showing its output over
    // this run, so the process is also deleted here.
    if (g_running) {
        g_running->disconnect();
        g_running->kill();
        g_running->waitForFinished(1000);
        g_running->deleteLater();
    }

    // With the document window as parent, the process is deleted with it.
    auto *process = new QProcess(form);
    process->setProgram(command->program);
    process->setArguments(command->arguments);
    if (!command->workingFolder.isEmpty())
        process->setWorkingDirectory(command->workingFolder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The placeholder variables are added on top of the system environment.
    for (const auto &[name, value] : std::as_const(command->environment))
        env.insert(name, value);
    process->setProcessEnvironment(env);

    // A detached program's output is not captured, so the results window gets nothing; the process
    // object is needed only to start it.
    if (list->noResult()) {
        const bool started = process->startDetached();
        const QString reason = process->errorString();
        process->deleteLater();
        if (!started)
            reportStartFailure(reason);
        return;
    }

    // Merging puts error messages into the same output as normal output, in the order written.
    process->setProcessChannelMode(QProcess::MergedChannels);
    if (!outputFile.isEmpty())
        process->setStandardOutputFile(outputFile);
    g_running = process;
    QPointer<DocumentWindow> window(form);
    // Relative file names in the output are looked up from here, falling back to the current
    // folder.
    const QString workingFolder = command->workingFolder.isEmpty() ? QDir::currentPath() : command->workingFolder;
    // The process is the context object, so the handler goes away with it.
    QObject::connect(process, &QProcess::finished, process, [process, window, outputFile, workingFolder] {
        QByteArray bytes;
        if (outputFile.isEmpty()) {
            // readAll returns data only when no output file is set, because otherwise the output
            // goes to the file.
            bytes = process->readAll();
        } else {
            QFile f(outputFile);
            if (f.open(QIODevice::ReadOnly))
                bytes = f.readAll();
        }
        showOutput(window, readOutput(bytes), workingFolder);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError e) {
        // A program that starts and then crashes or is killed still reaches finished; only a
        // failed start is handled here.
        if (e != QProcess::FailedToStart)
            return;
        // Nothing runs then, so the stop handler is cleared and the empty list hidden.
        ResultsWindow::instance()->setStopHandler({});
        ResultsWindow::instance()->hide();
        reportStartFailure(process->errorString());
        process->deleteLater();
    });
    // A program that never ends can be stopped from the list.
    QPointer<QProcess> running(process);
    results->setStopHandler([running] {
        if (running)
            running->kill();
    });
    results->show();
    results->raise();
    // The process starts only after every handler is connected, so a failed start is always
    // reported.
    process->start();
}

void showExternalProgramsForm(DocumentHost *host, QWidget *parent)
{
    ExternalProgramsDialog *form = ExternalProgramsDialog::instance(parent);
    // The opener is set on every call, so it always uses the current host.
    form->setScriptOpener([host](const QString &file) { host->openFile(file, false); });
    if (parent && form->parentWidget() != parent)
        form->setParent(parent, form->windowFlags() | Qt::Dialog);
    form->exec();
}

CommandTable<DocumentWindow> externalCommands()
{
    // A separator in the special menu, then the entry that calls runExternalProgram.
    static const Command<CommandHandler<DocumentWindow>> rows[] = {
        Separator{{kSpecialMenu}},
        {kRunProgram, "&Compiler/Interpreter aufrufen", {}, {kSpecialMenu}, runExternalProgram},
    };
    return rows;
}

void installExternalCommands(DocumentWindow *form) { buildCommands(form, externalCommands(), form); }
