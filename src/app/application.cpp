#include "app/application.h"

#include "app/tmainform.h"
#include "platform/prompter.h"
#include "settings/folders.h"
#include "settings/settingsstore.h"

#include <QApplication>
#include <QFileInfo>

int runQuillon(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    QApplication::setOrganizationName(QStringLiteral("Quillon"));

    const QFileInfo exe(QApplication::applicationFilePath());
    const Folders f = Folders::resolve(exe.absolutePath(), exe.completeBaseName());
    setFolders(f);
    QStringList problems = setupFolders(f);
    problems += readSettingsAtStart();

    int rc = 0;
    {
        TMainform main;
        main.show();
        for (const QString &p : problems)
            prompter().showMessage(p, MsgType::Error);
        rc = app.exec();
    }
    for (const QString &p : writeSettingsAtEnd())
        prompter().showMessage(p, MsgType::Error);
    return rc;
}
