/*
 * A modal page-setup dialog that copies PrintSettings into widgets and back. The margins tab shows
 * ten lengths, stored in millimetres, in a chosen unit, together with option check boxes. The
 * header/footer tab has three plain-text boxes per part for left, centre and right items; each
 * text line is one item with its own font. A tool bar acts on the last focused box, either
 * inserting placeholders or changing the font of the cursor's line. edit runs setValues, exec and
 * getValues in that order.
 */
#include "print/pagesetupdialog.h"

#include "platform/helpopener.h"
#include "platform/prompter.h"
#include "print/printnames.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

using namespace PrintNames;

// A colour shown as a filled rectangle with a dotted border.
class ColourSwatch : public QWidget {
public:
    // rgb is 0xRRGGBB, and painting forces it opaque.
    explicit ColourSwatch(QWidget *parent) : QWidget(parent) { setFixedSize(40, 20); }
    quint32 rgb = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect().adjusted(1, 1, -1, -1), QColor::fromRgb(QRgb(0xFF000000u | rgb)));
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

namespace {

// Kept in the order of MarginUnit, since the combo box index is cast straight to that type.
constexpr const char *kUnitNames[] = {"mm", "cm", "Zoll", "Zoll/1000"};
// Labels of the ten lengths, in reading order.
constexpr const char *kFieldLabels[] = {"&Links:",  "&Rechts:",   "&Oben:",
                                        "Unten:",   "Gutter",     "Kopfzeile:",
                                        "Fusszeile:", "Linker Einzug Kopf/Fuss", "Rechter Einzug Kopf/Fuss",
                                        "Abstand zum Text:"};

// Scintilla-style colours of the prompter (0x00BBGGRR) and ours (0xRRGGBB) swap red and blue.
quint32 swapRedBlue(quint32 c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// A size of zero or less becomes 10 points.
QTextCharFormat formatOf(const PrintFont &font)
{
    QTextCharFormat f;
    f.setFontFamilies({font.family});
    f.setFontPointSize(font.pointSize > 0 ? font.pointSize : 10);
    f.setFontWeight(font.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(font.italic);
    f.setFontUnderline(font.underline);
    return f;
}

// Any weight from bold upward counts as bold. A format without a family or a size takes it from
// fallback.
PrintFont specOf(const QTextCharFormat &f, const PrintFont &fallback)
{
    const QStringList families = f.fontFamilies().toStringList();
    PrintFont s;
    s.family = families.isEmpty() ? fallback.family : families.first();
    s.pointSize = f.fontPointSize() > 0 ? f.fontPointSize() : fallback.pointSize;
    s.bold = f.fontWeight() >= QFont::Bold;
    s.italic = f.fontItalic();
    s.underline = f.fontUnderline();
    return s;
}

// The format a line is written in: that of its first character, or the block's own.
QTextCharFormat lineFormat(const QTextBlock &block)
{
    // An empty line has no fragment, so its font lives in the block character format, which
    // fillPart and changeLineFont also set.
    const QTextBlock::iterator it = block.begin();
    return it.atEnd() ? block.charFormat() : it.fragment().charFormat();
}

} // namespace

PageSetupDialog::PageSetupDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QLatin1String(kPageSetupForm));
    setWindowTitle(QString::fromUtf8(kPageSetupCaption));
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(createMarginsTab(), QString::fromUtf8(kMarginsTab));
    m_tabs->addTab(createHeaderFooterTab(), QString::fromUtf8(kHeaderFooterTab));
    layout->addWidget(m_tabs);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QLatin1String(kOkButton));
    ok->setDefault(true);
    QPushButton *help = buttons->addButton(QStringLiteral("&Hilfe"), QDialogButtonBox::HelpRole);
    help->setObjectName(QLatin1String(kHelpButton));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, [] { openHelp(kPrintHelpContext); });
    layout->addWidget(buttons);
}

QWidget *PageSetupDialog::createMarginsTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    // Field i goes to row i % 5 and column pair (i / 5) * 2, so fields 0–4 fill the left pair and
    // 5–9 the right. Field 7 lands in row 2, columns 2 and 3.
    for (int i = 0; i < kMarginFieldCount; ++i) {
        m_fields[i] = new QLineEdit(page);
        m_fields[i]->setObjectName(QLatin1String(kMarginFields[i]));
        auto *label = new QLabel(QString::fromUtf8(kFieldLabels[i]), page);
        label->setBuddy(m_fields[i]);
        grid->addWidget(label, i % 5, (i / 5) * 2);
        grid->addWidget(m_fields[i], i % 5, (i / 5) * 2 + 1);
    }
    m_units = new QComboBox(page);
    m_units->setObjectName(QLatin1String(kUnitList));
    for (const char *name : kUnitNames)
        m_units->addItem(QString::fromUtf8(name));
    auto *unitLabel = new QLabel(QStringLiteral("&Einheiten:"), page);
    unitLabel->setBuddy(m_units);
    grid->addWidget(unitLabel, 5, 0);
    grid->addWidget(m_units, 5, 1);
    // Changing the unit converts the shown values rather than reinterpreting the numbers.
    connect(m_units, &QComboBox::currentIndexChanged, this, &PageSetupDialog::unitChanged);

    const auto check = [page](const char *name, const char *caption) {
        auto *box = new QCheckBox(QString::fromUtf8(caption), page);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    m_mirrorMargins = check(kMirrorMarginsBox, "Ränder spiegeln");
    m_lineNumbers = check(kLineNumbersBox, "Zeilennummern");
    m_lineNumbersInMargin = check(kLineNumbersInMarginBox, "Drucke Zeilennummern im Rand");
    m_highlight = check(kHighlightBox, "Syntaxhervorhebung");
    m_colours = check(kColoursBox, "Benutze Farben");
    m_wrap = check(kWrapBox, "Zeilen umbrechen");
    int row = 6;
    // Each check box takes a full row below the unit list and spans all four columns.
    for (QCheckBox *box : {m_mirrorMargins, m_lineNumbers, m_lineNumbersInMargin, m_highlight, m_colours, m_wrap})
        grid->addWidget(box, row++, 0, 1, 4);
    return page;
}

QWidget *PageSetupDialog::createHeaderFooterTab()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    m_toolBar = new QToolBar(page);
    m_toolBar->setObjectName(QLatin1String(kPlaceholderToolBar));
    const std::pair<const char *, const char *> placeholders[] = {
        {"Page number", "$PAGENUM$"}, {"Num. pages", "$PAGECOUNT$"}, {"Time", "$TIME$"},
        {"Date", "$DATE$"},           {"Title", "$TITLE$"}};
    for (const auto &[hint, text] : placeholders) {
        QAction *a = m_toolBar->addAction(QString::fromLatin1(text));
        a->setToolTip(QString::fromLatin1(hint));
        const QString inserted = QString::fromLatin1(text);
        connect(a, &QAction::triggered, this, [this, inserted] { insertPlaceholder(inserted); });
    }
    m_toolBar->addSeparator();
    m_toolBar->addAction(QStringLiteral("Font"), this, &PageSetupDialog::chooseLineFont)->setToolTip(QStringLiteral("Font"));
    const auto toggle = [this](const char *caption, std::function<void(QTextCharFormat &)> change) {
        QAction *a = m_toolBar->addAction(QString::fromLatin1(caption));
        a->setToolTip(QString::fromLatin1(caption));
        connect(a, &QAction::triggered, this, [this, change] { changeLineFont(change); });
    };
    // Each toggle flips the state of the line's first character and applies the result to the
    // whole line. Bold on a line that starts in normal weight makes all of it bold.
    toggle("Bold", [](QTextCharFormat &f) { f.setFontWeight(f.fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold); });
    toggle("Italic", [](QTextCharFormat &f) { f.setFontItalic(!f.fontItalic()); });
    toggle("Underline", [](QTextCharFormat &f) { f.setFontUnderline(!f.fontUnderline()); });
    // Stays disabled until a header or footer box gets the focus.
    m_toolBar->setEnabled(false);
    layout->addWidget(m_toolBar);
    layout->addWidget(createPartGroup(m_header, true));
    layout->addWidget(createPartGroup(m_footer, false));

    // The tool bar serves the box that has the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        for (const PartWidgets *part : {&m_header, &m_footer})
            for (QTextEdit *box : part->boxes)
                if (now == box || (now && box->isAncestorOf(now))) {
                    m_lastBox = box;
                    m_toolBar->setEnabled(true);
                    return;
                }
        // When focus moves into the tool bar, as when one of its buttons is clicked, the bar stays
        // enabled so its action still knows the target box. Losing focus to nothing changes
        // nothing.
        if (now && !m_toolBar->isAncestorOf(now))
            m_toolBar->setEnabled(false);
    });
    return page;
}

QWidget *PageSetupDialog::createPartGroup(PartWidgets &part, bool header)
{
    auto *group = new QGroupBox(header ? QStringLiteral("Kopfzeile") : QStringLiteral("Fusszeile"));
    auto *grid = new QGridLayout(group);
    const char *const *names = header ? kHeaderBoxes : kFooterBoxes;
    const char *captions[3] = {"Links", "Mitte", "Rechts"};
    // Only the header's captions carry keyboard shortcuts.
    const char *headerCaptions[3] = {"&Links", "&Mitte", "&Rechts"};
    const Qt::Alignment aligns[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 3; ++i) {
        // fillPart puts each item into the box whose index is its alignment's integer value; these
        // boxes are aligned left, centre and right in that order.
        part.boxes[i] = new QTextEdit(group);
        part.boxes[i]->setObjectName(QLatin1String(names[i]));
        part.boxes[i]->setAcceptRichText(false);
        part.boxes[i]->setAlignment(aligns[i]);
        part.boxes[i]->setMinimumSize(230, 90);
        auto *label = new QLabel(QString::fromUtf8(header ? headerCaptions[i] : captions[i]), group);
        label->setBuddy(part.boxes[i]);
        grid->addWidget(label, 0, i);
        grid->addWidget(part.boxes[i], 1, i);
    }
    part.mirror = new QCheckBox(QStringLiteral("Positionen spiegeln"), group);
    part.mirror->setObjectName(QLatin1String(header ? kHeaderMirrorBox : kFooterMirrorBox));
    grid->addWidget(part.mirror, 2, 0);

    auto *look = new QGroupBox(QStringLiteral("Aussehen"), group);
    auto *lookGrid = new QGridLayout(look);
    // The caption matches where the renderer draws this line: below header text and above footer
    // text.
    part.line = new QCheckBox(header ? QStringLiteral("Zeile unten") : QStringLiteral("Zeile oben"), look);
    part.line->setObjectName(QLatin1String(header ? kHeaderLineBox : kFooterLineBox));
    part.box = new QCheckBox(QStringLiteral("Box"), look);
    part.box->setObjectName(QLatin1String(header ? kHeaderBoxBox : kFooterBoxBox));
    part.shadow = new QCheckBox(QStringLiteral("Schatten"), look);
    part.shadow->setObjectName(QLatin1String(header ? kHeaderShadowBox : kFooterShadowBox));
    lookGrid->addWidget(part.line, 0, 0);
    lookGrid->addWidget(part.box, 1, 0);
    lookGrid->addWidget(part.shadow, 2, 0);
    const auto colourRow = [&](int row, ColourSwatch *&swatch, const char *caption, const char *name) {
        swatch = new ColourSwatch(look);
        auto *button = new QPushButton(QString::fromUtf8(caption), look);
        button->setObjectName(QLatin1String(name));
        lookGrid->addWidget(swatch, row, 1);
        lookGrid->addWidget(button, row, 2);
        // A copy of the pointer is captured, so the click handler does not refer to colourRow's
        // reference parameter after that returns.
        ColourSwatch *s = swatch;
        connect(button, &QPushButton::clicked, this, [s] {
            // The prompter takes and returns colours with red and blue swapped: 0x112233 is passed
            // as 0x332211. A cancelled choice leaves the swatch unchanged.
            if (const std::optional<quint32> c = prompter().chooseColor(swapRedBlue(s->rgb))) {
                s->rgb = swapRedBlue(*c);
                s->update();
            }
        });
    };
    colourRow(0, part.lineColour, "Zeilenfarbe", header ? kHeaderLineColour : kFooterLineColour);
    colourRow(1, part.shadowColour, "Schattenfarbe", header ? kHeaderShadowColour : kFooterShadowColour);
    grid->addWidget(look, 2, 1, 1, 2);
    return group;
}

// ---------------------------------------------------------------------------------------------

void PageSetupDialog::showField(int field, double value)
{
    // Stores the exact value and its text so that fieldValue can recognise an untouched field.
    m_shownValues[field] = value;
    m_shownTexts[field] = formatLength(value);
    m_fields[field]->setText(m_shownTexts[field]);
}

// Returning the stored value means repeated unit changes convert the unrounded number rather than
// the rounded text.
std::optional<double> PageSetupDialog::fieldValue(int field) const
{
    // An untouched field keeps the exact value it was shown for.
    if (m_fields[field]->text() == m_shownTexts[field])
        return m_shownValues[field];
    // An edited field is parsed again, and getValues treats an empty result as an invalid number.
    return parseLength(m_fields[field]->text());
}

void PageSetupDialog::unitChanged(int index)
{
    // A negative index means the list has no selection; choosing the shown unit again needs no
    // conversion.
    if (index < 0 || index == m_shownUnit)
        return;
    const auto from = MarginUnit(m_shownUnit);
    const auto to = MarginUnit(index);
    // Each field goes through millimetres to the new unit, and a field whose text does not parse
    // stays as typed.
    for (int i = 0; i < kMarginFieldCount; ++i)
        if (const std::optional<double> v = fieldValue(i))
            showField(i, fromMillimetres(toMillimetres(*v, from), to));
    m_shownUnit = index;
}

void PageSetupDialog::fillPart(PartWidgets &part, const HeaderFooter &hf)
{
    for (QTextEdit *box : part.boxes)
        box->clear();
    // Tracks whether a box already holds a line. A box's first item reuses the empty first block,
    // and later items each open a new block, so items "A" and "B" give two lines.
    std::array<bool, 3> started{};
    for (const HeaderFooterItem &item : hf.itemsInLineOrder()) {
        const int b = int(item.alignment);
        // The cursor goes to the end so that items are appended in line order.
        QTextCursor c(part.boxes[b]->document());
        c.movePosition(QTextCursor::End);
        // Items with the default font are shown in the part's default font.
        const QTextCharFormat format = formatOf(item.font.isDefault() ? hf.defaultFont : item.font);
        if (started[b])
            c.insertBlock(QTextBlockFormat(), format);
        else
            c.setBlockCharFormat(format);
        c.insertText(item.text, format);
        started[b] = true;
    }
    part.mirror->setChecked(hf.mirrorPositions);
    part.line->setChecked(hf.lineBetween);
    part.box->setChecked(hf.box);
    part.shadow->setChecked(hf.shadow);
    part.lineColour->rgb = hf.lineColour;
    part.shadowColour->rgb = hf.shadowColour;
}

void PageSetupDialog::readPart(const PartWidgets &part, HeaderFooter &hf) const
{
    std::array<QStringList, 3> lines;
    std::array<QList<PrintFont>, 3> fonts;
    // Every block, empty ones included, becomes a line. Its font is that of its first character,
    // or the part's default wherever the format gives none.
    for (int b = 0; b < 3; ++b)
        for (QTextBlock block = part.boxes[b]->document()->begin(); block.isValid(); block = block.next()) {
            lines[b] << block.text();
            fonts[b] << specOf(lineFormat(block), hf.defaultFont);
        }
    hf.items = itemsFromBoxes(lines, fonts);
    hf.mirrorPositions = part.mirror->isChecked();
    hf.lineBetween = part.line->isChecked();
    hf.box = part.box->isChecked();
    hf.shadow = part.shadow->isChecked();
    hf.lineColour = part.lineColour->rgb;
    hf.shadowColour = part.shadowColour->rgb;
}

void PageSetupDialog::setValues(const PrintSettings &settings)
{
    m_tabs->setCurrentIndex(0);
    // Set before the list changes, and the signal blocker keeps unitChanged from converting the
    // old field texts.
    m_shownUnit = int(settings.unit);
    {
        const QSignalBlocker block(m_units);
        m_units->setCurrentIndex(m_shownUnit);
    }
    for (int i = 0; i < kMarginFieldCount; ++i)
        showField(i, fromMillimetres(settings.margins[i], settings.unit));
    m_mirrorMargins->setChecked(settings.mirrorMargins);
    m_lineNumbers->setChecked(settings.lineNumbers);
    m_lineNumbersInMargin->setChecked(settings.lineNumbersInMargin);
    m_highlight->setChecked(settings.highlight);
    m_colours->setChecked(settings.colours);
    m_wrap->setChecked(settings.wrap);
    m_headerFont = settings.header.defaultFont;
    m_footerFont = settings.footer.defaultFont;
    fillPart(m_header, settings.header);
    fillPart(m_footer, settings.footer);
}

void PageSetupDialog::getValues(PrintSettings &settings)
{
    const auto unit = MarginUnit(m_units->currentIndex());
    settings.unit = unit;
    for (int i = 0; i < kMarginFieldCount; ++i) {
        const std::optional<double> v = fieldValue(i);
        // An unreadable field shows an error and takes the focus. Margins from that field onward
        // keep their previous values, while the remaining settings are still read.
        if (!v) {
            prompter().messageDlg(QString::fromUtf8(kInvalidNumber), MsgType::Error, MsgButtons::Ok);
            m_fields[i]->setFocus();
            break;
        }
        settings.margins[i] = toMillimetres(*v, unit);
    }
    settings.mirrorMargins = m_mirrorMargins->isChecked();
    settings.lineNumbers = m_lineNumbers->isChecked();
    settings.lineNumbersInMargin = m_lineNumbersInMargin->isChecked();
    settings.highlight = m_highlight->isChecked();
    settings.colours = m_colours->isChecked();
    settings.wrap = m_wrap->isChecked();
    readPart(m_header, settings.header);
    readPart(m_footer, settings.footer);
}

void PageSetupDialog::edit(PrintSettings &settings, QWidget *parent)
{
    PageSetupDialog dlg(parent);
    dlg.setValues(settings);
    dlg.exec();
    // Values are read back after exec returns, however the dialog was closed.
    dlg.getValues(settings);
}

// ---------------------------------------------------------------------------------------------

QTextEdit *PageSetupDialog::currentBox() const { return m_toolBar->isEnabled() ? m_lastBox : nullptr; }

// Replaces any selection in the current box with the placeholder and gives the focus back to the
// box.
void PageSetupDialog::insertPlaceholder(const QString &text)
{
    if (QTextEdit *box = currentBox()) {
        box->textCursor().insertText(text);
        box->setFocus();
    }
}

void PageSetupDialog::changeLineFont(const std::function<void(QTextCharFormat &)> &change)
{
    // Without a target box, as when the tool bar is disabled, nothing changes.
    QTextEdit *box = currentBox();
    if (!box)
        return;
    QTextCursor c = box->textCursor();
    const QTextBlock block = c.block();
    QTextCharFormat f = lineFormat(block);
    change(f);
    // Selects the whole line without its block separator. A block at 10 of length 6 (five
    // characters plus the separator) selects 10 to 15.
    c.setPosition(block.position());
    c.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    c.setCharFormat(f);
    // The block's character format keeps the font for an empty line, which has no character to
    // carry it.
    c.setBlockCharFormat(f);
    box->setFocus();
}

void PageSetupDialog::chooseLineFont()
{
    QTextEdit *box = currentBox();
    if (!box)
        return;
    // Boxes whose object name starts with "REHeader" use the header's default font, and every
    // other box uses the footer's.
    const PrintFont fallback = box->objectName().startsWith(QLatin1String("REHeader")) ? m_headerFont : m_footerFont;
    const PrintFont now = specOf(lineFormat(box->textCursor().block()), fallback);
    FontChoice initial;
    initial.family = now.family;
    // The font prompter takes whole points, so qRound turns 10.5 into 11.
    initial.size = qRound(now.pointSize);
    initial.bold = now.bold;
    initial.italic = now.italic;
    initial.underline = now.underline;
    const std::optional<FontChoice> chosen = prompter().chooseFont(initial);
    if (!chosen)
        return;
    changeLineFont([&](QTextCharFormat &f) {
        // The chosen font replaces the line's whole format.
        f = formatOf(PrintFont{chosen->family, double(chosen->size), chosen->bold, chosen->italic, chosen->underline});
    });
}
