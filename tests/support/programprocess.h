#pragma once

#include <QProcess>
#include <QStringList>

// Starts the built program offscreen on the home folder `home`, its output passed through.
void startProgram(QProcess &process, const QString &home, const QStringList &args = {});
