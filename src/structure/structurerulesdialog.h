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

    QLineEdit *charSetEdit = nullptr;
    QLineEdit *stringDelimiter1 = nullptr;
    QLineEdit *stringDelimiter2 = nullptr;
    QLineEdit *commentStart1 = nullptr;
    QLineEdit *commentStart2 = nullptr;
    QLineEdit *commentEnd1 = nullptr;
    QLineEdit *commentEnd2 = nullptr;
    QLineEdit *lineCommentEdit = nullptr;
    QButtonGroup *caseOption = nullptr;
    QCheckBox *multiLineStringsBox = nullptr;
    QSpinBox *indentSpin = nullptr;
    QCheckBox *blockSpecialCharsBox = nullptr;
    QCheckBox *noIndentBox = nullptr;
    QPushButton *keywordsButton = nullptr;
    QPushButton *indentButton = nullptr;
    QPushButton *outdentButton = nullptr;
    QPushButton *singleLineButton = nullptr;
    QPushButton *closeButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *helpButton = nullptr;

    // "&Ok": takes every control into the current rule set and saves the rule file.
    void closeDialog();

private:
    void editList(QStringList &list, const QString &caption);
    QString m_path;
};

// Main window command "Strukter definieren ...": choose a language, then edit its rules.
void showStructureRules(QWidget *parent, const QStringList &highlighterNames);

// Help page of the rule dialogs.
constexpr int kStructureHelpContext = 100;
