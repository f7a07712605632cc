#pragma once

#include <QDialog>

class CheckListBox;

// "Strings und Kommentare entfernen": which kinds of comments and strings to delete.
class TDelCommentStrings : public QDialog {
    Q_OBJECT
public:
    explicit TDelCommentStrings(QWidget *parent = nullptr);

    CheckListBox *Auswahl = nullptr;
    QStringList checkedExpressions() const; // in list order
};
