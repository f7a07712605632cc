#pragma once

#include "search/replaceall.h"
#include "search/searchfield.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

// "Suchen und Ersetzen", the extended replace: fills the program-wide SearchRecord and, unless
// opened in its settings-only mode, runs the replace-all routine on the text given to it.
// One instance for the program; its histories "Quillon.Suchliste" and "Quillon.Ersetzliste"
// are read at creation and written when it is destroyed.
class ExtendedReplaceDialog : public QDialog {
    Q_OBJECT
public:
    static ExtendedReplaceDialog *instance();
    static void destroyInstance();

    explicit ExtendedReplaceDialog(QWidget *parent = nullptr);
    ~ExtendedReplaceDialog() override;

    // Shows the dialog modally. Returns true when closed with "Ersetzen".
    bool execute(bool settingsOnly);

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    int replacements() const { return m_replacements; }
    void setFileName(const QString &name) { m_fileName = name; }
    void setSearchText(const QString &text);
    // Fills the controls from a record (texts and the six switches).
    void loadRecord(const SearchRecord &rec);
    SearchRecord controlsRecord() const;
    QStringList searchHistory() const;
    QStringList replaceHistory() const;

    SearchField *searchEdit = nullptr;
    SearchField *replaceEdit = nullptr;
    QCheckBox *cbIgnoreCase = nullptr;
    QCheckBox *cbOnlyWords = nullptr;
    QCheckBox *cbRegularExpression = nullptr;
    QCheckBox *cbControlcharHash = nullptr;
    QCheckBox *cbControlCharSlash = nullptr;
    QCheckBox *cbControlCharDash = nullptr;
    QPushButton *btnRegExp = nullptr;
    QPushButton *btnSearchMultiLine = nullptr;
    QPushButton *btnReplaceMultiLine = nullptr;
    QPushButton *btnClearList = nullptr;
    QPushButton *btnReplace = nullptr;
    QPushButton *btnClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void replace();
    void closeWindow();
    void editMultiline(QComboBox *combo, const QString &caption);
    void addToHistory(QComboBox *combo);
    QString historyFile(const char *name) const;

    QString m_text;
    QString m_fileName;
    int m_replacements = 0;
    bool m_settingsOnly = false;
};
