#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;

// Counting has no help page of its own; its "&Hilfe" opens the program's help.
constexpr int kCountHelpContext = 100;

// "Zählen": counts the matches of a regular expression in a copy of the document's text.
class CountDialog : public QDialog {
    Q_OBJECT
public:
    explicit CountDialog(const QString &text, QWidget *parent = nullptr);
    ~CountDialog() override;

    QString Ed; // the text, CR LF between lines
    int Found = 0;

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
