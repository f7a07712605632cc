#pragma once

#include "document/textfile.h"
#include "document/textstats.h"
#include "print/styledtext.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArrayView>
#include <QStringList>

#include <memory>

class ProgressListener;

// A new Scintilla document filled apart from any editor, so that a file can be read into it on a
// worker thread; an editor then takes it over (SourceEdit::takeDocument). Made on the thread that
// owns widgets; after that one thread at a time fills it.
class DetachedDocument final : public TextSink {
public:
    DetachedDocument();
    ~DetachedDocument() override;
    DetachedDocument(const DetachedDocument &) = delete;
    DetachedDocument &operator=(const DetachedDocument &) = delete;

    bool begin(qsizetype expectedBytes) override; // starts again, empty
    bool append(const char *data, qsizetype size) override;

private:
    friend class SourceEdit;
    std::unique_ptr<QsciScintillaBase> m_factory; // makes the document, nothing else
    void *m_loader = nullptr;
};

// The editor of a document window. It is the only place that talks to Scintilla messages:
// everything else sees text as QString with CR LF between lines, and positions as UTF-16
// character offsets in which every line break counts as two characters.
//
// The document is kept with uniform line breaks (those of setLineBreak); text given to
// setWholeText/setSelText/insert/append/replaceSelectedText is converted to them.
// QsciScintilla::document()/setDocument() must not be used: loading swaps Scintilla's
// document underneath QScintilla.
class SourceEdit : public QsciScintilla {
    Q_OBJECT
public:
    using SelMode = SelectionMode; // Normal, Line, Column

    explicit SourceEdit(QWidget *parent = nullptr);
    ~SourceEdit() override;

    // --- Whole document ---------------------------------------------------------------
    // Replaces the document with UTF-8 text (line breaks as they are), through Scintilla's
    // loader so that big files need no extra copies; clears undo history and modified flag.
    void loadUtf8(const QByteArray &utf8);
    // Reads a file straight into the editor (no copy of the whole text on the way) and sets
    // the line break of its style. On failure the editor keeps its text and *error says why;
    // so it does when listener (told of the bytes read) stops the read.
    bool loadFile(const QString &name, TextFormat *format, QString *error = nullptr,
                  ProgressListener *listener = nullptr);
    // The same in steps, for callers with their own source: begin, append..., finish.
    // finishLoad() swaps the new document in; cancelLoad() throws it away.
    bool beginLoad(qsizetype expectedBytes);
    bool appendLoad(const char *data, qsizetype size);
    void finishLoad();
    void cancelLoad();
    // Swaps in a document filled apart (its text is left empty); its line breaks are in style.
    void takeDocument(DetachedDocument &text, TextFormat::LineBreak style);

    // Writes the document (writeTextFile, from the editor's own buffer without a copy).
    // format may change: see writeTextFile. The modified flag is left to the caller.
    bool saveFile(const QString &name, TextFormat &format, QString *error = nullptr) const;

    // The document as UTF-8 bytes, line breaks as stored.
    QByteArray utf8Text() const;
    // The same without a copy; valid until the next change of the document.
    QByteArrayView utf8View() const;
    // Bytes [from, from + length) without a copy and without gathering the whole text (which
    // utf8View does); valid until the next change.
    QByteArrayView byteRange(qsizetype from, qsizetype length) const;
    // Scintilla's document: a loaded file swaps it.
    const void *documentId() const;
    // Line-break characters used for new lines (Enter): "\r\n", "\n", "\r" or U+2028 (which
    // is edited as "\n", see editorLineBreak).
    void setLineBreak(const QString &lineBreak);
    QByteArray lineBreak() const;

    QString wholeText() const;              // lines joined by CR LF
    QStringList textLines() const;         // the lines as shown (TextLines::FinalBreak::StartsLine)
    void setWholeText(const QString &text); // one undoable replacement of everything
    int lineCount() const { return lines(); }
    int textLength() const;            // characters, line breaks counted as two

    // --- Selection (UTF-16 offsets, breaks as two) --------------------------------------
    int selStart() const;
    int selEnd() const;
    void setSelStart(int pos);         // also collapses the selection to pos
    void setSelEnd(int pos);           // extends from selStart to pos
    void select(int start, int end);
    QString selText() const;           // CR LF between lines
    void setSelText(const QString &text);
    bool hasSelection() const;
    // Selects the word the caret stands in or touches; false when there is none.
    bool selectWordAtCaret();

    // --- Byte positions (Scintilla's own, into utf8View()) --------------------------------
    // For code that works on the document's bytes, such as searching, without conversions.
    qint64 selStartByte() const;
    qint64 selEndByte() const;
    // The selection is one run of text from selStartByte() to selEndByte() (no block, no
    // several ranges).
    bool selectionIsOneRange() const;
    void selectBytes(qint64 from, qint64 to);
    // Replaces bytes [from, to) in one undoable step; utf8 has the document's line breaks.
    void replaceBytes(qint64 from, qint64 to, const QByteArray &utf8);
    // Bytes [from, to) as text with CR LF between lines, as wholeText() shows them.
    QString textOfBytes(qint64 from, qint64 to) const;
    // text as the document would hold it: UTF-8 with the document's line breaks.
    QByteArray documentBytes(const QString &text) const { return toDocument(text); }
    // Lines as the document would hold them joined (and ended, when breakAfterLast), encoded
    // straight into one buffer: the same as documentBytes of the lines joined with CR LF (a
    // lone surrogate, which no decoded document holds, becomes U+FFFD here).
    QByteArray documentBytesOfLines(const QStringList &lines, bool breakAfterLast) const;

    SelMode selectionMode() const { return m_selMode; }
    void setSelectionMode(SelMode mode);

    // 1-based caret position (column counted in characters).
    int caretY() const;
    int caretX() const;                // counts virtual space past the end of the line
    void setCaretXY(int x, int y);
    // Column x of line y even past the line's end: there the caret stands in virtual space,
    // and blanks appear only when something is typed.
    void setCaretXYVirtual(int x, int y);

    // The style number of every character of wholeText() (both characters of a line break get the
    // break's style); parts the lexer has not styled yet are styled first.
    QByteArray textStyles() const;
    // Bytes [from, to) with the styles the editor shows them in (styled first where the lexer
    // has not been yet), and the look of each style, its font and tab width.
    StyledText styledText(qint64 from, qint64 to) const;

    // Conversions between Scintilla byte positions and character positions (as above).
    int charFromByte(qint64 bytePos) const;
    qint64 byteFromChar(int pos) const;

    // --- Bookmarks 0..9 (markers showing the digit) -----------------------------------
    void setBookmark(int n, int line0); // line0 is 0-based
    void clearBookmark(int n);
    int bookmarkLine(int n) const;      // -1 when not set
    int bookmarkAtLine(int line0) const; // lowest bookmark on that line, -1 if none

    // --- Undo blocks ------------------------------------------------------------------
    void beginUndoBlock() { beginUndoAction(); }
    void endUndoBlock() { endUndoAction(); }
    // Forgets every undo step (a rewrite that must not be undone into another break style).
    void clearUndo() { SendScintilla(SCI_EMPTYUNDOBUFFER); }

    // --- Macros -----------------------------------------------------------------------
    // While recording, the component reports each editing command and typed text through
    // macroStepRecorded; text arguments come as UTF-8.
    void startMacroRecording();
    void stopMacroRecording();
    bool isRecordingMacro() const { return m_recordingMacro; }
    // Runs one recorded step (the command numbers the component reported).
    void playMacroStep(int command, long param, const QByteArray &text);

    // --- Settings ---------------------------------------------------------------------
    // Gives the editor the behaviour of the option set of "editoptions" (bit i = option i).
    // Options without a counterpart in the editor component are left out: scroll arrows (3),
    // the "End" key to the last non-blank (7), half-page scrolling (9), scroll bars only when
    // needed (10), no selection (13), paging by one line less (15, the component always does),
    // scroll hints (16, 19), smart tabs (22) and the unused foreground option (23).
    // Trimming trailing blanks (26) is the saver's job: see trimsTrailingSpaces().
    // Until the first call the editor keeps the component's own behaviour.
    void applyEditorOptions(quint32 options);
    quint32 editorOptions() const { return m_options; }
    // Whether the option set asks for blanks at line ends to be removed when saving.
    bool trimsTrailingSpaces() const;
    // Takes a key out of the editor's key table, so that a menu action claiming it fires.
    void releaseKey(QKeyCombination key);

    // --- Key table (the component's own commands and their keys) ----------------------
    struct KeyTableEntry {
        QString description; // the command's name
        int key = 0;         // Qt key combinations, 0 for none
        int alternateKey = 0;
    };
    QList<KeyTableEntry> keyTable() const;
    // The table as the component made it, before any key was moved or released.
    QList<KeyTableEntry> defaultKeyTable() const { return m_defaultKeys; }
    // Gives entry `index` the key (0: none); any other entry holding it loses it. False when
    // the component cannot bind that key.
    bool setEntryKey(int index, int key);
    // The keys entries lost to menu actions, by entry index (releaseKey).
    QList<std::pair<int, int>> keysReleasedToMenus() const { return m_releasedKeys; }
    void setGutterVisible(bool visible);
    // Sizes the line-number margin for the document's line count (after a font change too).
    void fitLineNumberMargin();
    // The editor shows no fold margin, so the lexer is told not to work out fold levels. On a
    // big text not styled yet the styles are not cleared first (there is nothing to clear).
    void setLexer(QsciLexer *lexer = nullptr) override;

    // While no accessibility client listens, Scintilla reports no insert/delete
    // modifications (for each one QScintilla counts the characters from the start of the
    // text: most of a second per keystroke at 100 MiB). The modified flag,
    // modificationChanged(), undo/redo, folding, SCN_CHARADDED and SCN_UPDATEUI work as
    // ever; QsciScintilla::textChanged() and linesChanged() are not emitted then.
    // true forces the full set (tests, benchmarks).
    void setFullModificationEvents(bool full);

    // Restyling after a lexer change: on big documents only the visible part is styled at
    // once, the rest as it comes into view (a full pass takes seconds at 100 MiB). Code that
    // reads styles of the whole text (export, printing) asks for them with SCI_COLOURISE.
    void recolor(int start = 0, int end = -1) override;

    // QsciScintilla's text entry points, converted to the document's line breaks.
    void setText(const QString &text) override;
    void insert(const QString &text) override;
    void append(const QString &text) override;
    void replaceSelectedText(const QString &text) override;
    void insertAt(const QString &text, int line, int index) override;

signals:
    void keyReleased(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode);
    // Ctrl+7, Ctrl+8, Ctrl+9 and Ctrl+<: mark from the `open` before the selection to the
    // `close` after it. The key types nothing.
    void markBetweenRequested(QChar open, QChar close);
    void mousePressed();
    void mouseMoved();
    void textDropped();                        // a drag-and-drop of text inside the editor
    void filesDropped(const QStringList &files); // local files dropped on the editor
    void gutterClicked(int line0);
    void macroStepRecorded(int command, long param, const QByteArray &text);
    void firstPainted(); // the text has been drawn once

public:
    bool hasBeenPainted() const { return m_painted; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    QByteArray fromMimeData(const QMimeData *source, bool &rectangular) const override;

private:
    // Conversions between Scintilla byte positions and UTF-16 offsets with breaks as two.
    long charToByte(int pos) const;
    int byteToChar(long bytePos) const;
    int lineStartChar(long line) const; // character position of a line's start
    void ensureCharIndex() const;
    int breakExtra() const;             // 0 for CR LF documents, 1 for LF or CR
    QByteArray toDocument(const QString &text) const;
    QString fromDocument(QByteArrayView utf8) const;
    void replaceRange(long from, long to, const QByteArray &utf8);
    void applySelectionMode();
    void expandSelectionToLines();
    void updateModEventMask();
    void turnOffFolding();
    void attachLexerToDocument(); // after the document was exchanged
    long sci(unsigned int msg, unsigned long w = 0, long l = 0) const;
    bool optionOn(int option) const { return m_optionsApplied && ((m_options >> option) & 1u); }
    bool acceptsDrop(const QMimeData *mime) const;
    // The modifiers the component should see with a mouse event: it selects columns when
    // Ctrl is held.
    Qt::KeyboardModifiers componentModifiers(const QMouseEvent *e, bool columnDrag) const;
    void moveCaretToPoint(QPoint p);
    void onMacroRecord(unsigned int command, unsigned long w, void *l);

    QList<KeyTableEntry> m_defaultKeys;
    QList<std::pair<int, int>> m_releasedKeys;
    SelMode m_selMode = SelMode::Normal;
    quint32 m_options = 0;
    bool m_optionsApplied = false;
    bool m_painted = false;
    bool m_gutterVisible = true;
    int m_lineNumberDigits = 0; // digits the line-number margin is sized for
    int m_bookmarkHandle[10];
    QByteArray m_eol = QByteArrayLiteral("\r\n");
    mutable bool m_charIndex = false;
    void *m_loader = nullptr;
    bool m_loadFailed = false;
    bool m_fullModEvents = false;
    bool m_forcedFull = false;
    bool m_recordingMacro = false;
};
