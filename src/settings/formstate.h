#pragma once

class QWidget;

// Keeps the values of a dialog's controls in the settings file, in the section named after
// the form (its objectName up to the first "_"), one key per control named by its
// objectName. Control kinds: QSpinBox/QDoubleSpinBox (number), QLineEdit (text; path edits
// are line edits too), QComboBox (text, and index under name + "I"), QCheckBox, RadioGroup
// (index), QListWidget (current row), CheckListBox (count, and name + i per item),
// checkable QAction, QDateTimeEdit (days since 1899-12-30), QSlider. Memos are not kept.
// Controls are visited in the order of the form's object tree.

// Writes the form's section and the mark "WroteSuccesful" in section "Check". On failure
// nothing is written, the user is told, and the result is false.
bool saveFormState(QWidget *form);

// Refreshes the .bak copy of the settings file when it carries the mark, or restores the
// file from the .bak copy when it does not; then sets every control from its key (its
// current value when the key is missing). Returns whether the form's section was present.
bool loadFormState(QWidget *form);
