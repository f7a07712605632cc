#pragma once

#include <QDialog>
#include <QList>
#include <QPair>

class QCheckBox;

// "HTML Tags entfernen": which tags "Tags strippen" removes.
class StripTagsDialog : public QDialog {
    Q_OBJECT
public:
    explicit StripTagsDialog(QWidget *parent = nullptr);

    // (opening prefix, closing prefix) of every checked box in box order, from index 1 as
    // Tags[Tagzahl]; index 0 is unused. Holds all 33 boxes, so every checked tag counts.
    QList<QPair<QString, QString>> tagPairs;
    int tagCount = 0;
    QString workText;

    QList<QCheckBox *> boxes() const { return m_boxes; }
    QStringList checkedTagNames() const; // lower case, in box order

    static const QStringList &tagNames();

private:
    void applyAndClose();
    QList<QCheckBox *> m_boxes;
};
