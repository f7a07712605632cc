/*
 * Converts replace steps to and from fixed 508-byte records, reads and writes script files made of
 * such records, and runs a list of steps on a text. Each record holds the search text at byte 0
 * and the replacement at byte 251, each as a length byte plus up to 250 code-page bytes, followed
 * by six switch bytes at 502-507. encodeRecord and decodeRecord handle one record, while encode,
 * decode, load and save work on whole lists. runSteps feeds each step to replaceAllMatches in
 * order and undoes the whole run if an expression meets the engine's limits.
 */
#include "search/replacescript.h"

#include "platform/codepages.h"

#include <QFile>
#include <QSaveFile>
#include <cstring>

namespace ReplaceScript {
namespace {
// Characters the code page cannot hold become '?', as the system's converter writes them.
QByteArray ansiText(const QString &s)
{
    // Cuts to 250 UTF-16 units first; a character that does not survive conversion to the code
    // page and back, or one half of a surrogate pair, is replaced one unit at a time.
    QString cut = s.left(TextSize);
    for (QChar &c : cut) {
        const QString one(c);
        if (c.isSurrogate() || CodePages::fromAnsi(CodePages::toAnsi(one)) != one)
            c = u'?';
    }
    QByteArray b = CodePages::toAnsi(cut);
    // Cutting again on bytes keeps the result within the 250-byte field when conversion yields
    // more bytes than characters.
    if (b.size() > TextSize)
        b.truncate(TextSize);
    return b;
}

void putText(char *at, const QString &s)
{
    const QByteArray b = ansiText(s);
    // ansiText keeps the size at 250 or less, so it fits in the length byte.
    at[0] = char(quint8(b.size()));
    std::memcpy(at + 1, b.constData(), size_t(b.size()));
}

QString getText(const char *at)
{
    // A length byte above 250 from a damaged file is capped, so reading stays inside the 251-byte
    // field.
    const int len = qMin(int(quint8(at[0])), TextSize);
    return CodePages::fromAnsi(QByteArray(at + 1, len));
}
} // namespace

SearchRecord stored(const SearchRecord &rec)
{
    // Round-trips through a record so the result equals what load would give back; fileName is not
    // stored and comes back empty.
    SearchRecord r = decodeRecord(encodeRecord(rec).constData());
    return r;
}

QByteArray encodeRecord(const SearchRecord &rec)
{
    // The zero fill leaves unused text bytes at 0.
    QByteArray b(RecordSize, '\0');
    char *d = b.data();
    putText(d, rec.searchText);
    putText(d + 251, rec.replaceText);
    d[502] = rec.ignoreCase ? 1 : 0;
    d[503] = rec.regularExpression ? 1 : 0;
    d[504] = rec.controlCharHash ? 1 : 0;
    d[505] = rec.controlCharSlash ? 1 : 0;
    d[506] = rec.controlCharDash ? 1 : 0;
    d[507] = rec.onlyWords ? 1 : 0;
    return b;
}

SearchRecord decodeRecord(const char *d)
{
    SearchRecord r;
    r.searchText = getText(d);
    r.replaceText = getText(d + 251);
    r.ignoreCase = d[502] != 0;
    r.regularExpression = d[503] != 0;
    r.controlCharHash = d[504] != 0;
    r.controlCharSlash = d[505] != 0;
    r.controlCharDash = d[506] != 0;
    r.onlyWords = d[507] != 0;
    return r;
}

QList<SearchRecord> decode(const QByteArray &data)
{
    QList<SearchRecord> steps;
    // Integer division drops a partial record: 1100 bytes give two records.
    const qsizetype n = data.size() / RecordSize;
    steps.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        steps << decodeRecord(data.constData() + i * RecordSize);
    return steps;
}

QByteArray encode(const QList<SearchRecord> &steps)
{
    QByteArray out;
    out.reserve(steps.size() * RecordSize);
    for (const SearchRecord &r : steps)
        out += encodeRecord(r);
    return out;
}

LoadResult load(const QString &fileName)
{
    LoadResult res;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        res.error = QStringLiteral("Die Skriptdatei \"%1\" kann nicht gelesen werden: %2").arg(fileName, f.errorString());
        return res;
    }
    // Only the first MaxSteps records are read: the storage holds no more.
    const QByteArray data = f.read(qint64(MaxSteps + 1) * RecordSize);
    if (f.error() != QFileDevice::NoError) {
        res.error = QStringLiteral("Die Skriptdatei \"%1\" kann nicht gelesen werden: %2").arg(fileName, f.errorString());
        return res;
    }
    res.steps = decode(data);
    // Reading one record more than MaxSteps is what lets this test see that the file was longer.
    if (res.steps.size() > MaxSteps) {
        res.steps.resize(MaxSteps);
        res.truncated = true;
    }
    res.ok = true;
    return res;
}

QString save(const QString &fileName, const QList<SearchRecord> &steps)
{
    QSaveFile f(fileName);
    // The calls run in order and stop at the first failure; commit replaces the target only after
    // everything has been written.
    if (!f.open(QIODevice::WriteOnly) || f.write(encode(steps)) < 0 || !f.commit())
        return QStringLiteral("Die Skriptdatei \"%1\" kann nicht geschrieben werden: %2").arg(fileName, f.errorString());
    return QString();
}

StepRun runSteps(const QList<SearchRecord> &steps, QString &text, const QString &fileName)
{
    StepRun res;
    const QString original = text;
    // Each step is a copy, so setting fileName leaves the caller's list untouched.
    for (SearchRecord step : steps) {
        step.fileName = fileName;
        QString err;
        bool limitHit = false;
        const int n = replaceAllMatches(step, text, &err, &limitHit);
        if (limitHit) {
            // Half a script is no result: the text stays as it was.
            text = original;
            // Counts of steps already done are dropped too, since their changes have been undone.
            res.stepCounts = QList<int>(steps.size(), 0);
            res.total = 0;
            res.error = err;
            return res;
        }
        res.stepCounts << n;
        res.total += n;
        // Later errors do not overwrite the first; a step whose pattern fails still returns 0, and
        // the run goes on.
        if (res.error.isEmpty())
            res.error = err;
    }
    return res;
}

int run(const QList<SearchRecord> &steps, QString &text, const QString &fileName, QString *error)
{
    const StepRun res = runSteps(steps, text, fileName);
    // *error is written only when a step reported an error, so otherwise the caller's value stays
    // as it was.
    if (error && !res.error.isEmpty())
        *error = res.error;
    return res.total;
}
} // namespace ReplaceScript
