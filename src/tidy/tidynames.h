#pragma once

// What the outside reads of the tidy commands and forms: objectNames (menu files and the
// settings file address them), captions, file names and messages (UTF-8).
namespace TidyNames {

// Document window command
constexpr char kTidyWindow[] = "Htmlautoindent1";
constexpr char kTidyWindowCaption[] = "HTML Tidy strukturieren";
constexpr char kTidiedStatus[] = "Tidy strukturierte Text";
// The helper that fills a long message list into the results window
constexpr char kResultsFiller[] = "TidyResultsFiller";

// The options form; its objectName is also its settings section
constexpr char kSetupForm[] = "TidySetup";
constexpr char kSetupCaption[] = "TidySetup";
constexpr char kSetupOk[] = "BitBtn1";
constexpr char kSetupCancel[] = "BitBtn2";
constexpr char kSetupHelp[] = "BitBtn3";
constexpr char kAddXmlDecl[] = "xmldoc";
constexpr char kDropProprietary[] = "DropAttr";
constexpr char kDropEmptyParas[] = "dropemptyparas";
constexpr char kDropFontTags[] = "dropfonttags";
constexpr char kJoinClasses[] = "Joinclassses";
constexpr char kJoinStyles[] = "Joinstyles";
constexpr char kFixQuotes[] = "quaote";
constexpr char kMakeClean[] = "Makeclean";
constexpr char kWordCleanup[] = "Bare";
constexpr char kFixBackslash[] = "FixBackslash";
constexpr char kFixUri[] = "Fixuri";
constexpr char kIndentAttributes[] = "ImdentAttr";
constexpr char kMergeDivs[] = "MergeDiv";
constexpr char kNcr[] = "ncr";
constexpr char kReplaceColors[] = "replacecolors";
constexpr char kInputXml[] = "xmltags";
constexpr char kWrapAttributes[] = "Wrapattr";
constexpr char kLogicalEmphasis[] = "logicalemphasis";
constexpr char kOutputMode[] = "outputmode";
constexpr char kOutputEncoding[] = "outputcharencoding";
constexpr char kInputEncoding[] = "inputcharencoding";
constexpr char kIndent[] = "indent";
constexpr char kDoctype[] = "doctype";
constexpr char kEncloseBlockText[] = "encloseblocktext";
constexpr char kEncloseText[] = "enclosetext";
constexpr int kSetupHelpContext = 222;

// The batch form; its objectName is also its settings section
constexpr char kBatchForm[] = "tidyallform";
constexpr char kBatchCaption[] = "Tidy Formatierung in allen Fenstern";
constexpr char kBatchCount[] = "erg";
constexpr char kSaveOnErrors[] = "errorsave";
constexpr char kSaveOnConfigErrors[] = "configsave";
constexpr char kSaveOnWarnings[] = "warningsave";
constexpr char kSaveOnAccessWarnings[] = "accessSave";
constexpr char kMakeBackups[] = "backup";
constexpr char kSaveRulesGroup[] = "GroupBox1";
constexpr char kChooseFiles[] = "Dateiwaehlen";
constexpr char kBatchOk[] = "BitBtn1";
constexpr char kBatchCancel[] = "BitBtn2";
constexpr char kBatchHelp[] = "BitBtn3";
constexpr char kFilesSuffix[] = " Dateien";
constexpr char kChooseFilesTitle[] = "Dateien markieren";
constexpr char kProgressDialog[] = "TidyProgress";
constexpr int kBatchHelpContext = 1201;

constexpr char kReportFile[] = "Tidybatch.txt";
constexpr char kBatchDoneMessage[] =
    "%1 von %2 Dateien wurden erfolgreich verarbeitet.\rSchauen sie sich die Meldungen von Tidy bitte an.";

} // namespace TidyNames
