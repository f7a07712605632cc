/*
 * Lets search and replace texts with line breaks be edited in a one-line editable combo box. Items
 * and the edit line hold each break as SearchBreaks::FieldMarker, and text() and entries() convert
 * them back through fromField. An event filter on the line edit turns Ctrl+Enter into a marker and
 * converts pasted clipboard text before the edit sees it. The textChanged connection catches
 * breaks that arrive by other paths, and showBreaks keeps the tool tip listing the lines whenever
 * a marker is present.
 */
#include "search/searchfield.h"

#include "search/searchbreaks.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

SearchField::SearchField(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    // With NoInsert, pressing Enter does not add the typed text to the history list, so the list
    // changes through setEntries rather than through typing.
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->installEventFilter(this);
    // Breaks that reach the line edit by any way (paste from the menu, setEditText) become markers.
    connect(lineEdit(), &QLineEdit::textChanged, this, &SearchField::showBreaks);
    // Sets the first tool tip, the Ctrl+Enter hint, because an empty text has no marker.
    showBreaks(QString());
}

QString SearchField::text() const { return SearchBreaks::fromField(currentText()); }

void SearchField::setText(const QString &text) { setEditText(SearchBreaks::toField(text)); }

QStringList SearchField::entries() const
{
    QStringList out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i)
        out << SearchBreaks::fromField(itemText(i));
    return out;
}

void SearchField::setEntries(const QStringList &entries)
{
    // clear() resets the edit text along with the items, so the typed text is saved here and
    // restored after the list is rebuilt.
    const QString keep = currentText();
    clear();
    for (const QString &e : entries)
        addItem(SearchBreaks::toField(e));
    setEditText(keep);
}

void SearchField::showBreaks(const QString &shown)
{
    QLineEdit *le = lineEdit();
    if (shown.contains(u'\r') || shown.contains(u'\n')) {
        // Keep the caret where it was, counted in the shown form.
        const int caret = int(SearchBreaks::toField(shown.left(le->cursorPosition())).size());
        // The blocker keeps setText from re-entering this slot, and the call below then updates
        // the tool tip once for the converted text.
        const QSignalBlocker block(le);
        le->setText(SearchBreaks::toField(shown));
        le->setCursorPosition(caret);
        showBreaks(le->text());
        return;
    }
    const bool multiLine = shown.contains(QChar(SearchBreaks::FieldMarker));
    setToolTip(multiLine ? SearchBreaks::fromField(shown).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                         : QStringLiteral("Strg+Eingabe fügt einen Zeilenumbruch ein"));
}

bool SearchField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        // Returning true consumes the key, so the combo box does not also treat this Enter as
        // accepting the entry.
        if (enter && (ke->modifiers() & Qt::ControlModifier)) {
            lineEdit()->insert(QString(QChar(SearchBreaks::FieldMarker)));
            return true;
        }
        if (ke->matches(QKeySequence::Paste)) {
            // The line edit would take pasted text only up to its first break.
            lineEdit()->insert(SearchBreaks::toField(QApplication::clipboard()->text()));
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}
