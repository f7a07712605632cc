#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QPlainTextEdit;
class QPushButton;
class SourceEdit;

// A place a line of the results leads to.
struct ResultTarget {
    SourceEdit *editor = nullptr;
    int line = 1;
    int column = 1;
};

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

    // New lines for an editor; the locator and the stop button of earlier lines go.
    void setLines(const QStringList &lines, SourceEdit *editor);
    void jumpToResult();

    // Finds places the "Zeile:"/"Spalte:" form does not name (compiler messages, other files);
    // no value leaves the line to that form.
    using Locator = std::function<std::optional<ResultTarget>(const QString &line)>;
    void setLocator(Locator locator);
    // Shows a button that stops whatever is still filling the list; an empty function hides it.
    void setStopHandler(std::function<void()> stop);
    QPushButton *stopButton = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Locator m_locator;
    std::function<void()> m_stop;
};
