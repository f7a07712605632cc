// Force-included into quillon_core: the core library must not depend on QtWidgets.
// Pre-defining the include guard of QtWidgets' global header leaves its export macro
// undefined, so any widget header fails to compile inside the core library.
#pragma once
#define QTWIDGETSGLOBAL_H
