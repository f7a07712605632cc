#pragma once

#include <QString>
#include <QStringList>

// The changes from oldLines to newLines as a unified diff with three lines of context, headed
// by "--- oldName" and "+++ newName"; empty when the lines are equal.
QString unifiedDiff(const QStringList &oldLines, const QStringList &newLines, const QString &oldName,
                    const QString &newName);

// Changed lines between two versions of a text, by the same matching: each run of changes
// counts its larger side, so a line edited in place counts once, as does one added or removed.
int changedLineCount(const QStringList &oldLines, const QStringList &newLines);
