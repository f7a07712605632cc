#pragma once

#include "search/replaceall.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Replace scripts: ordered lists of replace steps, stored as "*.obj" files that are the
// plain sequence of 508-byte records (length byte + 250 ANSI bytes for each text, then
// six switch bytes), without header.
namespace ReplaceScript {
constexpr int RecordSize = 508;
constexpr int TextSize = 250;
constexpr int MaxSteps = 100;

// A step as the script storage holds it: texts cut to 250 characters and passed through
// the ANSI code page (unmappable characters become its substitute), no file name.
SearchRecord stored(const SearchRecord &rec);

QByteArray encodeRecord(const SearchRecord &rec);
SearchRecord decodeRecord(const char *record); // RecordSize bytes

// Whole records only; a trailing partial record is ignored.
QList<SearchRecord> decode(const QByteArray &data);
QByteArray encode(const QList<SearchRecord> &steps);

struct LoadResult {
    QList<SearchRecord> steps;
    bool ok = false;
    bool truncated = false; // the file held more than MaxSteps records
    QString error;          // German, naming the file
};
LoadResult load(const QString &fileName);
// Writes through a temporary file; on failure returns a German message naming the file.
QString save(const QString &fileName, const QList<SearchRecord> &steps);

// Runs every step in order on text; returns the sum of the steps' replacements.
// The first pattern error met is put in *error.
int run(const QList<SearchRecord> &steps, QString &text, const QString &fileName = QString(),
        QString *error = nullptr);

// The same run, with the replacements of each step: stepCounts[i] belongs to steps[i].
// When an expression meets the engine's limits, text stays as it was and every count is 0.
struct StepRun {
    QList<int> stepCounts;
    int total = 0;
    QString error;
};
StepRun runSteps(const QList<SearchRecord> &steps, QString &text, const QString &fileName = QString());
} // namespace ReplaceScript
