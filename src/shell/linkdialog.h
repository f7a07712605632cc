#pragma once

#include "shell/xdgfiles.h"

#include <QDialog>

class QPushButton;

// "Verknüpfungen anlegen": links to the program on the desktop, in the applications menu and
// in the file managers' "send to" menus, and the entry as an HTML editor.
class LinkDialog : public QDialog {
    Q_OBJECT
public:
    LinkDialog(const XdgLocations &where, const QString &program, QWidget *parent = nullptr);

    // Opens the form with both optional buttons (not modal; it deletes itself when closed).
    static LinkDialog *showForm(QWidget *parent);

    // Visibility of "Senden an Menü" and "HTML Editor".
    void setShowSendTo(bool show);
    void setShowHtmlEditor(bool show);

private:
    void makeLink(int kind);
    void makeHtmlEditor();

    XdgLocations m_where;
    QString m_program;
    QPushButton *m_sendTo = nullptr;
    QPushButton *m_htmlEditor = nullptr;
};

// "Registriere VorschauHandler" and "Registrierung Vorschauhandler aufheben": install or
// remove the thumbnailer and say how it went.
void registerPreviewHandler();
void unregisterPreviewHandler();
