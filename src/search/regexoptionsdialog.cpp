/*
 * Builds a dialog that shows and edits the modifiers, the line separators and the \s / \w
 * character sets of a RegExpr, together with a read-only listing of how the current search text
 * parses under them. A single instance is kept in g_instance. execute loads the expression into
 * the controls, refreshes the listing, runs the dialog modally and writes the controls back. Every
 * change to a control calls updateParsed, which stores the controls into a scratch RegExpr instead
 * of the caller's.
 */
#include "search/regexoptionsdialog.h"

#include "search/controlchars.h"
#include "search/regexpr.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Created on first use by instance() and cleared by the destructor, so a destroyed dialog is not
// handed out again.
RegexOptionsDialog *g_instance = nullptr;

// Control characters as "#n", the line separators beyond ASCII included, so nothing invisible
// hides in the fields.
QString shown(const QString &s)
{
    QString out;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        // Covers codes below 32, DEL through 0x9F, and the Unicode line and paragraph separators;
        // a tab (9) becomes "#09" and code 27 becomes "#27".
        if (u < 32 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029)
            out += u < 10 ? QStringLiteral("#0%1").arg(int(u)) : QStringLiteral("#%1").arg(int(u));
        else
            out += c;
    }
    return out;
}
} // namespace

RegexOptionsDialog *RegexOptionsDialog::instance()
{
    // The dialog is created without a parent, on the first call only.
    if (!g_instance)
        g_instance = new RegexOptionsDialog;
    return g_instance;
}

RegexOptionsDialog::RegexOptionsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Regexpoptionform"));
    setWindowTitle(QStringLiteral("Optionen für Reguläre Ausdrücke"));
    auto *v = new QVBoxLayout(this);
    auto box = [this, v](const char *name, const QString &caption) {
        auto *c = new QCheckBox(caption, this);
        c->setObjectName(QLatin1String(name));
        connect(c, &QCheckBox::toggled, this, &RegexOptionsDialog::updateParsed);
        v->addWidget(c);
        return c;
    };
    lazyBox = box("Genuegsam", QStringLiteral("Genügsamer Modus"));
    singleLineBox = box("EinzelneZeile", QStringLiteral("Behandle den Zielstring als einzelne Zeile"));
    multiLineBox = box("Mehrzeilig", QStringLiteral("Behandle den Zielstring als mehrzeiligen String"));
    auto *form = new QFormLayout;
    auto edit = [this, form](const char *name, const QString &caption) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMinimumWidth(300);
        connect(e, &QLineEdit::textChanged, this, &RegexOptionsDialog::updateParsed);
        form->addRow(caption, e);
        return e;
    };
    lineBreaksBox = edit("Zeilenumbrueche", QStringLiteral("Zeilenumbrüche"));
    pairedBreaksBox = edit("GepaarteZeilenumbrueche", QStringLiteral("Gepaarte Zeilenumbrüche"));
    spaceCharsBox = edit("SpaceChars", QStringLiteral("Zeichenklasse für Metazeichen \\s"));
    wordCharsBox = edit("WordChars", QStringLiteral("Zeichenklasse für Metazeichen \\w"));
    v->addLayout(form);
    v->addWidget(new QLabel(QStringLiteral("Geparster Suchstring:"), this));
    parsedPatternEdit = new QPlainTextEdit(this);
    parsedPatternEdit->setObjectName(QStringLiteral("GeparsterSuchstring"));
    parsedPatternEdit->setReadOnly(true);
    parsedPatternEdit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    v->addWidget(parsedPatternEdit, 1);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    v->addWidget(buttons);
    resize(460, 420);
}

RegexOptionsDialog::~RegexOptionsDialog()
{
    if (g_instance == this)
        g_instance = nullptr;
}

void RegexOptionsDialog::load(const RegExpr &re)
{
    // Signals are blocked while loading, so updateParsed does not run once per control against a
    // half-loaded state; execute calls it once afterwards.
    const QSignalBlocker b1(lazyBox), b2(singleLineBox), b3(multiLineBox), b4(lineBreaksBox),
        b5(pairedBreaksBox), b6(spaceCharsBox), b7(wordCharsBox);
    // The lazy box shows the inverse of modifier g.
    lazyBox->setChecked(!re.modifier(u'g'));
    singleLineBox->setChecked(re.modifier(u's'));
    multiLineBox->setChecked(re.modifier(u'm'));
    lineBreaksBox->setText(shown(re.lineSeparators()));
    pairedBreaksBox->setText(shown(re.linePairedSeparator()));
    spaceCharsBox->setText(shown(re.spaceChars()));
    wordCharsBox->setText(shown(re.wordChars()));
}

void RegexOptionsDialog::store(RegExpr &re) const
{
    re.setModifier(u'g', !lazyBox->isChecked());
    re.setModifier(u's', singleLineBox->isChecked());
    re.setModifier(u'm', multiLineBox->isChecked());
    // Each text field is passed through ControlChars::decodeHash before it is set on the
    // expression.
    re.setLineSeparators(ControlChars::decodeHash(lineBreaksBox->text()));
    re.setLinePairedSeparator(ControlChars::decodeHash(pairedBreaksBox->text()));
    re.setSpaceChars(ControlChars::decodeHash(spaceCharsBox->text()));
    re.setWordChars(ControlChars::decodeHash(wordCharsBox->text()));
}

void RegexOptionsDialog::updateParsed()
{
    // A fresh RegExpr takes the control values, so the caller's expression changes only in the
    // store at the end of execute.
    RegExpr probe;
    store(probe);
    // Modifier r is forced off on the probe, whatever the controls hold.
    probe.setModifier(u'r', false);
    probe.setExpression(m_searchText);
    // With no search text the listing stays empty; dump also returns an empty string when the
    // probe does not compile.
    parsedPatternEdit->setPlainText(m_searchText.isEmpty() ? QString() : probe.dump());
}

void RegexOptionsDialog::execute(RegExpr &re, const QString &searchText)
{
    m_searchText = searchText;
    load(re);
    updateParsed();
    // The result of exec is not used: store runs after the dialog closes, however it was closed.
    exec();
    store(re);
}
