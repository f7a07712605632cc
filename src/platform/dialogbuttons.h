#pragma once

#include <functional>

class QDialog;
class QHBoxLayout;

// The usual closing row of a dialog: "OK" (default), "Abbrechen" (rejects) and "&Hilfe"
// (opens the help page), right-aligned. The names are the buttons' component names.
struct DialogButtonNames {
    const char *ok = "OK";
    const char *cancel = "Abbrechen";
    const char *help = "Hilfe";
};
QHBoxLayout *okCancelHelpRow(QDialog *dialog, std::function<void()> onOk, int helpContext,
                             const DialogButtonNames &names = {});
