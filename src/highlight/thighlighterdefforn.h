#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QsciScintilla;
class SynLexerAdapter;
class TSynGeneralSyn;

// "Highlighter definieren": edits, loads and saves the definition of a user-defined
// language on a working general highlighter; a live sample shows its colouring.
class THighlighterDefForn : public QDialog {
    Q_OBJECT
public:
    explicit THighlighterDefForn(QWidget *parent = nullptr);
    ~THighlighterDefForn() override;

    TSynGeneralSyn *workingHighlighter() const { return m_syn; }
    // Called by "&Schließen" before the form closes: rebuilds the extension assignment table.
    std::function<void()> onRebuildAssignments;

    // Controls (object names as the captions without "&" and umlauts spelled out).
    QListWidget *Kommentare;
    QCheckBox *ErkennePreprozessor;
    QCheckBox *MehrzeilligeStrings;
    QLineEdit *Sprachbezeichnung;
    QLineEdit *Filterstring;
    QLineEdit *Standarderweiterung;
    QRadioButton *Stringdelimiter[3];
    QPushButton *Schluesselworte;
    QPushButton *ParameterBtn;
    QPushButton *Operanden;
    QPushButton *ReservierteWorte;
    QPushButton *Codebeispiel;
    QPushButton *Laden;
    QPushButton *Speichern;
    QPushButton *Schliessen;
    QPushButton *Hilfe;
    QsciScintilla *Sample;

    // The handlers of the buttons.
    void Ladenclick();
    void Speichernclick();
    void Schliessenclick();
    void editWordList(int which); // 0 keywords, 1 parameter, 2 operands, 3 special variables
    void editSample();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void controlsToHighlighter();
    void highlighterToControls(const QString &extension);
    void setWorkingHighlighter(TSynGeneralSyn *h);
    void refreshSample();

    TSynGeneralSyn *m_syn = nullptr;
    SynLexerAdapter *m_lexer = nullptr;
    QString m_saveFileName;
    bool m_updating = false;
};

// Shows the definition form modally (created on first use and kept). `rebuildAssignments`
// is what "&Schließen" runs first: the assignment table's reset.
void showHighlighterDefinitionForm(QWidget *parent, const std::function<void()> &rebuildAssignments = {});
