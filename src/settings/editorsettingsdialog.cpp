/*
 * Builds a non-modal form over the run-wide editor settings. buildForm() copies every setting into
 * its control when the form is made. OK runs applyAndClose(), which reads the controls back into
 * editorSettings(), emits applied() and closes. Number fields take typed text checked by integer
 * validators, and the tab width is forced into 2..20 whenever its field loses focus and again
 * before storing. Radio groups hold the backup and highlighter choices, colour buttons hold the
 * two colours, and a grid of tick boxes holds the flags.
 */
#include "settings/editorsettingsdialog.h"

#include "platform/dialogbuttons.h"
#include "settings/colorbutton.h"
#include "settings/editorsettings.h"
#include "settings/radiogroup.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Makes a named line edit that only accepts integers in min..max; a maxLength of 0 or less keeps
// the widget's own length limit.
QLineEdit *numberEdit(QWidget *parent, const char *name, int min, int max, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setValidator(new QIntValidator(min, max, e));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// Reads a field as an integer, ignoring surrounding blanks; empty or non-numeric text gives
// fallback, so in applyAndClose a cleared field keeps the stored value.
int numberOr(const QLineEdit *e, int fallback)
{
    bool ok = false;
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? v : fallback;
}
} // namespace

EditorSettingsDialog::EditorSettingsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("editoreinstellungen"));
    setWindowTitle(QStringLiteral("Editor Einstellungen"));
    setModal(false);
    // Qt deletes the form once it closes, so a pointer to it is invalid after that.
    setAttribute(Qt::WA_DeleteOnClose);

    tabWidthEdit = numberEdit(this, "tabweite", 0, 999, 3);
    rand = numberEdit(this, "rand", 0, 999, 3);
    // Autosave takes negative values too and has no length limit; per the settings field, any
    // value up to 0 means off.
    autosave = numberEdit(this, "autosave", -9999, 99999, 0);
    extraLineSpacingEdit = numberEdit(this, "extralinespacing", 0, 999, 3);
    // The filter on this field lets eventFilter clamp the tab width as soon as focus leaves it.
    tabWidthEdit->installEventFilter(this);

    auto *numbers = new QGridLayout;
    // Each caption becomes the buddy label of its field, with one grid row per field: the label in
    // column 0 and the field in column 1.
    const std::pair<QLineEdit *, const char *> rows[] = {
        {tabWidthEdit, "Tabweite"}, {rand, "Rechter Rand"}, {autosave, "Autospeichern (min)"}, {extraLineSpacingEdit, "Extra Zeilenabstand"}};
    int row = 0;
    for (const auto &[edit, caption] : rows) {
        auto *label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(edit);
        numbers->addWidget(label, row, 0);
        numbers->addWidget(edit, row, 1);
        ++row;
    }

    // The button order matches the stored numbers of the settings field: index 0 no backups, 1
    // .BAK files, 2 history.
    backup = new RadioGroup(QStringLiteral("Backup"),
                            {QStringLiteral("Keine Backups"), QStringLiteral(".BAK Dateien"), QStringLiteral("Historie")}, this);
    backup->setObjectName(QStringLiteral("backup"));
    highlighterMode = new RadioGroup(QStringLiteral("Mehrere Highlighter"),
                                     {QStringLiteral("Ersten nehmen"), QStringLiteral("Auswahl treffen"),
                                      QStringLiteral("URI Highlighter nehmen")},
                                     this);
    highlighterMode->setObjectName(QStringLiteral("highlighterwahl"));

    backgroundColour = new ColorButton(QStringLiteral("Hintergrund"), this);
    backgroundColour->setObjectName(QStringLiteral("farbe"));
    caretLineButton = new ColorButton(QStringLiteral("Aktive Zeile"), this);
    caretLineButton->setObjectName(QStringLiteral("Aktivline"));

    horizScrollbarBox = checkBox(this, "horizscrollbar", QStringLiteral("Horizontaler Scollbalken"));
    vertScrollbarBox = checkBox(this, "vertscrollbar", QStringLiteral("Vertikaler Scollbalken"));
    wordWrapBox = checkBox(this, "wortumbruch", QStringLiteral("Wortumbruch"));
    readOnlyBox = checkBox(this, "onlyread", QStringLiteral("Nur Lesen"));
    askOverwriteBox = checkBox(this, "overwriteallowed", QStringLiteral("Rückfrage beim Speichern"));
    helpAtStartBox = checkBox(this, "dokatstart", QStringLiteral("&Dokument beim Start erstellen"));
    hideGutterBox = checkBox(this, "leftrand", QStringLiteral("Kein &Linker Rand"));
    selectionAsSearchBox = checkBox(this, "selectionassearch", QStringLiteral("Selektion ist Suchtext"));
    indentCommentsBox = checkBox(this, "kommentareinruecken", QStringLiteral("Kommentare mit Einrücken"));
    splitBracesBox = checkBox(this, "klammernineineZeile", QStringLiteral("Nur C-Stil : Klammern in eigene Zeile"));
    parenthesesBox = checkBox(this, "rundeklammern", QStringLiteral("Nur C-Stil : Aurch runde Klammern einrücken"));
    mainToolBarBox = checkBox(this, "hauptpalette", QStringLiteral("Haupt Tool Palette"));
    editorToolBarBox = checkBox(this, "editorpalette", QStringLiteral("Editor Tool Palette"));
    noExtensionBox = checkBox(this, "keineerweiterung", QStringLiteral("Keine Defaulterweiterung"));
    highlighterSearchBarBox = checkBox(this, "Highlightersuchpalette", QStringLiteral("Highligther/Such Palette"));
    structureIndentBox = checkBox(this, "Struktereinruecken", QStringLiteral("Mit Strukter zum einrücken"));

    auto *left = new QVBoxLayout;
    left->addLayout(numbers);
    left->addWidget(backup);
    left->addWidget(highlighterMode);
    left->addWidget(backgroundColour);
    left->addWidget(caretLineButton);
    left->addStretch();

    auto *checks = new QGridLayout;
    QCheckBox *const boxes[] = {horizScrollbarBox, vertScrollbarBox, wordWrapBox, readOnlyBox, askOverwriteBox, helpAtStartBox,
                                hideGutterBox, selectionAsSearchBox, indentCommentsBox, splitBracesBox, parenthesesBox,
                                mainToolBarBox, editorToolBarBox, noExtensionBox, highlighterSearchBarBox, structureIndentBox};
    // With 16 boxes, half is 8: box i goes to row i % 8 and column i / 8, so the first eight fill
    // the left column and the rest fill the right one.
    const int half = (int(std::size(boxes)) + 1) / 2;
    for (int i = 0; i < int(std::size(boxes)); ++i)
        checks->addWidget(boxes[i], i % half, i / half);
    // The empty row below the boxes takes all spare height, which keeps the boxes packed at the
    // top.
    checks->setRowStretch(half, 1);

    auto *top = new QHBoxLayout;
    top->addLayout(left);
    // Stretch 1 gives the extra width to the tick-box grid, not to the left column.
    top->addLayout(checks, 1);

    // OK goes through applyAndClose instead of plain accept, so the controls are stored before the
    // form closes.
    auto *buttons = okCancelHelpRow(this, [this] { applyAndClose(); }, HelpContext, {"Okbut", "Abbrechenbut", "Hilfebut"});

    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(buttons);

    // Filled only after every control exists, since buildForm touches each one.
    buildForm();
}

void EditorSettingsDialog::buildForm()
{
    const EditorSettings &s = editorSettings();
    tabWidthEdit->setText(QString::number(s.tabWidth));
    rand->setText(QString::number(s.rand));
    autosave->setText(QString::number(s.autosave));
    extraLineSpacingEdit->setText(QString::number(s.extraLineSpacing));
    backup->setItemIndex(s.backup);
    highlighterMode->setItemIndex(s.highlighterMode);
    // The settings keep colours as int while the button takes quint32, hence the casts here and in
    // applyAndClose.
    backgroundColour->setValue(quint32(s.backgroundColour));
    caretLineButton->setValue(quint32(s.caretLineColour));
    horizScrollbarBox->setChecked(s.horizScrollbar);
    vertScrollbarBox->setChecked(s.vertScrollbar);
    wordWrapBox->setChecked(s.wordwrap);
    readOnlyBox->setChecked(s.readOnly);
    // The box captioned as a query before saving shows noQuestionOverwrite directly, so ticked
    // means ask, as the settings field says.
    askOverwriteBox->setChecked(s.noQuestionOverwrite);
    helpAtStartBox->setChecked(s.helpAtStart);
    hideGutterBox->setChecked(s.hideGutter);
    selectionAsSearchBox->setChecked(s.selectionAsText);
    indentCommentsBox->setChecked(s.indentComments);
    splitBracesBox->setChecked(s.splitBracesFirst);
    parenthesesBox->setChecked(s.parentheses);
    mainToolBarBox->setChecked(s.mainToolBar);
    editorToolBarBox->setChecked(s.editorToolBar);
    noExtensionBox->setChecked(s.noExtension);
    highlighterSearchBarBox->setChecked(s.highlighterSearchBar);
    structureIndentBox->setChecked(s.structureIndent);
}

void EditorSettingsDialog::clampTabWidthField()
{
    // An empty or non-numeric field becomes 2 before clamping; for example "35" becomes "20", "1"
    // becomes "2" and "" becomes "2".
    tabWidthEdit->setText(QString::number(::clampTabWidth(numberOr(tabWidthEdit, 2))));
}

bool EditorSettingsDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Clamp on leaving the field, then let QDialog handle the event as usual; the event is never
    // swallowed here.
    if (watched == tabWidthEdit && event->type() == QEvent::FocusOut)
        clampTabWidthField();
    return QDialog::eventFilter(watched, event);
}

void EditorSettingsDialog::applyAndClose()
{
    // Clamping first means the tab width stored next is always within 2..20.
    clampTabWidthField();
    EditorSettings &s = editorSettings();
    s.tabWidth = numberOr(tabWidthEdit, s.tabWidth);
    s.rand = numberOr(rand, s.rand);
    s.autosave = numberOr(autosave, s.autosave);
    s.extraLineSpacing = numberOr(extraLineSpacingEdit, s.extraLineSpacing);
    // A negative index leaves the stored choice as it was.
    if (backup->itemIndex() >= 0)
        s.backup = backup->itemIndex();
    if (highlighterMode->itemIndex() >= 0)
        s.highlighterMode = highlighterMode->itemIndex();
    s.backgroundColour = int(backgroundColour->value());
    s.caretLineColour = int(caretLineButton->value());
    s.horizScrollbar = horizScrollbarBox->isChecked();
    s.vertScrollbar = vertScrollbarBox->isChecked();
    s.wordwrap = wordWrapBox->isChecked();
    s.readOnly = readOnlyBox->isChecked();
    s.noQuestionOverwrite = askOverwriteBox->isChecked();
    s.helpAtStart = helpAtStartBox->isChecked();
    s.hideGutter = hideGutterBox->isChecked();
    s.selectionAsText = selectionAsSearchBox->isChecked();
    s.indentComments = indentCommentsBox->isChecked();
    s.splitBracesFirst = splitBracesBox->isChecked();
    s.parentheses = parenthesesBox->isChecked();
    s.mainToolBar = mainToolBarBox->isChecked();
    s.editorToolBar = editorToolBarBox->isChecked();
    s.noExtension = noExtensionBox->isChecked();
    s.highlighterSearchBar = highlighterSearchBarBox->isChecked();
    s.structureIndent = structureIndentBox->isChecked();
    // applied() fires before accept(), so listeners handle the new settings while the form is
    // still alive.
    emit applied();
    accept();
}
