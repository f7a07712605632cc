#pragma once

#include "shell/associations.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Quillon für Erweiterungen registrieren": which file types the desktop opens with this
// program (or, on the page for own extensions, with another one).
class RegisterExtensionsDialog : public QDialog {
    Q_OBJECT
public:
    RegisterExtensionsDialog(const XdgLocations &where, const QString &program, QWidget *parent = nullptr);

    // Opens the form (not modal; it deletes itself when closed).
    static RegisterExtensionsDialog *showForm(QWidget *parent);

    Associations &associations() { return m_associations; }
    // True while the last batch registered, false when it removed.
    bool choice = true;

    void registerTicked();   // "Registrieren"
    void unregisterTicked(); // "Deregistrieren"
    void ownWithProgram();   // "Quillon" on the page for own extensions
    void ownWithOther();     // "Anderes Programm"

private:
    void runBatch(bool registering);
    bool linking() const;
    void reportFailure(const QString &ext, const QString &error);
    void updateBatchButtons();

    Associations m_associations;
    QString m_program;
    QTabWidget *m_pages = nullptr;
    QList<QCheckBox *> m_boxes;
    QButtonGroup *m_ownMode = nullptr;
    QLineEdit *m_ownExtension = nullptr;
    QPushButton *m_registerButton = nullptr;
    QPushButton *m_unregisterButton = nullptr;
};
