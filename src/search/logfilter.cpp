/*
 * Parses a one-line filter expression into a LogFilter and applies it to log lines; it also reads
 * a line and column number out of a result text. parse sets the mode and terms once. keeps tests
 * one line against them, and filter returns the accepted lines in their original order.
 * parseResultLine does not depend on the filter.
 */
#include "search/logfilter.h"

namespace {
// An empty term is contained in no line.
bool contains(const QString &line, const QString &term) { return !term.isEmpty() && line.contains(term); }
} // namespace

LogFilter LogFilter::parse(const QString &input)
{
    LogFilter f;
    f.term1 = input;
    // Every keyword search covers the whole input, so for "x NOT y" the text before NOT is dropped
    // and only lines lacking "y" are kept.
    qsizetype k = input.indexOf(QLatin1String("NOT"));
    if (k >= 0) {
        f.mode = Not;
        f.term1 = input.mid(k + 3).trimmed();
        f.term2.clear();
    }
    // A later keyword replaces what an earlier one set: "a OR b" gives Or with terms "a" and "b".
    k = input.indexOf(QLatin1String("OR"));
    if (k >= 0) {
        f.mode = Or;
        f.term1 = input.left(k).trimmed();
        f.term2 = input.mid(k + 2).trimmed();
    }
    k = input.indexOf(QLatin1String("AND"));
    if (k >= 0) {
        f.mode = And;
        f.term1 = input.left(k).trimmed();
        f.term2 = input.mid(k + 3).trimmed();
    }
    return f;
}

bool LogFilter::keeps(const QString &line) const
{
    switch (mode) {
    // With an empty term, Plain keeps no line and Not keeps every line, because contains is false
    // for an empty term.
    case Plain: return contains(line, term1);
    case Not: return !contains(line, term1);
    case And: return contains(line, term1) && contains(line, term2);
    case Or: return contains(line, term1) || contains(line, term2);
    }
    // Reached only for a mode value outside the four enumerators.
    return false;
}

QStringList LogFilter::filter(const QStringList &lines) const
{
    QStringList out;
    for (const QString &l : lines)
        if (keeps(l))
            out << l;
    return out;
}

void parseResultLine(const QString &text, int *line, int *column)
{
    *line = 1;
    *column = 1;
    // The line number is the text between "Zeile:" and the next "Spalte:" after it; for "Zeile: 12
    // Spalte: 5 (Warnung)" that is mid(6, 4) = " 12 ", which trims to 12.
    const qsizetype z = text.indexOf(QLatin1String("Zeile:"));
    if (z >= 0) {
        const qsizetype s = text.indexOf(QLatin1String("Spalte:"), z + 6);
        if (s >= 0) {
            bool ok = false;
            const int v = text.mid(z + 6, s - z - 6).trimmed().toInt(&ok);
            *line = ok ? v : 1;
        }
    }
    // The column is the text between the first "Spalte:" and the next '(' after it; in the same
    // example mid(17, 3) = " 5 " gives 5.
    const qsizetype s = text.indexOf(QLatin1String("Spalte:"));
    if (s >= 0) {
        const qsizetype p = text.indexOf(u'(', s + 7);
        if (p >= 0) {
            bool ok = false;
            const int v = text.mid(s + 7, p - s - 7).trimmed().toInt(&ok);
            *column = ok ? v : 1;
        }
    }
}
