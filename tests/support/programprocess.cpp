/*
 * Starts the built program on the given home folder with the offscreen platform, so no window
 * appears, and passes its output through to the test's own.
 */
#include "support/programprocess.h"

void startProgram(QProcess &process, const QString &home, const QStringList &args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUILLON_HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral(QUILLON_BINARY_DIR "/quillon"), args);
}
