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
    setAttribute(Qt::WA_DeleteOnClose);

    tabweite = numberEdit(this, "tabweite", 0, 999, 3);
    rand = numberEdit(this, "rand", 0, 999, 3);
    autosave = numberEdit(this, "autosave", -9999, 99999, 0);
    extralinespacing = numberEdit(this, "extralinespacing", 0, 999, 3);
    tabweite->installEventFilter(this);

    auto *numbers = new QGridLayout;
    const std::pair<QLineEdit *, const char *> rows[] = {
        {tabweite, "Tabweite"}, {rand, "Rechter Rand"}, {autosave, "Autospeichern (min)"}, {extralinespacing, "Extra Zeilenabstand"}};
    int row = 0;
    for (const auto &[edit, caption] : rows) {
        auto *label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(edit);
        numbers->addWidget(label, row, 0);
        numbers->addWidget(edit, row, 1);
        ++row;
    }

    backup = new RadioGroup(QStringLiteral("Backup"),
                            {QStringLiteral("Keine Backups"), QStringLiteral(".BAK Dateien"), QStringLiteral("Historie")}, this);
    backup->setObjectName(QStringLiteral("backup"));
    highlighterwahl = new RadioGroup(QStringLiteral("Mehrere Highlighter"),
                                     {QStringLiteral("Ersten nehmen"), QStringLiteral("Auswahl treffen"),
                                      QStringLiteral("URI Highlighter nehmen")},
                                     this);
    highlighterwahl->setObjectName(QStringLiteral("highlighterwahl"));

    farbe = new ColorButton(QStringLiteral("Hintergrund"), this);
    farbe->setObjectName(QStringLiteral("farbe"));
    Aktivline = new ColorButton(QStringLiteral("Aktive Zeile"), this);
    Aktivline->setObjectName(QStringLiteral("Aktivline"));

    horizscrollbar = checkBox(this, "horizscrollbar", QStringLiteral("Horizontaler Scollbalken"));
    vertscrollbar = checkBox(this, "vertscrollbar", QStringLiteral("Vertikaler Scollbalken"));
    wortumbruch = checkBox(this, "wortumbruch", QStringLiteral("Wortumbruch"));
    onlyread = checkBox(this, "onlyread", QStringLiteral("Nur Lesen"));
    overwriteallowed = checkBox(this, "overwriteallowed", QStringLiteral("Rückfrage beim Speichern"));
    dokatstart = checkBox(this, "dokatstart", QStringLiteral("&Dokument beim Start erstellen"));
    leftrand = checkBox(this, "leftrand", QStringLiteral("Kein &Linker Rand"));
    selectionassearch = checkBox(this, "selectionassearch", QStringLiteral("Selektion ist Suchtext"));
    kommentareinruecken = checkBox(this, "kommentareinruecken", QStringLiteral("Kommentare mit Einrücken"));
    klammernineineZeile = checkBox(this, "klammernineineZeile", QStringLiteral("Nur C-Stil : Klammern in eigene Zeile"));
    rundeklammern = checkBox(this, "rundeklammern", QStringLiteral("Nur C-Stil : Aurch runde Klammern einrücken"));
    hauptpalette = checkBox(this, "hauptpalette", QStringLiteral("Haupt Tool Palette"));
    editorpalette = checkBox(this, "editorpalette", QStringLiteral("Editor Tool Palette"));
    keineerweiterung = checkBox(this, "keineerweiterung", QStringLiteral("Keine Defaulterweiterung"));
    Highlightersuchpalette = checkBox(this, "Highlightersuchpalette", QStringLiteral("Highligther/Such Palette"));
    Struktereinruecken = checkBox(this, "Struktereinruecken", QStringLiteral("Mit Strukter zum einrücken"));

    auto *left = new QVBoxLayout;
    left->addLayout(numbers);
    left->addWidget(backup);
    left->addWidget(highlighterwahl);
    left->addWidget(farbe);
    left->addWidget(Aktivline);
    left->addStretch();

    auto *checks = new QGridLayout;
    QCheckBox *const boxes[] = {horizscrollbar, vertscrollbar, wortumbruch, onlyread, overwriteallowed, dokatstart,
                                leftrand, selectionassearch, kommentareinruecken, klammernineineZeile, rundeklammern,
                                hauptpalette, editorpalette, keineerweiterung, Highlightersuchpalette, Struktereinruecken};
    const int half = (int(std::size(boxes)) + 1) / 2;
    for (int i = 0; i < int(std::size(boxes)); ++i)
        checks->addWidget(boxes[i], i % half, i / half);
    checks->setRowStretch(half, 1);

    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(checks, 1);

    auto *buttons = okCancelHelpRow(this, [this] { applyAndClose(); }, HelpContext, {"Okbut", "Abbrechenbut", "Hilfebut"});

    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(buttons);

    buildForm();
}

void EditorSettingsDialog::buildForm()
{
    const EditorSettings &s = editorSettings();
    tabweite->setText(QString::number(s.tabWidth));
    rand->setText(QString::number(s.rand));
    autosave->setText(QString::number(s.autosave));
    extralinespacing->setText(QString::number(s.extraLineSpacing));
    backup->setItemIndex(s.backup);
    highlighterwahl->setItemIndex(s.highlighterwahl);
    farbe->setValue(quint32(s.farbe));
    Aktivline->setValue(quint32(s.aktivelineFarbe));
    horizscrollbar->setChecked(s.horizScrollbar);
    vertscrollbar->setChecked(s.vertScrollbar);
    wortumbruch->setChecked(s.wordwrap);
    onlyread->setChecked(s.nurLesen);
    overwriteallowed->setChecked(s.noQuestionOverwrite);
    dokatstart->setChecked(s.dokuatStart);
    leftrand->setChecked(s.linkerRand);
    selectionassearch->setChecked(s.selectionAsText);
    kommentareinruecken->setChecked(s.kommentare);
    klammernineineZeile->setChecked(s.klammern);
    rundeklammern->setChecked(s.rundeKlammern);
    hauptpalette->setChecked(s.haupttoolpalette);
    editorpalette->setChecked(s.editortoolpalette);
    keineerweiterung->setChecked(s.keineErweiterung);
    Highlightersuchpalette->setChecked(s.highlightersuchpalette);
    Struktereinruecken->setChecked(s.strukterEinruecken);
}

void EditorSettingsDialog::clampTabweite()
{
    tabweite->setText(QString::number(clampTabWidth(numberOr(tabweite, 2))));
}

bool EditorSettingsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tabweite && event->type() == QEvent::FocusOut)
        clampTabweite();
    return QDialog::eventFilter(watched, event);
}

void EditorSettingsDialog::applyAndClose()
{
    clampTabweite();
    EditorSettings &s = editorSettings();
    s.tabWidth = numberOr(tabweite, s.tabWidth);
    s.rand = numberOr(rand, s.rand);
    s.autosave = numberOr(autosave, s.autosave);
    s.extraLineSpacing = numberOr(extralinespacing, s.extraLineSpacing);
    if (backup->itemIndex() >= 0)
        s.backup = backup->itemIndex();
    if (highlighterwahl->itemIndex() >= 0)
        s.highlighterwahl = highlighterwahl->itemIndex();
    s.farbe = int(farbe->value());
    s.aktivelineFarbe = int(Aktivline->value());
    s.horizScrollbar = horizscrollbar->isChecked();
    s.vertScrollbar = vertscrollbar->isChecked();
    s.wordwrap = wortumbruch->isChecked();
    s.nurLesen = onlyread->isChecked();
    s.noQuestionOverwrite = overwriteallowed->isChecked();
    s.dokuatStart = dokatstart->isChecked();
    s.linkerRand = leftrand->isChecked();
    s.selectionAsText = selectionassearch->isChecked();
    s.kommentare = kommentareinruecken->isChecked();
    s.klammern = klammernineineZeile->isChecked();
    s.rundeKlammern = rundeklammern->isChecked();
    s.haupttoolpalette = hauptpalette->isChecked();
    s.editortoolpalette = editorpalette->isChecked();
    s.keineErweiterung = keineerweiterung->isChecked();
    s.highlightersuchpalette = Highlightersuchpalette->isChecked();
    s.strukterEinruecken = Struktereinruecken->isChecked();
    emit applied();
    accept();
}
