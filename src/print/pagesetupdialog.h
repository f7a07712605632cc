#pragma once

#include "print/printsettings.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QTextCharFormat;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTextEdit;
class QToolBar;
class ColourSwatch;

// "Seiteneinstellungen": margins and options on one tab, header and footer texts on the other.
// Used as: setValues, exec, getValues; the values are taken over however it is closed.
class PageSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PageSetupDialog(QWidget *parent = nullptr);

    void setValues(const PrintSettings &settings);
    // Writes the dialog's values into settings. A length that is not a number is reported;
    // it and the lengths read after it keep their values, the rest is taken over.
    void getValues(PrintSettings &settings);

    // Runs the dialog on the settings, the way every caller uses it.
    static void edit(PrintSettings &settings, QWidget *parent);

private:
    struct PartWidgets {
        std::array<QTextEdit *, 3> boxes{};
        QCheckBox *mirror = nullptr;
        QCheckBox *line = nullptr;
        QCheckBox *box = nullptr;
        QCheckBox *shadow = nullptr;
        ColourSwatch *lineColour = nullptr;
        ColourSwatch *shadowColour = nullptr;
    };
    QWidget *createMarginsTab();
    QWidget *createHeaderFooterTab();
    QWidget *createPartGroup(PartWidgets &part, bool header);
    void unitChanged(int index);
    std::optional<double> fieldValue(int field) const;
    void showField(int field, double value);
    void fillPart(PartWidgets &part, const HeaderFooter &hf);
    void readPart(const PartWidgets &part, HeaderFooter &hf) const;
    void insertPlaceholder(const QString &text);
    void changeLineFont(const std::function<void(QTextCharFormat &)> &change);
    void chooseLineFont();
    QTextEdit *currentBox() const;

    QTabWidget *m_tabs = nullptr;
    std::array<QLineEdit *, kMarginFieldCount> m_fields{};
    // What each field showed last, so that switching units back and forth keeps exact values.
    std::array<double, kMarginFieldCount> m_shownValues{};
    std::array<QString, kMarginFieldCount> m_shownTexts{};
    QComboBox *m_units = nullptr;
    int m_shownUnit = 0;
    QCheckBox *m_mirrorMargins = nullptr;
    QCheckBox *m_lineNumbers = nullptr;
    QCheckBox *m_lineNumbersInMargin = nullptr;
    QCheckBox *m_highlight = nullptr;
    QCheckBox *m_colours = nullptr;
    QCheckBox *m_wrap = nullptr;
    PartWidgets m_header;
    PartWidgets m_footer;
    QToolBar *m_toolBar = nullptr;
    QTextEdit *m_lastBox = nullptr;
    PrintFont m_headerFont;
    PrintFont m_footerFont;
};
