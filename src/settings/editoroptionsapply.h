#pragma once

#include <QtGlobal>

class QsciScintilla;

// Gives an editor the behaviour of the option set of "editoptions" (bit i = option i).
// Options without a counterpart in the editor component are left out: scroll arrows (3),
// the "End" key to the last non-blank (7), half-page scrolling (9), scroll bars only when
// needed (10), no selection (13), paging by one line less (15, the component always does),
// scroll hints (16, 19), smart tabs (22) and the unused foreground option (23).
// Trimming trailing blanks (26) happens when saving: see trimsTrailingSpaces().
void applyEditorOptions(QsciScintilla *editor, quint32 options);

// Whether the option set asks for blanks at line ends to be removed when saving.
bool trimsTrailingSpaces(quint32 options);
