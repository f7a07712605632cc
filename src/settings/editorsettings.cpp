/*
 * Holds the single run-wide EditorSettings and moves it to and from the INI file. A table maps
 * each key of section "Editor" to an int or bool member, so read(), write() and keys() all walk
 * the same table in the same order. The font keys are handled after the table, and the option set
 * is kept apart in section "Einstellungen". Also supplies the captions of the option bits and the
 * tab-width bounds.
 */
#include "settings/editorsettings.h"

#include "platform/inifile.h"

#include <variant>

namespace {
const QString kEditor = QStringLiteral("Editor");
const QString kSettingsSection = QStringLiteral("Einstellungen");

// One row per key of section "Editor", in the order the file holds them; the defaults are
// those of a default-constructed EditorSettings.
struct Entry {
    const char *key;
    // Member pointer into EditorSettings; the variant alternative that holds it picks readInteger
    // or readBool and the matching writer.
    std::variant<int EditorSettings::*, bool EditorSettings::*> field;
};
// Adding a row here is enough to have a key read, written and listed; its default comes from the
// member initialiser.
const Entry kSchema[] = {
    {"Tabwidth", &EditorSettings::tabWidth},
    {"Rand", &EditorSettings::rand},
    {"Autosave", &EditorSettings::autosave},
    {"Highlighterwahl", &EditorSettings::highlighterMode},
    {"Backup", &EditorSettings::backup},
    {"ExtraLineSpacing", &EditorSettings::extraLineSpacing},
    {"Farbe", &EditorSettings::backgroundColour},
    {"AktivelineFarbe", &EditorSettings::caretLineColour},
    {"HorizScrollbar", &EditorSettings::horizScrollbar},
    {"VertScrollbar", &EditorSettings::vertScrollbar},
    {"Wordwrap", &EditorSettings::wordwrap},
    {"NurLesen", &EditorSettings::readOnly},
    {"NoQuestionOverwrite", &EditorSettings::noQuestionOverwrite},
    {"DokuatStart", &EditorSettings::helpAtStart},
    {"LinkerRand", &EditorSettings::hideGutter},
    {"SelectionAsText", &EditorSettings::selectionAsText},
    {"Kommentare", &EditorSettings::indentComments},
    {"Klammern", &EditorSettings::splitBracesFirst},
    {"RundeKlammern", &EditorSettings::parentheses},
    {"Haupttoolpalette", &EditorSettings::mainToolBar},
    {"Editortoolpalette", &EditorSettings::editorToolBar},
    {"KeineErweiterung", &EditorSettings::noExtension},
    {"Highlightersuchpalette", &EditorSettings::highlighterSearchBar},
    {"StrukterEinruecken", &EditorSettings::structureIndent},
};

// Indexed by option bit, so the order must follow EditorOption; because the array is sized by
// EditorOptionCount, more captions than options fail to compile.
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

// The only instance handed out by editorSettings(); it starts with the member defaults.
EditorSettings g_settings;
} // namespace

void EditorSettings::read(const IniFile &ini)
{
    // A fresh default object supplies the fallback for each key missing from the file.
    const EditorSettings defaults;
    for (const Entry &e : kSchema) {
        const QString key = QLatin1String(e.key);
        // get_if yields null for a bool member, which then takes the else branch.
        if (auto p = std::get_if<int EditorSettings::*>(&e.field))
            this->*(*p) = ini.readInteger(kEditor, key, defaults.*(*p));
        else {
            auto b = std::get<bool EditorSettings::*>(e.field);
            this->*b = ini.readBool(kEditor, key, defaults.*b);
        }
    }
    // The font keys sit outside the table because fontName is a string, which the variant cannot
    // hold.
    fontSize = ini.readInteger(kEditor, QStringLiteral("Groesse"), defaults.fontSize);
    fontName = ini.readString(kEditor, QStringLiteral("Schriftart"), defaults.fontName);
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
    ini.writeInteger(kEditor, QStringLiteral("Groesse"), fontSize);
    ini.writeString(kEditor, QStringLiteral("Schriftart"), fontName);
}

void EditorSettings::readOptions(const IniFile &ini)
{
    // A missing key gives the default set of a fresh EditorSettings.
    editOptions = quint32(ini.readInteger(kSettingsSection, QStringLiteral("editoptions"), int(EditorSettings().editOptions)));
}

void EditorSettings::writeOptions(IniFile &ini) const
{
    ini.writeInteger(kSettingsSection, QStringLiteral("editoptions"), int(editOptions));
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
    // Any bit outside 0..EditorOptionCount-1 gets an empty caption.
    if (bit < 0 || bit >= EditorOptionCount)
        return {};
    return QString::fromUtf8(kOptionCaptions[bit]);
}

EditorSettings &editorSettings() { return g_settings; }

// Example: 1 becomes 2, 25 becomes 20, 8 stays 8.
int clampTabWidth(int w) { return qBound(2, w, 20); }
