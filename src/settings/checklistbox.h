#pragma once

#include <QListWidget>

// A list of items with a tick box each.
class CheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CheckListBox(QWidget *parent = nullptr);

    void addCheckItem(const QString &text, bool checked = false);
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
};
