#pragma once

#include "search/replaceall.h"

#include <QList>
#include <QString>

// A dry run of a replace script: what each step would do to a document, and how the first
// changes look, without touching the document.
namespace ScriptPreview {

// One document as the run would see it: its selection when it has one, else its whole text.
struct Source {
    QString name;
    QString text;
    bool selection = false;
};

struct Result {
    QString name;
    bool selection = false;
    QList<int> stepCounts; // replacements of each step, as the real run counts them
    int total = 0;
    QString error;        // first pattern error, as the real run reports it
    QString diff;         // unified diff of the first changes; empty when nothing changes
    bool diffCut = false; // the diff was cut after maxDiffLines lines
};

Result preview(const QList<SearchRecord> &steps, const Source &source, int maxDiffLines = 200);

// The report the preview window shows: per document the counts of every step, then the diff.
QString report(const QList<SearchRecord> &steps, const QList<Result> &results);

} // namespace ScriptPreview
