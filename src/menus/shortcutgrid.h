#pragma once

#include "platform/prompter.h"

#include <QDialog>
#include <QKeySequenceEdit>
#include <QStyledItemDelegate>

#include <functional>

class QMenuBar;
class QTableWidget;

// Records one key combination: done as soon as a key other than a modifier is pressed.
class KeyCaptureEdit : public QKeySequenceEdit {
    Q_OBJECT
public:
    using QKeySequenceEdit::QKeySequenceEdit;

signals:
    void keyCaptured();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

// A cell editor that records a key press instead of taking typed text, so a grid can only
// receive shortcuts that exist; the cell keeps the portable notation.
class ShortcutCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

// The frame the menu editor, the key editor and the overview share: a menu bar over a grid
// whose first column is fixed, and, for the editors, the question on closing.
class ShortcutGridDialog : public QDialog {
    Q_OBJECT
public:
    QTableWidget *grid() const { return m_grid; }
    QMenuBar *menuBar() const { return m_menuBar; }

    // The closing question; Yes runs `save` first.
    void askOnClose(std::function<void()> save) { m_save = std::move(save); }
    // "&Beenden"
    void closeWindow() { close(); }
    void done(int result) override;

protected:
    ShortcutGridDialog(const char *objectName, const char *caption, const QStringList &headers, QWidget *parent);

    // A row of texts; columns before `firstEditable` are fixed.
    void appendRow(const QStringList &cells, int firstEditable);
    QStringList columnTexts(int column) const;
    QList<QStringList> rowTexts() const;
    // Each column as wide as its widest text + 10, the dialog as wide as the first three + `extra`.
    void fitColumns(int extra);
    static void reportWriteFailure(const QString &fileName);
    // The editors' duplicate check on a column, with its report.
    void emptyDuplicates(int column);
    // A chosen file name with the extension ".ini".
    static QString withIniSuffix(const QString &name);
    // The information "%d doppelte Shortcuts".
    static void reportDuplicates(int count);
    // Writes the grid as an HTML table; a failure is reported naming the file.
    void writeHtml(const QString &fileName, const QStringList &rowColours = {}) const;
    // A save dialog in the settings folder; the name the user chose, or empty.
    static QString chooseSaveFile(const char *title, const char *filter, const QString &suffix,
                                  const QString &proposed = {});

private:
    QTableWidget *m_grid = nullptr;
    QMenuBar *m_menuBar = nullptr;
    std::function<void()> m_save;
};
