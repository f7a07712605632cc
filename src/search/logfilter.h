#pragma once

#include <QString>
#include <QStringList>

// The log-file filter: a term, or two terms joined by AND / OR, or NOT and a term.
struct LogFilter {
    enum Mode { Plain, Not, Or, And };
    Mode mode = Plain;
    QString term1, term2;

    // Case-sensitive; NOT, then OR, then AND, each overriding the ones before.
    static LogFilter parse(const QString &input);
    bool keeps(const QString &line) const;
    QStringList filter(const QStringList &lines) const;
};

// "Zeile: 12 Spalte: 5 (Warnung)" gives line 12, column 5; anything unreadable gives 1.
void parseResultLine(const QString &text, int *line, int *column);
