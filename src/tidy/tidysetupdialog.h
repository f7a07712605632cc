#pragma once

#include "tidy/tidyoptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;

// "TidySetup": the tidy options, kept in the settings file. Every tidying makes one (shown
// or not) so that the stored options are read, applied and stored again.
class TidySetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit TidySetupDialog(QWidget *parent = nullptr);

    // The options the controls show, with the editor's right margin as the wrap column.
    TidyOptions options() const;
    // options(), after storing the controls in the settings file.
    TidyOptions applyOptions();

private:
    QCheckBox *addBox(const char *name, const char *caption, bool checked);
    QComboBox *addList(const char *name, const QStringList &items, const QString &current);

    QCheckBox *m_addXmlDecl, *m_dropProprietary, *m_dropEmptyParas, *m_dropFontTags, *m_joinClasses,
        *m_joinStyles, *m_fixQuotes, *m_makeClean, *m_wordCleanup, *m_fixBackslash, *m_fixUri, *m_indentAttributes,
        *m_mergeDivs, *m_ncr, *m_replaceColors, *m_inputXml, *m_wrapAttributes, *m_logicalEmphasis,
        *m_encloseBlockText, *m_encloseText;
    QComboBox *m_outputMode, *m_outputEncoding, *m_inputEncoding, *m_doctype;
    QSpinBox *m_indent;
};
