#pragma once

#include "structure/operatorformat.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QPushButton;

// The switch dialogs of the operator formatters: one check box per operator, read from the
// settings file on opening; every way of closing writes them back and reloads the table.
class OperatorSwitchForm : public QDialog {
    Q_OBJECT
public:
    QCheckBox *checkBox(const QString &op) const { return m_boxes.value(op); }
    QPushButton *OkButton = nullptr;
    QPushButton *Hilfe = nullptr;

protected:
    struct Group {
        QString caption;
        QStringList operators;
    };
    OperatorSwitchForm(OperatorLanguage lang, const QString &caption, const QList<Group> &groups, QWidget *parent);
    void done(int r) override;

private:
    OperatorLanguage m_lang;
    QMap<QString, QCheckBox *> m_boxes;
    bool m_saved = false;
};

// "C Operatoren Einrückung"
class Tc_Operatoren : public OperatorSwitchForm {
    Q_OBJECT
public:
    explicit Tc_Operatoren(QWidget *parent = nullptr);
};

// "Pascal Operatoren Einrückung"
class Tpascaloperatoren : public OperatorSwitchForm {
    Q_OBJECT
public:
    explicit Tpascaloperatoren(QWidget *parent = nullptr);
};

// Main window commands: open the dialog non-modally; it frees itself when closed.
Tc_Operatoren *COperatoren1Click(QWidget *parent);
Tpascaloperatoren *PascalOperatoren1Click(QWidget *parent);

constexpr int kOperatorenHelpContext = 100;
