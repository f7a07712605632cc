#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// "Code Vorlagen": opens, edits and saves the template file of any language. It does not
// block the main window, and keeps its contents between showings.
class CodeTemplatesDialog : public QDialog {
    Q_OBJECT
public:
    // `languages` gives the language names of the assignment table, in its order.
    explicit CodeTemplatesDialog(std::function<QStringList()> languages, QWidget *parent = nullptr);

    QLabel *languageLabel = nullptr;
    QListWidget *languageList = nullptr;
    QPlainTextEdit *templateEditor = nullptr;
    QPushButton *newButton = nullptr;
    QPushButton *openButton = nullptr;
    QPushButton *saveButton = nullptr;
    QPushButton *helpButton = nullptr;
    QPushButton *closeButton = nullptr;

    // The chosen entry: 0 until the user clicks the list, -1 after a click on no entry.
    int chosenIndex() const { return m_chosen; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void newTemplates();
    void openTemplates();
    void saveTemplates();
    // The template file of the chosen language; empty, after telling the user, when none is chosen.
    QString chosenFile();

    std::function<QStringList()> m_languages;
    int m_chosen = 0;
};

// The program's dialog, created on first use and kept; shows it.
CodeTemplatesDialog *showCodeTemplatesDialog(QWidget *parent, std::function<QStringList()> languages);
