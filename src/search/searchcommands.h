#pragma once

#include "search/editorsearch.h"
#include "search/replaceall.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class SourceEdit;
class QWidget;

// One open document as the commands over all windows see it.
struct EditorDocument {
    SourceEdit *editor = nullptr;
    QString fileName;
};

// The search commands of one document window. The window owns one instance and calls
// these from its menu items; the window's search state (Options, Lastfind) lives here.
class SearchCommands : public QObject {
    Q_OBJECT
public:
    explicit SearchCommands(SourceEdit *editor, QObject *parent = nullptr);

    SearchOptions searchOptions = 0;
    bool lastWasReplace = false;

    // The document's file name (for SearchRecord.fileName).
    std::function<QString()> fileName;
    // Answers the confirmation instead of the dialog (tests, macros).
    std::function<ReplaceAction(const QString &found, const QString &replacement)> askReplace;

    void showSearchReplaceDialog(bool replace); // "&Suchen..." / "&Ersetzen..."
    void findNext();                   // "&Weitersuchen"
    ReplaceAction onReplaceText(const QString &found, const QString &replacement);
    void showExtendedReplace();                     // "Erweitertes Ersetzen..."
    // "In allen offenen Dateien ersetzen": documents in the main window's child order.
    void replaceInAllWindows(const QList<EditorDocument> &documents);
    // "Such/Ersetzliste erstellen"; allDocuments gives every open document for "&Alle Dateien".
    void createSearchReplaceList(const std::function<QList<EditorDocument>()> &allDocuments);
    void count();                        // "Zählen..."
    // Log-file filter; openFile opens the written file in a new document window.
    void filterLogFile(const std::function<void(const QString &)> &openFile);
    // "Gehe zu Zeile..."; activeEditor gives the active editor window or nullptr.
    void goToLine(const std::function<SourceEdit *()> &activeEditor);

private:
    QPointer<SourceEdit> m_editor;
};

// MainWindow.replaceInFile: the extended replace dialog in its settings-only mode, then one
// replace-all run per document, last to first. 0 when the dialog is cancelled. A long run
// shows its progress; stopped there, no window changes and *cancelled is set.
int replaceInFile(const QList<EditorDocument> &documents, bool *cancelled = nullptr);
// MainWindow.replaceInFileList: the script's steps on every document, last to first.
int replaceInFileList(const QList<SearchRecord> &steps, const QList<EditorDocument> &documents,
                      bool *cancelled = nullptr);
