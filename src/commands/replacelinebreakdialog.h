#pragma once

#include <QDialog>

class QComboBox;

// "Zeilenumbruch ersetzen": replaces every CR LF of sourceText by the chosen text.
class ReplaceLineBreakDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReplaceLineBreakDialog(QWidget *parent = nullptr);
    static ReplaceLineBreakDialog *instance();

    QString sourceText;
    QComboBox *breakList = nullptr;

private:
    void applyAndClose();
};
