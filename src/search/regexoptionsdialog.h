#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class RegExpr;

// "Optionen für Reguläre Ausdrücke": the modifiers g, s, m, the line separators and the
// \s / \w classes of the shared expression object, and the compiled search text.
class RegexOptionsDialog : public QDialog {
    Q_OBJECT
public:
    static RegexOptionsDialog *instance();
    explicit RegexOptionsDialog(QWidget *parent = nullptr);
    ~RegexOptionsDialog() override;

    // Shows the values of re and the compiled form of searchText; writes the values back
    // into re when the dialog closes.
    void execute(RegExpr &re, const QString &searchText);
    // Takes the values of re into the controls / writes the controls into re.
    void load(const RegExpr &re);
    void store(RegExpr &re) const;
    void updateParsed();

    QCheckBox *lazyBox = nullptr; // checked: every quantifier lazy (modifier g off)
    QCheckBox *singleLineBox = nullptr; // s
    QCheckBox *multiLineBox = nullptr;    // m
    QLineEdit *lineBreaksBox = nullptr;
    QLineEdit *pairedBreaksBox = nullptr;
    QLineEdit *spaceCharsBox = nullptr;
    QLineEdit *wordCharsBox = nullptr;
    QPlainTextEdit *parsedPatternEdit = nullptr;

private:
    QString m_searchText;
};
