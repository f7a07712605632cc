#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// Colours are 0x00BBGGRR. A value with any bit of the high byte set means "no colour of
// its own": the editor's default is used.
constexpr quint32 clNone = 0x1FFFFFFFu;
constexpr quint32 clDefault = 0x20000000u;
inline bool isDefaultColor(quint32 c) { return (c & 0xFF000000u) != 0; }

enum FontStyle : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class Highlighter;

// One highlighter attribute: storage name (settings, colour schemes), display name,
// colours and font style. Every change notifies the owning highlighter.
class HighlighterAttribute {
public:
    HighlighterAttribute(Highlighter *owner, const QString &name, const QString &friendlyName,
                            int defaultStyle = 0);

    const QString &name() const { return m_name; }
    const QString &friendlyName() const { return m_friendlyName; }

    quint32 foreground() const { return m_foreground; }
    quint32 background() const { return m_background; }
    int style() const { return m_style; }
    bool bold() const { return m_style & fsBold; }
    bool italic() const { return m_style & fsItalic; }
    bool underline() const { return m_style & fsUnderline; }
    bool strikeOut() const { return m_style & fsStrikeOut; }

    void setForeground(quint32 c);
    void setBackground(quint32 c);
    void setStyle(int s);

    int defaultStyle() const { return m_defaultStyle; }
    quint32 defaultForeground() const { return m_defaultForeground; }
    quint32 defaultBackground() const { return m_defaultBackground; }
    // Position in the owner's attribute list.
    int index() const { return m_index; }
    // Sets the value the attribute starts with and currently has.
    void setDefaults(quint32 fg, quint32 bg, int style);

private:
    Highlighter *m_owner;
    QString m_name;
    QString m_friendlyName;
    quint32 m_foreground = clNone;
    quint32 m_background = clNone;
    int m_style = 0;
    quint32 m_defaultForeground = clNone;
    quint32 m_defaultBackground = clNone;
    int m_defaultStyle = 0;
    int m_index = -1;
    friend class Highlighter;
};

// The line tokenizer contract every lexer of our own implements. The framework hands
// over one line at a time (setLine), calls Next until atEol, asks each token's kind and
// attribute, and keeps the range reached at the end of each line so that scanning can
// restart at any line. Ranges must fit into a non-negative int.
class Highlighter : public QObject {
    Q_OBJECT
public:
    explicit Highlighter(QObject *parent = nullptr);
    ~Highlighter() override;

    // Token contract.
    virtual void setLine(const QString &line, int lineNumber = 0);
    virtual void next() = 0;
    virtual bool atEol() const { return m_run > m_lineLength; }
    virtual int tokenKind() const = 0;
    virtual HighlighterAttribute *tokenAttribute() const = 0;
    int tokenPos() const { return m_tokenPos; }
    int runPosition() const { return m_run; }
    // Length of the current token within the line (the terminating 0 counts for nothing).
    int tokenLen() const { return qMin(m_run, m_lineLength) - qMin(m_tokenPos, m_lineLength); }
    // The current token as written (letter case kept).
    QString token() const;
    virtual int range() const = 0;
    virtual void setRange(int value) = 0;
    virtual void resetRange() = 0;

    virtual HighlighterAttribute *defaultAttribute(int index) const;
    virtual QString languageName() const = 0;
    virtual QString friendlyLanguageName() const { return languageName(); }
    virtual QString defaultFilter() const { return m_defaultFilter; }
    virtual void setDefaultFilter(const QString &value) { m_defaultFilter = value; }
    virtual QString sampleSource() const { return m_sampleSource; }
    virtual void setSampleSource(const QString &value) { m_sampleSource = value; }
    virtual bool isIdentChar(QChar c) const;
    // Characters that break words for the editor's word motions.
    virtual bool isWordBreakChar(QChar c) const;
    // Keyword strings of the highlighter for the keyword insertion command; empty when none.
    virtual QString keywordsOfKind(int tokenKind) const;

    // Attributes in creation order.
    int attributeCount() const { return int(m_attributes.size()); }
    HighlighterAttribute *attribute(int index) const;
    HighlighterAttribute *attributeByName(const QString &storageName) const;
    int indexOfAttribute(const HighlighterAttribute *a) const;

    // Notifies every editor that shows this highlighter (emits changed()), unless updates
    // are held back by beginUpdate/endUpdate.
    void notifyChanged();
    void beginUpdate();
    void endUpdate();

    // The line with its original case and the range state at its start.
    bool caseSensitive() const { return m_caseSensitive; }

signals:
    void changed();

protected:
    HighlighterAttribute *addAttribute(const QString &name, const QString &friendlyName, int style = 0);
    void setCaseSensitive(bool on) { m_caseSensitive = on; }

    // The scanned line, lower-cased for case-insensitive highlighters, followed by
    // terminating zero characters so that look-ahead past the end reads 0.
    QString m_lineText;
    const QChar *m_line = nullptr;
    QString m_original; // as written
    int m_lineLength = 0;
    int m_run = 0;
    int m_tokenPos = 0;
    int m_lineNumber = 0;

    char16_t ch(int i) const { return m_line[i].unicode(); }
    // Line-end test: true at or beyond the terminating 0 or on CR/LF.
    bool isLineEnd(int i) const
    {
        if (i >= m_lineLength)
            return true;
        const char16_t c = m_line[i].unicode();
        return c == 10 || c == 13;
    }

private:
    std::vector<std::unique_ptr<HighlighterAttribute>> m_attributes;
    QString m_defaultFilter;
    QString m_sampleSource;
    bool m_caseSensitive = false;
    int m_updateCount = 0;
    bool m_changePending = false;
    friend class HighlighterAttribute;
};

// One token of a highlighted line, in UTF-16 units of the line.
struct HighlightToken {
    int start = 0;
    int length = 0;
    int kind = 0;
    HighlighterAttribute *attribute = nullptr;
};

// Scans one line starting in range `range`; appends its tokens (the terminating 0 is not
// listed) and returns the range at its end. Shared by the editor adapter, export and tests.
int highlightLine(Highlighter &h, const QString &line, int range, std::vector<HighlightToken> &out);

// The range a highlighter starts a document with.
int initialRange(Highlighter &h);
