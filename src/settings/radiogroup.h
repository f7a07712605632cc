#pragma once

#include <QGroupBox>

class QButtonGroup;

// A titled group of radio buttons with one selected index, as dialogs store it.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget *parent = nullptr);
    RadioGroup(const QString &title, const QStringList &items, QWidget *parent = nullptr);

    void setItems(const QStringList &items);
    int count() const;
    // -1 when no button is selected.
    int itemIndex() const;
    void setItemIndex(int index);

signals:
    void itemIndexChanged(int index);

private:
    QButtonGroup *m_group;
};
