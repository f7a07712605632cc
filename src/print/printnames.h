/*
 * Gathers the strings that printing and export share with the outside: object names looked up by
 * menu files, German captions and messages kept in UTF-8, file-dialog filters and RTF MIME types,
 * and the object names of the page-setup and preview widgets. The code turns them into QString
 * when used, with fromUtf8 or QLatin1String. Object names must keep their exact spelling, because
 * the outside finds commands and widgets by these strings. The namespace is opened three times,
 * once for each group.
 */
#pragma once

// What the outside reads of printing and export: objectNames (menu files address them),
// captions, file types and messages (UTF-8).
namespace PrintNames {

// Document window commands ("&Datei")
constexpr char kPrint[] = "Drucken";
// Unlike kPrint, these object names end in "1"; they must stay exactly as they are.
constexpr char kPrinterSetup[] = "Druckereinstellung1";
constexpr char kPageSetup[] = "Seiteneinstellung1";
constexpr char kPreview[] = "Seitenvorschau1";
constexpr char kExportMenu[] = "Export1";
constexpr char kExportHtml[] = "Exporthtml1";
constexpr char kExportRtf[] = "Exportrtf1";
constexpr char kExportTex[] = "Exporttex1";
constexpr char kHtmlToClipboard[] = "Htmlinsclipboard1";
constexpr char kRtfToClipboard[] = "Rtfinsclipboard1";
constexpr char kTexToClipboard[] = "Exinsclipboard1";

// Export
constexpr char kHtmlFileType[] = "HTML (*.htm;*.html)|*.htm?";
// Each filter is passed as a whole, caption and pattern on either side of '|', as one entry of the
// file dialog's filters.
constexpr char kRtfFileType[] = "Richtext Format (*.rtf)|*.rtf";
constexpr char kTexFileType[] = "Tex (*.tex)|*.tex";
constexpr char kExportedHtml[] = "Export HTML in ";
constexpr char kExportedRtf[] = "Export RTF in ";
constexpr char kExportedTex[] = "Export TEX in ";
// "\r" separates the message's parts; exportToFile puts the target path before kCannotSave but
// after kCannotExportTex.
constexpr char kCannotSave[] = " konnte nicht gespeichert werden\rMögliche Ursache: Ein zweites Programm greift auf die Datei zu";
constexpr char kCannotExportTex[] = "Export nicht möglich!\rMögliche Ursache: Ein anderes Programm benutzt die Datei\r";
// Shown in the window's status line after a clipboard export.
constexpr char kHtmlOnClipboard[] = "Clipboard enthält Code im HTML Format";
constexpr char kRtfOnClipboard[] = "Clipboard enthält Code im RTF Format";
constexpr char kTexOnClipboard[] = "Clipboard enthält Code im TEX Format";
// The RTF clipboard export stores the same bytes under both types.
constexpr char kRtfMimeType[] = "text/rtf";
constexpr char kRtfMimeTypeAlternative[] = "application/rtf";

// Printing
constexpr char kPrinted[] = " gedruckt";
// Used by PrintComponent::print when it asks for a PDF file in place of a printer.
constexpr char kPdfFileType[] = "PDF (*.pdf)|*.pdf";
constexpr char kPdfTitle[] = "Drucken in PDF-Datei";

// Page-setup dialog
constexpr char kPageSetupForm[] = "pagesetupdlg";
// Captions of the page-setup dialog; kInvalidNumber is its message for a margin field that does
// not hold a number.
constexpr char kPageSetupCaption[] = "Seiteneinstellungen";
constexpr char kMarginsTab[] = "Ränder und Optionen";
constexpr char kHeaderFooterTab[] = "Kopf- und Fusszeile";
constexpr char kInvalidNumber[] = "Ungültige Zahl!";
// Passed to openHelp by the preview's help command.
constexpr int kPrintHelpContext = 191;

// Preview dialog
constexpr char kPreviewForm[] = "testprintpreviewdlg";
// The preview's caption is English while its commands are German.
constexpr char kPreviewCaption[] = "Print Preview";

} // namespace PrintNames

// Widgets of the page-setup dialog, in the order the margins are read.
namespace PrintNames {
// The order of these names is the order in which the margins are read.
constexpr const char *kMarginFields[] = {"ELeft",   "ERight",  "ETop",           "EBottom",          "EGutter",
                                         "EHeader", "EFooter", "ELeftHFTextIndent", "ERightHFTextIndent",
                                         "EHFInternalMargin"};
constexpr char kUnitList[] = "CBUnits";
constexpr char kMirrorMarginsBox[] = "CBMirrorMargins";
constexpr char kLineNumbersBox[] = "CBLineNumbers";
constexpr char kLineNumbersInMarginBox[] = "CBLineNumbersInMargin";
constexpr char kHighlightBox[] = "CBHighlight";
constexpr char kColoursBox[] = "CBColors";
constexpr char kWrapBox[] = "CBWrap";
// Left, centre and right text boxes of the header and of the footer, in that order.
constexpr const char *kHeaderBoxes[] = {"REHeaderLeft", "REHeaderCenter", "REHeaderRight"};
constexpr const char *kFooterBoxes[] = {"REFooterLeft", "REFooterCenter", "REFooterRight"};
constexpr char kHeaderMirrorBox[] = "CBHeaderMirror";
constexpr char kFooterMirrorBox[] = "CBFooterMirror";
constexpr char kHeaderLineBox[] = "CBHeaderLine";
constexpr char kFooterLineBox[] = "CBFooterLine";
constexpr char kHeaderBoxBox[] = "CBHeaderBox";
constexpr char kFooterBoxBox[] = "CBFooterBox";
constexpr char kHeaderShadowBox[] = "CBHeaderShadow";
constexpr char kFooterShadowBox[] = "CBFooterShadow";
constexpr char kHeaderLineColour[] = "BtnHeaderLineColor";
constexpr char kHeaderShadowColour[] = "BtnHeaderShadowColor";
constexpr char kFooterLineColour[] = "BtnFooterLineColor";
constexpr char kFooterShadowColour[] = "BtnFooterShadowColor";
// The toolbar of placeholders for the header and footer texts.
constexpr char kPlaceholderToolBar[] = "ToolBar1";
constexpr char kOkButton[] = "OKBtn";
constexpr char kHelpButton[] = "HelpBtn";
} // namespace PrintNames

// Widgets of the preview dialog.
namespace PrintNames {
// Object names of the preview's widget, its toolbar actions and its two status panels.
constexpr char kPreviewWidget[] = "PrintPreview";
constexpr char kFirstPageAction[] = "FirstCmd";
constexpr char kPreviousPageAction[] = "PrevCmd";
constexpr char kNextPageAction[] = "NextCmd";
constexpr char kLastPageAction[] = "LastCmd";
constexpr char kZoomAction[] = "ZoomCmd";
constexpr char kCloseAction[] = "CloseCmd";
constexpr char kSettingsAction[] = "SetupCmd";
constexpr char kPrintAction[] = "PrintCmd";
constexpr char kHelpAction[] = "HelpCmd";
constexpr char kFontSizeList[] = "Fontsize";
constexpr char kHintPanel[] = "HintPanel";
constexpr char kPagePanel[] = "PagePanel";
// The preview matches the first two entries by text to whole-page and page-width zoom and reads
// every other entry as a percent once the '%' is removed, so these texts must keep that form.
constexpr const char *kZoomChoices[] = {"Ganze Seite", "Seitenbreite", "25%", "50%", "100%", "200%", "400%"};
} // namespace PrintNames
