/*
 * Shows every encoding name ICU offers (common ones in bold), lets the user narrow the list with a
 * filter, and picks the line-break style and BOM used when saving. The constructor preselects the
 * current format's encoding through codecOf and selectCodec. Filtering hides list items but never
 * removes them, so codec() treats a hidden current item as no choice. Both action buttons go
 * through finish, which accepts only when codec() is non-empty and records the action. After exec
 * the caller reads chosenAction, codec, lineBreak and bom.
 */
#include "document/encodingchoice.h"

#include "platform/icucodecs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

using namespace EncodingChoiceNames;

namespace {
// The name of the encoding a format stands for, as the list spells it.
QString codecOf(const TextFormat &f)
{
    // Utf8 and Utf8Bom both map to the same "UTF-8" entry, because the BOM is a separate choice
    // shown by the checkbox (see hasBom). A Named format returns its stored codec name unchanged,
    // and selectCodec matches it case-insensitively.
    switch (f.encoding) {
    case TextFormat::Encoding::Ansi:
        return QStringLiteral("windows-1252");
    case TextFormat::Encoding::Utf8:
    case TextFormat::Encoding::Utf8Bom:
        return QStringLiteral("UTF-8");
    case TextFormat::Encoding::Utf16LE:
        return QStringLiteral("UTF-16LE");
    case TextFormat::Encoding::Utf16BE:
        return QStringLiteral("UTF-16BE");
    case TextFormat::Encoding::Named:
        return f.codec;
    }
    // Reached only for an encoding value outside the listed cases.
    return {};
}

// Sets the BOM checkbox's starting state: both UTF-16 formats count as having a BOM, a Named
// format uses its stored flag, and Ansi and plain Utf8 fall to the default, false.
bool hasBom(const TextFormat &f)
{
    switch (f.encoding) {
    case TextFormat::Encoding::Utf8Bom:
    case TextFormat::Encoding::Utf16LE:
    case TextFormat::Encoding::Utf16BE:
        return true;
    case TextFormat::Encoding::Named:
        return f.codecBom;
    default:
        return false;
    }
}

// The combo box is filled in this order, so a combo index is also an index into this array.
// lineBreak() relies on that, and its bound of 3 matches the four entries.
constexpr TextFormat::LineBreak kStyles[] = {TextFormat::LineBreak::Windows, TextFormat::LineBreak::Unix,
                                             TextFormat::LineBreak::Mac, TextFormat::LineBreak::Unicode};
} // namespace

EncodingChoiceDialog::EncodingChoiceDialog(const TextFormat &current, bool offerReload, bool offerSave, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QLatin1String(kDialog));
    setWindowTitle(QStringLiteral("Kodierung wählen"));
    resize(420, 520);
    auto *layout = new QVBoxLayout(this);

    auto *intro = new QLabel(this);
    intro->setWordWrap(true);
    intro->setText(QStringLiteral("Aktuell: %1, Zeilenumbruch %2")
                       .arg(formatEncodingName(current), lineBreakName(current.lineBreak)));
    layout->addWidget(intro);

    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QLatin1String(kFilter));
    m_filter->setPlaceholderText(QStringLiteral("Filter, z. B. 8859 oder jis"));
    m_filter->setClearButtonEnabled(true);
    layout->addWidget(m_filter);

    m_list = new QListWidget(this);
    m_list->setObjectName(QLatin1String(kList));
    // Only the first `common` names are made bold. This assumes availableNames begins with the
    // common names in the same positions.
    const int common = int(IcuCodecs::commonNames().size());
    const QStringList names = IcuCodecs::availableNames();
    for (int i = 0; i < names.size(); ++i) {
        auto *item = new QListWidgetItem(names.at(i), m_list);
        if (i < common) {
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
        }
    }
    layout->addWidget(m_list, 1);

    auto *form = new QFormLayout;
    m_lineBreak = new QComboBox(this);
    m_lineBreak->setObjectName(QLatin1String(kLineBreak));
    for (TextFormat::LineBreak s : kStyles)
        m_lineBreak->addItem(lineBreakName(s));
    // The current style's position in kStyles is the matching combo index, because the items were
    // added in kStyles order.
    m_lineBreak->setCurrentIndex(int(std::find(std::begin(kStyles), std::end(kStyles), current.lineBreak) - std::begin(kStyles)));
    form->addRow(QStringLiteral("&Zeilenumbruch beim Speichern:"), m_lineBreak);
    m_bom = new QCheckBox(QStringLiteral("Mit &Byte-Order-Mark (BOM) speichern"), this);
    m_bom->setObjectName(QLatin1String(kBom));
    m_bom->setChecked(hasBom(current));
    form->addRow(m_bom);
    // Line break and BOM only affect writing, so they are greyed out when saving is not offered.
    // The dialog then serves reloading alone.
    m_lineBreak->setEnabled(offerSave);
    m_bom->setEnabled(offerSave);
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_reload = new QPushButton(QStringLiteral("&Neu laden"), this);
    m_reload->setObjectName(QLatin1String(kReloadButton));
    m_reload->setToolTip(QStringLiteral("Die Datei von der Platte in dieser Kodierung neu einlesen"));
    // The buttons are hidden rather than left out, so the connections and the enabling below work
    // the same in every combination.
    m_reload->setVisible(offerReload);
    m_save = new QPushButton(QStringLiteral("&Speichern"), this);
    m_save->setObjectName(QLatin1String(kSaveButton));
    m_save->setToolTip(QStringLiteral("Den Text in dieser Kodierung speichern"));
    m_save->setVisible(offerSave);
    auto *cancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    cancel->setObjectName(QLatin1String(kCancelButton));
    buttons->addWidget(m_reload);
    buttons->addWidget(m_save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    (offerReload && !offerSave ? m_reload : m_save)->setDefault(true);

    connect(m_filter, &QLineEdit::textChanged, this, &EncodingChoiceDialog::applyFilter);
    connect(m_reload, &QPushButton::clicked, this, [this] { finish(Action::Reload); });
    connect(m_save, &QPushButton::clicked, this, [this] { finish(Action::Save); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // item is null when no row is current, for example after a filter hides every name. Neither
    // action is then possible.
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        m_reload->setEnabled(item);
        m_save->setEnabled(item);
    });
    // Preselects the encoding the document is in now. When the name isn't in the list, no row
    // becomes current.
    selectCodec(codecOf(current));
    m_filter->setFocus();
}

// A current item that the filter hid counts as no choice. The result is then empty, and finish
// refuses to close the dialog.
QString EncodingChoiceDialog::codec() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item && !item->isHidden() ? item->text() : QString();
}

// qBound turns a currentIndex of -1 (no selection) into 0, the first style in kStyles.
TextFormat::LineBreak EncodingChoiceDialog::lineBreak() const { return kStyles[qBound(0, m_lineBreak->currentIndex(), 3)]; }

bool EncodingChoiceDialog::bom() const { return m_bom->isChecked(); }

// Walks the list and stops at the first match, so a name listed twice selects its first
// occurrence.
bool EncodingChoiceDialog::selectCodec(const QString &name)
{
    const QString shown = IcuCodecs::displayName(name);
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        // Each item is compared with both ICU's display name and the name as given, ignoring case.
        // An alias or a differently cased spelling still finds its entry, e.g. "utf-8" finds
        // "UTF-8".
        if (item->text().compare(shown, Qt::CaseInsensitive) == 0 || item->text().compare(name, Qt::CaseInsensitive) == 0) {
            // The item is unhidden even when the current filter excludes it, so codec() returns it
            // as a click would.
            item->setHidden(false);
            m_list->setCurrentItem(item);
            m_list->scrollToItem(item);
            return true;
        }
    }
    return false;
}

// Hides every name that does not contain the filter text and keeps the first visible one as a
// fallback selection.
void EncodingChoiceDialog::applyFilter(const QString &text)
{
    QListWidgetItem *firstShown = nullptr;
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        // Matching uses the trimmed text. A filter of only spaces is not empty but trims to "",
        // which every name contains, so all names show. Typing "8859" keeps only names containing
        // "8859", in any case.
        const bool show = text.isEmpty() || item->text().contains(text.trimmed(), Qt::CaseInsensitive);
        item->setHidden(!show);
        if (show && !firstShown)
            firstShown = item;
    }
    // If the selected name was just hidden, the selection moves to the first visible name. When
    // nothing is visible it moves to null, which disables both action buttons.
    if (m_list->currentItem() && m_list->currentItem()->isHidden())
        m_list->setCurrentItem(firstShown);
}

// The shared end of "Neu laden" and "Speichern".
void EncodingChoiceDialog::finish(Action action)
{
    // With no usable encoding the dialog stays open and m_action keeps its previous value.
    if (codec().isEmpty())
        return;
    m_action = action;
    accept();
}
