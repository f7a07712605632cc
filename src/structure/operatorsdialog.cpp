/*
 * Builds the switch dialogs for the operator formatters. Each subclass passes its groups of
 * operators, and the base class lays out one group box per column with one check box per operator.
 * The boxes start from the settings file, not from the in-memory table. Every close that reaches
 * done writes all boxes to the file and reloads the program-wide table from it.
 */
#include "structure/operatorsdialog.h"

#include "platform/helpopener.h"
#include "platform/inifile.h"
#include "platform/prompter.h"
#include "settings/folders.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

OperatorSwitchDialog::OperatorSwitchDialog(OperatorLanguage lang, const QString &caption, const QList<Group> &groups,
                                       QWidget *parent)
    : QDialog(parent), m_lang(lang)
{
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    const IniFile ini(folders().settingsFile);
    const OperatorSwitches sw = readOperatorSwitches(ini, lang);

    auto *main = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    int index = 0;
    for (const Group &g : groups) {
        auto *box = new QGroupBox(g.caption, this);
        box->setToolTip(QStringLiteral("Angekreuzt: Leerzeichen vor und nach Operator; ohne Kreuz: kein Leerzeichen"));
        auto *layout = new QVBoxLayout(box);
        for (const QString &op : g.operators) {
            QString text = op;
            // A single '&' would be read as a shortcut marker, so it is doubled to show literally;
            // '&&' becomes '&&&&'. The object name keeps the operator unchanged.
            text.replace(u'&', QStringLiteral("&&"));
            auto *cb = new QCheckBox(text, box);
            cb->setObjectName(QStringLiteral("Operator") + op);
            // An operator missing from the language table reads as off here.
            cb->setChecked(sw.enabled(op));
            layout->addWidget(cb);
            // Keyed by operator: an operator listed in two groups keeps only its last box in the
            // map.
            m_boxes.insert(op, cb);
        }
        layout->addStretch();
        // All groups share row 0, one column each, in the order given.
        grid->addWidget(box, 0, index++);
    }
    main->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    okButton = new QPushButton(QStringLiteral("&Ok"), this);
    okButton->setDefault(true);
    helpButton = new QPushButton(QStringLiteral("&Hilfe"), this);
    // OK is the default button for Enter; Help never becomes the default, even when it has focus.
    helpButton->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(helpButton);
    main->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(helpButton, &QPushButton::clicked, this, [] { openHelp(kOperatorenHelpContext); });
}

void OperatorSwitchDialog::done(int r)
{
    // done runs for OK, for Escape and for closing the window; the flag limits saving to once per
    // dialog.
    if (!m_saved) {
        m_saved = true;
        IniFile ini(folders().settingsFile);
        // Starts all on, so a table operator without a box is written as on.
        OperatorSwitches sw(m_lang);
        for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
            sw.set(it.key(), it.value()->isChecked());
        writeOperatorSwitches(ini, m_lang, sw);
        if (!ini.updateFile())
            prompter().messageDlg(QStringLiteral("Die Einstellungen konnten nicht in %1 gespeichert werden.")
                                      .arg(QDir::toNativeSeparators(folders().settingsFile)),
                                  MsgType::Error, MsgButtons::Ok);
        // Reloaded from the file rather than taken from sw, so after a failed write the table
        // holds what the file holds.
        operatorSwitches(m_lang) = readOperatorSwitches(IniFile(folders().settingsFile), m_lang);
    }
    QDialog::done(r);
}

COperatorsDialog::COperatorsDialog(QWidget *parent)
    : OperatorSwitchDialog(OperatorLanguage::C, QStringLiteral("C Operatoren Einrückung"),
                         {{QStringLiteral("Vergleiche"), {"<", ">", "<=", ">=", "==", "!="}},
                          {QStringLiteral("Arithmetrik"), {"+", "-", "*", "/", "%", "++", "--"}},
                          {QStringLiteral("Zuweisungen"), {"+=", "-=", "*=", "/=", "%=", "<<=", ">>=", "&=", "^=", "|=", "="}},
                          {QStringLiteral("Bit operation"), {"&", "|", "^", "~", "<<", ">>", ">>>"}},
                          {QStringLiteral("Logik"), {"&&", "||", "!"}},
                          {QStringLiteral("Sonstiges"), {":", "->", ",", "[", "]", "(", ")", "?", "**", ";"}}},
                         parent)
{
    setObjectName(QStringLiteral("Tc_Operatoren"));
}

PascalOperatorsDialog::PascalOperatorsDialog(QWidget *parent)
    : OperatorSwitchDialog(OperatorLanguage::Pascal, QStringLiteral("Pascal Operatoren Einrückung"),
                         {{QStringLiteral("Vergleiche"), {"<", ">", "<=", ">=", "=", "<>"}},
                          {QStringLiteral("Arithmetrik"), {"+", "-", "*", "/", ":="}},
                          {QStringLiteral("Blöcke"), {"(*", "*)", "[", "]", "(", ")"}},
                          {QStringLiteral("Sonstiges"), {":", "&", ",", "^", ";"}}},
                         parent)
{
    setObjectName(QStringLiteral("Tpascaloperatoren"));
}

// Non-modal: returns at once. The dialog deletes itself on close, so the pointer is valid only
// while it is open.
COperatorsDialog *showCOperators(QWidget *parent)
{
    auto *f = new COperatorsDialog(parent);
    f->show();
    return f;
}

PascalOperatorsDialog *showPascalOperators(QWidget *parent)
{
    auto *f = new PascalOperatorsDialog(parent);
    f->show();
    return f;
}
