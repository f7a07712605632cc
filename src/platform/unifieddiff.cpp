/*
 * Computes a line diff: editScript trims the equal head and tail, matches the middle by longest
 * common subsequence, and returns keep, remove and add steps with indices into both lists.
 * unifiedDiff groups those steps into hunks with three lines of context, and changedLineCount sums
 * the larger side of each run of changes.
 */
#include "platform/unifieddiff.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int kContext = 3;
// Above this many cells the middle part is shown as replaced whole instead of matched line by line.
constexpr qint64 kMaxTableCells = 16'000'000;

enum class Op : char { Keep, Remove, Add };
struct Step {
    Op op;
    int oldIndex;
    int newIndex;
};

// The edit script of the whole texts: common ends kept, the middle matched by longest common subsequence.
std::vector<Step> editScript(const QStringList &a, const QStringList &b)
{
    const int n = int(a.size());
    const int m = int(b.size());
    int head = 0;
    while (head < n && head < m && a[head] == b[head])
        ++head;
    int tail = 0;
    // The tail stops where the head ended, so for a = [x, y, z] and b = [x, z] head is 1, tail is
    // 1, and only y is left to match.
    while (tail < n - head && tail < m - head && a[n - 1 - tail] == b[m - 1 - tail])
        ++tail;
    const int rows = n - head - tail;
    const int cols = m - head - tail;

    std::vector<Step> steps;
    for (int i = 0; i < head; ++i)
        steps.push_back({Op::Keep, i, i});
    // Too large a table: every middle old line is removed, then every new one added, and a
    // remove's newIndex or an add's oldIndex gives its position in the other list.
    if (qint64(rows) * cols > kMaxTableCells) {
        for (int i = 0; i < rows; ++i)
            steps.push_back({Op::Remove, head + i, head});
        for (int j = 0; j < cols; ++j)
            steps.push_back({Op::Add, head + rows, head + j});
    } else {
        // lcs[i][j]: length of the common subsequence of the middle parts from i and j on.
        std::vector<int> lcs(size_t(rows + 1) * size_t(cols + 1), 0);
        // The table is flat with cols + 1 columns; the extra last row and column stay 0 as the
        // base case.
        auto at = [&](int i, int j) -> int & { return lcs[size_t(i) * size_t(cols + 1) + size_t(j)]; };
        for (int i = rows - 1; i >= 0; --i)
            for (int j = cols - 1; j >= 0; --j)
                at(i, j) = a[head + i] == b[head + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
        int i = 0;
        int j = 0;
        while (i < rows || j < cols) {
            if (i < rows && j < cols && a[head + i] == b[head + j]) {
                steps.push_back({Op::Keep, head + i++, head + j++});
            } else if (i < rows && (j == cols || at(i + 1, j) >= at(i, j + 1))) {
                steps.push_back({Op::Remove, head + i++, head + j}); // removals first, as diff shows them
            } else {
                steps.push_back({Op::Add, head + i, head + j++});
            }
        }
    }
    for (int k = 0; k < tail; ++k)
        steps.push_back({Op::Keep, n - tail + k, m - tail + k});
    return steps;
}

QString range(int start, int count)
{
    // A range of no lines names the line before it.
    if (count == 0)
        return QStringLiteral("%1,0").arg(start);
    if (count == 1)
        return QString::number(start + 1);
    return QStringLiteral("%1,%2").arg(start + 1).arg(count);
}
} // namespace

int changedLineCount(const QStringList &oldLines, const QStringList &newLines)
{
    int changed = 0;
    int removed = 0;
    int added = 0;
    for (const Step &s : editScript(oldLines, newLines)) {
        if (s.op == Op::Keep) {
            // A kept line closes the run, so two removals and one addition count 2.
            changed += std::max(removed, added);
            removed = added = 0;
        } else {
            ++(s.op == Op::Remove ? removed : added);
        }
    }
    return changed + std::max(removed, added);
}

QString unifiedDiff(const QStringList &oldLines, const QStringList &newLines, const QString &oldName,
                    const QString &newName)
{
    const std::vector<Step> steps = editScript(oldLines, newLines);
    const int total = int(steps.size());
    QString out;
    int k = 0;
    while (k < total) {
        while (k < total && steps[k].op == Op::Keep)
            ++k;
        if (k == total)
            break;
        // A hunk: the changes that lie within twice the context of each other, with context around.
        const int first = std::max(0, k - kContext);
        int last = k;
        // keeps counts consecutive kept lines; more than six (three trailing plus three leading)
        // means the next change gets its own hunk, while six or fewer join both into one.
        for (int keeps = 0; last < total; ++last) {
            keeps = steps[last].op == Op::Keep ? keeps + 1 : 0;
            if (keeps > 2 * kContext)
                break;
        }
        int end = last;
        // Back to just after the last change, then forward by the context, clamped to the end.
        while (end > k && steps[end - 1].op == Op::Keep)
            --end;
        end = std::min(total, end + kContext);

        int oldCount = 0;
        int newCount = 0;
        QString body;
        for (int s = first; s < end; ++s) {
            const Step &st = steps[s];
            switch (st.op) {
            case Op::Keep:
                body += u' ' + oldLines[st.oldIndex] + u'\n';
                ++oldCount;
                ++newCount;
                break;
            case Op::Remove:
                body += u'-' + oldLines[st.oldIndex] + u'\n';
                ++oldCount;
                break;
            case Op::Add:
                body += u'+' + newLines[st.newIndex] + u'\n';
                ++newCount;
                break;
            }
        }
        if (out.isEmpty())
            out = QStringLiteral("--- %1\n+++ %2\n").arg(oldName, newName);
        // For old [a, b, c] and new [a, B, c], the hunk covers all four steps and gives -1,3 +1,3;
        // the first step's indices name the start even when that step is a change at the top.
        out += QStringLiteral("@@ -%1 +%2 @@\n").arg(range(steps[first].oldIndex, oldCount),
                                                    range(steps[first].newIndex, newCount));
        out += body;
        k = end;
    }
    return out;
}
