#pragma once

#include <QLabel>

// Status panel 0: messages of any length. A long one is cut with "…" at the panel's edge and
// the whole text is the panel's tool tip.
class MessagePanel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    void setMessage(const QString &text);
    // The text as drawn: on one line, elided to the panel's width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *e) override;
};
