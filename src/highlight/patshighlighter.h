#pragma once

#include "highlight/generalhighlighter.h"

// PATS BASIC: the general highlighter preset with the language's word lists.
class PatsHighlighter : public GeneralHighlighter {
    Q_OBJECT
public:
    explicit PatsHighlighter(QObject *parent = nullptr);
};
