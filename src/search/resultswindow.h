#pragma once

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;
class SourceEdit;

// "Ergebnis der Suche": message lines of another Part (compiler output, tidy messages) that
// belong to one editor window; a line naming "Zeile:" and "Spalte:" jumps there.
class ResultsWindow : public QWidget {
    Q_OBJECT
public:
    static ResultsWindow *instance();
    static void destroyInstance();
    explicit ResultsWindow(QWidget *parent = nullptr);
    ~ResultsWindow() override;

    QPlainTextEdit *res = nullptr;
    QPointer<SourceEdit> Editform;

    void setLines(const QStringList &lines, SourceEdit *editor);
    void jumpToResult();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
