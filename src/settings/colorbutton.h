#pragma once

#include <QPushButton>

// A button that shows a colour value (0x00BBGGRR or a system colour) and lets the user
// choose another through prompter().chooseColor.
class ColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColorButton(const QString &text, QWidget *parent = nullptr);

    quint32 value() const { return m_value; }
    void setValue(quint32 value);

signals:
    void valueChanged(quint32 value);

private:
    void choose();
    quint32 m_value = 0;
};
