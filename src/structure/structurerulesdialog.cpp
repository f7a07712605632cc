#include "structure/structurerulesdialog.h"

#include "highlight/highlighterchooser.h"
#include "platform/helpopener.h"
#include "platform/prompter.h"
#include "platform/simpletextdialog.h"
#include "structure/rulestructurer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

StructureRulesDialog::StructureRulesDialog(const QString &path, QWidget *parent)
    : QDialog(parent), m_path(path)
{
    setObjectName(QStringLiteral("TStruktereinstellungenForm"));
    setWindowTitle(QStringLiteral("Einstellungen Strukter"));
    const RuleSet &s = currentStrukterSettings();

    auto edit = [this](const char *name, const QString &value) {
        auto *e = new QLineEdit(value, this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    Zeichensatz = edit("Zeichensatz", s.Indentifier);
    Stringdelimiter1 = edit("Stringdelimiter1", s.Stringdelimier1);
    Stringdelimiter1->setMaxLength(1);
    Stringdelimiter2 = edit("Stringdelimiter2", s.Stringdelimier2);
    Stringdelimiter2->setMaxLength(1);
    Kommstart1 = edit("Kommstart1", s.Kommentstart1);
    Kommstart2 = edit("Kommstart2", s.Kommentstart2);
    Kommende1 = edit("Kommende1", s.Kommentend1);
    Kommende2 = edit("Kommende2", s.Kommentend2);
    Zeilenkommentar = edit("Zeilenkommentar", s.Linecomment);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Zeichensatz"), Zeichensatz);
    form->addRow(QStringLiteral("String-Kennzeichner 1"), Stringdelimiter1);
    form->addRow(QStringLiteral("String-Kennzeichner 2"), Stringdelimiter2);
    form->addRow(QStringLiteral("Kommentar Start 1"), Kommstart1);
    form->addRow(QStringLiteral("Kommentar Start 2"), Kommstart2);
    form->addRow(QStringLiteral("Kommentar Ende 1"), Kommende1);
    form->addRow(QStringLiteral("Kommentar Ende 2"), Kommende2);
    form->addRow(QStringLiteral("Zeilenkommentar"), Zeilenkommentar);

    auto *group = new QGroupBox(QStringLiteral("Schreibweise"), this);
    group->setObjectName(QStringLiteral("Schreibweiseoption"));
    auto *groupLayout = new QVBoxLayout(group);
    Schreibweiseoption = new QButtonGroup(this);
    const QStringList items = {QStringLiteral("Unverändert lassen"), QStringLiteral("in kleinbuchstaben"),
                               QStringLiteral("IN GROSSBUCHSTABEN"), QStringLiteral("In Wortschreibweise")};
    for (int i = 0; i < items.size(); ++i) {
        auto *r = new QRadioButton(items[i], group);
        Schreibweiseoption->addButton(r, i);
        groupLayout->addWidget(r);
    }
    if (QAbstractButton *b = Schreibweiseoption->button(s.Schreibweise))
        b->setChecked(true);

    Mehrzeilligestrings = new QCheckBox(QStringLiteral("Mehrzeillige Strings"), this);
    Mehrzeilligestrings->setObjectName(QStringLiteral("Mehrzeilligestrings"));
    Mehrzeilligestrings->setChecked(s.Multilinestrings);
    Einruecken = new QSpinBox(this);
    Einruecken->setObjectName(QStringLiteral("Einruecken"));
    Einruecken->setRange(0, 256);
    Einruecken->setValue(s.Identchars);
    Blocksonderzeichen = new QCheckBox(QStringLiteral("Blöcke sind Sonderzeichen"), this);
    Blocksonderzeichen->setObjectName(QStringLiteral("Blocksonderzeichen"));
    Blocksonderzeichen->setChecked(s.Blocksonderzeichen);
    NichtEinruecken = new QCheckBox(QStringLiteral("Nicht einrücken"), this);
    NichtEinruecken->setObjectName(QStringLiteral("NichtEinruecken"));
    NichtEinruecken->setChecked(s.Nichteinruecken);

    auto *right = new QVBoxLayout;
    right->addWidget(group);
    right->addWidget(Mehrzeilligestrings);
    auto *depth = new QHBoxLayout;
    depth->addWidget(new QLabel(QStringLiteral("Um .. Leerzeuchen einrücken"), this));
    depth->addWidget(Einruecken);
    right->addLayout(depth);
    right->addWidget(Blocksonderzeichen);
    right->addWidget(NichtEinruecken);
    right->addStretch();

    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    Schluesselwortebutton = button("Schluesselwortebutton", QStringLiteral("&Schlüsselworte"));
    Einrueckenbutton = button("Einrueckenbutton", QStringLiteral("&Einrücken"));
    Ausrueckenbutton = button("Ausrueckenbutton", QStringLiteral("&Ausrücken"));
    Einezeilebutton = button("Einezeilebutton", QStringLiteral("&Eine Ziele ausrücken"));
    Closebutton = button("Closebutton", QStringLiteral("&Ok"));
    Closebutton->setDefault(true);
    Abbrechenbutton = button("Abbrechenbutton", QStringLiteral("&Abbrechen"));
    Hilfebutton = button("Hilfebutton", QStringLiteral("&Hilfe"));

    auto *lists = new QHBoxLayout;
    for (QPushButton *b : {Schluesselwortebutton, Einrueckenbutton, Ausrueckenbutton, Einezeilebutton})
        lists->addWidget(b);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    for (QPushButton *b : {Closebutton, Abbrechenbutton, Hilfebutton})
        bottom->addWidget(b);

    auto *top = new QHBoxLayout;
    top->addLayout(form);
    top->addLayout(right);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(lists);
    main->addLayout(bottom);

    connect(Schluesselwortebutton, &QPushButton::clicked, this,
            [this] { editList(currentStrukterSettings().Schluesselworte, QStringLiteral("Schlüsselworte eingeben")); });
    connect(Einrueckenbutton, &QPushButton::clicked, this,
            [this] { editList(currentStrukterSettings().Einruecken, QStringLiteral("Worte für Einzug")); });
    connect(Ausrueckenbutton, &QPushButton::clicked, this,
            [this] { editList(currentStrukterSettings().Ausruecken, QStringLiteral("Worte für Ausrücken")); });
    connect(Einezeilebutton, &QPushButton::clicked, this, [this] {
        editList(currentStrukterSettings().Einezeileausruecken, QStringLiteral("Bezeichner für eine Zeile ausrücken"));
    });
    connect(Closebutton, &QPushButton::clicked, this, &StructureRulesDialog::closeDialog);
    connect(Abbrechenbutton, &QPushButton::clicked, this, &QDialog::reject);
    connect(Hilfebutton, &QPushButton::clicked, this, [] { openHelp(kStrukterHelpContext); });
}

void StructureRulesDialog::editList(QStringList &list, const QString &caption)
{
    SimpleTextDialog &dlg = simpleTextForm();
    dlg.setWindowTitle(caption);
    dlg.setLines(list);
    if (dlg.exec() != QDialog::Accepted)
        return;
    QStringList words = dlg.lines();
    normalizeWordList(words);
    list = sortedUnique(words);
}

void StructureRulesDialog::closeDialog()
{
    RuleSet &s = currentStrukterSettings();
    s.Indentifier = Zeichensatz->text();
    s.Stringdelimier1 = Stringdelimiter1->text();
    s.Stringdelimier2 = Stringdelimiter2->text();
    s.Kommentstart1 = Kommstart1->text();
    s.Kommentstart2 = Kommstart2->text();
    s.Kommentend1 = Kommende1->text();
    s.Kommentend2 = Kommende2->text();
    s.Linecomment = Zeilenkommentar->text();
    s.Schreibweise = Schreibweiseoption->checkedId();
    s.Multilinestrings = Mehrzeilligestrings->isChecked();
    s.Identchars = Einruecken->value();
    s.Blocksonderzeichen = Blocksonderzeichen->isChecked();
    s.Nichteinruecken = NichtEinruecken->isChecked();
    if (!saveStrucFile(m_path)) {
        prompter().messageDlg(QStringLiteral("Die Datei %1 konnte nicht gespeichert werden.")
                                  .arg(QDir::toNativeSeparators(changeFileExt(m_path, QStringLiteral(".struc")))),
                              MsgType::Error, MsgButtons::Ok);
        return;
    }
    accept();
}

namespace {
// The chooser of the language whose rules are edited.
constexpr char kRuleChooserName[] = "THighlighterchoseform";
} // namespace

void showStructureRules(QWidget *parent, const QStringList &highlighterNames)
{
    QString name;
    {
        HighlighterChooser chooser(highlighterNames, {QString::fromLatin1(kRuleChooserName)}, parent);
        if (chooser.exec() != QDialog::Accepted)
            return;
        name = chooser.selectedName();
    }
    if (name.isEmpty())
        return;
    const QString path = strucFileName(name);
    loadStrucFile(path); // no file yet: the current rule set keeps its values
    StructureRulesDialog form(path, parent);
    form.exec();
}
