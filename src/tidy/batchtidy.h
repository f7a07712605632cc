#pragma once

#include "tidy/tidyoptions.h"

#include <QString>
#include <QStringList>

#include <functional>

class TidyRunner;

// When a tidied file may replace the original, by what libtidy counted in it.
struct BatchTidyRules {
    bool saveOnErrors = false;
    bool saveOnConfigErrors = false;
    bool saveOnWarnings = true;
    bool saveOnAccessWarnings = true;
    bool makeBackups = true;
};

bool mayWriteBack(const TidyCounts &counts, const BatchTidyRules &rules);

struct BatchTidyOutcome {
    QStringList reportLines; // one per file tidied
    int written = 0;         // files written back
    bool cancelled = false;
};

// Tidies the files in order with the runner's options. Before each file `proceed(index, name)`
// is asked; false stops the run (the files done so far stay in the report). A file is
// written back, in the output encoding with CR LF breaks and a final break, only when the
// rules allow it and libtidy gave some output; otherwise it keeps its content and loses its
// backup (path with ".bak"), whether or not this run made it.
BatchTidyOutcome runBatchTidy(const QStringList &files, TidyRunner &runner, const BatchTidyRules &rules,
                              const std::function<bool(int, const QString &)> &proceed = {});

// The report file: one line per file, replacing an older report.
bool writeBatchReport(const QString &path, const QStringList &lines, QString *error = nullptr);
