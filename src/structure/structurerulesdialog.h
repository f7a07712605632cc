#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QButtonGroup;

// "Einstellungen Strukter": edits the current rule set and saves it to one rule file.
class StructureRulesDialog : public QDialog {
    Q_OBJECT
public:
    // path: the rule file (its extension is set to ".struc" on saving).
    explicit StructureRulesDialog(const QString &path, QWidget *parent = nullptr);

    QLineEdit *Zeichensatz = nullptr;
    QLineEdit *Stringdelimiter1 = nullptr;
    QLineEdit *Stringdelimiter2 = nullptr;
    QLineEdit *Kommstart1 = nullptr;
    QLineEdit *Kommstart2 = nullptr;
    QLineEdit *Kommende1 = nullptr;
    QLineEdit *Kommende2 = nullptr;
    QLineEdit *Zeilenkommentar = nullptr;
    QButtonGroup *Schreibweiseoption = nullptr;
    QCheckBox *Mehrzeilligestrings = nullptr;
    QSpinBox *Einruecken = nullptr;
    QCheckBox *Blocksonderzeichen = nullptr;
    QCheckBox *NichtEinruecken = nullptr;
    QPushButton *Schluesselwortebutton = nullptr;
    QPushButton *Einrueckenbutton = nullptr;
    QPushButton *Ausrueckenbutton = nullptr;
    QPushButton *Einezeilebutton = nullptr;
    QPushButton *Closebutton = nullptr;
    QPushButton *Abbrechenbutton = nullptr;
    QPushButton *Hilfebutton = nullptr;

    // "&Ok": takes every control into the current rule set and saves the rule file.
    void closeDialog();

private:
    void editList(QStringList &list, const QString &caption);
    QString m_path;
};

// Main window command "Strukter definieren ...": choose a language, then edit its rules.
void showStructureRules(QWidget *parent, const QStringList &highlighterNames);

// Help page of the rule dialogs.
constexpr int kStrukterHelpContext = 100;
