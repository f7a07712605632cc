#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

// The shared modal dialog for editing a multi-line text or a word list. Callers set their
// own caption; the memo shows the editor font when the caller gives it one.
class SimpleTextDialog : public QDialog {
    Q_OBJECT
public:
    static const QString DefaultCaption; // "Mehrzeilligen Text editieren"

    explicit SimpleTextDialog(QWidget *parent = nullptr);

    QPlainTextEdit *textEdit = nullptr;
    QPushButton *closeButton = nullptr; // "Schließen": accepts
    QPushButton *cancelButton = nullptr;
    QPushButton *helpButton = nullptr;

    QString text() const;
    void setText(const QString &text);
    QStringList lines() const;
    void setLines(const QStringList &lines);
    void setMemoFont(const QString &family, int pointSize);
    // Help page of the "&Hilfe" button; 0 shows none.
    int helpContext = 0;
};

// The program-wide instance, created on first use and kept until the program ends.
SimpleTextDialog &simpleTextForm();
