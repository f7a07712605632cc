#pragma once

#include <QDialog>
#include <functional>

class QListWidget;
class QListWidgetItem;
class QSpinBox;
class SourceEdit;

// "Gehe zu Zeile": jumps to a line number while it is typed, or to a bookmark.
class GoToLineDialog : public QDialog {
    Q_OBJECT
public:
    // activeEditor gives the active editor window (nullptr when the active window is none).
    GoToLineDialog(SourceEdit *editor, std::function<SourceEdit *()> activeEditor, QWidget *parent = nullptr);

    void lineNumberKeyUp();
    void jumpToBookmark(QListWidgetItem *item);

    QSpinBox *lineNumberBox = nullptr;
    QListWidget *itemList = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::function<SourceEdit *()> m_active;
};
