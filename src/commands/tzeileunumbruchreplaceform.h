#pragma once

#include <QDialog>

class QComboBox;

// "Zeilenumbruch ersetzen": replaces every CR LF of SourceText by the chosen text.
class Tzeileunumbruchreplaceform : public QDialog {
    Q_OBJECT
public:
    explicit Tzeileunumbruchreplaceform(QWidget *parent = nullptr);
    static Tzeileunumbruchreplaceform *instance();

    QString SourceText;
    QComboBox *liste = nullptr;

private:
    void okClick();
};
