#pragma once

#include <QMainWindow>

class QMdiArea;

// The main window: the frame that holds the document windows.
class TMainform : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainform(QWidget *parent = nullptr);
    ~TMainform() override;

    QMdiArea *mdiArea() const { return m_mdi; }

private:
    QMdiArea *m_mdi = nullptr;
};
