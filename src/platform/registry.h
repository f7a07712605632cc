#pragma once

#include <QSettings>
#include <memory>

// The per-user store that stands in for the registry (recent files, associations).
// Normally Qt's native store for the organisation "Quillon"; with QUILLON_HOME set, an INI
// file inside that folder, so tests and parallel instances never share the user's store.
std::unique_ptr<QSettings> openRegistry();
