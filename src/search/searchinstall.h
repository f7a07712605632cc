#pragma once

class DocumentWindow;
class SearchCommands;

// Adds the search commands to a document window's menu "SuchenErsetzen1" and context menus
// (reusing an action of the same name when the window already has one) and puts the quick
// search bar on its tool bar "Owntoolbar".
void installSearchCommands(DocumentWindow *form);
// The window's search state, installed by installSearchCommands (nullptr before).
SearchCommands *searchCommandsOf(DocumentWindow *form);
