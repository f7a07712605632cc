/*
 * Supplies the frame shared by the shortcut dialogs and the key-capturing cell editor.
 * KeyCaptureEdit signals once a non-modifier key has produced a sequence. ShortcutCellDelegate
 * turns that signal into an immediate commit and close, storing the first combination as
 * shortcutText and reading cells back through parseShortcut. ShortcutGridDialog owns the menu bar
 * and the table and gives text access by row and column, the duplicate check and the HTML export.
 * It intercepts done() to ask the save question whenever askOnClose has set a callback.
 */
#include "menus/shortcutgrid.h"

#include "menus/menuapply.h"
#include "menus/menufiles.h"
#include "menus/menunames.h"
#include "menus/shortcuts.h"
#include "settings/folders.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QMenuBar>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace MenuFileNames;

void KeyCaptureEdit::keyPressEvent(QKeyEvent *e)
{
    // The base handler runs first, so keySequence() already holds the pressed combination when it
    // is checked.
    QKeySequenceEdit::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        // A bare modifier press only updates the display; capture waits for the key that completes
        // the combination.
        return;
    default:
        if (!keySequence().isEmpty())
            emit keyCaptured();
    }
}

QWidget *ShortcutCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *edit = new KeyCaptureEdit(parent);
    edit->setClearButtonEnabled(true);
    // The first combination pressed is the shortcut; an emptied cell is taken when the editor
    // loses focus.
    connect(edit, &KeyCaptureEdit::keyCaptured, this, [this, edit] {
        // createEditor is const but the delegate signals are not, hence the cast. Commit comes
        // before close so the model receives the key before the view discards the editor.
        auto *self = const_cast<ShortcutCellDelegate *>(this);
        emit self->commitData(edit);
        emit self->closeEditor(edit);
    });
    return edit;
}

void ShortcutCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *edit = static_cast<QKeySequenceEdit *>(editor);
    // Signals are blocked so that loading the cell text into the edit emits no change
    // notifications.
    const QSignalBlocker quiet(edit);
    edit->setKeySequence(keySequenceOf(parseShortcut(index.data().toString())));
}

void ShortcutCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const QKeySequence ks = static_cast<QKeySequenceEdit *>(editor)->keySequence();
    // An empty sequence, for example after the clear button, stores an empty cell rather than a
    // notation for key 0.
    model->setData(index, ks.isEmpty() ? QString() : shortcutText(ks[0].toCombined()));
}

ShortcutGridDialog::ShortcutGridDialog(const char *objectName, const char *caption, const QStringList &headers,
                                       QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QLatin1String(objectName));
    setWindowTitle(QString::fromUtf8(caption));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_menuBar = new QMenuBar(this);
    layout->setMenuBar(m_menuBar);
    m_grid = new QTableWidget(0, int(headers.size()), this);
    m_grid->setObjectName(QLatin1String(kGrid));
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_grid);
    resize(600, 500);
}

void ShortcutGridDialog::done(int result)
{
    // The question comes only when a save callback exists and the dialog is shown, so the overview
    // and hidden dialogs close without asking.
    if (m_save && isVisible()) {
        switch (prompter().messageDlg(QString::fromUtf8(kSaveQuestion), MsgType::Confirmation, MsgButtons::YesNoCancel)) {
        case MsgAnswer::Yes:
            m_save();
            break;
        case MsgAnswer::No:
            break;
        // Cancel, or any other answer, leaves the dialog open because QDialog::done is never
        // reached.
        default:
            return;
        }
    }
    QDialog::done(result);
}

void ShortcutGridDialog::appendRow(const QStringList &cells, int firstEditable)
{
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    for (int c = 0; c < cells.size(); ++c) {
        auto *item = new QTableWidgetItem(cells[c]);
        if (c < firstEditable)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(row, c, item);
    }
}

QStringList ShortcutGridDialog::columnTexts(int column) const
{
    QStringList texts;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        texts << (m_grid->item(r, column) ? m_grid->item(r, column)->text() : QString());
    return texts;
}

QList<QStringList> ShortcutGridDialog::rowTexts() const
{
    QList<QStringList> rows;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m_grid->columnCount(); ++c)
            cells << (m_grid->item(r, c) ? m_grid->item(r, c)->text() : QString());
        rows << cells;
    }
    return rows;
}

void ShortcutGridDialog::fitColumns(int extra)
{
    const QFontMetrics fm = m_grid->fontMetrics();
    int width = extra;
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        int widest = fm.horizontalAdvance(m_grid->horizontalHeaderItem(c)->text());
        for (const QString &t : columnTexts(c))
            widest = qMax(widest, fm.horizontalAdvance(t));
        m_grid->setColumnWidth(c, widest + 10);
        // Only the first three columns count toward the dialog width. Example: widest texts 50,
        // 80, 60 and 40 with extra 40 give 40 + 60 + 90 + 70 = 260, capped at 1400.
        if (c < 3)
            width += widest + 10;
    }
    resize(qMin(width, 1400), height());
}

void ShortcutGridDialog::emptyDuplicates(int column)
{
    QStringList shortcuts = columnTexts(column);
    const int count = clearDuplicateShortcuts(shortcuts);
    for (int r = 0; r < shortcuts.size(); ++r)
        m_grid->item(r, column)->setText(shortcuts[r]);
    reportDuplicates(count);
}

QString ShortcutGridDialog::withIniSuffix(const QString &name)
{
    const QFileInfo fi(name);
    // Example: "/data/keys.txt" becomes "/data/keys.ini" and "menu" becomes "./menu.ini".
    // completeBaseName keeps inner dots, so "a.b.txt" gives "a.b.ini".
    return fi.path() + u'/' + fi.completeBaseName() + QLatin1String(".ini");
}

void ShortcutGridDialog::reportDuplicates(int count)
{
    prompter().showMessage(QString::fromUtf8(kDuplicatesFound).arg(count), MsgType::Information);
}

void ShortcutGridDialog::writeHtml(const QString &fileName, const QStringList &rowColours) const
{
    QStringList headers;
    for (int c = 0; c < m_grid->columnCount(); ++c)
        headers << m_grid->horizontalHeaderItem(c)->text();
    QSaveFile f(fileName);
    // A failure to open or to commit falls through to the report, and without a commit the earlier
    // file stays as it was.
    if (f.open(QIODevice::WriteOnly)) {
        f.write(htmlTable(windowTitle(), headers, rowTexts(), rowColours).toUtf8());
        if (f.commit())
            return;
    }
    reportWriteFailure(fileName);
}

void ShortcutGridDialog::reportWriteFailure(const QString &fileName)
{
    prompter().showMessage(QStringLiteral("Datei %1 kann nicht geschrieben werden").arg(fileName), MsgType::Error);
}

QString ShortcutGridDialog::chooseSaveFile(const char *title, const char *filter, const QString &suffix,
                                           const QString &proposed)
{
    FileDialogRequest r;
    r.title = QString::fromUtf8(title);
    r.filters = {QString::fromUtf8(filter)};
    r.directory = folders().settings;
    r.fileName = proposed;
    r.defaultSuffix = suffix;
    // mustExist is false so the user can name a new file.
    r.mustExist = false;
    return prompter().saveFile(r);
}
