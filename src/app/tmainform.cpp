/*
 * Gives the main window its object name and caption, and an MDI area as its central widget.
 */
#include "app/tmainform.h"

#include <QMdiArea>

TMainform::TMainform(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Quillon"));
    m_mdi = new QMdiArea(this);
    setCentralWidget(m_mdi);
}

TMainform::~TMainform() = default;
