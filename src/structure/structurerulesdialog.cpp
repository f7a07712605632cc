/*
 * Edits the program-wide current rule set and saves it to one rule file. The constructor fills
 * every control from currentStructureRules(); the four word-list buttons edit the set's lists in
 * place through the shared SimpleTextDialog, so those edits stay in the current set even when the
 * dialog is cancelled. closeDialog copies the controls back into the set and saves it, and the
 * dialog is accepted only when saving succeeds. showStructureRules lets the user choose a
 * language, loads its rule file into the current set (a missing file keeps the values already
 * there) and then runs the dialog on that file.
 */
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
    const RuleSet &s = currentStructureRules();

    // Each edit gets an objectName besides its value, so it can be found by name.
    auto edit = [this](const char *name, const QString &value) {
        auto *e = new QLineEdit(value, this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    charSetEdit = edit("Zeichensatz", s.identifierDescription);
    stringDelimiter1 = edit("Stringdelimiter1", s.stringDelimiter1);
    // A string delimiter is one character; the line edit refuses any more.
    stringDelimiter1->setMaxLength(1);
    stringDelimiter2 = edit("Stringdelimiter2", s.stringDelimiter2);
    stringDelimiter2->setMaxLength(1);
    commentStart1 = edit("Kommstart1", s.commentStart1);
    commentStart2 = edit("Kommstart2", s.commentStart2);
    commentEnd1 = edit("Kommende1", s.commentEnd1);
    commentEnd2 = edit("Kommende2", s.commentEnd2);
    lineCommentEdit = edit("Zeilenkommentar", s.lineComment);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Zeichensatz"), charSetEdit);
    form->addRow(QStringLiteral("String-Kennzeichner 1"), stringDelimiter1);
    form->addRow(QStringLiteral("String-Kennzeichner 2"), stringDelimiter2);
    form->addRow(QStringLiteral("Kommentar Start 1"), commentStart1);
    form->addRow(QStringLiteral("Kommentar Start 2"), commentStart2);
    form->addRow(QStringLiteral("Kommentar Ende 1"), commentEnd1);
    form->addRow(QStringLiteral("Kommentar Ende 2"), commentEnd2);
    form->addRow(QStringLiteral("Zeilenkommentar"), lineCommentEdit);

    auto *group = new QGroupBox(QStringLiteral("Schreibweise"), this);
    group->setObjectName(QStringLiteral("Schreibweiseoption"));
    auto *groupLayout = new QVBoxLayout(group);
    caseOption = new QButtonGroup(this);
    const QStringList items = {QStringLiteral("Unverändert lassen"), QStringLiteral("in kleinbuchstaben"),
                               QStringLiteral("IN GROSSBUCHSTABEN"), QStringLiteral("In Wortschreibweise")};
    for (int i = 0; i < items.size(); ++i) {
        auto *r = new QRadioButton(items[i], group);
        // The button id is the index, matching the LetterCase values 0 to 3, so checkedId gives
        // back the stored number.
        caseOption->addButton(r, i);
        groupLayout->addWidget(r);
    }
    // A letterCase outside 0..3 finds no button, so none is checked; checkedId then yields -1 when
    // saving.
    if (QAbstractButton *b = caseOption->button(s.letterCase))
        b->setChecked(true);

    multiLineStringsBox = new QCheckBox(QStringLiteral("Mehrzeillige Strings"), this);
    multiLineStringsBox->setObjectName(QStringLiteral("Mehrzeilligestrings"));
    multiLineStringsBox->setChecked(s.multiLineStrings);
    indentSpin = new QSpinBox(this);
    indentSpin->setObjectName(QStringLiteral("Einruecken"));
    // The spin box only offers indent widths from 0 to 256.
    indentSpin->setRange(0, 256);
    indentSpin->setValue(s.identChars);
    blockSpecialCharsBox = new QCheckBox(QStringLiteral("Blöcke sind Sonderzeichen"), this);
    blockSpecialCharsBox->setObjectName(QStringLiteral("Blocksonderzeichen"));
    blockSpecialCharsBox->setChecked(s.blockSpecialChars);
    noIndentBox = new QCheckBox(QStringLiteral("Nicht einrücken"), this);
    noIndentBox->setObjectName(QStringLiteral("NichtEinruecken"));
    noIndentBox->setChecked(s.noIndent);

    auto *right = new QVBoxLayout;
    right->addWidget(group);
    right->addWidget(multiLineStringsBox);
    auto *depth = new QHBoxLayout;
    depth->addWidget(new QLabel(QStringLiteral("Um .. Leerzeuchen einrücken"), this));
    depth->addWidget(indentSpin);
    right->addLayout(depth);
    right->addWidget(blockSpecialCharsBox);
    right->addWidget(noIndentBox);
    right->addStretch();

    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // With autoDefault off, Enter in a line edit does not press a list button; only the Ok
        // button below is the default.
        b->setAutoDefault(false);
        return b;
    };
    keywordsButton = button("Schluesselwortebutton", QStringLiteral("&Schlüsselworte"));
    indentButton = button("Einrueckenbutton", QStringLiteral("&Einrücken"));
    outdentButton = button("Ausrueckenbutton", QStringLiteral("&Ausrücken"));
    singleLineButton = button("Einezeilebutton", QStringLiteral("&Eine Ziele ausrücken"));
    closeButton = button("Closebutton", QStringLiteral("&Ok"));
    closeButton->setDefault(true);
    cancelButton = button("Abbrechenbutton", QStringLiteral("&Abbrechen"));
    helpButton = button("Hilfebutton", QStringLiteral("&Hilfe"));

    auto *lists = new QHBoxLayout;
    for (QPushButton *b : {keywordsButton, indentButton, outdentButton, singleLineButton})
        lists->addWidget(b);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    for (QPushButton *b : {closeButton, cancelButton, helpButton})
        bottom->addWidget(b);

    auto *top = new QHBoxLayout;
    top->addLayout(form);
    top->addLayout(right);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(lists);
    main->addLayout(bottom);

    // currentStructureRules() is called at click time, so the list edited is the one in the
    // current set at that moment.
    connect(keywordsButton, &QPushButton::clicked, this,
            [this] { editList(currentStructureRules().keywords, QStringLiteral("Schlüsselworte eingeben")); });
    connect(indentButton, &QPushButton::clicked, this,
            [this] { editList(currentStructureRules().indentWords, QStringLiteral("Worte für Einzug")); });
    connect(outdentButton, &QPushButton::clicked, this,
            [this] { editList(currentStructureRules().outdentWords, QStringLiteral("Worte für Ausrücken")); });
    connect(singleLineButton, &QPushButton::clicked, this, [this] {
        editList(currentStructureRules().oneLineOutdentWords, QStringLiteral("Bezeichner für eine Zeile ausrücken"));
    });
    connect(closeButton, &QPushButton::clicked, this, &StructureRulesDialog::closeDialog);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [] { openHelp(kStructureHelpContext); });
}

void StructureRulesDialog::editList(QStringList &list, const QString &caption)
{
    // simpleTextForm() returns one shared dialog, so title and lines are set anew at each call.
    SimpleTextDialog &dlg = simpleTextForm();
    dlg.setWindowTitle(caption);
    dlg.setLines(list);
    if (dlg.exec() != QDialog::Accepted)
        return;
    QStringList words = dlg.lines();
    normalizeWordList(words);
    // Normalizing and then sortedUnique keep the list sorted and free of duplicates, as the
    // current rule set requires.
    list = sortedUnique(words);
}

void StructureRulesDialog::closeDialog()
{
    RuleSet &s = currentStructureRules();
    // The word lists are not touched here; editList has already stored them in the set.
    s.identifierDescription = charSetEdit->text();
    s.stringDelimiter1 = stringDelimiter1->text();
    s.stringDelimiter2 = stringDelimiter2->text();
    s.commentStart1 = commentStart1->text();
    s.commentStart2 = commentStart2->text();
    s.commentEnd1 = commentEnd1->text();
    s.commentEnd2 = commentEnd2->text();
    s.lineComment = lineCommentEdit->text();
    s.letterCase = caseOption->checkedId();
    s.multiLineStrings = multiLineStringsBox->isChecked();
    s.identChars = indentSpin->value();
    s.blockSpecialChars = blockSpecialCharsBox->isChecked();
    s.noIndent = noIndentBox->isChecked();
    // When saving fails, the set keeps the new values but the dialog stays open for another try or
    // cancel.
    if (!saveStrucFile(m_path)) {
        // The message shows the name actually written: the ".struc" extension with native
        // separators.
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
    // An empty name means no language was chosen, so no dialog opens.
    if (name.isEmpty())
        return;
    const QString path = strucFileName(name);
    loadStrucFile(path); // no file yet: the current rule set keeps its values
    // The dialog saves to the path chosen here, whether or not a rule file existed before.
    StructureRulesDialog form(path, parent);
    form.exec();
}
