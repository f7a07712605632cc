#include "settings/editorsettings.h"

#include "platform/inifile.h"

#include <variant>

namespace {
const QString kEditor = QStringLiteral("Editor");
const QString kEinstellungen = QStringLiteral("Einstellungen");

// One row per key of section "Editor", in the order the file holds them; the defaults are
// those of a default-constructed EditorSettings.
struct Entry {
    const char *key;
    std::variant<int EditorSettings::*, bool EditorSettings::*> field;
};
const Entry kSchema[] = {
    {"Tabwidth", &EditorSettings::tabWidth},
    {"Rand", &EditorSettings::rand},
    {"Autosave", &EditorSettings::autosave},
    {"Highlighterwahl", &EditorSettings::highlighterwahl},
    {"Backup", &EditorSettings::backup},
    {"ExtraLineSpacing", &EditorSettings::extraLineSpacing},
    {"Farbe", &EditorSettings::farbe},
    {"AktivelineFarbe", &EditorSettings::aktivelineFarbe},
    {"HorizScrollbar", &EditorSettings::horizScrollbar},
    {"VertScrollbar", &EditorSettings::vertScrollbar},
    {"Wordwrap", &EditorSettings::wordwrap},
    {"NurLesen", &EditorSettings::nurLesen},
    {"NoQuestionOverwrite", &EditorSettings::noQuestionOverwrite},
    {"DokuatStart", &EditorSettings::dokuatStart},
    {"LinkerRand", &EditorSettings::linkerRand},
    {"SelectionAsText", &EditorSettings::selectionAsText},
    {"Kommentare", &EditorSettings::kommentare},
    {"Klammern", &EditorSettings::klammern},
    {"RundeKlammern", &EditorSettings::rundeKlammern},
    {"Haupttoolpalette", &EditorSettings::haupttoolpalette},
    {"Editortoolpalette", &EditorSettings::editortoolpalette},
    {"KeineErweiterung", &EditorSettings::keineErweiterung},
    {"Highlightersuchpalette", &EditorSettings::highlightersuchpalette},
    {"StrukterEinruecken", &EditorSettings::strukterEinruecken},
};

const char *const kOptionCaptions[EditorOptionCount] = {
    "ALT setzt Spaltenmodus",
    "Automatisches Einrücken ",
    "Automatische Anpassung des Scrollens an Textgröße",
    "Scrollpfeile ausblenden wenn Text in Fenster passt",
    "Drag & Drop im Text",
    "Drag & Drop mit Dateien",
    "Home Key wie in Visual Studio",
    "End Key wie in JDeveloper",
    "Undo's gruppieren",
    "Scrollen um halbe Seite",
    "Scrollbars nur anzeigen wenn nötig",
    "X Position halten beim Bewegen durch Zeilen",
    "Kein sichtbarer Cursor",
    "Selektieren ausschalten",
    "Cursor in Pop Up Menüs positionieren",
    "Scrollen um eine Zeile weniger",
    "Hint folgt Scrollen",
    "Positionieren nach EOL möglich",
    "Positionieren nach EOF möglich",
    "Zeige Hint beim Scrollen",
    "Zeige unsichtbare Zeichen",
    "Lösche mit Smarttabs",
    "Smart Tabs : Auffüllen mit Leerzeichen bis zum nächsten Tab",
    "Vordergrundfarbe (Nicht benutzt)",
    "Tab / Shift-Tab als Block Einrücker",
    "Tabs zu Leerzeichen umwandeln",
    "Leerzeichen am Zeilenende löschen",
};

EditorSettings g_settings;
} // namespace

void EditorSettings::read(const IniFile &ini)
{
    const EditorSettings defaults;
    for (const Entry &e : kSchema) {
        const QString key = QLatin1String(e.key);
        if (auto p = std::get_if<int EditorSettings::*>(&e.field))
            this->*(*p) = ini.readInteger(kEditor, key, defaults.*(*p));
        else {
            auto b = std::get<bool EditorSettings::*>(e.field);
            this->*b = ini.readBool(kEditor, key, defaults.*b);
        }
    }
    groesse = ini.readInteger(kEditor, QStringLiteral("Groesse"), defaults.groesse);
    schriftart = ini.readString(kEditor, QStringLiteral("Schriftart"), defaults.schriftart);
}

void EditorSettings::write(IniFile &ini) const
{
    for (const Entry &e : kSchema) {
        const QString key = QLatin1String(e.key);
        if (auto p = std::get_if<int EditorSettings::*>(&e.field))
            ini.writeInteger(kEditor, key, this->*(*p));
        else
            ini.writeBool(kEditor, key, this->*std::get<bool EditorSettings::*>(e.field));
    }
    ini.writeInteger(kEditor, QStringLiteral("Groesse"), groesse);
    ini.writeString(kEditor, QStringLiteral("Schriftart"), schriftart);
}

void EditorSettings::readOptions(const IniFile &ini)
{
    editOptions = quint32(ini.readInteger(kEinstellungen, QStringLiteral("editoptions"), int(EditorSettings().editOptions)));
}

void EditorSettings::writeOptions(IniFile &ini) const
{
    ini.writeInteger(kEinstellungen, QStringLiteral("editoptions"), int(editOptions));
}

QStringList EditorSettings::keys()
{
    QStringList out;
    for (const Entry &e : kSchema)
        out << QLatin1String(e.key);
    return out;
}

QString editorOptionCaption(int bit)
{
    if (bit < 0 || bit >= EditorOptionCount)
        return {};
    return QString::fromUtf8(kOptionCaptions[bit]);
}

EditorSettings &editorSettings() { return g_settings; }

int clampTabWidth(int w) { return qBound(2, w, 20); }
