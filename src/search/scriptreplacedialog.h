#pragma once

#include "search/replaceall.h"
#include "search/scriptpreview.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QTableWidget;

// "Suchen und Ersetzen - Skript": edits, loads, saves and runs a replace script of up to
// 100 steps. One instance for the program, created on first use.
class ScriptReplaceDialog : public QDialog {
    Q_OBJECT
public:
    static ScriptReplaceDialog *instance();
    static void destroyInstance();

    explicit ScriptReplaceDialog(QWidget *parent = nullptr);
    ~ScriptReplaceDialog() override;

    QString workText;      // the text to work on
    int replacements = 0;     // replacements of the last run
    QString scriptFile; // path of the script file

    // Runs the script on every open document and returns the total (MainWindow.replaceInFileList).
    std::function<int(const QList<SearchRecord> &)> allFiles;
    // For the preview: the name of the document workText comes from, whether it is a selection,
    // and every open document as the run over all windows would take it.
    QString workName;
    bool workIsSelection = false;
    std::function<QList<ScriptPreview::Source>()> allSources;

    QList<SearchRecord> steps() const { return m_steps; }
    void setSteps(const QList<SearchRecord> &steps);
    // Stores rec as a new last step; false (with the error shown) at the limit.
    bool appendStep(const SearchRecord &rec);

    void appendEntry();
    void replace();
    void deleteEntry();
    void clearScript();
    void load();
    void save();
    void runScript();
    void runScriptOnAllFiles();
    // "Vorschau": what the script would do, per document and step, without changing anything.
    void showPreview();
    // The report of the preview for the current document, or for every open document.
    QString previewReport(bool allDocuments) const;

    QTableWidget *actionTable = nullptr;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void layoutColumns();
    void refreshGrid();
    int selectedStep() const;

    QList<SearchRecord> m_steps;
};
