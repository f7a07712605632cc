#pragma once

#include "search/textsearch.h"
#include "search/searchfield.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class RadioGroup;

// The find and replace dialog: one instance for the program, created on first use. Its
// keys live in section "Suchdialog" of the settings file, its histories beside it in
// "<settings>.suchen" and "<settings>.ersetzen".
class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    static FindReplaceDialog *instance();
    static void destroyInstance(); // for tests and program end

    explicit FindReplaceDialog(QWidget *parent = nullptr);
    ~FindReplaceDialog() override;

    // Modal; the options shown are taken from and handed back into options.
    bool showFindDialog(SearchOptions &options);
    bool showReplaceDialog(SearchOptions &options);

    QString searchText() const;
    void setSearchText(const QString &text);
    QString replaceText() const;
    bool regularExpression() const;
    QStringList searchHistory() const;
    QStringList replaceHistory() const;

    SearchField *cbSearchText = nullptr;
    SearchField *cbReplaceText = nullptr;
    QLabel *lblReplaceText = nullptr;
    QCheckBox *cbSearchCaseSensitive = nullptr;
    QCheckBox *cbSearchWholeWords = nullptr;
    QCheckBox *cbSearchFromCursor = nullptr;
    QCheckBox *cbSearchSelectedOnly = nullptr;
    QCheckBox *cbRegularExpression = nullptr;
    QCheckBox *cbPrompt = nullptr;
    QCheckBox *cbReplaceAll = nullptr;
    RadioGroup *rgSearchDirection = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool showFor(SearchOptions &options, bool replacing);
    void readState();
    void writeState();
    QString historyFile(const QString &ext) const;
};
