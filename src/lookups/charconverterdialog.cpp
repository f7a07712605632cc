/*
 * Builds the character converter as a single tool window reached through a guarded global pointer.
 * Every line edit is watched by the dialog's event filter, which lets keys through acceptedKey. A
 * user edit calls fieldEdited, which recomputes the other four fields from the edited one.
 * insertIntoTarget puts the chosen field's text over the selection in the target window's editor.
 * The target is a QPointer, so a window that is gone leaves it null and nothing is inserted.
 */
#include "lookups/charconverterdialog.h"

#include "document/documentwindow.h"
#include "document/sourceedit.h"
#include "lookups/lookupnames.h"
#include "platform/helpopener.h"
#include "settings/radiogroup.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace LookupNames;

namespace {

// The pointer becomes null when the dialog is deleted, for example together with its parent, and
// showFor then builds a new one.
QPointer<CharConverterDialog> g_converter;

struct FieldRow {
    CharField field;
    const char *name;
    const char *label;
    const char *hint;
};

constexpr FieldRow kRows[] = {
    {CharField::Character, kCharacterField, "Zeichen:", "Zeichen sofern der Wert im Bereich 32-256"},
    {CharField::Decimal, kDecimalField, "ASCII Wert:", "Eine normale Zahl oder ein ASCII Code"},
    {CharField::Hex, kHexField, "Hexadezimal:",
     "hexadezimale Zahl, alle Zeichen außer a-f,A-f und 0-9 werden ignoriert"},
    {CharField::Octal, kOctalField, "Oktal:", "Oktale Zahl, alle Zeichen außer 0-7 werden ignoriert"},
    {CharField::Binary, kBinaryField, "Dual:", "Binäre Zahl, alle Zeichen außer 1 und 0 werden ignoriert"},
};

// The radio items in the order of the fields they take their text from.
constexpr const char *kInsertAsItems[] = {"Zeichen", "ASCII-Code", "Hex-Code", "Oktalcode", "Binärcode"};

} // namespace

CharConverterDialog::CharConverterDialog(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QLatin1String(kConverterForm));
    setWindowTitle(QString::fromUtf8(kConverterCaption));

    auto *form = new QFormLayout;
    for (const FieldRow &row : kRows) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(row.name));
        edit->setToolTip(QString::fromUtf8(row.hint));
        // The filter sees each key before the edit does.
        edit->installEventFilter(this);
        const CharField f = row.field;
        // textEdited fires only on user edits, so the setText calls in fieldEdited do not feed
        // back into it.
        connect(edit, &QLineEdit::textEdited, this, [this, f] { fieldEdited(f); });
        m_fields[int(f)] = edit;
        form->addRow(QString::fromUtf8(row.label), edit);
    }

    QStringList items;
    for (const char *item : kInsertAsItems)
        items << QString::fromUtf8(item);
    m_insertAs = new RadioGroup(QStringLiteral("Einfügen als..."), items, this);
    m_insertAs->setObjectName(QLatin1String(kInsertAs));

    auto *insert = new QPushButton(QStringLiteral("&Einfügen"), this);
    insert->setObjectName(QLatin1String(kInsertButton));
    // These buttons stay out of the default-button role that Return in a field would press.
    insert->setAutoDefault(false);
    connect(insert, &QPushButton::clicked, this, &CharConverterDialog::insertIntoTarget);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QLatin1String(kOkButton));
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
    auto *help = new QPushButton(QStringLiteral("&Hilfe"), this);
    help->setObjectName(QLatin1String(kHelpButton));
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, [] { openHelp(kConverterHelpContext); });

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(insert);
    buttons->addWidget(ok);
    buttons->addWidget(help);
    buttons->addStretch();

    auto *top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_insertAs);
    // The width is fixed at 360, and the height comes from the layout.
    resize(360, sizeHint().height());
}

CharConverterDialog *CharConverterDialog::instance() { return g_converter; }

CharConverterDialog *CharConverterDialog::showFor(DocumentWindow *form)
{
    if (!g_converter)
        g_converter = new CharConverterDialog(form->window());
    g_converter->setTargetWindow(form);
    g_converter->show();
    g_converter->raise();
    g_converter->activateWindow();
    return g_converter;
}

void CharConverterDialog::setTargetWindow(DocumentWindow *form) { m_target = form; }

CharField CharConverterDialog::fieldOf(QObject *edit) const
{
    for (CharField f : kCharFields)
        if (m_fields[int(f)] == edit)
            return f;
    // An object that is not one of the fields is treated as the character field.
    return CharField::Character;
}

bool CharConverterDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // A refused key is swallowed. An unchanged key goes on to the edit, which then emits
    // textEdited.
    const QString typed = key->text();
    // Editing keys, shortcuts and backspace pass; only typed characters are filtered.
    if (typed.size() != 1 || !typed.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QDialog::eventFilter(watched, event);
    const CharField f = fieldOf(watched);
    const std::optional<QChar> accepted = acceptedKey(f, typed.at(0));
    if (!accepted)
        return true;
    if (*accepted == typed.at(0))
        return QDialog::eventFilter(watched, event);
    // A mapped key, such as a lower-case hex digit, is inserted as its capital at the caret, and
    // the other fields are updated right away.
    m_fields[int(f)]->insert(QString(*accepted));
    fieldEdited(f);
    return true;
}

void CharConverterDialog::fieldEdited(CharField f)
{
    QLineEdit *edit = m_fields[int(f)];
    if (f == CharField::Character) {
        const QString last = lastCharacter(edit->text());
        // Typing "b" after "a" gives "ab", which is cut back to "b".
        if (last != edit->text())
            edit->setText(last); // the caret goes after it
    }
    const std::optional<quint32> value = valueOfField(f, edit->text());
    // With no value, the other fields keep what they show.
    if (!value)
        return;
    const CharFieldTexts texts = textsOfValue(*value);
    for (CharField other : kCharFields)
        if (other != f)
            m_fields[int(other)]->setText(texts[other]);
}

void CharConverterDialog::insertIntoTarget()
{
    // The radio index is used directly as the field index. A choice out of range keeps the
    // previously copied text.
    const int chosen = m_insertAs->itemIndex();
    if (chosen >= 0 && chosen < int(std::size(kCharFields)))
        m_copyText = m_fields[chosen]->text();
    // Nothing to insert must not wipe out the selection it would replace.
    if (!m_target || m_copyText.isEmpty())
        return;
    m_target->editor->setSelText(m_copyText);
}
