#pragma once

#include "app/mainwindow.h"
#include "document/sourceedit.h"
#include "document/documentwindow.h"
#include "settings/editorsettings.h"
#include "settings/folders.h"
#include "support/scriptedprompter.h"
#include "support/testhome.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>
#include <memory>

// A main window in a fresh data folder, with scripted answers to every question.
struct AppFixture {
    TestHome home;
    ScriptedPrompter prompts;
    std::unique_ptr<MainWindow> main;

    AppFixture()
    {
        setFolders(Folders::resolve(QStringLiteral(QUILLON_DATA), QStringLiteral("quillon")));
        setupFolders(folders());
        editorSettings() = EditorSettings();
        setPrompter(&prompts);
        main = std::make_unique<MainWindow>();
        main->show();
    }
    ~AppFixture()
    {
        closeMainWindow();
        setPrompter(nullptr);
    }
    // The same data folder, a new main window: what the next program run sees. whileClosed
    // runs between the two runs.
    void restart(const std::function<void()> &whileClosed = {})
    {
        closeMainWindow();
        if (whileClosed)
            whileClosed();
        main = std::make_unique<MainWindow>();
        main->show();
        settle();
    }

    QString file(const QString &name, const QByteArray &content = "text\r\n") const
    {
        const QString path = home.path() + u'/' + name;
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
        return path;
    }
    // Opens a new file of that content into a document window.
    DocumentWindow *openDocument(const QString &name, const QByteArray &content)
    {
        main->openFile(file(name, content), false);
        settle();
        return main->newestDocumentWindow();
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void closeMainWindow()
    {
        // Windows still open are closed without questions.
        for (DocumentWindow *w : main->documentWindows()) {
            w->setModified(false);
            w->closeAfterQuery();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.reset();
    }
    void settle() const
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};
