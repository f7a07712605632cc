#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QsciScintilla;
class LexerAdapter;
class GeneralHighlighter;

// "Highlighter definieren": edits, loads and saves the definition of a user-defined
// language on a working general highlighter; a live sample shows its colouring.
class HighlighterDefinitionDialog : public QDialog {
    Q_OBJECT
public:
    explicit HighlighterDefinitionDialog(QWidget *parent = nullptr);
    ~HighlighterDefinitionDialog() override;

    GeneralHighlighter *workingHighlighter() const { return m_syn; }
    // Called by "&Schließen" before the form closes: rebuilds the extension assignment table.
    std::function<void()> onRebuildAssignments;

    // Controls (object names as the captions without "&" and umlauts spelled out).
    QListWidget *commentStyleList;
    QCheckBox *detectPreprocessorBox;
    QCheckBox *multiLineStringsBox;
    QLineEdit *languageNameEdit;
    QLineEdit *filterStringEdit;
    QLineEdit *defaultExtensionEdit;
    QRadioButton *stringDelimiterButtons[3];
    QPushButton *keywordList;
    QPushButton *parametersButton;
    QPushButton *operandsEdit;
    QPushButton *reservedWordsEdit;
    QPushButton *codeSample;
    QPushButton *loadButton;
    QPushButton *saveAction;
    QPushButton *closeButton;
    QPushButton *helpButton;
    QsciScintilla *sampleEditor;

    // The handlers of the buttons.
    void load();
    void save();
    void closeWindow();
    void editWordList(int which); // 0 keywords, 1 parameter, 2 operands, 3 special variables
    void editSample();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void controlsToHighlighter();
    void highlighterToControls(const QString &extension);
    void setWorkingHighlighter(GeneralHighlighter *h);
    void refreshSample();

    GeneralHighlighter *m_syn = nullptr;
    LexerAdapter *m_lexer = nullptr;
    QString m_saveFileName;
    bool m_updating = false;
};

// Shows the definition form modally (created on first use and kept). `rebuildAssignments`
// is what "&Schließen" runs first: the assignment table's reset.
void showHighlighterDefinitionForm(QWidget *parent, const std::function<void()> &rebuildAssignments = {});
