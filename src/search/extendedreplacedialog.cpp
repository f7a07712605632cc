/*
 * Builds the single extended search-and-replace dialog, keeps its two field histories and its
 * switches across runs, and turns its controls into the program-wide SearchRecord. instance()
 * creates the dialog lazily and ties its deletion to application quit, so the destructor saves
 * form state, window position and both histories. execute() resets the per-run count and runs the
 * dialog modally. The Ersetzen button copies the controls into searchRecord() and, unless
 * settings-only mode was requested, hands m_text to replaceAllMatches; the caller reads the
 * outcome through text() and replacements(). When focus leaves either field, its text is added to
 * that field's history.
 */
#include "search/extendedreplacedialog.h"

#include "platform/prompter.h"
#include "search/controlchars.h"
#include "search/multilinetext.h"
#include "search/searchfield.h"
#include "search/searchhistory.h"
#include "search/regexoptionsdialog.h"
#include "settings/folders.h"
#include "settings/formstate.h"
#include "settings/windowposition.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Shared by instance(), destroyInstance() and the destructor; the destructor clears it, so a
// dialog deleted through deleteLater does not leave a dangling pointer for the next instance()
// call.
ExtendedReplaceDialog *g_instance = nullptr;

// Collects the combo box's item texts in display order; an empty box gives an empty list.
QStringList itemsOf(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}
} // namespace

ExtendedReplaceDialog *ExtendedReplaceDialog::instance()
{
    if (!g_instance) {
        g_instance = new ExtendedReplaceDialog;
        // Its destructor saves the histories, the controls and the position; without a parent
        // it would never run at program end (a SIGTERM ends the loop the same way).
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, g_instance, &QObject::deleteLater);
    }
    return g_instance;
}

// Deleting runs the destructor, which saves everything and already clears g_instance; the reset
// here also covers the case where no instance existed.
void ExtendedReplaceDialog::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

ExtendedReplaceDialog::ExtendedReplaceDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ErsetzenDialog"));
    setWindowTitle(QStringLiteral("Suchen und Ersetzen"));
    auto *grid = new QGridLayout(this);

    // Both the combo and its line edit get this dialog as event filter because focus can leave
    // from either; eventFilter() reacts to FocusOut on both to record the history entry.
    auto combo = [this](const char *name) {
        auto *c = new SearchField(this);
        c->setObjectName(QLatin1String(name));
        c->setMinimumWidth(320);
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
        return c;
    };
    // Auto-default is off so that Enter in a field triggers only the explicit default button,
    // Ersetzen, and not whichever button last had focus.
    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    auto box = [this](const char *name, const QString &caption, bool on) {
        auto *c = new QCheckBox(caption, this);
        c->setObjectName(QLatin1String(name));
        c->setChecked(on);
        return c;
    };

    searchEdit = combo("suchen");
    replaceEdit = combo("ersetzen");
    btnSearchMultiLine = button("btnSuchenMehrzeilig", QStringLiteral("..."));
    btnReplaceMultiLine = button("btnErsetzenMehrzeilig", QStringLiteral("..."));
    btnSearchMultiLine->setFixedWidth(32);
    btnReplaceMultiLine->setFixedWidth(32);
    btnSearchMultiLine->setToolTip(QStringLiteral("Mehrzeiligen Suchtext eingeben"));
    btnReplaceMultiLine->setToolTip(QStringLiteral("Mehrzeiligen Ersetztext eingeben"));
    // The three search switches start checked and the three control-character switches start
    // unchecked.
    cbIgnoreCase = box("cbIgnoreCase", QStringLiteral("Schreibweise ignorieren"), true);
    cbOnlyWords = box("cbOnlyWords", QStringLiteral("Nur ganze Wörter"), true);
    cbRegularExpression = box("cbRegularExpression", QStringLiteral("Reguläre Ausdrücke"), true);
    cbControlcharHash = box("cbControlcharHash", QStringLiteral("# Steuerzeichen beachten"), false);
    cbControlCharSlash = box("cbControlCharSlash", QStringLiteral("\\ Steuerzeichen beachten"), false);
    cbControlCharDash = box("cbControlCharDash", QStringLiteral("^ Steuerzeichen beachten"), false);
    btnRegExp = button("btnRegExp", QStringLiteral("Reg. Exp."));
    btnClearList = button("btnListeLeeren", QStringLiteral("Liste leeren"));
    btnReplace = button("btnErsetzen", QStringLiteral("Ersetzen"));
    btnReplace->setDefault(true);
    btnClose = button("btnSchliessen", QStringLiteral("&Schließen"));

    grid->addWidget(new QLabel(QStringLiteral("Suchen:"), this), 0, 0);
    grid->addWidget(searchEdit, 0, 1);
    grid->addWidget(btnSearchMultiLine, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ersetzen:"), this), 1, 0);
    grid->addWidget(replaceEdit, 1, 1);
    grid->addWidget(btnReplaceMultiLine, 1, 2);
    auto *opts = new QGridLayout;
    opts->addWidget(cbIgnoreCase, 0, 0);
    opts->addWidget(cbOnlyWords, 1, 0);
    auto *reRow = new QHBoxLayout;
    reRow->addWidget(cbRegularExpression);
    reRow->addWidget(btnRegExp);
    reRow->addStretch();
    opts->addLayout(reRow, 2, 0);
    opts->addWidget(cbControlcharHash, 0, 1);
    opts->addWidget(cbControlCharSlash, 1, 1);
    opts->addWidget(cbControlCharDash, 2, 1);
    grid->addLayout(opts, 2, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("^A \\n und #nn für Steuerzeichen verwenden"), this), 3, 0, 1, 3);
    auto *row = new QHBoxLayout;
    row->addWidget(btnClearList);
    row->addStretch();
    row->addWidget(btnReplace);
    row->addWidget(btnClose);
    grid->addLayout(row, 4, 0, 1, 3);

    // Reg. Exp. is usable only while regular expressions are on; execute() also re-syncs the
    // enabled state before each show.
    connect(cbRegularExpression, &QCheckBox::toggled, btnRegExp, &QWidget::setEnabled);
    connect(btnRegExp, &QPushButton::clicked, this, [this] {
        RegexOptionsDialog::instance()->execute(sharedRegExpr(), searchEdit->text());
    });
    // Empties the lists of both fields but keeps what is typed: clear() also wipes the edit text,
    // so both current texts are saved first and put back.
    connect(btnClearList, &QPushButton::clicked, this, [this] {
        const QString s = searchEdit->currentText(), e = replaceEdit->currentText();
        searchEdit->clear();
        replaceEdit->clear();
        searchEdit->setEditText(s);
        replaceEdit->setEditText(e);
    });
    connect(btnSearchMultiLine, &QPushButton::clicked, this,
            [this] { editMultiline(searchEdit, QStringLiteral("Mehrzeiligen Suchtext eingeben")); });
    connect(btnReplaceMultiLine, &QPushButton::clicked, this,
            [this] { editMultiline(replaceEdit, QStringLiteral("Mehrzeiligen Ersetztext eingeben")); });
    connect(btnReplace, &QPushButton::clicked, this, &ExtendedReplaceDialog::replace);
    connect(btnClose, &QPushButton::clicked, this, &ExtendedReplaceDialog::closeWindow);

    // Histories: a missing or unreadable file gives an empty list.
    searchEdit->setEntries(SearchHistory::sortedUnique(SearchHistory::read(historyFile("Quillon.Suchliste"))));
    replaceEdit->setEntries(SearchHistory::sortedUnique(SearchHistory::read(historyFile("Quillon.Ersetzliste"))));
    // The edit texts are reset after the lists are filled, so the fields open empty instead of
    // showing a history entry.
    searchEdit->setEditText(QString());
    replaceEdit->setEditText(QString());
    // Form state and window position are restored last, once every named control exists.
    loadFormState(this);
    loadWindowPosition(this);
}

ExtendedReplaceDialog::~ExtendedReplaceDialog()
{
    saveFormState(this);
    saveWindowPosition(this); // a failure only costs the position
    // Write errors are ignored: the histories are a convenience.
    SearchHistory::write(historyFile("Quillon.Suchliste"), searchHistory());
    SearchHistory::write(historyFile("Quillon.Ersetzliste"), replaceHistory());
    // Only the registered instance clears the pointer, so deleting a separately constructed dialog
    // leaves the shared one registered.
    if (g_instance == this)
        g_instance = nullptr;
}

// Joins the settings folder and the file name without adding a separator, so the path lies inside
// that folder only if folders().settings ends in one.
QString ExtendedReplaceDialog::historyFile(const char *name) const
{
    return folders().settings + QLatin1String(name);
}

QStringList ExtendedReplaceDialog::searchHistory() const { return searchEdit->entries(); }
QStringList ExtendedReplaceDialog::replaceHistory() const { return replaceEdit->entries(); }

void ExtendedReplaceDialog::setSearchText(const QString &text) { searchEdit->setText(text); }

// Records the typed text only if it is non-empty and not yet listed; a duplicate leaves the list
// order untouched. Otherwise the list is rebuilt through SearchHistory::addSorted and the edit
// text is restored, because clear() wipes it. Example: items {alpha, gamma} with beta typed are
// rebuilt by addSorted, and the field still shows beta.
void ExtendedReplaceDialog::addToHistory(QComboBox *combo)
{
    const QString text = combo->currentText();
    QStringList items = itemsOf(combo);
    if (text.isEmpty() || items.contains(text))
        return;
    SearchHistory::addSorted(items, text);
    combo->clear();
    combo->addItems(items);
    combo->setEditText(text);
}

// Only FocusOut of the two fields or their line edits is acted on, and every event is passed on to
// QDialog, so focus changes proceed normally.
bool ExtendedReplaceDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == searchEdit || watched == searchEdit->lineEdit())
            addToHistory(searchEdit);
        else if (watched == replaceEdit || watched == replaceEdit->lineEdit())
            addToHistory(replaceEdit);
    }
    return QDialog::eventFilter(watched, event);
}

void ExtendedReplaceDialog::editMultiline(QComboBox *combo, const QString &caption)
{
    // The field holds hash-encoded control characters; the text is decoded for the multi-line
    // editor and encoded back on return. A cancelled editor (empty result) leaves the field
    // untouched.
    const auto result = editMultilineText(caption, ControlChars::decodeHash(static_cast<SearchField *>(combo)->text()));
    if (!result)
        return;
    combo->setEditText(ControlChars::encodeHash(*result));
    // The hash switch is turned on because the field now holds hash-encoded text, so the stored
    // record marks it as such.
    cbControlcharHash->setChecked(true);
}

// The record's fileName is not applied; m_fileName changes only through setFileName.
void ExtendedReplaceDialog::loadRecord(const SearchRecord &rec)
{
    searchEdit->setText(rec.searchText);
    replaceEdit->setText(rec.replaceText);
    cbIgnoreCase->setChecked(rec.ignoreCase);
    cbRegularExpression->setChecked(rec.regularExpression);
    cbControlcharHash->setChecked(rec.controlCharHash);
    cbControlCharSlash->setChecked(rec.controlCharSlash);
    cbControlCharDash->setChecked(rec.controlCharDash);
    cbOnlyWords->setChecked(rec.onlyWords);
}

// A snapshot of both texts, all six switches and m_fileName.
SearchRecord ExtendedReplaceDialog::controlsRecord() const
{
    SearchRecord r;
    r.searchText = searchEdit->text();
    r.replaceText = replaceEdit->text();
    r.fileName = m_fileName;
    r.ignoreCase = cbIgnoreCase->isChecked();
    r.regularExpression = cbRegularExpression->isChecked();
    r.controlCharHash = cbControlcharHash->isChecked();
    r.controlCharSlash = cbControlCharSlash->isChecked();
    r.controlCharDash = cbControlCharDash->isChecked();
    r.onlyWords = cbOnlyWords->isChecked();
    return r;
}

// Each run starts with a zero count, so replacements() after a cancel reads 0.
bool ExtendedReplaceDialog::execute(bool settingsOnly)
{
    m_settingsOnly = settingsOnly;
    m_replacements = 0;
    btnRegExp->setEnabled(cbRegularExpression->isChecked());
    searchEdit->setFocus();
    return exec() == QDialog::Accepted;
}

// Both histories are updated first, so the texts are kept even when the replace reports an error.
// In settings-only mode only the record is stored and the count stays 0; the dialog is accepted in
// every case, also after an error.
void ExtendedReplaceDialog::replace()
{
    addToHistory(searchEdit);
    addToHistory(replaceEdit);
    searchRecord() = controlsRecord();
    m_replacements = 0;
    if (!m_settingsOnly) {
        QString error;
        // The error text is filled only on failure; a non-empty text is shown as an error message
        // before the dialog closes.
        m_replacements = replaceAllMatches(searchRecord(), m_text, &error);
        if (!error.isEmpty())
            prompter().messageDlg(error, MsgType::Error, MsgButtons::Ok);
    }
    accept();
}

// Closing still stores the controls in the shared record, so changed switches survive a cancel,
// but the histories are not updated and nothing is replaced.
void ExtendedReplaceDialog::closeWindow()
{
    searchRecord() = controlsRecord();
    reject();
}
