/*
 * Shows the clipboard history as a grid of number, time, length and file name, with a read-only
 * preview of the chosen entry below it. It inserts an entry into the document window it was last
 * shown for. The grid follows the store's add and remove signals row for row, so a grid row serves
 * as a history index. File names are shortened to the file column's pixel width and shortened
 * again whenever that width changes. Delete goes to the store and comes back as a signal.
 */
#include "clipboard/clipboardhistorywindow.h"

#include "clipboard/clipboardnames.h"
#include "clipboard/clipboardstore.h"
#include "document/documenthost.h"
#include "document/documentwindow.h"
#include "document/sourceedit.h"
#include "highlight/stockhighlighter.h"
#include "platform/helpopener.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace ClipboardNames;

namespace {
enum Column { NumberColumn, TimeColumn, LengthColumn, FileColumn, ColumnCount };

QString longTimeText(const QTime &time)
{
    // The locale's long format carries a time-zone name, which the grid has no room for.
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // Removes every 't', the time-zone field, and the trim drops the blank left behind: "HH:mm:ss
    // t" becomes "HH:mm:ss".
    format.remove(QLatin1Char('t'));
    return QLocale::system().toString(time, format.trimmed());
}
} // namespace

// Returns the path unchanged when it fits; otherwise it returns the first shortening that fits,
// written with forward slashes, or an empty string. For "/home/u/docs/a.txt" the tries are
// "/.../u/docs/a.txt", "/.../docs/a.txt", "/.../a.txt", ".../a.txt", then "a.txt...", "a.tx..."
// and so on.
QString shortenPath(const QString &path, const std::function<bool(const QString &)> &fits)
{
    if (fits(path))
        return path;
    const QString sep = QStringLiteral("/");
    QStringList parts = QDir::fromNativeSeparators(path).split(sep);
    if (parts.size() >= 3) {
        const QString head = parts.first();
        const QString fileName = parts.last();
        // Folders after the first part go, one by one from the left.
        for (qsizetype drop = 1; drop <= parts.size() - 2; ++drop) {
            const QStringList rest = parts.mid(1 + drop);
            const QString candidate = head + sep + QStringLiteral("...") + sep + rest.join(sep);
            if (fits(candidate))
                return candidate;
        }
        const QString candidate = QStringLiteral("...") + sep + fileName;
        if (fits(candidate))
            return candidate;
        parts = {fileName};
    }
    // Reached with fewer than three parts, or when no form with folders fits: characters go from
    // the name's end until the name plus "..." fits.
    QString name = parts.last();
    while (!name.isEmpty() && !fits(name + QStringLiteral("...")))
        name.chop(1);
    return name.isEmpty() ? QString() : name + QStringLiteral("...");
}

// Puts the grid above the preview with the buttons below, lists what the history already holds,
// then follows the store's signals.
ClipboardHistoryWindow::ClipboardHistoryWindow(ClipboardStore *store, QWidget *parent)
    : QWidget(parent, Qt::Window), m_store(store)
{
    setObjectName(QLatin1String(kHistoryWindow));
    setWindowTitle(QLatin1String(kHistoryCaption));
    resize(520, 420);

    m_grid = new QTableWidget(0, ColumnCount, this);
    m_grid->setObjectName(QLatin1String(kHistoryGrid));
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("Nr."), QStringLiteral("Uhrzeit"), QStringLiteral("Länge"), QStringLiteral("Dateiname")});
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setColumnWidth(NumberColumn, 64);
    m_grid->setColumnWidth(TimeColumn, 96);
    m_grid->setColumnWidth(LengthColumn, 96);
    // The file column takes the rest of the grid's width; names are shortened to fit it.
    m_grid->horizontalHeader()->setStretchLastSection(true);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column == FileColumn)
            reshortenFileNames();
    });
    m_grid->viewport()->installEventFilter(this);
    // A click and a keyboard move both preview the row; a double click inserts it.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { previewEntry(row); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) { previewEntry(row); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { insertEntry(row); });

    m_preview = new SourceEdit(this);
    m_preview->setObjectName(QLatin1String(kHistoryPreview));
    m_preview->setReadOnly(true);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_grid);
    splitter->addWidget(m_preview);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);

    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    QPushButton *insert = button(kInsertButton, QString::fromUtf8(kInsertCaption));
    QPushButton *remove = button(kDeleteButton, QString::fromUtf8(kDeleteCaption));
    QPushButton *ok = button(kOkButton, QStringLiteral("&OK"));
    QPushButton *help = button(kHelpButton, QStringLiteral("&Hilfe"));
    connect(insert, &QPushButton::clicked, this, [this] { insertEntry(m_grid->currentRow()); });
    connect(remove, &QPushButton::clicked, this, [this] { deleteEntry(m_grid->currentRow()); });
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    connect(help, &QPushButton::clicked, this, [] { openHelp(kHistoryHelpContext); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(insert);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(help);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    // Made when first asked for: what was copied before is listed at once.
    while (m_grid->rowCount() < store->history().size())
        appendRow();
    connect(store, &ClipboardStore::historyEntryAdded, this, &ClipboardHistoryWindow::appendRow);
    // Removing the same row keeps the indexes aligned. The preview is refreshed because the
    // current row may now show another entry or none.
    connect(store, &ClipboardStore::historyEntryRemoved, this, [this](qsizetype index) {
        m_grid->removeRow(int(index));
        previewEntry(m_grid->currentRow());
    });
}

// Remembers the window that inserts go to and gives the preview that window's highlighting and
// font. The preview gets a fresh lexer built from the target's highlighter, or none; the old lexer
// is deleted only once it has been replaced.
void ClipboardHistoryWindow::showFor(DocumentWindow *form)
{
    m_target = form;
    if (form) {
        QsciLexer *own = m_preview->lexer();
        Highlighter *h = form->editor->lexer() ? highlighterOfLexer(form->editor->lexer()) : nullptr;
        m_preview->setLexer(h ? makeEditorLexer(h, m_preview) : nullptr);
        if (own && own != m_preview->lexer())
            delete own;
        m_preview->setFont(form->editor->font());
    }
    show();
    raise();
    activateWindow();
}

// Null when the target was destroyed or is no longer among the host's document windows.
DocumentWindow *ClipboardHistoryWindow::targetWindow() const
{
    // A window counts from the moment it has answered its closing questions as closed.
    if (!m_target || !m_target->host()->documentWindows().contains(m_target.data()))
        return nullptr;
    return m_target;
}

// The entry's text replaces the target's selection. Nothing happens without a live target or with
// a row out of range, such as -1.
void ClipboardHistoryWindow::insertEntry(int row)
{
    DocumentWindow *target = targetWindow();
    if (!target || row < 0 || row >= m_store->history().size())
        return;
    target->editor->setSelText(m_store->history().at(row).text);
    target->textMayHaveChanged();
}

// Only asks the store; the grid row goes when historyEntryRemoved comes back.
void ClipboardHistoryWindow::deleteEntry(int row)
{
    if (row >= 0 && row < m_store->history().size())
        m_store->removeFromHistory(row);
}

void ClipboardHistoryWindow::previewEntry(int row)
{
    const bool entry = row >= 0 && row < m_store->history().size();
    // Read-only is lifted just for the write and restored at once, so the user still cannot edit
    // the preview; an out-of-range row empties it.
    m_preview->setReadOnly(false);
    m_preview->setWholeText(entry ? m_store->history().at(row).text : QString());
    m_preview->setReadOnly(true);
}

void ClipboardHistoryWindow::appendRow()
{
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    fillRow(row);
}

// Rebuilds every cell of the row, replacing the old items. With a file column 200 pixels wide,
// names are measured against 192 pixels in the grid's font; the tooltip keeps the full name.
void ClipboardHistoryWindow::fillRow(int row)
{
    const ClipboardHistory::Entry &e = m_store->history().at(row);
    const QFontMetrics fm(m_grid->font());
    const int room = m_grid->columnWidth(FileColumn) - 8;
    const QString shown = shortenPath(e.fileName, [&](const QString &s) { return fm.horizontalAdvance(s) <= room; });
    const QString cells[ColumnCount] = {QString::number(e.number), longTimeText(e.time), QString::number(e.text.size()),
                                        shown};
    for (int c = 0; c < ColumnCount; ++c) {
        auto *item = new QTableWidgetItem(cells[c]);
        if (c == FileColumn)
            item->setToolTip(e.fileName);
        m_grid->setItem(row, c, item);
    }
}

// Show is caught as well, so names are shortened for the width the column has when first
// displayed; the event itself always passes on.
bool ClipboardHistoryWindow::eventFilter(QObject *watched, QEvent *e)
{
    // The stretched column gets its width after the grid's resize: shorten once that is done.
    if (watched == m_grid->viewport() && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
        QTimer::singleShot(0, this, &ClipboardHistoryWindow::reshortenFileNames);
    return QWidget::eventFilter(watched, e);
}

// Called when the file column is resized and, deferred, after the grid's viewport resizes.
void ClipboardHistoryWindow::reshortenFileNames()
{
    // The file names were shortened for the old width.
    for (int row = 0; row < m_grid->rowCount(); ++row)
        fillRow(row);
}
