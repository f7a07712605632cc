/*
 * Runs a replace script on a copy of one document's text. It counts each step's replacements and
 * builds a short unified diff of the first changes, then formats the results of several documents
 * as one plain-text report. The source text is never changed, because runSteps works on a local
 * copy. To keep big files cheap, only a window of kDiffWindow lines, starting shortly before the
 * first differing line, is diffed. The hunk heads are then shifted back to real document line
 * numbers.
 */
#include "search/scriptpreview.h"

#include "document/textlines.h"
#include "platform/unifieddiff.h"
#include "search/replacescript.h"

#include <QRegularExpression>

namespace ScriptPreview {
namespace {
// Lines compared from the first change on.
constexpr qsizetype kDiffWindow = 1500;

// A step as one line of the report; long texts are shortened, breaks shown as "\n".
QString shown(QString s)
{
    // CR LF is replaced first, so a Windows break shows as one \n and not as \r followed by \n.
    s.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    s.replace(u'\n', QLatin1String("\\n"));
    s.replace(u'\r', QLatin1String("\\r"));
    s.replace(u'\t', QLatin1String("\\t"));
    // A text of 50 characters keeps its first 39 plus an ellipsis, so no shown text is longer than
    // 40 characters.
    if (s.size() > 40)
        s = s.left(39) + QChar(0x2026);
    return s;
}

QString switches(const SearchRecord &r)
{
    QStringList out;
    if (r.regularExpression)
        out << QStringLiteral("Reg. Ausdruck");
    if (r.ignoreCase)
        out << QStringLiteral("Schreibweise ignorieren");
    if (r.onlyWords && !r.regularExpression)
        out << QStringLiteral("ganze Wörter");
    // Gives an empty suffix when no switch is set; otherwise it gives, for example, " [Reg.
    // Ausdruck, Schreibweise ignorieren]".
    return out.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(out.join(QStringLiteral(", ")));
}
} // namespace

Result preview(const QList<SearchRecord> &steps, const Source &source, int maxDiffLines)
{
    Result res;
    res.name = source.name;
    res.selection = source.selection;
    QString after = source.text;
    // runSteps changes after in place and returns the per-step counts, the total and the first
    // error.
    const ReplaceScript::StepRun run = ReplaceScript::runSteps(steps, after, source.name);
    res.stepCounts = run.stepCounts;
    res.total = run.total;
    res.error = run.error;
    // An unchanged text returns counts but an empty diff, and report then prints no diff.
    if (after == source.text)
        return res;
    const QStringList oldLines = TextLines::split(source.text, TextLines::FinalBreak::StartsLine);
    const QStringList newLines = TextLines::split(after, TextLines::FinalBreak::StartsLine);
    const QString name = source.name.isEmpty() ? QStringLiteral("Text") : source.name;
    // Only the first changes are shown, so only a window from the first changed line on is
    // compared: the cost stays small on big files.
    qsizetype head = 0;
    // head ends at the first index where the two line lists differ, or at the length of the
    // shorter list.
    while (head < oldLines.size() && head < newLines.size() && oldLines[head] == newLines[head])
        ++head;
    // Keeps up to three lines of context before the first change: head 10 gives from 7, and head 1
    // gives 0.
    const qsizetype from = qMax<qsizetype>(0, head - 3);
    // Marks that either side continues past the window, so differences near the window's end may
    // come only from the cut.
    const bool windowCut = oldLines.size() - from > kDiffWindow || newLines.size() - from > kDiffWindow;
    const QString windowDiff = unifiedDiff(oldLines.mid(from, kDiffWindow), newLines.mid(from, kDiffWindow), name,
                                           name + QStringLiteral(" (nach dem Skript)"));
    QString diff;
    int lines = 0;
    bool cut = false;
    static const QRegularExpression hunkHead(QStringLiteral("^@@ -(\\d+)(,\\d+)? \\+(\\d+)(,\\d+)? @@$"));
    // SkipEmptyParts drops the empty piece after the final break of the diff text.
    for (const QString &line : windowDiff.split(u'\n', Qt::SkipEmptyParts)) {
        QString out = line;
        const QRegularExpressionMatch m = hunkHead.match(line);
        if (m.hasMatch()) {
            // Hunk heads count lines inside the window. Adding from gives document lines: with
            // from 7, "-4" becomes "-11".
            const qsizetype oldStart = m.captured(1).toLongLong();
            // Near the end of a cut window the two sides fall out of step: stop before that.
            if (windowCut && oldStart > kDiffWindow / 2) {
                cut = true;
                break;
            }
            out = QStringLiteral("@@ -%1%2 +%3%4 @@")
                      .arg(oldStart + from)
                      .arg(m.captured(2))
                      .arg(m.captured(3).toLongLong() + from)
                      .arg(m.captured(4));
        }
        // The test comes before a line is added, so exactly maxDiffLines lines are kept and the
        // cut flag is set only when a further line exists.
        if (lines == maxDiffLines) {
            cut = true;
            break;
        }
        diff += out + u'\n';
        ++lines;
    }
    res.diffCut = cut;
    res.diff = diff;
    return res;
}

QString report(const QList<SearchRecord> &steps, const QList<Result> &results)
{
    QString out;
    for (const Result &r : results) {
        const QString name = r.name.isEmpty() ? QStringLiteral("(ohne Namen)") : r.name;
        out += QStringLiteral("Dokument: %1%2\n").arg(name, r.selection ? QStringLiteral(" (Auswahl)") : QString());
        for (int i = 0; i < steps.size(); ++i) {
            // A result with fewer counts than there are steps shows 0 for the missing steps.
            const int n = i < r.stepCounts.size() ? r.stepCounts[i] : 0;
            out += QStringLiteral("  %1: \"%2\" -> \"%3\"%4: %5 Ersetzungen\n")
                       .arg(i + 1)
                       .arg(shown(steps[i].searchText), shown(steps[i].replaceText), switches(steps[i]))
                       .arg(n);
        }
        out += QStringLiteral("  Zusammen: %1 Ersetzungen\n").arg(r.total);
        if (!r.error.isEmpty())
            out += QStringLiteral("  Fehler: %1\n").arg(r.error);
        if (!r.diff.isEmpty()) {
            out += u'\n' + r.diff;
            if (r.diffCut)
                out += QStringLiteral("… (weitere Änderungen nicht gezeigt)\n");
        }
        out += u'\n';
    }
    return out;
}
} // namespace ScriptPreview
