#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// "Viewer setzen": the list of external programs, one entry "<extension> <command>" per line.
// One instance serves the whole run; it is made on first use.
class ExternalProgramsDialog : public QDialog {
    Q_OBJECT
public:
    // The one instance, made with `parent` on first use.
    static ExternalProgramsDialog *instance(QWidget *parent = nullptr);
    static void destroyInstance();

    explicit ExternalProgramsDialog(QWidget *parent = nullptr);
    ~ExternalProgramsDialog() override;

    QStringList entryList() const;
    bool noResult() const;
    // Opens a script file in a document window (double-click on its entry).
    void setScriptOpener(std::function<void(const QString &)> opener) { m_openScript = std::move(opener); }

    QListWidget *entries = nullptr;
    QLineEdit *extension = nullptr;
    QLineEdit *program = nullptr;
    QCheckBox *noQuotes = nullptr;
    QCheckBox *noResultBox = nullptr;
    QPushButton *addButton = nullptr;
    QPushButton *deleteButton = nullptr;
    QPushButton *changeButton = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *helpButton = nullptr;

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showEntry(QListWidgetItem *item);
    void normaliseExtension();
    QString newEntryText() const;
    void addEntry();
    void changeEntry();
    void deleteEntries();
    void markSelectedEntry();
    void chooseProgram();
    void openScriptOf(QListWidgetItem *item);
    void saveEntries();

    std::function<void(const QString &)> m_openScript;
};
