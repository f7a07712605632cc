#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;

// "Zählen": counts the matches of a regular expression in a copy of the document's lines.
class CountDialog : public QDialog {
    Q_OBJECT
public:
    explicit CountDialog(const QStringList &lines, QWidget *parent = nullptr);
    ~CountDialog() override;

    QStringList Ed;
    int Found = 0;

    void applyAndClose();

    QLineEdit *suche = nullptr;
    QCheckBox *ignorecase = nullptr;
    QCheckBox *worte = nullptr;
    QLabel *erg = nullptr;
};
