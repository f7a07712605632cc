#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;

// Counting has no help page of its own; its "&Hilfe" opens the program's help.
constexpr int kCountHelpContext = 100;

// "Zählen": counts the matches of a regular expression in the document's text.
class CountDialog : public QDialog {
    Q_OBJECT
public:
    // utf8 is the document's bytes, not copied: the document must not change while the
    // dialog is open (it is modal). lineBreak is the document's line break.
    CountDialog(QByteArrayView utf8, const QByteArray &lineBreak, QWidget *parent = nullptr);
    ~CountDialog() override;

    QByteArrayView Ed;
    QByteArray EdLineBreak;
    int found = 0;

    void applyAndClose();
    // How often the progress label was refreshed during the last count.
    int labelRefreshes() const { return m_labelRefreshes; }

    QLineEdit *searchEdit = nullptr;
    QCheckBox *ignoreCaseBox = nullptr;
    QCheckBox *wordsBox = nullptr;
    QLabel *resultLabel = nullptr;

private:
    int m_labelRefreshes = 0;
};
