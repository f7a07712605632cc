#pragma once

// The program as a user has it after opening a file: a main window with one document window,
// questions answered by a script (so "info" boxes do not wait for a click).

#include "support/appfixture.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

struct BenchWindow {
    AppFixture app;
    DocumentWindow *window = nullptr;
    SourceEdit *editor = nullptr;

    explicit BenchWindow(const QString &file)
    {
        app.main->resize(1000, 760);
        app.main->openFile(file, false);
        app.settle();
        window = app.main->newestDocumentWindow();
        editor = window ? window->editor : nullptr;
    }
    bool ok() const { return editor != nullptr; }

    // Runs a menu command the way its menu item does.
    bool trigger(const char *objectName)
    {
        QAction *a = window->action(QLatin1String(objectName));
        if (!a)
            return false;
        a->trigger();
        return true;
    }
    // Takes back the last command (outside the timing), as Ctrl+Z does.
    void undoAll()
    {
        while (editor->isUndoAvailable())
            editor->undo();
        editor->setSelStart(0);
    }
};
