#pragma once

#include <QStringList>

// Reading the program-wide settings at start and writing them back at the end.
// Both return the problems met, as German messages naming the file (empty when none).
QStringList readSettingsAtStart();
QStringList writeSettingsAtEnd();
