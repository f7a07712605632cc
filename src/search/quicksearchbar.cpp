/*
 * Builds a search bar from an editable combo box, three option boxes and two buttons. quickSearch
 * searches the editor's whole UTF-8 text and collects every match at once. Typing, Enter and each
 * option click rerun quickSearch, which rebuilds m_matches and selects the first match. The
 * buttons then step matchIndex forward or back, wrapping at either end, and select that match in
 * the editor. m_matches and matchIndex are the state these methods share, and matchIndex must be a
 * valid index whenever selectCurrent runs.
 */
#include "search/quicksearchbar.h"

#include "document/sourceedit.h"
#include "search/bytesearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

QuickSearchBar::QuickSearchBar(SourceEdit *editor, QWidget *parent) : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("Suchpalette"));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(2, 2, 2, 2);
    searchField = new QComboBox(this);
    searchField->setObjectName(QStringLiteral("suchfeld"));
    searchField->setEditable(true);
    searchField->setInsertPolicy(QComboBox::NoInsert);
    searchField->setMinimumWidth(200);
    // Key releases and double clicks of the combo's line edit reach eventFilter through this
    // filter.
    searchField->lineEdit()->installEventFilter(this);
    h->addWidget(searchField);
    // Each option box reruns the search when clicked, so a changed option takes effect at once.
    auto box = [this, h](const char *name, const QString &caption) {
        auto *c = new QCheckBox(caption, this);
        c->setObjectName(QLatin1String(name));
        connect(c, &QCheckBox::clicked, this, &QuickSearchBar::quickSearch);
        h->addWidget(c);
        return c;
    };
    cbCase = box("cbSchnellGross", QStringLiteral("Gross/Kleinschreibung"));
    cbWords = box("cbSchnellWorte", QStringLiteral("Nur ganze Wörter"));
    cbRegex = box("cbSchnellRegex", QStringLiteral("Regulärer Ausdruck"));
    btnNext = new QPushButton(QStringLiteral("Schnellsuche"), this);
    btnNext->setObjectName(QStringLiteral("Schnellsuche"));
    btnPrevious = new QPushButton(QStringLiteral("Zur Startposition"), this);
    btnPrevious->setObjectName(QStringLiteral("ZurStartposition"));
    connect(btnNext, &QPushButton::clicked, this, &QuickSearchBar::nextMatch);
    connect(btnPrevious, &QPushButton::clicked, this, &QuickSearchBar::previousMatch);
    h->addWidget(btnNext);
    h->addWidget(btnPrevious);
    h->addStretch();
}

bool QuickSearchBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == searchField->lineEdit()) {
        if (event->type() == QEvent::KeyRelease)
            searchFieldKeyUp(static_cast<QKeyEvent *>(event)->key());
        else if (event->type() == QEvent::MouseButtonDblClick) {
            searchFieldDoubleClicked();
            // Returning true consumes the double click, so the line edit does not also handle it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void QuickSearchBar::searchFieldKeyUp(int key)
{
    // Enter appends the text to the history as a new item, then sets the edit text back to the
    // typed text.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const QString text = searchField->currentText();
        searchField->addItem(text); // duplicates allowed
        searchField->setEditText(text);
        matchIndex = 0;
    }
    // Every key release, Enter included, reruns the whole search.
    quickSearch();
}

void QuickSearchBar::searchFieldDoubleClicked()
{
    if (m_editor && m_editor->hasSelection())
        searchField->setEditText(m_editor->selText());
}

void QuickSearchBar::quickSearch()
{
    const QString text = searchField->currentText();
    // An empty field or a missing editor leaves the previous matches and index as they were.
    if (text.isEmpty() || !m_editor)
        return;
    SearchOptions opts = 0;
    if (cbCase->isChecked())
        opts |= ssoMatchCase;
    if (cbWords->isChecked())
        opts |= ssoWholeWord;
    // The option flags are combined, and the editor's line break is passed to the searcher.
    ByteSearcher searcher(text, cbRegex->isChecked(), opts, m_editor->lineBreak());
    if (!searcher.isValid())
        return; // an invalid pattern ends the quick search quietly
    m_matches = searcher.findAll(m_editor->utf8View());
    // Each new search starts again at the first match, even when it finds none.
    matchIndex = 0;
    if (!m_matches.isEmpty())
        selectCurrent();
}

void QuickSearchBar::selectCurrent()
{
    // Needs m_matches to be non-empty and matchIndex to lie within it; the callers check that the
    // list is non-empty.
    const TextMatch &m = m_matches.at(matchIndex);
    m_editor->selectBytes(m.pos, m.pos + m.len);
}

void QuickSearchBar::nextMatch()
{
    if (m_matches.isEmpty() || !m_editor)
        return;
    // Wraps from the last match to the first: with 3 matches, index 2 becomes 0.
    matchIndex = matchIndex + 1 >= m_matches.size() ? 0 : matchIndex + 1;
    selectCurrent();
}

void QuickSearchBar::previousMatch()
{
    if (m_matches.isEmpty() || !m_editor)
        return;
    // Wraps from the first match to the last: with 3 matches, index 0 becomes 2.
    matchIndex = matchIndex - 1 < 0 ? int(m_matches.size()) - 1 : matchIndex - 1;
    selectCurrent();
}
