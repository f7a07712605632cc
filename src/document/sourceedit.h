#pragma once

#include <Qsci/qsciscintilla.h>

#include <QStringList>

// The editor of a document window. It is the only place that talks to Scintilla messages:
// everything else sees text as QString with CR LF between lines, and positions as UTF-16
// character offsets in which every line break counts as two characters.
class SourceEdit : public QsciScintilla {
    Q_OBJECT
public:
    enum class SelMode { Normal, Line, Column };

    explicit SourceEdit(QWidget *parent = nullptr);
    ~SourceEdit() override;

    // --- Whole document ---------------------------------------------------------------
    // Replaces the document with UTF-8 text (line breaks as they are), through Scintilla's
    // loader so that big files need no extra copies; clears undo history and modified flag.
    void loadUtf8(const QByteArray &utf8);
    // The document as UTF-8 bytes, line breaks as stored.
    QByteArray utf8Text() const;
    // Line-break characters used for new lines (Enter): "\r\n", "\n", "\r" or U+2028.
    void setLineBreak(const QString &lineBreak);

    QString Text() const;              // lines joined by CR LF
    QStringList Lines() const;         // the lines without their breaks
    void SetText(const QString &text); // one undoable replacement of everything
    int lineCount() const { return lines(); }
    int textLength() const;            // characters, line breaks counted as two

    // --- Selection (UTF-16 offsets, breaks as two) --------------------------------------
    int SelStart() const;
    int SelEnd() const;
    void SetSelStart(int pos);         // also collapses the selection to pos
    void SetSelEnd(int pos);           // extends from SelStart to pos
    void Select(int start, int end);
    QString SelText() const;           // CR LF between lines
    void SetSelText(const QString &text);
    bool SelAvail() const;
    void SelectAll() { selectAll(true); }

    SelMode selectionMode() const { return m_selMode; }
    void setSelectionMode(SelMode mode);

    // 1-based caret position (column counted in characters).
    int CaretY() const;
    int CaretX() const;
    void SetCaretXY(int x, int y);

    // --- Bookmarks 0..9 (markers showing the digit) -----------------------------------
    void SetBookmark(int n, int line0); // line0 is 0-based
    void ClearBookmark(int n);
    int BookmarkLine(int n) const;      // -1 when not set
    int BookmarkAtLine(int line0) const; // lowest bookmark on that line, -1 if none

    // --- Undo blocks ------------------------------------------------------------------
    void BeginUndoBlock() { beginUndoAction(); }
    void EndUndoBlock() { endUndoAction(); }

    // --- Settings ---------------------------------------------------------------------
    // Applies the editor option set (bits of "editoptions").
    void applyEditorOptions(quint32 options);
    quint32 editorOptions() const { return m_options; }
    void setGutterVisible(bool visible);

signals:
    void keyReleased(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode);
    void mousePressed();
    void mouseMoved();
    void textDropped();                        // a drag-and-drop of text inside the editor
    void filesDropped(const QStringList &files); // local files dropped on the editor
    void gutterClicked(int line0);

protected:
    void keyReleaseEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    // Conversions between Scintilla byte positions and UTF-16 offsets with breaks as two.
    long charToByte(int pos) const;
    int byteToChar(long bytePos) const;

    SelMode m_selMode = SelMode::Normal;
    quint32 m_options = 0;
    int m_bookmarkLine[10];
    int m_bookmarkHandle[10];
};
