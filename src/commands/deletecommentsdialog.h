#pragma once

#include <QDialog>

class CheckListBox;

// "Strings und Kommentare entfernen": which kinds of comments and strings to delete.
class DeleteCommentsDialog : public QDialog {
    Q_OBJECT
public:
    explicit DeleteCommentsDialog(QWidget *parent = nullptr);

    CheckListBox *choiceList = nullptr;
    QStringList checkedExpressions() const; // in list order
};
