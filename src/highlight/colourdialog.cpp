/*
 * Two modal dialogs for editing syntax colours. ColourDialog shows a read-only preview editor,
 * lexed by the active window's highlighter or by catalogue instance 3, above a grid of twelve
 * buttons. Each button's tag is mapped by slotOfTag to a colour slot. chooseStyle seeds an
 * AttributeDialog with that slot's colour and decoded style, writes both back on OK, and then
 * recolours the open windows and the preview's highlighter. AttributeDialog keeps m_style in step
 * with the style list and redraws its sample label whenever the colour or style changes.
 */
#include "highlight/colourdialog.h"

#include "document/documenthost.h"
#include "document/documentwindow.h"
#include "highlight/catalogue.h"
#include "highlight/colourslots.h"
#include "highlight/highlightselect.h"
#include "highlight/stockhighlighter.h"
#include "platform/helpopener.h"
#include "platform/qtprompter.h"
#include "settings/colorbutton.h"
#include "settings/editorsettings.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

namespace {
// A list caption paired with an fs* flag set; its index in styleItems equals its row in styleList,
// so a list row indexes the array directly.
struct StyleItem {
    const char *text;
    int style;
};
// Eight combinations, none with fsStrikeOut, so a style carrying that flag matches no row in
// setFontStyle.
const StyleItem styleItems[] = {
    {"Keine auszeichnung", 0},
    {"Fett", fsBold},
    {"Kursiv", fsItalic},
    {"Unterstrichen", fsUnderline},
    {"Fett + Kursiv", fsBold | fsItalic},
    {"Fett + Unterstrichen", fsBold | fsUnderline},
    {"Fett + Kursiv + Unterstrichen", fsBold | fsItalic | fsUnderline},
    {"Kursiv + Unterstrichen", fsItalic | fsUnderline},
};

// tag is the index used by slotOfTag and captionOfTag; the array order fixes only the button's
// grid position.
struct ButtonDef {
    const char *caption;
    int tag;
};
// Laid out six per row at (i / 6, i % 6): "Symbole" at i=5 lands in row 0, column 5, and
// "Operationen" at i=6 lands in row 1, column 0. Tags 1..12 each appear once.
const ButtonDef buttonDefs[] = {{"Kommentar", 1},   {"Keywords", 5},        {"Identifier", 3},    {"Zahlen", 2},
                                {"Strings", 6},     {"Symbole", 9},         {"Operationen", 7},   {"Parameter", 8},
                                {"Systemvariablen", 4}, {"Reserviert 1", 10}, {"Reserviert 2", 11}, {"Reserviert 3", 12}};
} // namespace

// The colour button and style list share column 0, and the result label spans both rows of column
// 1.
AttributeDialog::AttributeDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AttributeForm"));
    setWindowTitle(QStringLiteral("Farbe und Stil des Syntaxelements festlegen"));
    auto *grid = new QGridLayout(this);
    colourButton = new ColorButton(QStringLiteral("&Weitere ..."), this);
    colourButton->setObjectName(QStringLiteral("FarbButton"));
    styleList = new QListWidget(this);
    styleList->setObjectName(QStringLiteral("StyleList"));
    for (const StyleItem &s : styleItems)
        styleList->addItem(QString::fromUtf8(s.text));
    resultLabel = new QLabel(QStringLiteral("So wird\nes später\naussehen"), this);
    resultLabel->setObjectName(QStringLiteral("Ergebnis"));
    resultLabel->setMinimumWidth(160);
    grid->addWidget(colourButton, 0, 0);
    grid->addWidget(styleList, 1, 0);
    grid->addWidget(resultLabel, 0, 1, 2, 1);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKButton"));
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    QPushButton *help = buttons->addButton(QStringLiteral("&Hilfe"), QDialogButtonBox::HelpRole);
    grid->addWidget(buttons, 2, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Help rejects after opening the topic, so the caller treats it as Cancel and leaves the slot
    // unchanged.
    connect(help, &QPushButton::clicked, this, [this] {
        openHelp(1450);
        reject();
    });
    // currentRowChanged sends -1 when the selection is cleared, hence the range check.
    connect(styleList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < int(std::size(styleItems))) {
            m_style = styleItems[row].style;
            restyleSample();
        }
    });
    // The emitted value is ignored because restyleSample reads the button itself.
    connect(colourButton, &ColorButton::valueChanged, this, [this](quint32) { restyleSample(); });
}

void AttributeDialog::setColour(quint32 c)
{
    colourButton->setValue(c);
    restyleSample();
}

quint32 AttributeDialog::colour() const { return colourButton->value(); }

// m_style is set even when no row matches. The blocker keeps the row change from re-entering the
// list handler, so the sample is redrawn once.
void AttributeDialog::setFontStyle(int fontStyle)
{
    m_style = fontStyle;
    for (int i = 0; i < int(std::size(styleItems)); ++i)
        if (styleItems[i].style == fontStyle) {
            QSignalBlocker block(styleList);
            styleList->setCurrentRow(i);
        }
    restyleSample();
}

// Builds the sample font from the editor settings, with the size clamped to at least 1 because
// QFont needs a positive point size. Only the four fs flags are applied, and the colour is read
// back from the button.
void AttributeDialog::restyleSample()
{
    QFont f(editorSettings().fontName);
    f.setPointSize(qMax(1, editorSettings().fontSize));
    f.setBold(m_style & fsBold);
    f.setItalic(m_style & fsItalic);
    f.setUnderline(m_style & fsUnderline);
    f.setStrikeOut(m_style & fsStrikeOut);
    resultLabel->setFont(f);
    QPalette p = resultLabel->palette();
    p.setColor(QPalette::WindowText, colorFromValue(colourButton->value()));
    resultLabel->setPalette(p);
}

// Index 0 is a placeholder so a tag indexes the table directly: tag 5 gives SlotKeywords. Any tag
// outside 1..12 gives -1, which chooseStyle treats as no action.
int ColourDialog::slotOfTag(int tag)
{
    static const int tagSlots[] = {-1,           SlotComment, SlotNumbers,     SlotIdentifier, SlotSpace,
                                SlotKeywords, SlotStrings,   SlotOperators, SlotParameter,  SlotSymbols,
                                SlotReserved, SlotReserved2, SlotReserved3};
    return tag >= 1 && tag <= 12 ? tagSlots[tag] : -1;
}

// Uses the same tag indexing as slotOfTag and returns an empty string outside 1..12.
QString ColourDialog::captionOfTag(int tag)
{
    static const char *const captions[] = {"",
                                           "Farbe und Stil der Kommentare einstellen",
                                           "Farbe und Stil der Zahlen einstellen",
                                           "Farbe und Stil der Variablen einstellen",
                                           "Farbe und Stil der Leerzeichen einstellen",
                                           "Farbe und Stil der Schlüsselworte einstellen",
                                           "Farbe und Stil der Zeichenketten einstellen",
                                           "Farbe und Stil Operationen einstellen",
                                           "Farbe und Stil der Parameter einstellen",
                                           "Farbe und Stil der Symbole einstellen",
                                           "Farbe und Stil Optional 1",
                                           "Farbe und Stil Optional 2",
                                           "Farbe und Stil Optional 3"};
    return tag >= 1 && tag <= 12 ? QString::fromUtf8(captions[tag]) : QString();
}

ColourDialog::ColourDialog(DocumentHost *host, QWidget *parent) : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("preview"));
    setWindowTitle(QStringLiteral("Syntaxhervorhebung"));
    auto *layout = new QVBoxLayout(this);
    demoEditor = new QsciScintilla(this);
    demoEditor->setObjectName(QStringLiteral("DemoText"));
    demoEditor->setEdgeMode(QsciScintilla::EdgeLine);
    demoEditor->setEdgeColumn(120);
    layout->addWidget(demoEditor, 1);

    // The active window's highlighter and sample; the C/C++ ones otherwise.
    QString sample;
    // A null host, no active window or a choice with no current highlighter all fall through to
    // the fallback below.
    if (DocumentWindow *w = m_host ? m_host->activeDocumentWindow() : nullptr)
        if (HighlighterChoice *c = highlighterChoice(w); c && c->current) {
            m_highlighter = c->current;
            sample = c->current->sampleSource();
        }
    // Only the fallback instance is recoloured here; the active window's highlighter is used as it
    // is.
    if (!m_highlighter) {
        m_highlighter = highlighterCatalogue().instance(3);
        sample = m_highlighter->sampleSource();
        recolourHighlighter(m_highlighter);
    }
    demoEditor->setLexer(makeEditorLexer(m_highlighter, demoEditor));
    QFont f(editorSettings().fontName);
    f.setPointSize(qMax(1, editorSettings().fontSize));
    setEditorLexerFont(demoEditor->lexer(), f);
    // Line endings are converted from CRLF to LF on a copy before the sample is shown.
    demoEditor->setText(QString(sample).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    demoEditor->setReadOnly(true);

    auto *group = new QGroupBox(QStringLiteral("Farb- und Stileinstellungen"), this);
    auto *grid = new QGridLayout(group);
    int i = 0;
    for (const ButtonDef &b : buttonDefs) {
        auto *button = new QPushButton(QString::fromLatin1(b.caption), group);
        button->setObjectName(QStringLiteral("Stylebut%1").arg(b.tag));
        button->setProperty("tag", b.tag);
        grid->addWidget(button, i / 6, i % 6);
        const int tag = b.tag;
        // tag is captured by value, so each button keeps its own number.
        connect(button, &QPushButton::clicked, this, [this, tag] { chooseStyle(tag); });
        ++i;
    }
    layout->addWidget(group);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton *help = buttons->addButton(QStringLiteral("&Hilfe"), QDialogButtonBox::HelpRole);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Unlike AttributeDialog's Help, this one leaves the dialog open.
    connect(help, &QPushButton::clicked, this, [] { openHelp(1450); });
    layout->addWidget(buttons);
    resize(820, 560);
}

// Slot style values are stored encoded; decodeStyle turns one into fs flags for the form, and
// encodeStyle turns the result back on OK.
void ColourDialog::chooseStyle(int tag)
{
    const int slot = slotOfTag(tag);
    if (slot < 0)
        return;
    // Parented to this dialog but deleted explicitly once exec returns, so forms don't pile up
    // across clicks.
    auto *form = new AttributeDialog(this);
    form->setWindowTitle(captionOfTag(tag));
    form->setColour(colourSlot(slot).colour);
    form->setFontStyle(decodeStyle(colourSlot(slot).style));
    const bool ok = form->exec() == QDialog::Accepted;
    if (ok) {
        colourSlot(slot).colour = form->colour();
        colourSlot(slot).style = encodeStyle(form->fontStyle());
        // Open windows are refreshed first, then the preview's highlighter, which may be the
        // fallback instance.
        if (m_host)
            changeSyntaxAttributes(m_host->documentWindows());
        // The preview's highlighter may belong to no open window.
        recolourHighlighter(m_highlighter);
    }
    delete form;
}

// Runs on the stack, so the dialog is destroyed as soon as exec returns.
void ColourDialog::showModal(DocumentHost *host, QWidget *parent)
{
    ColourDialog dlg(host, parent);
    dlg.exec();
}
