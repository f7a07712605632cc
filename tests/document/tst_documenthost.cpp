// A document window with a fake frame: no main window, only what DocumentHost offers.
#include "document/documenthost.h"
#include "document/documentwindow.h"
#include "document/sourceedit.h"
#include "settings/editorsettings.h"
#include "settings/folders.h"
#include "support/scriptedprompter.h"
#include "support/testfiles.h"
#include "support/testhome.h"

#include <QAction>
#include <QFileInfo>
#include <QtTest>

using namespace DocumentWindowNames;

namespace {
// Records what a window asks of its frame.
class FakeHost : public DocumentHost {
public:
    // Unlike panels[0], this keeps every text shown, so a test can look at the last message after
    // later calls.
    QStringList statuses; // every text of panel 0, in order
    // Index 4 holds the encoding panel; clearStatus empties all five panels but leaves statuses as
    // it was.
    QString panels[5]; // 0-3 and the encoding panel
    QList<int> windowCounts;
    // Filled by each test as needed; activeDocumentWindow returns the first entry, or null when
    // the list is empty.
    QList<DocumentWindow *> windows;
    QList<DocumentWindow *> closing;
    // Each entry records the command name and its arguments, such as "openFile <name> 0", so one
    // list comparison checks both order and content.
    QStringList calls; // the frame commands and opens, in order
    QStringList recent;

    void showStatus(const QString &text) override
    {
        statuses << text;
        panels[0] = text;
    }
    void clearStatus() override
    {
        for (QString &p : panels)
            p.clear();
    }
    void setPanel(int index, const QString &text) override { panels[index] = text; }
    void updateWindowCount(int count) override { windowCounts << count; }
    QList<DocumentWindow *> documentWindows() const override { return windows; }
    // The first registered window counts as the active one, so tests that add a window make it
    // active.
    DocumentWindow *activeDocumentWindow() const override { return windows.isEmpty() ? nullptr : windows.first(); }
    void documentClosing(DocumentWindow *window) override { closing << window; }
    void openFile(const QString &name, bool asTemplate) override
    {
        calls << QStringLiteral("openFile %1 %2").arg(name).arg(asTemplate);
    }
    void openFiles(const QStringList &names) override { calls << QStringLiteral("openFiles ") + names.join(u','); }
    void openWithDialog() override { calls << QStringLiteral("openWithDialog"); }
    void newDocument() override { calls << QStringLiteral("newDocument"); }
    void newFromTemplate() override { calls << QStringLiteral("newFromTemplate"); }
    void newFromClipboard() override { calls << QStringLiteral("newFromClipboard"); }
    void addRecentFiles(const QStringList &names) override { recent << names; }
    void fillRecentMenu(QMenu *, bool) override { calls << QStringLiteral("fillRecentMenu"); }
    QStringList fileFilters() const override { return {QStringLiteral("Text (*.txt)")}; }
    int openDialogFilterIndex() const override { return 0; }
    void saveAllDocuments() override { calls << QStringLiteral("saveAllDocuments"); }
    void changeFontSizeBy(int delta) override { calls << QStringLiteral("changeFontSizeBy %1").arg(delta); }
    void quit() override { calls << QStringLiteral("quit"); }
};
} // namespace

class TestDocumentHost : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loadEditSaveClose();
    void textOutsideAnsiIsSavedAsUtf8();
    void untitledSaveAsNamesTheDocument();
    void commandsOfTheFrameGoThroughTheHost();

private:
    // Held by pointer so that init can make a fresh home for each test and cleanup can remove it
    // after the prompter is unhooked.
    std::unique_ptr<TestHome> m_home;
    ScriptedPrompter m_prompts;
};

// Folders, editor settings and the prompter are process-wide, so each test starts from fresh
// folders, default settings with backup set to 0, and an empty scripted prompter.
void TestDocumentHost::init()
{
    m_home = std::make_unique<TestHome>();
    setFolders(Folders::resolve(QStringLiteral(QUILLON_DATA), QStringLiteral("quillon")));
    setupFolders(folders());
    editorSettings() = EditorSettings();
    editorSettings().backup = 0;
    m_prompts.clear();
    setPrompter(&m_prompts);
}

void TestDocumentHost::cleanup()
{
    setPrompter(nullptr);
    m_home.reset();
}

void TestDocumentHost::loadEditSaveClose()
{
    FakeHost host;
    DocumentWindow w(&host);
    host.windows << &w;
    const QString name = m_home->path() + "/brief.txt";
    writeFile(name, "Gr\xfc\xdf" "e\r\nzweite Zeile\r\n"); // windows-1252

    QString error;
    // The file's name is given separately through setDocumentName, and that name becomes the
    // window title.
    QVERIFY(w.loadFile(name, &error));
    w.setDocumentName(name);
    QCOMPARE(w.editor->wholeText(), QString("Grüße\r\nzweite Zeile\r\n"));
    QCOMPARE(w.document().format().encoding, TextFormat::Encoding::Ansi);
    QCOMPARE(w.document().fileStamp(), QFileInfo(name).lastModified());
    QCOMPARE(w.windowTitle(), name);
    QVERIFY(!w.isModified());

    // Typing marks the document modified; the status panels go to the host.
    w.editor->setFocus();
    w.editor->setCaretXY(6, 1);
    QTest::keyClicks(w.editor, "!");
    QVERIFY(w.isModified());
    QVERIFY(w.document().isModified());
    QCOMPARE(w.windowTitle(), name + " (geändert)");
    // With an empty selection panel 2 shows 0/0 selected. The total of 22 characters counts the 6
    // characters of the first line, the 12 of "zweite Zeile" and both CR LF pairs; the 3 words are
    // the first word, "zweite" and "Zeile".
    w.editor->select(0, 0);
    w.updateStatus();
    QCOMPARE(host.panels[1], QString("Zeile: 1 Spalte: 1 [Normal]"));
    QCOMPARE(host.panels[2], QString("Markiert 0/0 von 22/3 Zeichen/Worten"));

    // Saving a named document asks nothing, writes the text back as windows-1252 with CR LF, adds
    // the file to the recent list, clears the modified flag and takes a new stamp from disk.
    w.save();
    QCOMPARE(readFile(name), QByteArray("Gr\xfc\xdf" "e!\r\nzweite Zeile\r\n"));
    QCOMPARE(host.statuses.last(), name + " wurde gespeichert");
    QCOMPARE(host.recent, QStringList{name});
    QVERIFY(!w.isModified());
    QVERIFY(!w.document().isModified());
    QCOMPARE(w.windowTitle(), name);
    QCOMPARE(w.document().fileStamp(), QFileInfo(name).lastModified());
    QVERIFY(m_prompts.asked().isEmpty());

    // Undo makes it modified again; closing asks, the answer "no" keeps the file.
    w.undo();
    QCOMPARE(host.statuses.last(), QString("Undo"));
    QVERIFY(w.isModified());
    // Answering No makes close succeed without saving, so the file keeps its saved content and the
    // undo is lost.
    m_prompts.answer(MsgAnswer::No);
    QVERIFY(w.close());
    QCOMPARE(m_prompts.messages(), QStringList{name + " speichern?"});
    QCOMPARE(host.statuses.last(), "Datei " + name + " wurde geschlossen");
    // The host gets a single count of 0 and one closing call for this window.
    QCOMPARE(host.windowCounts, QList<int>{0});
    QCOMPARE(host.closing, QList<DocumentWindow *>{&w});
    QCOMPARE(readFile(name), QByteArray("Gr\xfc\xdf" "e!\r\nzweite Zeile\r\n"));
}

void TestDocumentHost::textOutsideAnsiIsSavedAsUtf8()
{
    FakeHost host;
    DocumentWindow w(&host);
    const QString name = m_home->path() + "/winkel.txt";
    writeFile(name, "Winkel\n");
    QString error;
    QVERIFY(w.loadFile(name, &error));
    w.setDocumentName(name);
    // The line break is taken from the file, and a file with only LF loads as Unix.
    QCOMPARE(w.document().format().lineBreak, TextFormat::LineBreak::Unix);
    w.editor->setWholeText("Winkel α\r\n"); // no windows-1252 character
    w.save();
    QCOMPARE(host.statuses.last(), name + " wurde als UTF-8 gespeichert (Zeichen außerhalb von ANSI)");
    // The CR LF from setWholeText is written as LF because the loaded format stays Unix, while the
    // encoding changes to UTF-8 with BOM.
    QCOMPARE(readFile(name), QByteArray("\xef\xbb\xbfWinkel \xce\xb1\n"));
    QCOMPARE(w.document().format().encoding, TextFormat::Encoding::Utf8Bom);
}

void TestDocumentHost::untitledSaveAsNamesTheDocument()
{
    FakeHost host;
    DocumentWindow w(&host);
    w.setDocumentName(Document::untitledName(0));
    w.editor->setWholeText("neu");
    const QString target = m_home->path() + "/neu.txt";
    m_prompts.answerFiles({target});
    // The scripted prompter answers the save dialog with target, and the document takes that name
    // before it writes.
    w.save(); // untitled: asks for a name first
    QCOMPARE(m_prompts.asked().first().kind, QString("save"));
    QCOMPARE(w.document().fileName(), target);
    QVERIFY(!w.document().isUntitled());
    QCOMPARE(readFile(target), QByteArray("neu"));
    QCOMPARE(host.statuses.last(), target + " wurde gespeichert");
    QCOMPARE(w.windowTitle(), target);
}

void TestDocumentHost::commandsOfTheFrameGoThroughTheHost()
{
    FakeHost host;
    DocumentWindow w(&host);
    host.windows << &w;
    const QString other = m_home->path() + "/other.txt";
    writeFile(other, "x");

    // Each frame command is passed straight to the host, in the order triggered.
    w.action(kNewDocument)->trigger();
    w.action(kSaveAll)->trigger();
    w.action(kQuit)->trigger();
    // Dropped files reach the host as one openFiles call.
    emit w.editor->filesDropped({other});
    m_prompts.answerFiles({other});
    // Opening an autosave asks for a file using the host's filters, then calls openFile with
    // asTemplate false.
    w.action(kOpenAutosave)->trigger();
    // The font size changes on key release of Ctrl and the keypad plus, with a delta of 1.
    QTest::keyRelease(w.editor, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(host.calls, (QStringList{"newDocument", "saveAllDocuments", "quit", "openFiles " + other,
                                      "openFile " + other + " 0", "changeFontSizeBy 1"}));
    // Only the file opened from the autosave prompt ends up in the recent list.
    QCOMPARE(host.recent, QStringList{other});
    QCOMPARE(m_prompts.asked().last().file.filters, host.fileFilters());

    // "Öffnen" in an empty untitled window makes room for the file: the window closes first.
    w.setDocumentName(Document::untitledName(0));
    // An empty untitled window reports itself as closing to the host before the open dialog is
    // requested.
    w.action(kOpen)->trigger();
    QCOMPARE(host.calls.last(), QString("openWithDialog"));
    QCOMPARE(host.closing, QList<DocumentWindow *>{&w});
}

QTEST_MAIN(TestDocumentHost)
#include "tst_documenthost.moc"
