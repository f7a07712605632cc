#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

// "HTML zu CSV Konverter": separators and number handling for the table commands. One
// instance for the program's life, so the entries persist between uses.
class HtmlToCsvDialog : public QDialog {
    Q_OBJECT
public:
    explicit HtmlToCsvDialog(QWidget *parent = nullptr);
    static HtmlToCsvDialog *instance();

    QString numberFormat = QStringLiteral("%g");
    QString stringDelimiter = QStringLiteral("\"");
    QString fieldDelimiter = QStringLiteral(";");
    bool recognizenumbers = false;

    QLineEdit *fieldDelimiterEdit = nullptr;
    QLineEdit *stringDelimiterEdit = nullptr;
    QCheckBox *checkNumbersBox = nullptr;
    QLineEdit *numberFormatBox = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void applyAndClose();
};
