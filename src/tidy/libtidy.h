#pragma once

#include <QString>

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

// libtidy, loaded when HTML Tidy is first used rather than with the program: most sessions never
// tidy anything, and a linked library costs every start its loading and its memory.
#define QUILLON_LIBTIDY_FUNCTIONS(X)                                                                                   \
    X(tidyAccessWarningCount)                                                                                          \
    X(tidyBufAttach)                                                                                                   \
    X(tidyBufDetach)                                                                                                   \
    X(tidyBufFree) X(tidyBufInit) X(tidyCleanAndRepair) X(tidyConfigErrorCount) X(tidyCreate) X(tidyErrorCount)        \
        X(tidyGetAppData) X(tidyGetMessage) X(tidyGetMessageColumn) X(tidyGetMessageDoc) X(tidyGetMessageLevel)        \
            X(tidyGetMessageLine) X(tidyGetOption) X(tidyOptGetBool) X(tidyOptGetCurrPick) X(tidyOptGetIdForName)      \
                X(tidyOptGetInt) X(tidyOptGetType) X(tidyOptGetValue) X(tidyOptParseValue) X(tidyParseBuffer)          \
                    X(tidyParseFile) X(tidyParseString) X(tidyRelease) X(tidyRunDiagnostics) X(tidySaveBuffer)         \
                        X(tidySetAppData) X(tidySetErrorBuffer) X(tidySetMessageCallback) X(tidyWarningCount)

struct LibTidy {
#define QUILLON_LIBTIDY_POINTER(name) decltype(&::name) name = nullptr;
    QUILLON_LIBTIDY_FUNCTIONS(QUILLON_LIBTIDY_POINTER)
#undef QUILLON_LIBTIDY_POINTER
};

// The library's functions; null when it cannot be loaded (loadProblem() then says why).
const LibTidy *libTidy();
QString libTidyLoadProblem();
