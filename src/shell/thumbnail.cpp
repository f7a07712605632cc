#include "shell/thumbnail.h"

#include "document/documenthost.h"
#include "document/documentwindow.h"
#include "document/sourceedit.h"
#include "document/textfile.h"
#include "highlight/highlightselect.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <cstdio>

namespace {

// A frame that holds one window and answers nothing: the thumbnail needs no status line,
// no other windows and no dialogs.
class SilentHost : public DocumentHost {
public:
    void showStatus(const QString &) override {}
    void clearStatus() override {}
    void setPanel(int, const QString &) override {}
    void updateWindowCount(int) override {}
    QList<DocumentWindow *> documentWindows() const override { return {}; }
    DocumentWindow *activeDocumentWindow() const override { return nullptr; }
    void documentClosing(DocumentWindow *) override {}
    void openFile(const QString &, bool) override {}
    void openFiles(const QStringList &) override {}
    void openWithDialog() override {}
    void newDocument() override {}
    void newFromTemplate() override {}
    void newFromClipboard() override {}
    void addRecentFiles(const QStringList &) override {}
    void fillRecentMenu(QMenu *, bool) override {}
    QStringList fileFilters() const override { return {}; }
    int openDialogFilterIndex() const override { return 0; }
    void saveAllDocuments() override {}
    void changeFontSizeBy(int) override {}
    void quit() override {}
};

// Enough text for the first screen; a huge file is not read whole for a small picture.
constexpr qint64 kHeadBytes = 16 * 1024;
constexpr int kHeadLines = 40;

QString headOf(const QString &input)
{
    QFile f(input);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray head = f.read(kHeadBytes);
    // A cut through a multi-byte character would make UTF-8 look like another encoding; a
    // UTF-16 head (with NUL bytes) is left whole.
    if (head.size() == kHeadBytes && !head.contains('\0') && head.lastIndexOf('\n') > 0)
        head.truncate(head.lastIndexOf('\n') + 1);
    // Encoding and line breaks detected as for any document opened.
    QStringList lines = QString::fromUtf8(decodeText(head).utf8).split(u'\n');
    if (lines.size() > kHeadLines)
        lines.resize(kHeadLines);
    for (QString &l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

int renderThumbnail(const QString &input, const QString &output, int size)
{
    if (!QFileInfo(input).isFile()) {
        std::fprintf(stderr, "quillon: %s: keine lesbare Datei\n", qPrintable(input));
        return 1;
    }
    size = qBound(16, size, 1024);
    SilentHost host;
    DocumentWindow window(&host);
    installHighlighterCommands(&window);
    window.editor->setWholeText(headOf(input));
    window.assignHighlighter(input);
    SourceEdit *editor = window.editor;
    editor->setMarginWidth(0, 0);
    editor->setMarginWidth(1, 0);
    editor->setFrameShape(QFrame::NoFrame);
    // Laid out as a shown window would be, but never on a screen.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(560, 620);
    window.show();
    QCoreApplication::processEvents();
    const QImage picture = editor->grab().toImage().scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!picture.save(output, "PNG")) {
        std::fprintf(stderr, "quillon: %s kann nicht geschrieben werden\n", qPrintable(output));
        return 1;
    }
    return 0;
}
