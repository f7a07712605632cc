#pragma once

#include <QStringList>
#include <functional>

class DocumentWindow;
class QWidget;

// Adds the structuring commands to a document window's menus and context menus (reusing an
// action of the same name when the window already has one) and hooks indentation on Enter.
void installStructureCommands(DocumentWindow *form);

// Connects the main window's (main's) "Strukter definieren ...", "C &Operatoren" and
// "&Pascal Operatoren"; highlighterNames supplies the names for the chooser. Also reads the
// operator switches and tokens.key (a cut table is reported in the status line). Once per window.
void installStructureMainCommands(QWidget *main, std::function<QStringList()> highlighterNames);
