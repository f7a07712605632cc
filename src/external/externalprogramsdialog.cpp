/*
 * A single dialog for editing the list of external programs, whose QListWidget holds each entry as
 * its "<extension> <command>" text. Choosing an entry splits it into the extension field, the
 * command field and the "#" mark, shown as the checkbox. Add and Change build the entry back from
 * those fields, and the checkbox rewrites the "#" of the selected entry at once. Only Ok writes
 * the list to the settings file; runExternalProgram reads the entries straight from the widget, so
 * unsaved edits still apply while the dialog lives. Form state is loaded in the constructor and
 * saved in done().
 */
#include "external/externalprogramsdialog.h"

#include "external/argumentsplitter.h"
#include "external/externalcommand.h"
#include "external/externalnames.h"
#include "platform/helpopener.h"
#include "platform/inifile.h"
#include "platform/prompter.h"
#include "settings/folders.h"
#include "settings/formstate.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ExternalNames;

namespace {

// The destructor clears this when the dialog is deleted by other means, such as with its parent.
ExternalProgramsDialog *g_instance = nullptr;

// showEntry cuts commands longer than this when it puts them into the field.
constexpr qsizetype kMaxCommandLength = 255;

QPushButton *button(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    // With auto-default off, no button becomes the dialog's default when it gets focus.
    b->setAutoDefault(false);
    return b;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QCheckBox(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

void selectEntryFirst() { prompter().messageDlg(QString::fromUtf8(kSelectEntryFirst), MsgType::Error, MsgButtons::Ok); }

} // namespace

ExternalProgramsDialog *ExternalProgramsDialog::instance(QWidget *parent)
{
    // The parent counts only on the first call; later calls return the existing dialog unchanged.
    if (!g_instance)
        g_instance = new ExternalProgramsDialog(parent);
    return g_instance;
}

void ExternalProgramsDialog::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

ExternalProgramsDialog::ExternalProgramsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QLatin1String(kProgramsForm));
    setWindowTitle(QString::fromUtf8(kProgramsCaption));

    entries = new QListWidget(this);
    entries->setObjectName(QLatin1String(kEntryList));
    // Extended selection lets deleteEntries remove several entries at once.
    entries->setSelectionMode(QAbstractItemView::ExtendedSelection);
    extension = new QLineEdit(QLatin1String(kDefaultExtension), this);
    extension->setObjectName(QLatin1String(kExtensionEdit));
    program = new QLineEdit(this);
    program->setObjectName(QLatin1String(kProgramEdit));
    program->setToolTip(QString::fromUtf8(kChooseProgramTip));
    // The filter turns a double-click on the program field into the file chooser.
    program->installEventFilter(this);
    noQuotes = checkBox(this, kNoQuotesBox, kNoQuotesCaption);
    noResultBox = checkBox(this, kNoResultBox, kNoResultCaption);
    addButton = button(this, kAddButton, kAddCaption);
    deleteButton = button(this, kDeleteButton, kDeleteCaption);
    changeButton = button(this, kChangeButton, kChangeCaption);
    okButton = button(this, kOkButton, kOkCaption);
    helpButton = button(this, kHelpButton, kHelpCaption);

    auto *extensionLabel = new QLabel(QString::fromUtf8(kExtensionLabel), this);
    extensionLabel->setBuddy(extension);
    auto *programLabel = new QLabel(QString::fromUtf8(kProgramLabel), this);
    programLabel->setBuddy(program);

    auto *fields = new QGridLayout;
    fields->addWidget(extensionLabel, 0, 0);
    fields->addWidget(programLabel, 0, 1);
    fields->addWidget(extension, 1, 0);
    fields->addWidget(program, 1, 1);
    fields->setColumnStretch(1, 1);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(noQuotes);
    boxes->addWidget(noResultBox);
    boxes->addStretch();
    auto *left = new QVBoxLayout;
    left->addWidget(entries, 1);
    left->addLayout(fields);
    left->addLayout(boxes);
    auto *right = new QVBoxLayout;
    for (QPushButton *b : {addButton, deleteButton, changeButton})
        right->addWidget(b);
    right->addStretch();
    right->addWidget(okButton);
    right->addWidget(helpButton);
    auto *all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(right);
    resize(620, 340);

    connect(entries, &QListWidget::itemClicked, this, &ExternalProgramsDialog::showEntry);
    // This also follows keyboard navigation; item is null when the list loses its current item,
    // and then the fields keep their text.
    connect(entries, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (item)
            showEntry(item);
    });
    connect(entries, &QListWidget::itemDoubleClicked, this, &ExternalProgramsDialog::openScriptOf);
    connect(extension, &QLineEdit::editingFinished, this, &ExternalProgramsDialog::normaliseExtension);
    // clicked fires only on user clicks, not on setChecked, so showEntry filling the box does not
    // rewrite the entry.
    connect(noQuotes, &QCheckBox::clicked, this, &ExternalProgramsDialog::markSelectedEntry);
    connect(noResultBox, &QCheckBox::clicked, this, &ExternalProgramsDialog::markSelectedEntry);
    connect(addButton, &QPushButton::clicked, this, &ExternalProgramsDialog::addEntry);
    connect(changeButton, &QPushButton::clicked, this, &ExternalProgramsDialog::changeEntry);
    connect(deleteButton, &QPushButton::clicked, this, &ExternalProgramsDialog::deleteEntries);
    // The list is saved only on Ok; closing by Escape or the window frame keeps the edits in the
    // widget but not in the settings file.
    connect(okButton, &QPushButton::clicked, this, [this] {
        saveEntries();
        accept();
    });
    connect(helpButton, &QPushButton::clicked, this, [] { openHelp(kProgramsHelpContext); });

    loadFormState(this);
    // Blocking the signals keeps the added items from calling showEntry, so the fields keep their
    // defaults until the user chooses an entry.
    const QSignalBlocker quiet(entries);
    entries->addItems(readProgramEntries(IniFile(folders().settingsFile)));
}

ExternalProgramsDialog::~ExternalProgramsDialog()
{
    // The constructor is public, so a second dialog made directly must not clear the registered
    // one.
    if (g_instance == this)
        g_instance = nullptr;
}

QStringList ExternalProgramsDialog::entryList() const
{
    QStringList out;
    for (int i = 0; i < entries->count(); ++i)
        out << entries->item(i)->text();
    return out;
}

bool ExternalProgramsDialog::noResult() const { return noResultBox->isChecked(); }

void ExternalProgramsDialog::done(int result)
{
    // done() is called for accept, reject and Escape alike, so the form state is saved however the
    // dialog closes.
    saveFormState(this);
    QDialog::done(result);
}

bool ExternalProgramsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == program && event->type() == QEvent::MouseButtonDblClick) {
        chooseProgram();
        // Returning true keeps the double-click from the line edit, so it does not also select a
        // word.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ExternalProgramsDialog::showEntry(QListWidgetItem *item)
{
    if (!item)
        return;
    const QString text = item->text();
    extension->setText(entryExtension(text));
    // The "#" is searched for in the text after the cut, so a mark beyond 255 characters is not
    // shown.
    QString command = entryCommand(text).left(kMaxCommandLength);
    const bool marked = command.contains(QLatin1Char(kNoQuotesMark));
    command.remove(QLatin1Char(kNoQuotesMark));
    program->setText(command);
    noQuotes->setChecked(marked);
}

void ExternalProgramsDialog::normaliseExtension()
{
    QString text = extension->text().trimmed();
    // " PAS" becomes ".pas"; an empty field stays empty.
    if (!text.isEmpty() && !text.startsWith(u'.'))
        text.prepend(u'.');
    extension->setText(text.toLower());
}

QString ExternalProgramsDialog::newEntryText() const
{
    // For extension ".c", command "gcc %f" and the box checked, this gives ".c gcc %f#".
    QString text = extension->text() + u' ' + program->text();
    if (noQuotes->isChecked())
        text += QLatin1Char(kNoQuotesMark);
    return text;
}

void ExternalProgramsDialog::addEntry()
{
    // Duplicates are appended as well; findProgramEntry uses the first entry that matches, so a
    // later one for the same extension is not used.
    normaliseExtension();
    entries->addItem(newEntryText());
}

void ExternalProgramsDialog::changeEntry()
{
    QListWidgetItem *item = entries->currentItem();
    // After a ctrl-click the current item can be unselected, so Change asks for both.
    if (!item || !item->isSelected()) {
        selectEntryFirst();
        return;
    }
    normaliseExtension();
    item->setText(newEntryText());
}

void ExternalProgramsDialog::deleteEntries()
{
    const QList<QListWidgetItem *> chosen = entries->selectedItems();
    if (chosen.isEmpty()) {
        selectEntryFirst();
        return;
    }
    // Deleting a QListWidgetItem removes it from its list.
    qDeleteAll(chosen);
}

void ExternalProgramsDialog::markSelectedEntry()
{
    QListWidgetItem *item = entries->currentItem();
    if (!item || !item->isSelected())
        return;
    QString text = item->text();
    // Any old mark is removed first, so the entry ends with at most one "#", placed at the end.
    text.remove(QLatin1Char(kNoQuotesMark));
    if (noQuotes->isChecked())
        text += QLatin1Char(kNoQuotesMark);
    item->setText(text);
}

void ExternalProgramsDialog::chooseProgram()
{
    // Only the program, the first word, is replaced; what follows it stays.
    const QString text = program->text();
    const QList<SplitWord> words = splitWords(text);
    const QString current = words.isEmpty() ? QString() : words.first().text;
    // The rest is taken from the original text from the end of the first word, so its quoting and
    // blanks stay: "'/usr/bin/cc' -O2 %f" gives current "/usr/bin/cc" and rest " -O2 %f".
    const QString rest = words.isEmpty() ? QString() : text.mid(words.first().end);
    FileDialogRequest r;
    r.title = QString::fromUtf8(kChooseProgramTitle);
    if (!current.isEmpty()) {
        // The chooser opens in the folder of the current program, with its name preselected.
        r.directory = QFileInfo(current).path();
        r.fileName = QFileInfo(current).fileName();
    }
    r.filters = {QString::fromUtf8(kChooseProgramFilter)};
    const QStringList chosen = prompter().openFiles(r);
    if (!chosen.isEmpty())
        program->setText(quoteArgument(chosen.first()) + rest);
}

void ExternalProgramsDialog::openScriptOf(QListWidgetItem *item)
{
    if (!item || !m_openScript)
        return;
    QString command = entryCommand(item->text());
    command.remove(QLatin1Char(kNoQuotesMark));
    // The first word is taken after the "#" marks are removed, and quotes are resolved as in
    // buildCommandLine.
    const QString first = splitArguments(command).value(0);
    const QString lower = first.toLower();
    // The test is a case-insensitive "contains", so ".BAT" and ".sh" anywhere in the first word
    // qualify.
    if (lower.contains(QLatin1String(".bat")) || lower.contains(QLatin1String(".sh")))
        m_openScript(first);
}

void ExternalProgramsDialog::saveEntries()
{
    // The whole list is rewritten each time; updateFile reports whether the file could be written.
    IniFile ini(folders().settingsFile);
    writeProgramEntries(ini, entryList());
    if (!ini.updateFile())
        prompter().messageDlg(QString::fromUtf8(kCannotSaveList)
                                  .arg(QDir::toNativeSeparators(folders().settingsFile)),
                              MsgType::Error, MsgButtons::Ok);
}
