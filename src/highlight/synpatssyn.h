#pragma once

#include "highlight/syngeneralsyn.h"

// PATS BASIC: the general highlighter preset with the language's word lists.
class Tsynhighlighterpats : public TSynGeneralSyn {
    Q_OBJECT
public:
    explicit Tsynhighlighterpats(QObject *parent = nullptr);
};
