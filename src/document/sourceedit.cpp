#include "document/sourceedit.h"

#include "document/filepreload.h"
#include "document/progresstextsink.h"
#include "document/textlines.h"
#include "settings/editorsettings.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStringEncoder>
#include <QUrl>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <emmintrin.h>
#include <memory>
#include <utility>

namespace {

// The loader object that SCI_CREATELOADER returns. Its interface header is not installed with the
// library, and a look-alike class of our own would be a second, unrelated definition: every call
// through it would name a type the object does not have, which is undefined (UBSan reports a vptr
// mismatch). So nothing is declared: the object's three virtual functions are called through its
// own function table, as the platform's C++ ABI lays it out (slot i holds the i-th virtual function
// of the interface, and each takes the object as its first argument). Slots: Release, AddData,
// ConvertToDocument.
class ScintillaLoader {
public:
    explicit ScintillaLoader(void *object) : m_object(object) {}

    int release() const { return slot<int (*)(void *)>(0)(m_object); }
    int addData(const char *data, std::ptrdiff_t length) const
    {
        return slot<int (*)(void *, const char *, std::ptrdiff_t)>(1)(m_object, data, length);
    }
    void *convertToDocument() const { return slot<void *(*)(void *)>(2)(m_object); }
    // Any amount, in pieces the interface takes; false once the document refuses (out of memory).
    bool addAll(const char *data, std::ptrdiff_t length) const
    {
        while (length > 0) {
            const std::ptrdiff_t piece = length < (std::ptrdiff_t(1) << 30) ? length : std::ptrdiff_t(1) << 30;
            if (addData(data, piece) != QsciScintillaBase::SC_STATUS_OK)
                return false;
            data += piece;
            length -= piece;
        }
        return true;
    }

private:
    template <typename Function>
    Function slot(int index) const
    {
        void *const *table = *static_cast<void *const *const *>(m_object);
        return reinterpret_cast<Function>(table[index]);
    }

    void *m_object;
};

using SciBase = QsciScintillaBase;

constexpr int kBookmarkMargin = 1;
constexpr int kKeywordSetMax = 8; // Scintilla's keyword sets are 0..8
constexpr int kBookmarkMask = 0x3FF; // markers 0..9

QString openStopped() { return QStringLiteral("Das Öffnen wurde abgebrochen."); }

// Modification notifications an editor needs when no accessibility client listens: the
// insert/delete kinds (and the flags that only come with them) are left out, because for
// each of them QScintilla computes the character offset of the change from the start of
// the text, which costs time proportional to the document on every keystroke.
constexpr unsigned long kLeanModEvents =
    SciBase::SC_MOD_CHANGESTYLE | SciBase::SC_MOD_CHANGEFOLD | SciBase::SC_MOD_CHANGEMARKER
    | SciBase::SC_MOD_CHANGEINDICATOR | SciBase::SC_MOD_CHANGELINESTATE | SciBase::SC_MOD_CHANGEMARGIN
    | SciBase::SC_MOD_CHANGEANNOTATION | SciBase::SC_MOD_LEXERSTATE | SciBase::SC_MOD_CHANGETABSTOPS
    // Announced before they happen, with no offset work: what keeps the counts of a document.
    | SciBase::SC_MOD_BEFOREINSERT | SciBase::SC_MOD_BEFOREDELETE;

QList<SourceEdit *> &liveEditors()
{
    static QList<SourceEdit *> editors;
    return editors;
}

// QScintilla's accessible interface reports every caret move and edit with its character
// offset from the start of the text, counted anew each time: near the end of a 100 MiB
// document that is most of a second per keystroke. It exists as soon as Qt asks for the
// editor's interface (which Qt does also with no client listening), so while no client is
// active the editor gets a plain widget interface instead; when one becomes active, the
// cached interfaces are dropped and QScintilla's full one is made on the next request.
QAccessibleInterface *plainInterfaceFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("SourceEdit") && !QAccessible::isActive())
        if (auto *w = qobject_cast<QWidget *>(object))
            return new QAccessibleWidget(w, QAccessible::EditableText);
    return nullptr;
}

void dropAccessibleInterface(QObject *o)
{
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(o))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

class AccessibilityWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool) override
    {
        for (SourceEdit *e : liveEditors()) {
            dropAccessibleInterface(e);
            e->setFullModificationEvents(false); // re-evaluates with the new state
        }
    }
};

AccessibilityWatch *accessibilityWatch = nullptr;

// Taken down with the application object, which owns the observer list.
void endAccessibilityWatch()
{
    QAccessible::removeActivationObserver(accessibilityWatch);
    delete accessibilityWatch;
    accessibilityWatch = nullptr;
}

void watchAccessibility()
{
    if (accessibilityWatch)
        return;
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(plainInterfaceFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    accessibilityWatch = new AccessibilityWatch;
    QAccessible::installActivationObserver(accessibilityWatch);
    qAddPostRoutine(endAccessibilityWatch);
}

// The first CR or LF in [p, end), or end. Sixteen bytes at a time: texts of many megabytes
// go through here on every whole-document command.
const char *findBreakByte(const char *p, const char *end)
{
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        if (mask)
            return p + __builtin_ctz(unsigned(mask));
    }
    while (p < end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// Every CR LF, CR and LF of utf8 becomes eol. The runs between breaks are copied whole.
QByteArray withBreaks(QByteArray utf8, const QByteArray &eol)
{
    const char *p = utf8.constData();
    const char *end = p + utf8.size();
    auto nextBreak = [end](const char *from) { return findBreakByte(from, end); };
    const char *brk = nextBreak(p);
    // Already uniform (the usual case for text that came out of this document): no copy.
    const bool isCrLf = eol == "\r\n";
    const char eolChar = eol.isEmpty() ? '\n' : eol.front();
    bool uniform = true;
    for (const char *q = brk; q < end; q = nextBreak(q)) {
        uniform = isCrLf ? *q == '\r' && q + 1 < end && q[1] == '\n' : *q == eolChar;
        if (!uniform)
            break;
        q += isCrLf ? 2 : 1;
    }
    if (uniform)
        return utf8;
    QByteArray out;
    out.reserve(utf8.size() + utf8.size() / 16);
    while (p < end) {
        out.append(p, brk - p);
        if (brk == end)
            break;
        p = brk + 1;
        if (*brk == '\r' && p < end && *p == '\n')
            ++p;
        out.append(eol);
        brk = nextBreak(p);
    }
    return out;
}

// Puts `key` on command `want` when it is on `other` now, by swapping the two commands'
// keys, so that the key table stays consistent and user bindings elsewhere are untouched.
void moveKey(QsciCommandSet *set, int key, QsciCommand::Command want, QsciCommand::Command other)
{
    QsciCommand *w = set->find(want);
    QsciCommand *o = set->find(other);
    if (!w || !o || set->boundTo(key) != o)
        return;
    const int wKey = w->key();
    o->setKey(0);
    w->setKey(key);
    o->setKey(wKey);
}

// The pair a "mark between" key stands for (keypad digits as well); null when it is none.
std::pair<QChar, QChar> markPairOf(const QKeyEvent *e)
{
    if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return {};
    switch (e->key()) {
    case Qt::Key_7: return {u'{', u'}'};
    case Qt::Key_8: return {u'[', u']'};
    case Qt::Key_9: return {u'(', u')'};
    case Qt::Key_Less: return {u'<', u'>'};
    default: return {};
    }
}

// Hands the event to `handler`, as a copy with other modifiers where they differ.
template <typename Handler>
void withModifiers(QMouseEvent *e, Qt::KeyboardModifiers modifiers, Handler handler)
{
    if (modifiers == e->modifiers()) {
        handler(e);
        return;
    }
    std::unique_ptr<QMouseEvent> copy(e->clone());
    copy->setModifiers(modifiers);
    handler(copy.get());
    e->setAccepted(copy->isAccepted());
}

} // namespace

SourceEdit::SourceEdit(QWidget *parent) : QsciScintilla(parent)
{
    std::fill(std::begin(m_bookmarkHandle), std::end(m_bookmarkHandle), -1);
    setUtf8(true);
    setEolMode(EolWindows);
    sci(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
    // Every character of a line is measured before any of it is painted; short styled runs
    // (tokens) are measured once when the cache is big enough to hold a file's vocabulary.
    sci(SCI_SETPOSITIONCACHE, 8192);

    // The gutter: line numbers and the bookmark digits; a click on either is a gutter click.
    setMarginLineNumbers(0, true);
    fitLineNumberMargin();
    setMarginWidth(kBookmarkMargin, 16);
    // Lines come and go by typing, pasting and loading; the count is cheap to ask.
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { fitLineNumberMargin(); });
    setMarginMarkerMask(kBookmarkMargin, kBookmarkMask);
    setMarginSensitivity(0, true);
    setMarginSensitivity(kBookmarkMargin, true);
    for (int n = 0; n < 10; ++n)
        markerDefine(char('0' + n), n);
    connect(this, &QsciScintilla::marginClicked, this,
            [this](int, int line, Qt::KeyboardModifiers) { emit gutterClicked(line); });
    connect(this, &QsciScintillaBase::SCN_CHARADDED, this, [this](int) {
        if (m_optionsApplied && !optionOn(eoGroupUndo)) {
            // An empty undo action closes the current one, so the next character starts a
            // new undo step instead of joining the typing before it.
            sci(SCI_BEGINUNDOACTION);
            sci(SCI_ENDUNDOACTION);
        }
    });

    liveEditors().append(this);
    watchAccessibility();
    updateModEventMask();
    m_defaultKeys = keyTable();
}

SourceEdit::~SourceEdit()
{
    cancelLoad();
    liveEditors().removeOne(this);
}

long SourceEdit::sci(unsigned int msg, unsigned long w, long l) const
{
    return SendScintilla(msg, w, l);
}

// ---------------------------------------------------------------------------------------------
// Macros

namespace {
// Recorded commands whose lParam points to text; SCI_ADDTEXT gives its length in wParam,
// the others end their text with a NUL.
bool macroStepHasText(unsigned int command)
{
    switch (command) {
    case QsciScintillaBase::SCI_REPLACESEL:
    case QsciScintillaBase::SCI_ADDTEXT:
    case QsciScintillaBase::SCI_INSERTTEXT:
    case QsciScintillaBase::SCI_APPENDTEXT:
    case QsciScintillaBase::SCI_SEARCHNEXT:
    case QsciScintillaBase::SCI_SEARCHPREV:
        return true;
    default:
        return false;
    }
}
} // namespace

void SourceEdit::startMacroRecording()
{
    if (m_recordingMacro)
        return;
    m_recordingMacro = true;
    connect(this, &QsciScintillaBase::SCN_MACRORECORD, this, &SourceEdit::onMacroRecord);
    sci(SCI_STARTRECORD);
}

void SourceEdit::onMacroRecord(unsigned int command, unsigned long w, void *l)
{
    QByteArray text;
    if (macroStepHasText(command) && l) {
        const char *p = static_cast<const char *>(l);
        text = command == SCI_ADDTEXT ? QByteArray(p, qsizetype(w)) : QByteArray(p);
    }
    emit macroStepRecorded(int(command), long(w), text);
}

void SourceEdit::stopMacroRecording()
{
    if (!m_recordingMacro)
        return;
    m_recordingMacro = false;
    sci(SCI_STOPRECORD);
    disconnect(this, &QsciScintillaBase::SCN_MACRORECORD, this, &SourceEdit::onMacroRecord);
}

void SourceEdit::playMacroStep(int command, long param, const QByteArray &text)
{
    // A macro file from elsewhere may carry any argument; the component asserts on positions
    // outside the text or inside a character.
    const auto boundaryPosition = [this](long pos) {
        pos = std::clamp(pos, 0L, sci(SCI_GETLENGTH));
        return pos == 0 ? pos : sci(SCI_POSITIONAFTER, static_cast<unsigned long>(sci(SCI_POSITIONBEFORE, pos)));
    };
    switch (command) {
    case SCI_GOTOPOS:
        param = boundaryPosition(param);
        break;
    case SCI_GOTOLINE:
        param = std::clamp(param, 0L, std::max(0L, sci(SCI_GETLINECOUNT) - 1));
        break;
    case SCI_SETSELECTIONMODE:
        if (param < SC_SEL_STREAM || param > SC_SEL_THIN)
            param = SC_SEL_STREAM;
        break;
    case SCI_INSERTTEXT:
        if (param != -1) // -1: at the caret
            param = boundaryPosition(param);
        break;
    default:
        break;
    }
    if (!macroStepHasText(unsigned(command))) {
        SendScintilla(unsigned(command), static_cast<unsigned long>(param), long(0));
        return;
    }
    // The component reads up to a NUL; a NUL inside a recorded text ends it there. Bytes that
    // are not UTF-8 become replacement characters, as the document holds only UTF-8.
    const qsizetype nul = text.indexOf('\0');
    const QByteArray bytes = QString::fromUtf8(nul < 0 ? text : text.left(nul)).toUtf8();
    switch (command) {
    case SCI_ADDTEXT:
    case SCI_APPENDTEXT:
        SendScintilla(unsigned(command), static_cast<unsigned long>(bytes.size()), bytes.constData());
        break;
    case SCI_REPLACESEL:
        SendScintilla(unsigned(command), 0ul, bytes.constData());
        break;
    default:
        SendScintilla(unsigned(command), static_cast<unsigned long>(param), bytes.constData());
        break;
    }
}

void SourceEdit::setFullModificationEvents(bool full)
{
    m_forcedFull = full;
    updateModEventMask();
}

void SourceEdit::updateModEventMask()
{
    const bool full = m_forcedFull || QAccessible::isActive();
    m_fullModEvents = full;
    sci(SCI_SETMODEVENTMASK, full ? (unsigned long)SC_MODEVENTMASKALL : kLeanModEvents);
}

// --- Loading ------------------------------------------------------------------------------

bool SourceEdit::beginLoad(qsizetype expectedBytes)
{
    cancelLoad();
    m_loadFailed = false;
    const long bytes = long(qBound(qsizetype(0), expectedBytes, qsizetype(0x7FFFFFFF)));
    m_loader = reinterpret_cast<void *>(sci(SCI_CREATELOADER, bytes, SC_DOCUMENTOPTION_DEFAULT));
    return m_loader != nullptr;
}

bool SourceEdit::appendLoad(const char *data, qsizetype size)
{
    if (!m_loader || m_loadFailed)
        return false;
    if (!ScintillaLoader(m_loader).addAll(data, size)) {
        m_loadFailed = true;
        return false;
    }
    return true;
}

void SourceEdit::cancelLoad()
{
    if (m_loader)
        ScintillaLoader(m_loader).release();
    m_loader = nullptr;
}

void SourceEdit::finishLoad()
{
    if (!m_loader)
        return;
    const ScintillaLoader loader(m_loader);
    m_loader = nullptr;
    if (m_loadFailed) {
        loader.release();
        return;
    }
    // These are properties of Scintilla's document, not of the view: carry them over.
    const long codePage = sci(SCI_GETCODEPAGE);
    const long tabWidth = sci(SCI_GETTABWIDTH);
    const long indent = sci(SCI_GETINDENT);
    const long useTabs = sci(SCI_GETUSETABS);
    const long tabIndents = sci(SCI_GETTABINDENTS);
    const long backUnindents = sci(SCI_GETBACKSPACEUNINDENTS);
    const long readOnly = sci(SCI_GETREADONLY);

    void *doc = loader.convertToDocument();
    sci(SCI_SETDOCPOINTER, 0, reinterpret_cast<long>(doc));
    sci(SCI_RELEASEDOCUMENT, 0, reinterpret_cast<long>(doc)); // the editor holds it now

    sci(SCI_SETCODEPAGE, codePage);
    sci(SCI_SETTABWIDTH, tabWidth);
    sci(SCI_SETINDENT, indent);
    sci(SCI_SETUSETABS, useTabs);
    sci(SCI_SETTABINDENTS, tabIndents);
    sci(SCI_SETBACKSPACEUNINDENTS, backUnindents);
    setLineBreak(QString::fromLatin1(m_eol));
    m_charIndex = false;
    std::fill(std::begin(m_bookmarkHandle), std::end(m_bookmarkHandle), -1);
    attachLexerToDocument();
    sci(SCI_SETREADONLY, readOnly);
    sci(SCI_SETUNDOCOLLECTION, 1); // the loader fills its document without undo
    sci(SCI_EMPTYUNDOBUFFER);
    sci(SCI_SETSAVEPOINT); // QScintilla hears of it and emits modificationChanged(false)
    fitLineNumberMargin();
}

DetachedDocument::DetachedDocument() : m_factory(std::make_unique<QsciScintillaBase>()) {}

DetachedDocument::~DetachedDocument()
{
    if (m_loader)
        ScintillaLoader(m_loader).release();
}

bool DetachedDocument::begin(qsizetype expectedBytes)
{
    if (m_loader)
        ScintillaLoader(m_loader).release();
    const long bytes = long(qBound(qsizetype(0), expectedBytes, qsizetype(0x7FFFFFFF)));
    // Only the document is made; the editor that makes it is not touched otherwise.
    m_loader = reinterpret_cast<void *>(
        m_factory->SendScintilla(QsciScintillaBase::SCI_CREATELOADER, (unsigned long)bytes,
                                 long(QsciScintillaBase::SC_DOCUMENTOPTION_DEFAULT)));
    return m_loader != nullptr;
}

bool DetachedDocument::append(const char *data, qsizetype size)
{
    return m_loader && ScintillaLoader(m_loader).addAll(data, size);
}

void SourceEdit::takeDocument(DetachedDocument &text, TextFormat::LineBreak style)
{
    cancelLoad();
    m_loader = std::exchange(text.m_loader, nullptr);
    m_loadFailed = m_loader == nullptr;
    m_eol = editorLineBreak(style);
    finishLoad();
}

void SourceEdit::loadUtf8(const QByteArray &utf8)
{
    if (!beginLoad(utf8.size()))
        return;
    appendLoad(utf8.constData(), utf8.size());
    finishLoad();
}

bool SourceEdit::loadFile(const QString &name, TextFormat *format, QString *error, ProgressListener *listener)
{
    const FilePreload::Taken read = FilePreload::take(name, listener);
    if (read.stopped) {
        if (error)
            *error = openStopped();
        return false;
    }
    if (read.text) {
        takeDocument(*read.text, read.format.lineBreak);
        if (format)
            *format = read.format;
        return true;
    }
    class EditorSink : public TextSink {
    public:
        explicit EditorSink(SourceEdit *e) : m_e(e) {}
        bool begin(qsizetype expected) override { return m_e->beginLoad(expected); }
        bool append(const char *data, qsizetype size) override { return m_e->appendLoad(data, size); }

    private:
        SourceEdit *m_e;
    } editorSink(this);
    ProgressTextSink sink(editorSink, listener);
    TextFormat f;
    if (!readTextFile(name, sink, &f, error)) {
        cancelLoad();
        // The old text stays as it was.
        if (sink.stopped() && error)
            *error = openStopped();
        return false;
    }
    m_eol = editorLineBreak(f.lineBreak);
    finishLoad();
    if (format)
        *format = f;
    return true;
}

bool SourceEdit::saveFile(const QString &name, TextFormat &format, QString *error) const
{
    return writeTextFile(name, utf8View(), format, error);
}

// --- Whole text -------------------------------------------------------------------------

QByteArrayView SourceEdit::utf8View() const
{
    const long len = sci(SCI_GETLENGTH);
    if (len == 0)
        return {};
    const char *p = reinterpret_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return QByteArrayView(p, len);
}

QByteArray SourceEdit::utf8Text() const { return utf8View().toByteArray(); }

QByteArrayView SourceEdit::byteRange(qsizetype from, qsizetype length) const
{
    if (length <= 0)
        return {};
    const char *p = reinterpret_cast<const char *>(sci(SCI_GETRANGEPOINTER, long(from), long(length)));
    return p ? QByteArrayView(p, length) : QByteArrayView();
}

const void *SourceEdit::documentId() const { return reinterpret_cast<const void *>(sci(SCI_GETDOCPOINTER)); }

void SourceEdit::setLineBreak(const QString &lineBreak)
{
    if (lineBreak == QLatin1String("\r\n")) {
        m_eol = "\r\n";
        setEolMode(EolWindows);
    } else if (lineBreak == QLatin1String("\r")) {
        m_eol = "\r";
        setEolMode(EolMac);
    } else { // "\n" and U+2028, which the document holds as "\n"
        m_eol = "\n";
        setEolMode(EolUnix);
    }
}

QByteArray SourceEdit::lineBreak() const { return m_eol; }

int SourceEdit::breakExtra() const { return m_eol.size() == 2 ? 0 : 1; }

QByteArray SourceEdit::toDocument(const QString &text) const { return withBreaks(text.toUtf8(), m_eol); }

// Pasted and dropped text (and blocks) get the document's line breaks.
QByteArray SourceEdit::fromMimeData(const QMimeData *source, bool &rectangular) const
{
    return withBreaks(QsciScintilla::fromMimeData(source, rectangular), m_eol);
}

QByteArray SourceEdit::documentBytesOfLines(const QStringList &lines, bool breakAfterLast) const
{
    if (lines.isEmpty())
        return {};
    // Every UTF-16 unit gives at most three bytes.
    qsizetype room = (lines.size() + 1) * m_eol.size();
    for (const QString &l : lines) {
        // A line with a break of its own: its breaks and the one after it are read as text is.
        if (l.contains(u'\r') || l.contains(u'\n'))
            return toDocument(TextLines::join(lines, breakAfterLast));
        room += 3 * l.size();
    }
    QByteArray out(room, Qt::Uninitialized);
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    char *w = out.data();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        w = encoder.appendToBuffer(w, lines[i]);
        if (i + 1 < lines.size() || breakAfterLast) {
            std::memcpy(w, m_eol.constData(), size_t(m_eol.size()));
            w += m_eol.size();
        }
    }
    out.truncate(w - out.constData());
    return out;
}

// Decoded whole (Qt's decoder is fastest on long input), then each single-character break
// widened to CR LF while the runs between them are copied.
QString SourceEdit::fromDocument(QByteArrayView utf8) const
{
    QString text = QString::fromUtf8(utf8);
    if (m_eol.size() == 2)
        return text;
    const char breakByte = m_eol.front();
    const qsizetype breaks = std::count(utf8.begin(), utf8.end(), breakByte);
    if (breaks == 0)
        return text;
    const QChar breakChar = QLatin1Char(breakByte);
    QString out(text.size() + breaks, Qt::Uninitialized);
    const QStringView in(text);
    QChar *dst = out.data();
    qsizetype from = 0;
    for (qsizetype at; (at = in.indexOf(breakChar, from)) >= 0; from = at + 1) {
        std::memcpy(dst, in.data() + from, size_t(at - from) * sizeof(QChar));
        dst += at - from;
        *dst++ = u'\r';
        *dst++ = u'\n';
    }
    std::memcpy(dst, in.data() + from, size_t(in.size() - from) * sizeof(QChar));
    return out;
}

QString SourceEdit::wholeText() const { return fromDocument(utf8View()); }

QByteArray SourceEdit::textStyles() const
{
    const long length = sci(SCI_GETLENGTH);
    if (sci(SCI_GETENDSTYLED) < length)
        const_cast<SourceEdit *>(this)->SendScintilla(SCI_COLOURISE, 0UL, -1L);
    const QByteArrayView utf8 = utf8View();
    // A document with one-character breaks shows each of them as CR LF.
    const char singleBreak = m_eol.size() == 1 ? m_eol.at(0) : 0;
    QByteArray styles;
    styles.reserve(utf8.size() + (singleBreak ? lines() : 0));
    constexpr long kChunk = 1 << 20;
    QByteArray styled;
    for (long from = 0; from < length; from += kChunk) {
        const long to = std::min(length, from + kChunk);
        styled.resize(2 * (to - from) + 2);
        SendScintilla(SCI_GETSTYLEDTEXT, from, to, styled.data());
        for (long i = from; i < to; ++i) {
            const auto byte = uchar(utf8[i]);
            if ((byte & 0xC0) == 0x80)
                continue; // the rest of a character
            const char style = styled.at(2 * (i - from) + 1);
            styles.append(style);
            if (byte >= 0xF0 || (singleBreak && char(byte) == singleBreak))
                styles.append(style); // a surrogate pair, or a break counted as two
        }
    }
    return styles;
}

namespace {
quint32 rgbFromScintilla(long bgr)
{
    return ((quint32(bgr) & 0xFF) << 16) | (quint32(bgr) & 0xFF00) | ((quint32(bgr) >> 16) & 0xFF);
}
} // namespace

StyledText SourceEdit::styledText(qint64 from, qint64 to) const
{
    const long length = sci(SCI_GETLENGTH);
    from = std::clamp<qint64>(from, 0, length);
    to = std::clamp<qint64>(to, from, length);
    if (sci(SCI_GETENDSTYLED) < to)
        const_cast<SourceEdit *>(this)->SendScintilla(SCI_COLOURISE, 0UL, long(to));
    const QByteArrayView utf8 = utf8View();
    StyledText out;
    out.text = QString::fromUtf8(utf8.sliced(from, to - from));

    // Runs in UTF-16 units, read from the style bytes in large chunks.
    constexpr long kChunk = 1 << 20;
    QByteArray styled;
    qsizetype pos = 0;
    int current = -1;
    for (long chunk = long(from); chunk < to; chunk += kChunk) {
        const long end = std::min(long(to), chunk + kChunk);
        styled.resize(2 * (end - chunk) + 2);
        SendScintilla(SCI_GETSTYLEDTEXT, chunk, end, styled.data());
        for (long i = chunk; i < end; ++i) {
            const auto byte = uchar(utf8[i]);
            if ((byte & 0xC0) == 0x80)
                continue; // the rest of a character
            const int style = uchar(styled.at(2 * (i - chunk) + 1));
            if (style != current) {
                if (!out.runs.isEmpty())
                    out.runs.last().length = pos - out.runs.last().start;
                out.runs.append({pos, 0, style});
                current = style;
            }
            pos += byte >= 0xF0 ? 2 : 1;
        }
    }
    if (!out.runs.isEmpty())
        out.runs.last().length = pos - out.runs.last().start;

    const auto look = [this](int style) {
        TextStyle s;
        s.foreground = rgbFromScintilla(sci(SCI_STYLEGETFORE, style));
        s.background = rgbFromScintilla(sci(SCI_STYLEGETBACK, style));
        s.bold = sci(SCI_STYLEGETBOLD, style) != 0;
        s.italic = sci(SCI_STYLEGETITALIC, style) != 0;
        s.underline = sci(SCI_STYLEGETUNDERLINE, style) != 0;
        return s;
    };
    for (const StyledRun &run : std::as_const(out.runs))
        if (!out.styles.contains(run.style))
            out.styles.insert(run.style, look(run.style));
    out.defaultStyle = look(STYLE_DEFAULT);
    QByteArray family(sci(SCI_STYLEGETFONT, STYLE_DEFAULT) + 1, '\0');
    SendScintilla(SCI_STYLEGETFONT, STYLE_DEFAULT, static_cast<void *>(family.data()));
    family.truncate(qstrlen(family.constData()));
    if (!family.isEmpty())
        out.fontFamily = QString::fromUtf8(family);
    out.fontPointSize = sci(SCI_STYLEGETSIZEFRACTIONAL, STYLE_DEFAULT) / 100.0;
    out.tabWidth = int(sci(SCI_GETTABWIDTH));
    return out;
}

QStringList SourceEdit::textLines() const
{
    // Line by line from the document's bytes: no copy of the whole text in between.
    return TextLines::splitUtf8(utf8View(), TextLines::FinalBreak::StartsLine, sci(SCI_GETLINECOUNT));
}

void SourceEdit::replaceRange(long from, long to, const QByteArray &utf8)
{
    sci(SCI_SETTARGETSTART, from);
    sci(SCI_SETTARGETEND, to);
    SendScintilla(SCI_REPLACETARGET, uintptr_t(utf8.size()), utf8.constData());
}

void SourceEdit::setWholeText(const QString &text)
{
    beginUndoAction();
    replaceRange(0, sci(SCI_GETLENGTH), toDocument(text));
    endUndoAction();
    fitLineNumberMargin();
}

int SourceEdit::textLength() const
{
    const long lines = sci(SCI_GETLINECOUNT);
    ensureCharIndex();
    // The index also answers for the line after the last: the whole length.
    const long units = sci(SCI_INDEXPOSITIONFROMLINE, lines, SC_LINECHARACTERINDEX_UTF16);
    return int(units + (lines - 1) * breakExtra());
}

// --- Positions --------------------------------------------------------------------------

void SourceEdit::ensureCharIndex() const
{
    // Built on first use: documents that never need a far position pay nothing on load.
    if (!m_charIndex) {
        sci(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF16);
        m_charIndex = true;
    }
}

int SourceEdit::lineStartChar(long line) const
{
    if (line <= 0)
        return 0;
    ensureCharIndex();
    return int(sci(SCI_INDEXPOSITIONFROMLINE, line, SC_LINECHARACTERINDEX_UTF16) + line * breakExtra());
}

int SourceEdit::byteToChar(long bytePos) const
{
    bytePos = qBound(0L, bytePos, sci(SCI_GETLENGTH));
    const long line = sci(SCI_LINEFROMPOSITION, bytePos);
    const long lineStart = sci(SCI_POSITIONFROMLINE, line);
    return lineStartChar(line) + int(sci(SCI_COUNTCODEUNITS, lineStart, bytePos));
}

long SourceEdit::charToByte(int pos) const
{
    if (pos <= 0)
        return 0;
    ensureCharIndex();
    const int extra = breakExtra();
    long line;
    if (extra == 0) {
        line = sci(SCI_LINEFROMINDEXPOSITION, pos, SC_LINECHARACTERINDEX_UTF16);
    } else {
        // The last line whose start (counting breaks as two) is at or before pos.
        long lo = 0;
        long hi = sci(SCI_LINEFROMINDEXPOSITION, pos, SC_LINECHARACTERINDEX_UTF16);
        while (lo < hi) {
            const long mid = (lo + hi + 1) / 2;
            if (lineStartChar(mid) <= pos)
                lo = mid;
            else
                hi = mid - 1;
        }
        line = lo;
    }
    const long lineStart = sci(SCI_POSITIONFROMLINE, line);
    const long lineEnd = sci(SCI_GETLINEENDPOSITION, line);
    const long offset = pos - lineStartChar(line);
    if (offset <= 0)
        return lineStart;
    long byte = sci(SCI_POSITIONRELATIVECODEUNITS, lineStart, offset);
    // Inside the break (or past the end): the end of the line's text.
    if (byte <= 0 || byte > lineEnd)
        byte = lineEnd;
    return byte;
}

int SourceEdit::charFromByte(qint64 bytePos) const { return byteToChar(long(bytePos)); }
qint64 SourceEdit::byteFromChar(int pos) const { return charToByte(pos); }

// --- Selection --------------------------------------------------------------------------

int SourceEdit::selStart() const { return byteToChar(sci(SCI_GETSELECTIONSTART)); }
int SourceEdit::selEnd() const { return byteToChar(sci(SCI_GETSELECTIONEND)); }

void SourceEdit::setSelStart(int pos)
{
    const long b = charToByte(pos);
    sci(SCI_SETSEL, b, b);
    sci(SCI_CHOOSECARETX);
}

void SourceEdit::setSelEnd(int pos)
{
    const long anchor = sci(SCI_GETSELECTIONSTART);
    sci(SCI_SETSEL, anchor, charToByte(pos));
}

void SourceEdit::select(int start, int end) { sci(SCI_SETSEL, charToByte(start), charToByte(end)); }

bool SourceEdit::hasSelection() const { return !sci(SCI_GETSELECTIONEMPTY); }

qint64 SourceEdit::selStartByte() const { return sci(SCI_GETSELECTIONSTART); }
qint64 SourceEdit::selEndByte() const { return sci(SCI_GETSELECTIONEND); }
bool SourceEdit::selectionIsOneRange() const
{
    return sci(SCI_GETSELECTIONMODE) != SC_SEL_RECTANGLE && sci(SCI_GETSELECTIONS) <= 1;
}
void SourceEdit::selectBytes(qint64 from, qint64 to) { sci(SCI_SETSEL, long(from), long(to)); }

bool SourceEdit::selectWordAtCaret()
{
    const long caret = sci(SCI_GETCURRENTPOS);
    const long from = sci(SCI_WORDSTARTPOSITION, caret, 1);
    const long to = sci(SCI_WORDENDPOSITION, caret, 1);
    if (to <= from)
        return false;
    selectBytes(from, to);
    return true;
}

void SourceEdit::replaceBytes(qint64 from, qint64 to, const QByteArray &utf8)
{
    beginUndoAction();
    replaceRange(long(from), long(to), utf8);
    endUndoAction();
}

QString SourceEdit::textOfBytes(qint64 from, qint64 to) const
{
    if (to <= from)
        return {};
    const char *p = reinterpret_cast<const char *>(sci(SCI_GETRANGEPOINTER, long(from), long(to - from)));
    return fromDocument(QByteArrayView(p, to - from));
}

QString SourceEdit::selText() const
{
    if (!selectionIsOneRange()) {
        // Several ranges: one line of text per range.
        const long n = sci(SCI_GETSELECTIONS);
        QStringList parts;
        long lastLine = -1;
        QList<std::pair<long, long>> ranges;
        for (long i = 0; i < n; ++i)
            ranges.append({sci(SCI_GETSELECTIONNSTART, i), sci(SCI_GETSELECTIONNEND, i)});
        std::sort(ranges.begin(), ranges.end());
        for (const auto &[a, b] : ranges) {
            const long line = sci(SCI_LINEFROMPOSITION, a);
            if (line == lastLine)
                continue;
            lastLine = line;
            const char *p = reinterpret_cast<const char *>(sci(SCI_GETRANGEPOINTER, a, b - a));
            parts << QString::fromUtf8(p, b - a);
        }
        return parts.join(QLatin1String("\r\n"));
    }
    const long a = sci(SCI_GETSELECTIONSTART);
    const long b = sci(SCI_GETSELECTIONEND);
    if (b <= a)
        return {};
    const char *p = reinterpret_cast<const char *>(sci(SCI_GETRANGEPOINTER, a, b - a));
    return fromDocument(QByteArrayView(p, b - a));
}

void SourceEdit::setSelText(const QString &text)
{
    const QByteArray utf8 = toDocument(text);
    beginUndoAction();
    long from = sci(SCI_GETSELECTIONSTART);
    if (!selectionIsOneRange()) {
        // The text replaces the block and goes where its top left corner was.
        for (long i = 0, n = sci(SCI_GETSELECTIONS); i < n; ++i)
            from = qMin(from, sci(SCI_GETSELECTIONNSTART, i));
        sci(SCI_CLEAR);
        replaceRange(from, from, utf8);
    } else {
        replaceRange(from, sci(SCI_GETSELECTIONEND), utf8);
    }
    const long end = from + utf8.size();
    sci(SCI_SETSEL, end, end);
    endUndoAction();
}

void SourceEdit::setSelectionMode(SelMode mode)
{
    m_selMode = mode;
    applySelectionMode();
}

void SourceEdit::applySelectionMode()
{
    const unsigned long m = m_selMode == SelMode::Column ? SC_SEL_RECTANGLE
                            : m_selMode == SelMode::Line ? SC_SEL_LINES
                                                         : SC_SEL_STREAM;
    // Scintilla's selection modes are "sticky" (plain caret moves extend the selection);
    // a second call with the same mode keeps the mode and ends the stickiness.
    sci(SCI_SETSELECTIONMODE, m);
    sci(SCI_SETSELECTIONMODE, m);
}

// --- Caret ------------------------------------------------------------------------------

int SourceEdit::caretY() const { return int(sci(SCI_LINEFROMPOSITION, sci(SCI_GETCURRENTPOS))) + 1; }

int SourceEdit::caretX() const
{
    const long pos = sci(SCI_GETCURRENTPOS);
    const long lineStart = sci(SCI_POSITIONFROMLINE, sci(SCI_LINEFROMPOSITION, pos));
    const long virtualSpace = sci(SCI_GETSELECTIONNCARETVIRTUALSPACE, sci(SCI_GETMAINSELECTION));
    return int(sci(SCI_COUNTCODEUNITS, lineStart, pos) + virtualSpace) + 1;
}

void SourceEdit::setCaretXY(int x, int y)
{
    const long line = qBound(0L, long(y) - 1, sci(SCI_GETLINECOUNT) - 1);
    const long lineStart = sci(SCI_POSITIONFROMLINE, line);
    const long lineEnd = sci(SCI_GETLINEENDPOSITION, line);
    long pos = x > 1 ? sci(SCI_POSITIONRELATIVECODEUNITS, lineStart, x - 1) : lineStart;
    if (pos <= 0 || pos > lineEnd)
        pos = x > 1 ? lineEnd : lineStart;
    sci(SCI_GOTOPOS, pos);
    sci(SCI_CHOOSECARETX); // vertical moves start from here
}

void SourceEdit::setCaretXYVirtual(int x, int y)
{
    setCaretXY(x, y);
    const long pos = sci(SCI_GETCURRENTPOS);
    const long line = sci(SCI_LINEFROMPOSITION, pos);
    if (pos != sci(SCI_GETLINEENDPOSITION, line))
        return;
    const long beyond = long(x) - 1 - sci(SCI_COUNTCODEUNITS, sci(SCI_POSITIONFROMLINE, line), pos);
    if (beyond <= 0)
        return;
    const long main = sci(SCI_GETMAINSELECTION);
    sci(SCI_SETSELECTIONNCARETVIRTUALSPACE, main, beyond);
    sci(SCI_SETSELECTIONNANCHORVIRTUALSPACE, main, beyond);
    sci(SCI_CHOOSECARETX);
    sci(SCI_SCROLLCARET);
}

// --- Bookmarks --------------------------------------------------------------------------

void SourceEdit::setBookmark(int n, int line0)
{
    if (n < 0 || n > 9 || line0 < 0 || line0 >= lines())
        return;
    clearBookmark(n);
    m_bookmarkHandle[n] = int(sci(SCI_MARKERADD, line0, n));
}

void SourceEdit::clearBookmark(int n)
{
    if (n < 0 || n > 9 || m_bookmarkHandle[n] < 0)
        return;
    sci(SCI_MARKERDELETEHANDLE, m_bookmarkHandle[n]);
    m_bookmarkHandle[n] = -1;
}

int SourceEdit::bookmarkLine(int n) const
{
    if (n < 0 || n > 9 || m_bookmarkHandle[n] < 0)
        return -1;
    return int(sci(SCI_MARKERLINEFROMHANDLE, m_bookmarkHandle[n]));
}

int SourceEdit::bookmarkAtLine(int line0) const
{
    if (line0 < 0 || line0 >= lines())
        return -1;
    const long mask = sci(SCI_MARKERGET, line0) & kBookmarkMask;
    for (int n = 0; n < 10; ++n)
        if (mask & (1L << n))
            return n;
    return -1;
}

// --- Settings ---------------------------------------------------------------------------

void SourceEdit::applyEditorOptions(quint32 options)
{
    m_options = options;
    m_optionsApplied = true;
    auto on = [this](EditorOption o) { return optionOn(o); };

    // Column selection with Alt: the mouse handlers turn Alt into the component's own modifier.
    sci(SCI_SETMOUSESELECTIONRECTANGULARSWITCH, on(eoAltSetsColumnMode) ? 1 : 0);

    setAutoIndent(on(eoAutoIndent));

    sci(SCI_SETSCROLLWIDTHTRACKING, on(eoAutoSizeMaxScrollWidth) ? 1 : 0);
    if (!on(eoAutoSizeMaxScrollWidth))
        sci(SCI_SETSCROLLWIDTH, 2000);

    QsciCommandSet *keys = standardCommands();
    const int home = Qt::Key_Home;
    const int shiftHome = (Qt::SHIFT | Qt::Key_Home).toCombined();
    if (on(eoEnhanceHomeKey)) {
        moveKey(keys, home, QsciCommand::VCHome, QsciCommand::Home);
        moveKey(keys, shiftHome, QsciCommand::VCHomeExtend, QsciCommand::HomeExtend);
    } else {
        moveKey(keys, home, QsciCommand::Home, QsciCommand::VCHome);
        moveKey(keys, shiftHome, QsciCommand::HomeExtend, QsciCommand::VCHomeExtend);
    }

    sci(SCI_SETCARETSTICKY, on(eoKeepCaretX) ? SC_CARETSTICKY_ON : SC_CARETSTICKY_OFF);

    if (on(eoNoCaret))
        sci(SCI_SETCARETSTYLE, CARETSTYLE_INVISIBLE);
    else if (sci(SCI_GETCARETSTYLE) == CARETSTYLE_INVISIBLE)
        sci(SCI_SETCARETSTYLE, CARETSTYLE_LINE);

    sci(SCI_SETENDATLASTLINE, on(eoScrollPastEof) ? 0 : 1);
    sci(SCI_SETVIRTUALSPACEOPTIONS, on(eoScrollPastEol) ? SCVS_RECTANGULARSELECTION | SCVS_USERACCESSIBLE
                                                        : SCVS_RECTANGULARSELECTION);

    setWhitespaceVisibility(on(eoShowSpecialChars) ? WsVisible : WsInvisible);
    setEolVisibility(on(eoShowSpecialChars));

    setBackspaceUnindents(on(eoSmartTabDelete));
    setTabIndents(on(eoTabIndent));
    setIndentationsUseTabs(!on(eoTabsToSpaces));
}

bool SourceEdit::trimsTrailingSpaces() const { return optionOn(eoTrimTrailingSpaces); }

void SourceEdit::releaseKey(QKeyCombination key)
{
    const int combined = key.toCombined();
    const QList<QsciCommand *> &commands = standardCommands()->commands();
    for (int i = 0; i < commands.size(); ++i) {
        QsciCommand *cmd = commands[i];
        if (cmd->key() == combined) {
            cmd->setKey(0);
            m_releasedKeys.append({i, combined});
        }
        if (cmd->alternateKey() == combined)
            cmd->setAlternateKey(0);
    }
}

QList<SourceEdit::KeyTableEntry> SourceEdit::keyTable() const
{
    QList<KeyTableEntry> table;
    for (QsciCommand *cmd : const_cast<SourceEdit *>(this)->standardCommands()->commands())
        table.append({cmd->description(), cmd->key(), cmd->alternateKey()});
    return table;
}

bool SourceEdit::setEntryKey(int index, int key)
{
    const QList<QsciCommand *> &commands = standardCommands()->commands();
    if (index < 0 || index >= commands.size() || (key && !QsciCommand::validKey(key)))
        return false;
    if (key)
        for (QsciCommand *cmd : commands) {
            if (cmd->key() == key && cmd != commands[index])
                cmd->setKey(0);
            if (cmd->alternateKey() == key)
                cmd->setAlternateKey(0);
        }
    commands[index]->setKey(key);
    return true;
}

void SourceEdit::setGutterVisible(bool visible)
{
    m_gutterVisible = visible;
    m_lineNumberDigits = 0;
    if (visible)
        fitLineNumberMargin();
    else
        setMarginWidth(0, 0);
    setMarginWidth(kBookmarkMargin, visible ? 16 : 0);
}

void SourceEdit::fitLineNumberMargin()
{
    if (!m_gutterVisible)
        return;
    // One digit to spare, so the margin does not jump at each power of ten while typing.
    const int digits = qMax(4, int(QString::number(qMax(1, lines())).size()) + 1);
    if (digits == m_lineNumberDigits)
        return;
    m_lineNumberDigits = digits;
    setMarginWidth(0, QString(digits, u'9'));
}

void SourceEdit::recolor(int start, int end)
{
    constexpr long kStyleAtOnce = 256 * 1024;
    const long length = sci(SCI_GETLENGTH);
    if (length <= kStyleAtOnce) {
        QsciScintilla::recolor(start, end);
        return;
    }
    // Styling is redone lazily from start: painting styles what it shows.
    if (start < sci(SCI_GETENDSTYLED))
        sci(SCI_STARTSTYLING, qMax(0, start), 0);
    viewport()->update();
}

// --- QsciScintilla's entry points -----------------------------------------------------------

void SourceEdit::setText(const QString &text) { QsciScintilla::setText(QString::fromUtf8(toDocument(text))); }
void SourceEdit::insert(const QString &text) { QsciScintilla::insert(QString::fromUtf8(toDocument(text))); }
void SourceEdit::append(const QString &text) { QsciScintilla::append(QString::fromUtf8(toDocument(text))); }
void SourceEdit::replaceSelectedText(const QString &text)
{
    QsciScintilla::replaceSelectedText(QString::fromUtf8(toDocument(text)));
}
void SourceEdit::insertAt(const QString &text, int line, int index)
{
    QsciScintilla::insertAt(QString::fromUtf8(toDocument(text)), line, index);
}

// --- Events -----------------------------------------------------------------------------

void SourceEdit::keyReleaseEvent(QKeyEvent *e)
{
    QsciScintilla::keyReleaseEvent(e);
    emit keyReleased(e->key(), e->modifiers(), e->nativeScanCode());
}

void SourceEdit::setLexer(QsciLexer *lexer)
{
    // QScintilla first clears every style byte of the text, one at a time: 70 ms at 100 MiB,
    // spent between loading a file and showing it. A text not styled yet has nothing to clear:
    // the lexer is set while a blank document stands in, then attached to the text.
    constexpr long kClearedAtOnce = 1024 * 1024;
    if (!lexer || sci(SCI_GETLENGTH) <= kClearedAtOnce || sci(SCI_GETENDSTYLED) != 0) {
        QsciScintilla::setLexer(lexer);
        turnOffFolding();
        return;
    }
    const long doc = sci(SCI_GETDOCPOINTER);
    const long caret = sci(SCI_GETCURRENTPOS), anchor = sci(SCI_GETANCHOR);
    const long firstLine = sci(SCI_GETFIRSTVISIBLELINE), xOffset = sci(SCI_GETXOFFSET);
    sci(SCI_ADDREFDOCUMENT, 0, doc);
    sci(SCI_SETDOCPOINTER, 0, 0);
    QsciScintilla::setLexer(lexer);
    sci(SCI_SETDOCPOINTER, 0, doc);
    sci(SCI_RELEASEDOCUMENT, 0, doc);
    attachLexerToDocument();
    sci(SCI_SETSEL, anchor, caret);
    sci(SCI_SETFIRSTVISIBLELINE, firstLine);
    sci(SCI_SETXOFFSET, xOffset);
}

void SourceEdit::attachLexerToDocument()
{
    // The lexer lives with the document in Scintilla. The view's styles are set already, so
    // QScintilla's whole setLexer (and its restyling) is not needed.
    QsciLexer *lex = lexer();
    if (!lex)
        return;
    if (lex->lexer())
        SendScintilla(SCI_SETLEXERLANGUAGE, 0UL, lex->lexer());
    else
        sci(SCI_SETLEXER, lex->lexerId());
    turnOffFolding();
    for (int set = 0; set <= kKeywordSetMax; ++set) {
        const char *words = lex->keywords(set + 1);
        SendScintilla(SCI_SETKEYWORDS, uintptr_t(set), words ? words : "");
    }
    lex->refreshProperties();
}

void SourceEdit::turnOffFolding()
{
    // Fold levels cost lexing time, and a level set past the last line (which a lexer does
    // for a text that does not end in a line break) counts as a change outside the line
    // being drawn: the editor then redraws everything on every second key.
    SendScintilla(SCI_SETPROPERTY, "fold", "0");
    SendScintilla(SCI_SETPROPERTY, "fold.html", "0");
}

void SourceEdit::paintEvent(QPaintEvent *e)
{
    QsciScintilla::paintEvent(e);
    if (!m_painted) {
        m_painted = true;
        emit firstPainted();
    }
}

void SourceEdit::keyPressEvent(QKeyEvent *e)
{
    // Caught before the component, which would type the digit.
    if (const auto [open, close] = markPairOf(e); !open.isNull()) {
        e->accept();
        emit markBetweenRequested(open, close);
        return;
    }
    const bool shiftMove = (e->modifiers() & Qt::ShiftModifier) && !(e->modifiers() & Qt::AltModifier)
                           && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == Qt::Key_Up
                               || e->key() == Qt::Key_Down || e->key() == Qt::Key_Home || e->key() == Qt::Key_End
                               || e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown);
    if (m_selMode == SelMode::Column && shiftMove) {
        // Column mode: Shift with a movement key extends a block, as Alt+Shift does.
        QKeyEvent block(e->type(), e->key(), e->modifiers() | Qt::AltModifier, e->nativeScanCode(),
                        e->nativeVirtualKey(), e->nativeModifiers(), e->text(), e->isAutoRepeat(), e->count());
        QsciScintilla::keyPressEvent(&block);
        e->setAccepted(block.isAccepted());
        return;
    }
    QsciScintilla::keyPressEvent(e);
    if (m_selMode == SelMode::Line && shiftMove)
        expandSelectionToLines();
}

void SourceEdit::expandSelectionToLines()
{
    // Line mode: every line the selection touches is selected whole; the caret stays at the
    // moving end so that the next step continues from its line.
    const long anchor = sci(SCI_GETANCHOR);
    const long caret = sci(SCI_GETCURRENTPOS);
    const long anchorLine = sci(SCI_LINEFROMPOSITION, anchor);
    const long caretLine = sci(SCI_LINEFROMPOSITION, caret);
    if (caret >= anchor)
        sci(SCI_SETSEL, sci(SCI_POSITIONFROMLINE, anchorLine), sci(SCI_GETLINEENDPOSITION, caretLine));
    else
        sci(SCI_SETSEL, sci(SCI_GETLINEENDPOSITION, anchorLine), sci(SCI_POSITIONFROMLINE, caretLine));
}

Qt::KeyboardModifiers SourceEdit::componentModifiers(const QMouseEvent *e, bool columnDrag) const
{
    Qt::KeyboardModifiers m = e->modifiers();
    if (optionOn(eoAltSetsColumnMode) && (m & Qt::AltModifier))
        m = (m & ~Qt::AltModifier) | Qt::ControlModifier;
    if (columnDrag) // column mode: every drag selects a block
        m |= Qt::ControlModifier;
    return m;
}

void SourceEdit::moveCaretToPoint(QPoint p)
{
    const long pos = sci(SCI_POSITIONFROMPOINT, p.x(), p.y());
    const long from = sci(SCI_GETSELECTIONSTART);
    const long to = sci(SCI_GETSELECTIONEND);
    if (from != to && pos >= from && pos <= to)
        return; // keep the selection the context menu is meant for
    sci(SCI_SETEMPTYSELECTION, pos);
}

void SourceEdit::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::RightButton && optionOn(eoRightMouseMovesCursor))
        moveCaretToPoint(e->position().toPoint());
    const bool columnDrag = m_selMode == SelMode::Column && e->button() == Qt::LeftButton;
    withModifiers(e, componentModifiers(e, columnDrag), [this](QMouseEvent *m) { QsciScintilla::mousePressEvent(m); });
    emit mousePressed();
}

void SourceEdit::mouseDoubleClickEvent(QMouseEvent *e)
{
    withModifiers(e, componentModifiers(e, false), [this](QMouseEvent *m) { QsciScintilla::mouseDoubleClickEvent(m); });
}

void SourceEdit::mouseMoveEvent(QMouseEvent *e)
{
    const bool columnDrag = m_selMode == SelMode::Column && (e->buttons() & Qt::LeftButton);
    withModifiers(e, componentModifiers(e, columnDrag), [this](QMouseEvent *m) { QsciScintilla::mouseMoveEvent(m); });
    emit mouseMoved();
}

void SourceEdit::mouseReleaseEvent(QMouseEvent *e)
{
    withModifiers(e, componentModifiers(e, false), [this](QMouseEvent *m) { QsciScintilla::mouseReleaseEvent(m); });
    if (m_selMode == SelMode::Line && e->button() == Qt::LeftButton && hasSelection())
        expandSelectionToLines();
    if (m_selMode != SelMode::Normal)
        applySelectionMode();
}

// Drops follow the options: files with "drop files", text with "drag and drop editing".
bool SourceEdit::acceptsDrop(const QMimeData *mime) const
{
    if (!m_optionsApplied)
        return true;
    const bool files = mime && mime->hasUrls() && !mime->urls().isEmpty() && mime->urls().first().isLocalFile();
    return optionOn(files ? eoDropFiles : eoDragDropEditing);
}

void SourceEdit::dragEnterEvent(QDragEnterEvent *e)
{
    if (!acceptsDrop(e->mimeData())) {
        e->ignore();
        return;
    }
    QsciScintilla::dragEnterEvent(e);
    e->acceptProposedAction();
}

void SourceEdit::dragMoveEvent(QDragMoveEvent *e)
{
    if (!acceptsDrop(e->mimeData())) {
        e->ignore();
        return;
    }
    QsciScintilla::dragMoveEvent(e);
    e->acceptProposedAction();
}

void SourceEdit::dropEvent(QDropEvent *e)
{
    const QMimeData *mime = e->mimeData();
    if (!acceptsDrop(mime)) {
        e->ignore();
        return;
    }
    QStringList files;
    if (mime && mime->hasUrls())
        for (const QUrl &u : mime->urls())
            if (u.isLocalFile())
                files << u.toLocalFile();
    if (!files.isEmpty()) {
        e->acceptProposedAction();
        emit filesDropped(files);
        return;
    }
    QsciScintilla::dropEvent(e);
    emit textDropped();
}
