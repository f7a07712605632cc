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
RegexOptionsDialog *g_instance = nullptr;

// Control characters as "#n", the line separators beyond ASCII included, so nothing invisible
// hides in the fields.
QString shown(const QString &s)
{
    QString out;
    for (QChar c : s) {
        const char16_t u = c.unicode();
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
    Genuegsam = box("Genuegsam", QStringLiteral("Genügsamer Modus"));
    EinzelneZeile = box("EinzelneZeile", QStringLiteral("Behandle den Zielstring als einzelne Zeile"));
    Mehrzeilig = box("Mehrzeilig", QStringLiteral("Behandle den Zielstring als mehrzeiligen String"));
    auto *form = new QFormLayout;
    auto edit = [this, form](const char *name, const QString &caption) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMinimumWidth(300);
        connect(e, &QLineEdit::textChanged, this, &RegexOptionsDialog::updateParsed);
        form->addRow(caption, e);
        return e;
    };
    Zeilenumbrueche = edit("Zeilenumbrueche", QStringLiteral("Zeilenumbrüche"));
    GepaarteZeilenumbrueche = edit("GepaarteZeilenumbrueche", QStringLiteral("Gepaarte Zeilenumbrüche"));
    SpaceChars = edit("SpaceChars", QStringLiteral("Zeichenklasse für Metazeichen \\s"));
    WordChars = edit("WordChars", QStringLiteral("Zeichenklasse für Metazeichen \\w"));
    v->addLayout(form);
    v->addWidget(new QLabel(QStringLiteral("Geparster Suchstring:"), this));
    GeparsterSuchstring = new QPlainTextEdit(this);
    GeparsterSuchstring->setObjectName(QStringLiteral("GeparsterSuchstring"));
    GeparsterSuchstring->setReadOnly(true);
    GeparsterSuchstring->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    v->addWidget(GeparsterSuchstring, 1);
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
    const QSignalBlocker b1(Genuegsam), b2(EinzelneZeile), b3(Mehrzeilig), b4(Zeilenumbrueche),
        b5(GepaarteZeilenumbrueche), b6(SpaceChars), b7(WordChars);
    Genuegsam->setChecked(!re.modifier(u'g'));
    EinzelneZeile->setChecked(re.modifier(u's'));
    Mehrzeilig->setChecked(re.modifier(u'm'));
    Zeilenumbrueche->setText(shown(re.lineSeparators()));
    GepaarteZeilenumbrueche->setText(shown(re.linePairedSeparator()));
    SpaceChars->setText(shown(re.spaceChars()));
    WordChars->setText(shown(re.wordChars()));
}

void RegexOptionsDialog::store(RegExpr &re) const
{
    re.setModifier(u'g', !Genuegsam->isChecked());
    re.setModifier(u's', EinzelneZeile->isChecked());
    re.setModifier(u'm', Mehrzeilig->isChecked());
    re.setLineSeparators(ControlChars::decodeHash(Zeilenumbrueche->text()));
    re.setLinePairedSeparator(ControlChars::decodeHash(GepaarteZeilenumbrueche->text()));
    re.setSpaceChars(ControlChars::decodeHash(SpaceChars->text()));
    re.setWordChars(ControlChars::decodeHash(WordChars->text()));
}

void RegexOptionsDialog::updateParsed()
{
    RegExpr probe;
    store(probe);
    probe.setModifier(u'r', false);
    probe.setExpression(m_searchText);
    GeparsterSuchstring->setPlainText(m_searchText.isEmpty() ? QString() : probe.dump());
}

void RegexOptionsDialog::execute(RegExpr &re, const QString &searchText)
{
    m_searchText = searchText;
    load(re);
    updateParsed();
    exec();
    store(re);
}
