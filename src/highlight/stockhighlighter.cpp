/*
 * Lets Scintilla's own lexers show the colours and font styles of a shared highlighter.
 * StockHighlighter keeps its attributes together with the lexer style numbers each one covers.
 * createLexer gives every editor a fresh lexer with a StockBinding child object, which reapplies
 * fonts and colours whenever the highlighter emits changed. The free functions work on any editor
 * lexer by finding that child or, for our own highlighters, by casting to LexerAdapter, while
 * BundledLexer provides lexers chosen by name with the keyword lists handed in.
 */
#include "highlight/stockhighlighter.h"

#include "highlight/lexeradapter.h"

#include <Qsci/qsciscintilla.h>

namespace {
class StockBinding;
StockBinding *bindingOf(QsciLexer *lexer);

// Keeps one editor's stock lexer in step with its shared highlighter.
class StockBinding : public QObject {
public:
    // As the lexer's child, the binding is destroyed with the lexer, and m_h is a QPointer, so
    // apply() does nothing once the highlighter is gone. The base font comes from style 0 with
    // bold, italic and underline removed, so only attributes add them.
    StockBinding(StockHighlighter *h, QsciLexer *lexer) : QObject(lexer), m_h(h), m_lexer(lexer)
    {
        setObjectName(QStringLiteral("stockBinding"));
        m_base = lexer->defaultFont(0);
        m_base.setBold(false);
        m_base.setItalic(false);
        m_base.setUnderline(false);
        connect(h, &Highlighter::changed, this, &StockBinding::apply);
        apply();
    }
    void setBase(const QFont &f)
    {
        m_base = f;
        apply();
    }
    void apply()
    {
        if (!m_h)
            return;
        // Every style starts from the plain base font and the editor's background (the
        // library's own per-style backgrounds would show through otherwise); the
        // attributes add their own style and background.
        const QColor paper = m_lexer->defaultPaper();
        // Only styles the lexer describes within 0..127 are reset. Colours are left as they are,
        // so an attribute with the default foreground keeps the lexer's own colour, while paper is
        // the editor's unless the attribute gives one.
        for (int s = 0; s < 128; ++s)
            if (!m_lexer->description(s).isEmpty()) {
                m_lexer->setFont(m_base, s);
                m_lexer->setPaper(paper, s);
            }
        // The font is rebuilt from the base for each attribute; a style listed under two
        // attributes ends with the later one's settings.
        for (int i = 0; i < m_h->attributeCount(); ++i) {
            HighlighterAttribute *a = m_h->attribute(i);
            QFont f = m_base;
            f.setBold(a->bold());
            f.setItalic(a->italic());
            f.setUnderline(a->underline());
            f.setStrikeOut(a->strikeOut());
            for (int s : m_h->stylesOf(a)) {
                if (!isDefaultColor(a->foreground()))
                    m_lexer->setColor(LexerAdapter::toQColor(a->foreground()), s);
                if (!isDefaultColor(a->background()))
                    m_lexer->setPaper(LexerAdapter::toQColor(a->background()), s);
                m_lexer->setFont(f, s);
            }
        }
    }
    QPointer<StockHighlighter> m_h;
    QsciLexer *m_lexer;
    QFont m_base;
};

// Finds the binding by a linear search of the lexer's children; null when no StockBinding was
// attached.
StockBinding *bindingOf(QsciLexer *lexer)
{
    for (QObject *c : lexer->children())
        if (auto *b = dynamic_cast<StockBinding *>(c))
            return b;
    return nullptr;
}
} // namespace

StockHighlighter::StockHighlighter(const QString &languageName, const QString &defaultFilter,
                                         LexerFactory factory, QObject *parent)
    : Highlighter(parent), m_name(languageName), m_factory(std::move(factory))
{
    setDefaultFilter(defaultFilter);
}

// Example: 'Comment:1,2;Key@Keyword2:5' adds Comment (italic) for styles 1 and 2, appends
// 'Key=Keyword2;' to m_extras and adds Key (bold) for style 5. A part without a colon gets an
// empty style list, and a slot is recorded even when its name is skipped as already present.
void StockHighlighter::addStyledAttributes(const QString &table)
{
    for (const QString &part : table.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype colon = part.indexOf(u':');
        QString name = part.left(colon).trimmed();
        const qsizetype at = name.indexOf(u'@');
        if (at >= 0) {
            m_extras += name.left(at) + u'=' + name.mid(at + 1) + u';';
            name = name.left(at);
        }
        // A base attribute named again only gets its colour slot.
        if (attributeByName(name))
            continue;
        int style = 0;
        if (name == u"Comment")
            style = fsItalic;
        else if (name == u"Key")
            style = fsBold;
        addAttribute(name, name, style);
        QList<int> styles;
        if (colon >= 0)
            for (const QString &n : part.mid(colon + 1).split(u',', Qt::SkipEmptyParts))
                styles << n.trimmed().toInt();
        // Gets one entry per attribute added here, in order, which stylesOf reads back by
        // attribute index.
        m_styles << styles;
    }
}

// An index outside m_styles, including that of an attribute not found, gives an empty list.
QList<int> StockHighlighter::stylesOf(const HighlighterAttribute *a) const
{
    const int i = indexOfAttribute(a);
    return i >= 0 && i < m_styles.size() ? m_styles[i] : QList<int>();
}

QsciLexer *StockHighlighter::createLexer(QObject *parent) const
{
    QsciLexer *lexer = m_factory(parent);
    // The lexer belongs to parent; the binding needs a non-const highlighter to track and connect
    // to.
    new StockBinding(const_cast<StockHighlighter *>(this), lexer);
    return lexer;
}

void StockHighlighter::next()
{
    m_tokenPos = m_run;
    // Makes the whole line one token: with a 10-character line, a call at 0 yields the token
    // 0..10, and the next call, at 10, moves m_run to 11.
    m_run = m_run >= m_lineLength ? m_lineLength + 1 : m_lineLength;
}

HighlighterAttribute *StockHighlighter::tokenAttribute() const
{
    return attributeByName(QStringLiteral("Identifier"));
}

HighlighterAttribute *StockHighlighter::defaultAttribute(int index) const
{
    static const char *const names[] = {"Comment", "Identifier", "Key", "String", "Space", "Symbol"};
    if (index < 0 || index > 5)
        return nullptr;
    return attributeByName(QLatin1String(names[index]));
}

QString StockHighlighter::keywordsOfKind(int tokenKind) const
{
    // Token kinds 0..6 stand for the lexer's keyword sets 1..7.
    if (tokenKind < 0 || tokenKind > 6)
        return QString();
    // Each call builds a throwaway lexer from the factory, with no parent, just to read its list;
    // unique_ptr deletes it on return, and a null list gives an empty string.
    std::unique_ptr<QsciLexer> lexer(m_factory(nullptr));
    const char *kw = lexer->keywords(tokenKind + 1);
    return kw ? QString::fromLatin1(kw) : QString();
}

BundledLexer::BundledLexer(const char *lexerName, QList<QByteArray> keywordSets, bool caseSensitive, QObject *parent)
    : QsciLexer(parent), m_name(lexerName), m_keywords(std::move(keywordSets)), m_caseSensitive(caseSensitive)
{
}

const char *BundledLexer::keywords(int set) const
{
    // Sets are numbered from 1; any set beyond the lists handed in gives null.
    return set >= 1 && set <= m_keywords.size() ? m_keywords[set - 1].constData() : nullptr;
}

QString BundledLexer::description(int style) const
{
    // Every style the library's lexers use lies below 64.
    return style >= 0 && style < 64 ? QStringLiteral("Style %1").arg(style) : QString();
}

QsciLexer *makeEditorLexer(Highlighter *h, QObject *parent)
{
    if (auto *stock = qobject_cast<StockHighlighter *>(h))
        return stock->createLexer(parent);
    return new LexerAdapter(h, parent);
}

void setEditorLexerFont(QsciLexer *lexer, const QFont &font)
{
    if (!lexer)
        return;
    // With a lexer, QsciScintilla::setFont leaves the widget's own font alone; callers
    // that ask the editor for its font expect the one set here.
    if (QsciScintilla *ed = lexer->editor())
        ed->QWidget::setFont(font);
    // A bound stock lexer keeps the font as its base and reapplies the attributes over it; any
    // other lexer gets it through setFont's default style argument, which covers all styles.
    if (StockBinding *b = bindingOf(lexer))
        b->setBase(font);
    else
        lexer->setFont(font);
}

void setEditorLexerPaper(QsciLexer *lexer, const QColor &paper)
{
    if (!lexer || !paper.isValid())
        return;
    lexer->setDefaultPaper(paper);
    // apply() reads defaultPaper each time, so rerunning it spreads the new colour; an adapter
    // lexer is told through highlighterChanged instead.
    if (StockBinding *b = bindingOf(lexer))
        b->apply();
    else if (auto *a = qobject_cast<LexerAdapter *>(lexer))
        a->highlighterChanged();
}

Highlighter *highlighterOfLexer(QsciLexer *lexer)
{
    if (!lexer)
        return nullptr;
    // Our own lexers are recognised first; a stock lexer's binding gives null once its highlighter
    // has been destroyed, since m_h is a QPointer.
    if (auto *a = qobject_cast<LexerAdapter *>(lexer))
        return a->highlighter();
    if (StockBinding *b = bindingOf(lexer))
        return b->m_h;
    return nullptr;
}

QList<int> literalStyles(QsciLexer *lexer)
{
    static const QStringList literalAttributes{QStringLiteral("Comment"),   QStringLiteral("String"),
                                               QStringLiteral("Char"),      QStringLiteral("Character"),
                                               QStringLiteral("DocString"), QStringLiteral("Document"),
                                               QStringLiteral("Documentation")};
    Highlighter *h = highlighterOfLexer(lexer);
    if (!h)
        return {};
    auto *stock = qobject_cast<StockHighlighter *>(h);
    QList<int> styles;
    // Attributes match by exact, case-sensitive name. A stock lexer adds every style listed for a
    // matching attribute, and our adapter adds one style per attribute index; a style shared by
    // two attributes can appear twice.
    for (int i = 0; i < h->attributeCount(); ++i) {
        HighlighterAttribute *a = h->attribute(i);
        if (!literalAttributes.contains(a->name()))
            continue;
        if (stock)
            styles += stock->stylesOf(a);
        else
            styles << LexerAdapter::styleForAttribute(i);
    }
    return styles;
}
