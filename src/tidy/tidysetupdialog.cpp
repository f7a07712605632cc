/*
 * Builds the "TidySetup" dialog and turns its controls into TidyOptions. The constructor makes
 * twenty named check boxes, four lists and an indent spin box, each preset from a default
 * TidyOptions, lays them out and only then calls loadFormState, once every control exists under
 * its object name. The OK button runs applyOptions, which stores the controls through
 * saveFormState before reading them back with options(). options() copies every control into a
 * fresh TidyOptions; the lists give indexes except the doctype, which is kept as its caption text,
 * and the wrap column comes from the editor settings, not from a control.
 */
#include "tidy/tidysetupdialog.h"

#include "platform/dialogbuttons.h"
#include "settings/editorsettings.h"
#include "settings/formstate.h"
#include "tidy/namedcheckbox.h"
#include "tidy/tidynames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace TidyNames;

namespace {
QString utf8(const char *text) { return QString::fromUtf8(text); }
} // namespace

TidySetupDialog::TidySetupDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QLatin1String(kSetupForm));
    setWindowTitle(QLatin1String(kSetupCaption));
    // The struct defaults are the initial state of every control, so a change of default in
    // TidyOptions shows up here by itself.
    const TidyOptions d;
    m_addXmlDecl = addBox(kAddXmlDecl, "XML Doc anfügen", d.addXmlDecl);
    m_dropProprietary = addBox(kDropProprietary, "Propietäre Attribute entfernen", d.dropProprietaryAttributes);
    m_dropEmptyParas = addBox(kDropEmptyParas, "Leere <P> löschen", d.dropEmptyParas);
    m_dropFontTags = addBox(kDropFontTags, "Font Tags entfernen", d.dropFontTags);
    m_joinClasses = addBox(kJoinClasses, "Klassen zusammenführen", d.joinClasses);
    m_joinStyles = addBox(kJoinStyles, "Styles zusammenführen", d.joinStyles);
    m_fixQuotes = addBox(kFixQuotes, "Korrigiere & \" und Leerzeichen", d.fixQuotes);
    m_makeClean = addBox(kMakeClean, "Makeclean", d.makeClean);
    m_wordCleanup = addBox(kWordCleanup, "Word 2000 Bereinigung", d.wordCleanup);
    m_fixBackslash = addBox(kFixBackslash, "Backslash durch Slash ersetzen", d.fixBackslash);
    m_fixUri = addBox(kFixUri, "Ungültige Zeichen in URL ersetzen", d.fixUri);
    m_indentAttributes = addBox(kIndentAttributes, "Attribute einrücken", d.indentAttributes);
    m_mergeDivs = addBox(kMergeDivs, "Div zusammenführen", d.mergeDivs);
    m_ncr = addBox(kNcr, "Erlaube &# für Zeichen", d.ncr);
    m_replaceColors = addBox(kReplaceColors, "Ersetze Farbencode durch Name", d.replaceColors);
    m_inputXml = addBox(kInputXml, "Benutze XML Tags", d.inputXml);
    m_wrapAttributes = addBox(kWrapAttributes, "Attribute umbrechen", d.wrapAttributes);
    m_logicalEmphasis = addBox(kLogicalEmphasis, "Konvertiere <b> / <i>", d.logicalEmphasis);
    m_encloseBlockText = addBox(kEncloseBlockText, "Block Text mit <p> einrahmen", d.encloseBlockText);
    m_encloseText = addBox(kEncloseText, "Text mit <p> einrahmen", d.encloseText);

    // The list is preset by caption text: default index 0 (Html) gives "html", which addList looks
    // up again.
    m_outputMode = addList(kOutputMode, tidyOutputModeCaptions(), tidyOutputModeCaptions().value(d.outputMode));
    m_outputEncoding = addList(kOutputEncoding, tidyEncodingCaptions(), tidyEncodingCaptions().value(d.outputEncoding));
    m_inputEncoding = addList(kInputEncoding, tidyEncodingCaptions(), tidyEncodingCaptions().value(d.inputEncoding));
    // The doctype default is stored as the caption itself ("auto"), so it needs no index lookup.
    m_doctype = addList(kDoctype, tidyDoctypeCaptions(), d.doctype);
    m_indent = new QSpinBox(this);
    m_indent->setObjectName(QLatin1String(kIndent));
    // Negative values are kept on purpose: TidyOptions reads a negative indent as "always", zero
    // as "never" and a positive one as "auto", with the absolute value as spaces.
    m_indent->setRange(-99, 99);
    m_indent->setValue(d.indent);

    auto *layout = new QVBoxLayout(this);
    auto *boxes = new QGridLayout;
    // Only boxes parented straight to the dialog are collected, in the order they were added. i %
    // 10 and i / 10 lay the twenty boxes out in two columns of ten; box 12 (mergeDivs) lands in
    // row 2 of column 1.
    const QList<QCheckBox *> all = findChildren<QCheckBox *>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < all.size(); ++i)
        boxes->addWidget(all[i], i % 10, i / 10);
    layout->addLayout(boxes);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Output"), m_outputMode);
    form->addRow(QStringLiteral("Output Zeichenkodierung"), m_outputEncoding);
    form->addRow(QStringLiteral("Input Zeichenkodierung"), m_inputEncoding);
    form->addRow(utf8("Einrücken:"), m_indent);
    form->addRow(QStringLiteral("Doctype:"), m_doctype);
    layout->addLayout(form);

    // The options applyOptions returns are dropped here; what matters is that they are stored
    // before the dialog is accepted.
    layout->addLayout(okCancelHelpRow(
        this,
        [this] {
            applyOptions();
            accept();
        },
        kSetupHelpContext, {kSetupOk, kSetupCancel, kSetupHelp}));

    // Must come after every control has been created and named, so each stored value finds its
    // control.
    loadFormState(this);
}

QCheckBox *TidySetupDialog::addBox(const char *name, const char *caption, bool checked)
{
    return namedCheckBox(this, name, caption, checked);
}

// indexOf gives -1 for a current text missing from items, which leaves the list with no selection.
QComboBox *TidySetupDialog::addList(const char *name, const QStringList &items, const QString &current)
{
    auto *list = new QComboBox(this);
    list->setObjectName(QLatin1String(name));
    list->addItems(items);
    list->setCurrentIndex(int(items.indexOf(current)));
    return list;
}

TidyOptions TidySetupDialog::options() const
{
    TidyOptions o;
    o.addXmlDecl = m_addXmlDecl->isChecked();
    o.dropProprietaryAttributes = m_dropProprietary->isChecked();
    o.dropEmptyParas = m_dropEmptyParas->isChecked();
    o.dropFontTags = m_dropFontTags->isChecked();
    o.joinClasses = m_joinClasses->isChecked();
    o.joinStyles = m_joinStyles->isChecked();
    o.fixQuotes = m_fixQuotes->isChecked();
    o.makeClean = m_makeClean->isChecked();
    o.wordCleanup = m_wordCleanup->isChecked();
    o.fixBackslash = m_fixBackslash->isChecked();
    o.fixUri = m_fixUri->isChecked();
    o.indentAttributes = m_indentAttributes->isChecked();
    o.mergeDivs = m_mergeDivs->isChecked();
    o.ncr = m_ncr->isChecked();
    o.replaceColors = m_replaceColors->isChecked();
    o.inputXml = m_inputXml->isChecked();
    o.wrapAttributes = m_wrapAttributes->isChecked();
    o.logicalEmphasis = m_logicalEmphasis->isChecked();
    // The list index is stored as it stands; Auto is 3, and the blank caption at index 4 counts as
    // html according to TidyOptions.
    o.outputMode = m_outputMode->currentIndex();
    o.outputEncoding = m_outputEncoding->currentIndex();
    o.inputEncoding = m_inputEncoding->currentIndex();
    o.indent = m_indent->value();
    // The doctype is passed on as the caption text, not as an index.
    o.doctype = m_doctype->currentText();
    o.encloseBlockText = m_encloseBlockText->isChecked();
    o.encloseText = m_encloseText->isChecked();
    // The wrap column is the editor's right margin at the time of the call.
    o.wrap = editorSettings().rand;
    return o;
}

// Stores the controls first so the settings file matches what the caller gets back.
TidyOptions TidySetupDialog::applyOptions()
{
    saveFormState(this);
    return options();
}
