#pragma once

#include <QStringList>

// "quillon --batch COMMAND [options] FILES...": runs one text command over files without a
// window and writes them back atomically, or prints a unified diff with --dry-run.
// Returns kExitOk, kExitFailed (some file failed; the others were still done) or kExitUsage.
int runBatch(int argc, char *argv[], const QStringList &batchParams, bool german);
