/*
 * Implements the single find/replace dialog used for both plain find and replace, translating
 * between its checkboxes and a SearchOptions bit set. readState() fills switches, texts and both
 * histories from the settings file when the dialog is built. showFor() loads the caller's options
 * into the controls, runs the dialog modally and writes every switch back into the options, even
 * on cancel; writeState() then stores switches, texts and histories. On OK the current texts are
 * first moved to the top of their histories. In find mode the replace-only controls are hidden.
 */
#include "search/findreplacedialog.h"

#include "platform/inifile.h"
#include "search/searchfield.h"
#include "search/searchhistory.h"
#include "settings/folders.h"
#include "settings/radiogroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Set lazily by instance(); the destructor clears it only when it points at the dialog being
// destroyed.
FindReplaceDialog *g_instance = nullptr;
// Ini section holding the switches, the direction and the last texts.
const QString Section = QStringLiteral("Suchdialog");
} // namespace

FindReplaceDialog *FindReplaceDialog::instance()
{
    if (!g_instance)
        g_instance = new FindReplaceDialog;
    return g_instance;
}

void FindReplaceDialog::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

FindReplaceDialog::FindReplaceDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Textreplacedialog"));
    auto *grid = new QGridLayout(this);
    auto *lblSearch = new QLabel(QStringLiteral("&Suchen nach:"), this);
    cbSearchText = new SearchField(this);
    cbSearchText->setObjectName(QStringLiteral("cbSearchText"));
    cbSearchText->setMinimumWidth(320);
    lblSearch->setBuddy(cbSearchText);
    lblReplaceText = new QLabel(QStringLiteral("&Ersetzen mit:"), this);
    lblReplaceText->setObjectName(QStringLiteral("lblReplaceText"));
    cbReplaceText = new SearchField(this);
    cbReplaceText->setObjectName(QStringLiteral("cbReplaceText"));
    lblReplaceText->setBuddy(cbReplaceText);

    auto box = [this](const char *name, const QString &caption) {
        auto *c = new QCheckBox(caption, this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    cbSearchCaseSensitive = box("cbSearchCaseSensitive", QStringLiteral("&Gross/Kleinschreibung"));
    cbSearchWholeWords = box("cbSearchWholeWords", QStringLiteral("Nur ganze &Wörter"));
    cbSearchFromCursor = box("cbSearchFromCursor", QStringLiteral("Vom &Cursor aus"));
    cbSearchSelectedOnly = box("cbSearchSelectedOnly", QStringLiteral("Nur &Selektierten Text"));
    cbRegularExpression = box("cbRegularExpression", QStringLiteral("&Regulärer Ausdruck"));
    cbPrompt = box("cbPrompt", QStringLiteral("&Prompt"));
    cbReplaceAll = box("cbReplaceAll", QStringLiteral("&Alles ersetzen"));
    rgSearchDirection = new RadioGroup(QStringLiteral("Richtung"),
                                       {QStringLiteral("Nach &unten"), QStringLiteral("Nach &oben")}, this);
    rgSearchDirection->setObjectName(QStringLiteral("rgSearchDirection"));
    // Direction starts downward until readState or showFor sets it.
    rgSearchDirection->setItemIndex(0);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    grid->addWidget(lblSearch, 0, 0);
    grid->addWidget(cbSearchText, 0, 1, 1, 2);
    grid->addWidget(lblReplaceText, 1, 0);
    grid->addWidget(cbReplaceText, 1, 1, 1, 2);
    grid->addWidget(cbSearchCaseSensitive, 2, 0, 1, 2);
    grid->addWidget(rgSearchDirection, 2, 2, 3, 1);
    grid->addWidget(cbSearchWholeWords, 3, 0, 1, 2);
    grid->addWidget(cbSearchFromCursor, 4, 0, 1, 2);
    grid->addWidget(cbSearchSelectedOnly, 5, 0, 1, 2);
    grid->addWidget(cbRegularExpression, 6, 0, 1, 2);
    grid->addWidget(cbPrompt, 5, 2);
    grid->addWidget(cbReplaceAll, 6, 2);
    grid->addWidget(buttons, 7, 0, 1, 3);

    readState();
}

FindReplaceDialog::~FindReplaceDialog()
{
    if (g_instance == this)
        g_instance = nullptr;
}

QString FindReplaceDialog::historyFile(const QString &ext) const
{
    const QString ini = folders().settingsFile;
    const QFileInfo fi(ini);
    return fi.path() + u'/' + fi.completeBaseName() + ext;
}

void FindReplaceDialog::readState()
{
    const IniFile ini(folders().settingsFile);
    cbSearchCaseSensitive->setChecked(ini.readBool(Section, QStringLiteral("Schreibweise"), false));
    cbSearchWholeWords->setChecked(ini.readBool(Section, QStringLiteral("NurWorte"), false));
    cbSearchFromCursor->setChecked(ini.readBool(Section, QStringLiteral("VomCursor"), false));
    cbSearchSelectedOnly->setChecked(ini.readBool(Section, QStringLiteral("Nur Selektion"), false));
    cbRegularExpression->setChecked(ini.readBool(Section, QStringLiteral("RegulaererAusdruck"), false));
    // Any stored value other than 1 falls back to downward, so an odd entry cannot select a
    // nonexistent radio item.
    rgSearchDirection->setItemIndex(ini.readInteger(Section, QStringLiteral("Richtung"), 0) == 1 ? 1 : 0);

    // Each history file is read; when reading fails, an empty file is written in its place, and
    // the combo gets whatever list the read returned.
    for (auto [combo, ext] : {std::pair{cbSearchText, QStringLiteral(".suchen")},
                              std::pair{cbReplaceText, QStringLiteral(".ersetzen")}}) {
        bool ok = false;
        const QStringList items = SearchHistory::read(historyFile(ext), &ok);
        if (!ok)
            SearchHistory::write(historyFile(ext), {}); // an empty one in its place
        combo->setEntries(items);
    }
    // The last texts are applied after the history entries are in place.
    cbSearchText->setText(ini.readString(Section, QStringLiteral("Suchtext")));
    cbReplaceText->setText(ini.readString(Section, QStringLiteral("Ersetztext")));
}

// Called after every showFor, also on cancel, so the ini holds the switches and texts as last
// shown.
void FindReplaceDialog::writeState()
{
    IniFile ini(folders().settingsFile);
    ini.writeBool(Section, QStringLiteral("Schreibweise"), cbSearchCaseSensitive->isChecked());
    ini.writeBool(Section, QStringLiteral("NurWorte"), cbSearchWholeWords->isChecked());
    ini.writeBool(Section, QStringLiteral("VomCursor"), cbSearchFromCursor->isChecked());
    ini.writeBool(Section, QStringLiteral("Nur Selektion"), cbSearchSelectedOnly->isChecked());
    ini.writeBool(Section, QStringLiteral("RegulaererAusdruck"), cbRegularExpression->isChecked());
    ini.writeInteger(Section, QStringLiteral("Richtung"), rgSearchDirection->itemIndex() == 1 ? 1 : 0);
    ini.writeString(Section, QStringLiteral("Suchtext"), searchText());
    ini.writeString(Section, QStringLiteral("Ersetztext"), replaceText());
    // A whole-file write that succeeds leaves a sound file: keep the mark the form-state
    // loader checks, or it would take the file for damaged and restore the older copy.
    ini.writeInteger(QStringLiteral("Check"), QStringLiteral("WroteSuccesful"), 1);
    ini.updateFile(); // failures of this secondary write are not shown
    // The histories go to their own files after the ini is written; their write results are not
    // checked.
    SearchHistory::write(historyFile(QStringLiteral(".suchen")), searchHistory());
    SearchHistory::write(historyFile(QStringLiteral(".ersetzen")), replaceHistory());
}

QString FindReplaceDialog::searchText() const { return cbSearchText->text(); }
void FindReplaceDialog::setSearchText(const QString &text) { cbSearchText->setText(text); }
QString FindReplaceDialog::replaceText() const { return cbReplaceText->text(); }
bool FindReplaceDialog::regularExpression() const { return cbRegularExpression->isChecked(); }

namespace {
QStringList itemsOf(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Moves the current text to the front of the history via SearchHistory::moveToTop and rebuilds the
// combo; the edit text is restored because clear() empties it. An empty text leaves the list
// unchanged.
void moveToTop(QComboBox *c)
{
    const QString text = c->currentText();
    if (text.isEmpty())
        return;
    QStringList items = itemsOf(c);
    SearchHistory::moveToTop(items, text);
    c->clear();
    c->addItems(items);
    c->setEditText(text);
}
} // namespace

QStringList FindReplaceDialog::searchHistory() const { return cbSearchText->entries(); }
QStringList FindReplaceDialog::replaceHistory() const { return cbReplaceText->entries(); }

// Each show puts focus in the search field with its text selected, so typing replaces the previous
// search.
void FindReplaceDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    cbSearchText->setFocus();
    cbSearchText->lineEdit()->selectAll();
}

bool FindReplaceDialog::showFindDialog(SearchOptions &options) { return showFor(options, false); }
bool FindReplaceDialog::showReplaceDialog(SearchOptions &options) { return showFor(options, true); }

// Find mode strips all replace flags, so a following find never replaces; replace mode forces
// ssoReplace. Example: ssoReplaceAll plus ssoMatchCase entering find mode leaves only
// ssoMatchCase.
bool FindReplaceDialog::showFor(SearchOptions &options, bool replacing)
{
    if (replacing)
        options |= ssoReplace;
    else
        options &= ~(ssoReplace | ssoReplaceAll | ssoPrompt);
    rgSearchDirection->setItemIndex((options & ssoBackwards) ? 1 : 0);
    cbSearchCaseSensitive->setChecked(options & ssoMatchCase);
    // From cursor is the inverse of ssoEntireScope, both here and when copied back.
    cbSearchFromCursor->setChecked(!(options & ssoEntireScope));
    cbSearchSelectedOnly->setChecked(options & ssoSelectedOnly);
    cbSearchWholeWords->setChecked(options & ssoWholeWord);
    cbPrompt->setChecked(options & ssoPrompt);
    cbReplaceAll->setChecked(options & ssoReplaceAll);
    lblReplaceText->setVisible(replacing);
    cbReplaceText->setVisible(replacing);
    cbPrompt->setVisible(replacing);
    cbReplaceAll->setVisible(replacing);
    setWindowTitle(replacing ? QStringLiteral("Text suchen und ersetzen") : QStringLiteral("Text suchen"));

    const bool ok = exec() == QDialog::Accepted;

    // The controls are copied back even after a cancel, so the caller's options always match the
    // dialog. In find mode the hidden prompt and replace-all boxes were just unchecked, so those
    // flags stay cleared.
    auto set = [&options](int flag, bool on) {
        if (on)
            options |= flag;
        else
            options &= ~flag;
    };
    set(ssoBackwards, rgSearchDirection->itemIndex() == 1);
    set(ssoMatchCase, cbSearchCaseSensitive->isChecked());
    set(ssoEntireScope, !cbSearchFromCursor->isChecked());
    set(ssoSelectedOnly, cbSearchSelectedOnly->isChecked());
    set(ssoWholeWord, cbSearchWholeWords->isChecked());
    set(ssoPrompt, cbPrompt->isChecked());
    set(ssoReplaceAll, cbReplaceAll->isChecked());
    // Only an accepted dialog promotes the texts in the histories.
    if (ok) {
        moveToTop(cbSearchText);
        moveToTop(cbReplaceText);
    }
    writeState();
    return ok;
}
