#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;

// "Highlighter zuordnen": the extension assignment table, one list box per column.
class AssignmentTableDialog : public QDialog {
    Q_OBJECT
public:
    explicit AssignmentTableDialog(QWidget *parent = nullptr);
    static void showModal(QWidget *parent);

    QListWidget *highlighter;
    QListWidget *descriptionEdit;
    QListWidget *filterNameList;
    QLineEdit *filterEdit;

    void selectRow(int row);
    void resetTable();
    void applyAndClose();

private:
    void fill();
    void applyEdit();
    bool m_filling = false;
};
