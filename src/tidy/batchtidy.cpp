/*
 * Runs libtidy over a list of files, decides for each file from its message counts whether the
 * output replaces it, and writes the collected per-file lines to a report. runBatchTidy drives one
 * shared TidyRunner through the files in turn. Before each file it asks the optional proceed
 * callback and makes a backup when the rules ask for one. It removes the backup whenever nothing
 * was written.
 */
#include "tidy/batchtidy.h"

#include "document/documentnames.h"
#include "document/textfile.h"
#include "tidy/tidyrunner.h"

#include <QFile>
#include <QFileInfo>

bool mayWriteBack(const TidyCounts &c, const BatchTidyRules &r)
{
    // A count blocks writing only when it is nonzero and its flag is off. For example, 3 warnings
    // and no errors with saveOnWarnings on give true, while 1 error with saveOnErrors off gives
    // false.
    return !(c.errors > 0 && !r.saveOnErrors) && !(c.warnings > 0 && !r.saveOnWarnings) &&
           !(c.configErrors > 0 && !r.saveOnConfigErrors) && !(c.accessWarnings > 0 && !r.saveOnAccessWarnings);
}

BatchTidyOutcome runBatchTidy(const QStringList &files, TidyRunner &runner, const BatchTidyRules &rules,
                              const std::function<bool(int, const QString &)> &proceed)
{
    BatchTidyOutcome outcome;
    // Worked out once, because each output must end in this break as bytes of the output encoding.
    const QByteArray lineBreak = tidyLineBreak(runner.options().outputEncoding);
    for (int i = 0; i < files.size(); ++i) {
        const QString &name = files[i];
        if (proceed && !proceed(i, name)) {
            outcome.cancelled = true;
            break;
        }
        const QString backup = bakFileName(name);
        if (rules.makeBackups) {
            QFile::remove(backup);
            QFile::copy(name, backup);
        }
        TidyRunner::Result result = runner.tidyFile(name);
        outcome.reportLines << tidyReportLine(QFileInfo(name).fileName(), result.counts);
        // No output means libtidy gave up on the file: writing it back would empty it.
        bool written = false;
        if (mayWriteBack(result.counts, rules) && !result.output.isEmpty()) {
            if (!result.output.endsWith(lineBreak))
                result.output += lineBreak;
            written = writeFileBytes(name, result.output);
        }
        if (written)
            ++outcome.written;
        else
            QFile::remove(backup);
    }
    return outcome;
}

bool writeBatchReport(const QString &path, const QStringList &lines, QString *error)
{
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1String("\r\n");
    TextFormat format; // ANSI, CR LF; a name outside the code page makes it UTF-8
    return writeTextFile(path, text.toUtf8(), format, error);
}
