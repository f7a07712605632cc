#pragma once

#include "structure/operatorformat.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QPushButton;

// The switch dialogs of the operator formatters: one check box per operator, read from the
// settings file on opening; every way of closing writes them back and reloads the table.
class OperatorSwitchDialog : public QDialog {
    Q_OBJECT
public:
    QCheckBox *checkBox(const QString &op) const { return m_boxes.value(op); }
    QPushButton *okButton = nullptr;
    QPushButton *helpButton = nullptr;

protected:
    struct Group {
        QString caption;
        QStringList operators;
    };
    OperatorSwitchDialog(OperatorLanguage lang, const QString &caption, const QList<Group> &groups, QWidget *parent);
    void done(int r) override;

private:
    OperatorLanguage m_lang;
    QMap<QString, QCheckBox *> m_boxes;
    bool m_saved = false;
};

// "C Operatoren Einrückung"
class COperatorsDialog : public OperatorSwitchDialog {
    Q_OBJECT
public:
    explicit COperatorsDialog(QWidget *parent = nullptr);
};

// "Pascal Operatoren Einrückung"
class PascalOperatorsDialog : public OperatorSwitchDialog {
    Q_OBJECT
public:
    explicit PascalOperatorsDialog(QWidget *parent = nullptr);
};

// Main window commands: open the dialog non-modally; it frees itself when closed.
COperatorsDialog *showCOperators(QWidget *parent);
PascalOperatorsDialog *showPascalOperators(QWidget *parent);

constexpr int kOperatorenHelpContext = 100;
