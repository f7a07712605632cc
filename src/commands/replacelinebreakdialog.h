#pragma once

#include <QDialog>

class QComboBox;

// "Zeilenumbruch ersetzen": replaces every CR LF of SourceText by the chosen text.
class ReplaceLineBreakDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReplaceLineBreakDialog(QWidget *parent = nullptr);
    static ReplaceLineBreakDialog *instance();

    QString SourceText;
    QComboBox *breakList = nullptr;

private:
    void applyAndClose();
};
