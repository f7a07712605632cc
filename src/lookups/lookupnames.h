/*
 * Gathers the string constants that the look-up and converter code shares with the menu files, the
 * settings file and the user interface. Their values are fixed by what is already stored outside
 * the program.
 */
#pragma once

// What the outside reads of the character converter and the look-ups: objectNames (menu
// files address them), captions, settings keys and messages.
namespace LookupNames {

// Document window commands
constexpr char kCharConverter[] = "Zeichenkonvertermnu";
// Each look-up has two objectNames, one for its Special-menu row and one for its popup row;
// changing a value detaches any menu file entry that uses the old one.
constexpr char kWebSearchInMenu[] = "TextinGooglenachschlagen1";
constexpr char kWebSearch[] = "Googlenachschlagen1";
constexpr char kNewsgroupSearchInMenu[] = "TextinGoogleGroupsnachschlagen1";
constexpr char kNewsgroupSearch[] = "Googlegroupsnachschlagen1";
constexpr char kGermanEnglishInMenu[] = "TextinLEODeutschEnglischbersetzen1";
constexpr char kGermanEnglish[] = "Leodeutschenglisch1";
constexpr char kEnglishGermanInMenu[] = "TextinLEOEnglischDeutschbersetzen1";
constexpr char kEnglishGerman[] = "LEOEnglischDeutsch";
constexpr char kOpenInBrowser[] = "Imbroweseranzeigen1";
constexpr char kSelectionToBlog[] = "SelektiertenTextinWordpress1";
constexpr char kMore[] = "Mehr1";

// Character converter
constexpr char kConverterForm[] = "Tzeichenkonverter";
constexpr char kConverterCaption[] = "Zeichenkonverter";
constexpr char kCharacterField[] = "zeichen";
constexpr char kDecimalField[] = "ascii";
constexpr char kHexField[] = "hex";
constexpr char kOctalField[] = "oct";
constexpr char kBinaryField[] = "bin";
constexpr char kInsertAs[] = "art";
constexpr char kInsertButton[] = "einfuegen";
constexpr char kOkButton[] = "okbut";
constexpr char kHelpButton[] = "hilfe";
constexpr int kConverterHelpContext = 1400;

// Settings
constexpr char kLookupSection[] = "Nachschlagen";
// Changing a section or key leaves values in existing settings files unread, and the look-ups then
// fall back to their default hosts.
constexpr char kWebSearchHostKey[] = "Websuche";
constexpr char kNewsgroupHostKey[] = "Newsgroupsuche";
constexpr char kDictionaryHostKey[] = "Woerterbuch";
constexpr char kBlogSection[] = "Wordpress";
// The key is used exactly as spelled; settings files written so far store the blog address under
// it.
constexpr char kBlogAddressKey[] = "Webadressse";

// Texts (UTF-8)
constexpr char kOpeningInBrowser[] = "Datei wird im Browser geöffnet";
// %1 is filled with the document's file name by openInBrowser.
constexpr char kBrowserFailed[] = "Die Datei %1 konnte nicht im Browser geöffnet werden.";
constexpr char kBlogCaption[] = "Wordpress Webadresse";
constexpr char kBlogPrompt[] = "Adresse der \"Artikel erstellen Seite";

} // namespace LookupNames
