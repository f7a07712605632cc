/*
 * Keeps one shared results window, made on the first call to instance() and released by
 * destroyInstance() or by its own destructor. The window shows read-only lines that belong to one
 * editor. setLines replaces the text and clears the locator and the stop handler, so callers set
 * those again afterwards. A mouse release in the text, or the jump button, reads the line under
 * the caret and asks the locator for a target; without one it parses the line itself. It then
 * moves that editor's caret there and brings the editor's window to the front.
 */
#include "search/resultswindow.h"

#include "document/sourceedit.h"
#include "search/logfilter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {
// The single window shared by instance(), destroyInstance() and the destructor; it is null
// whenever no such window exists.
ResultsWindow *g_instance = nullptr;
}

ResultsWindow *ResultsWindow::instance()
{
    if (!g_instance)
        g_instance = new ResultsWindow;
    return g_instance;
}

void ResultsWindow::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

// Qt::Window makes this a top-level window even when it is given a parent.
ResultsWindow::ResultsWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Ergebnisform"));
    setWindowTitle(QStringLiteral("Ergebnis der Suche"));
    auto *v = new QVBoxLayout(this);
    res = new QPlainTextEdit(this);
    res->setObjectName(QStringLiteral("res"));
    res->setReadOnly(true);
    res->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Mouse events reach the viewport and not the text edit itself, so the filter watches the
    // viewport to jump on each click.
    res->viewport()->installEventFilter(this);
    v->addWidget(res, 1);
    auto *row = new QHBoxLayout;
    stopButton = new QPushButton(QStringLiteral("Programm &anhalten"), this);
    stopButton->setObjectName(QStringLiteral("Anhalten"));
    // Stays hidden until setStopHandler receives a non-empty function.
    stopButton->hide();
    row->addWidget(stopButton);
    row->addStretch();
    auto *jump = new QPushButton(QStringLiteral("Springe an diese Zeile"), this);
    jump->setObjectName(QStringLiteral("Springe"));
    jump->setDefault(true);
    auto *close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("Schliessen"));
    row->addWidget(jump);
    row->addWidget(close);
    v->addLayout(row);
    connect(jump, &QPushButton::clicked, this, &ResultsWindow::jumpToResult);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    connect(stopButton, &QPushButton::clicked, this, [this] {
        // m_stop can be emptied by a later setLines, and calling an empty std::function throws, so
        // it is checked on every click.
        if (m_stop)
            m_stop();
    });
    resize(560, 260);
}

ResultsWindow::~ResultsWindow()
{
    // Clears the shared pointer only when this object is the shared window, so deleting a
    // separately made window leaves instance() untouched.
    if (g_instance == this)
        g_instance = nullptr;
}

void ResultsWindow::setLines(const QStringList &lines, SourceEdit *editor)
{
    res->setPlainText(lines.join(u'\n'));
    Editform = editor;
    // The old locator and stop handler belonged to the old lines, so both are dropped;
    // setStopHandler({}) also hides the button.
    m_locator = {};
    setStopHandler({});
}

void ResultsWindow::setLocator(Locator locator) { m_locator = std::move(locator); }

void ResultsWindow::setStopHandler(std::function<void()> stop)
{
    m_stop = std::move(stop);
    stopButton->setVisible(bool(m_stop));
}

bool ResultsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == res->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The press has already put the caret on the clicked line, so the jump reads that line.
        // Passing on the base result, which is false, still lets the release reach the viewport.
        const bool r = QWidget::eventFilter(watched, event);
        jumpToResult();
        return r;
    }
    return QWidget::eventFilter(watched, event);
}

void ResultsWindow::jumpToResult()
{
    // Only the caret's block is read. A wrapped message is still one block, so the whole line goes
    // to the locator.
    const QString text = res->textCursor().block().text();
    int line = 1, column = 1;
    SourceEdit *ed = Editform.data();
    // The locator is asked first and can name another editor. When it is empty or returns no
    // value, the line is parsed and the editor stays the one given to setLines.
    if (const std::optional<ResultTarget> at = m_locator ? m_locator(text) : std::nullopt) {
        ed = at->editor;
        line = at->line;
        column = at->column;
    } else {
        parseResultLine(text, &line, &column);
    }
    // Editform is a QPointer, so it is null once that editor has been destroyed; a locator may
    // also return a null editor.
    if (!ed)
        return; // a closed window: nothing to jump to
    // Column comes first, then line.
    ed->setCaretXY(column, line);
    // Bring the document window to the front.
    for (QWidget *w = ed; w; w = w->parentWidget()) {
        // Climbs the parents to the first MDI subwindow and makes it the active one; an editor
        // that sits in no MDI area is only raised below.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
            if (QMdiArea *area = sub->mdiArea())
                area->setActiveSubWindow(sub);
            break;
        }
    }
    ed->window()->raise();
    ed->window()->activateWindow();
    ed->setFocus();
}
