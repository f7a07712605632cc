#pragma once

#include <QString>
#include <optional>

class QWidget;

// The modal multi-line text dialog (memo "Memo1", "Schließen" accepts, "&Abbrechen",
// "&Hilfe"). Returns the text when accepted.
std::optional<QString> editMultilineText(QWidget *parent, const QString &caption, const QString &text);
