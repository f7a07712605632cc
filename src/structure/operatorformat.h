#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class IniFile;

enum class OperatorLanguage { C, Pascal };

// The operators of a language in table order: single characters, pairs, then triples.
const QStringList &operatorTable(OperatorLanguage lang);
// "C-Operatoren" or "Pascal-Operatoren".
QString operatorSection(OperatorLanguage lang);
// The settings key of an operator. An INI key ends at its first "=", so "=" is written as "%3D".
QString operatorKey(const QString &op);

// One switch per operator of the table, in table order; on = blanks around the operator.
struct OperatorSwitches {
    explicit OperatorSwitches(OperatorLanguage l = OperatorLanguage::C);
    OperatorLanguage lang;
    std::vector<bool> on; // all on by default
    bool enabled(const QString &op) const;
    void set(const QString &op, bool value);
};

OperatorSwitches readOperatorSwitches(const IniFile &ini, OperatorLanguage lang);
void writeOperatorSwitches(IniFile &ini, OperatorLanguage lang, const OperatorSwitches &s);

// The program-wide switches, read at start and again when a switch dialog closes.
OperatorSwitches &operatorSwitches(OperatorLanguage lang);
// Reads both tables from the settings file (folders().settingsFile).
void loadOperatorSwitches();

// Rewrites the spacing of every line in place; literal and comment state runs over all lines.
void formatCOperators(QStringList &lines, const OperatorSwitches &switches);
void formatPascalOperators(QStringList &lines, const OperatorSwitches &switches);
