#pragma once

#include <QDialog>
#include <QList>
#include <functional>

class QButtonGroup;
class QPushButton;
class SourceEdit;

// Where the counter finds its documents (the main window supplies them).
struct CodeCountDocuments {
    std::function<SourceEdit *()> active;         // editor of the active document window, or nullptr
    std::function<QList<SourceEdit *>()> all;     // editors of every document window
    std::function<int()> childWindowCount;        // child windows of the main window
};

// "Codenzeilen zählen": counts the code lines of the current or of all documents.
class CodeLineCountDialog : public QDialog {
    Q_OBJECT
public:
    CodeLineCountDialog(CodeCountDocuments documents, QWidget *parent = nullptr);

    QButtonGroup *languageKind = nullptr; // 0 Pascal, 1 C group
    QPushButton *inCurrentFile = nullptr;
    QPushButton *inAllFiles = nullptr;

    void countInCurrentWindow();
    void countInAllWindows();

private:
    CodeCountDocuments m_docs;
};

// "Zähle Quelltextzeilen ...": opens the dialog non-modally; it frees itself when closed.
CodeLineCountDialog *countCodeLines(CodeCountDocuments documents, QWidget *parent);
