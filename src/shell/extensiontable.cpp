/*
 * Holds the fixed table of check boxes on the extension registration form and turns ticked boxes
 * into the list of extensions a batch run registers. The table is built once on first use and
 * shared by reference. extensionPages derives the page list from it. extensionsToProcess gathers
 * the extensions of the ticked boxes and sorts them by kOrder rather than by box or page.
 */
#include "shell/extensiontable.h"

namespace {

ExtensionBox box(const char *page, const char *name, const char *caption, const char *extensions)
{
    // Only objectName is used for matching; the caption is display text and is kept exactly as
    // written. The extension text is split at spaces with empty parts skipped, so an empty text
    // gives a box with no extensions, and ticking "sqlchk" or "atsbasic" adds nothing.
    return {QString::fromUtf8(page), QString::fromUtf8(name), QString::fromUtf8(caption),
            QString::fromUtf8(extensions).split(u' ', Qt::SkipEmptyParts)};
}

// The order in which a batch run walks the extensions, whatever the page of the box.
const char *const kOrder =
    ".pas .dpr .dpk .c .cpp .h .hpp .asm .inc .86 .hc11 .asc .dsp .awk .p .pm .pl .perl .cgi .java .jsp .py "
    ".mod .m3 .m2 .for .f .php .php3 .php4 .js .ccs .prg .fox .ml .sml .mo .bas .vbs .cln .gem .dml .iss .w .i "
    ".gtv .galrep .tcl .html .htm .shtm .shtml .kix .ini .dfm .cac .ch .cmd .gws .idl .unreal .xml .xsl .xslt .xsd "
    ".dtd .z80 .80 .85 .8080 .8085 .mos .02 .6502 .51 .8051 .sdd .msg .cob .cbl .gps .cs .wrl .sh .166 .c166 .167 "
    ".c167 .alg .ace .e .rb .rbw .oil .tex .url .uri .rc .st .prog .auto .ldr .hs .lhs .dot";

} // namespace

const QList<ExtensionBox> &extensionBoxes()
{
    // A function-local static, built on the first call (thread-safely, as the language guarantees)
    // and alive until program exit, so the returned reference stays valid.
    static const QList<ExtensionBox> boxes = {
        box("Programmiersprachen", "fortranchk", "FORTRAN (*.for,*.f)", ".for .f"),
        box("Programmiersprachen", "javachk", "Java (*.java; *.jsp)", ".java .jsp"),
        box("Programmiersprachen", "cchk", "C/C++ (*.c,*.h;*.cpp,*.hpp)", ".c .cpp .h .hpp"),
        box("Programmiersprachen", "pascalchk", "Pascal (*.pas, *.dpr)", ".pas .dpr .dpk"),
        box("Programmiersprachen", "modulachk", "Modula 3 (*.m3,*.mod)", ".mod .m3 .m2"),
        box("Programmiersprachen", "pythonchk", "Python (*.py)", ".py"),
        box("Programmiersprachen", "vbschk", "Visual Basic  (*.bas)", ".bas"),
        box("Programmiersprachen", "cobolcheck", "COBOL (*.cob)", ".cob .cbl"),
        box("Programmiersprachen", "csharpcheck", "C# (*.cs)", ".cs"),
        box("Programmiersprachen", "algol", "Algol (*.alg)", ".alg"),
        box("Programmiersprachen", "eiffel", "Eiffel (*.e,*.ace)", ".ace .e"),
        box("Programmiersprachen", "ruby", "Ruby (*.rb,*.rbw)", ".rb .rbw"),
        box("Programmiersprachen", "haskell", "Haskell (*.hs;*.lhs)", ".hs .lhs"),
        box("Assembler", "asmchk", "80c86 Assembler (.asm,.inc,.86)", ".asm .inc .86"),
        box("Assembler", "asm68k", "68HC11 Assembler (*.hc11,*.asc)", ".hc11 .asc"),
        box("Assembler", "dspchk", "Dsp 210XX Assembler (*.dsp)", ".dsp"),
        box("Assembler", "hp48chk", "HP 48 (*.cln)", ".cln"),
        box("Assembler", "i8080check", "Intel 8080/85 (*.80,*.85,*.8080)", ".80 .85 .8080 .8085"),
        box("Assembler", "z80check", "Zilog Z80 (*.z80)", ".z80"),
        box("Assembler", "m6502check", "Mos 6502 (*.02,*.6502)", ".mos .02 .6502"),
        box("Assembler", "i8051check", "Intel 8051 (*.51)", ".51 .8051"),
        box("Assembler", "c166", "Siemens C166/167 (*.C166,C167)", ".166 .c166 .167 .c167"),
        box("Web", "htmlchk", "HTML (*.htm,*.html,*.shtml,*.shtm)", ".html .htm .shtm .shtml"),
        box("Web", "phpchk", "PHP (*.phtml,*.php,*.php3,*.php4)", ".php .php3 .php4"),
        box("Web", "javascriptchk", "Javascript (*.js)", ".js"),
        box("Web", "csschk", "Cascading Style Sheets (*.css)", ".ccs"),
        box("Web", "xmlcheck", "XML (*.xml)", ".xml .xsl .xslt .xsd .dtd"),
        box("Web", "vrmlcheck", "VRML (*.wrl)", ".wrl"),
        box("Datenbanken", "sqlchk", "SQL (*.sql)", ""),
        box("Datenbanken", "foxprochk", "Foxpro (*.prg)", ".prg .fox"),
        box("Datenbanken", "gemchk", "Gembase (*.gem,*.dml)", ".gem .dml"),
        box("Datenbanken", "cliperchk", "CA Clipper (*.ch,*.cmd)", ".ch .cmd"),
        box("Datenbanken", "sddcheck", "SDD (Semanta DB data dic (*.sdd)", ".sdd"),
        box("Skriptsprachen", "awkchk", "AWK (*.awk)", ".awk"),
        box("Skriptsprachen", "perlchk", "Perl (*.p,*.pl,*.pm,*.pearl,*.cgi)", ".p .pm .pl .perl .cgi"),
        box("Skriptsprachen", "vbscriptchk", "VB Script (*.vbs)", ".vbs"),
        box("Skriptsprachen", "gwscriptcheck", "GW-TEL Script (*.gws)", ".gws"),
        box("Skriptsprachen", "unixshell", "Unix Shell Skripte (*.sh)", ".sh"),
        box("Skriptsprachen", "atsbasic", "ATS Basic (*.prg)", ""),
        box("Skriptsprachen", "carsim", "CAR Simulation Skript (*.auto)", ".auto"),
        box("Skriptsprachen", "mathexpr", "Math Expressions (*.prog)", ".prog"),
        box("Skriptsprachen", "tclchk", "TCL/Tk (*.tcl)", ".tcl"),
        box("Sonstiges", "smlchk", "Standard ML (*.ml)", ".ml .sml"),
        box("Sonstiges", "modellicachk", "Modellica 3 (*.mo)", ".mo"),
        box("Sonstiges", "innovatorchk", "Innovator (*.iss)", ".iss"),
        box("Sonstiges", "progresschk", "Progress (*.w,*.i)", ".w .i"),
        box("Sonstiges", "galaxychk", "Galaxy (*.gtv,*.galrep)", ".gtv .galrep"),
        box("Sonstiges", "kixchk", "Kix (*.kix)", ".kix"),
        box("Sonstiges", "coascheck", "CPM (COAS product man. report (.rdf)) ", ".idl"),
        box("Sonstiges", "unrealcheck", "Unreal", ".unreal"),
        box("Sonstiges", "gpsscheck", "GPSS/H (*.gps)", ".gps"),
        box("Sonstiges", "osek", "OSEK OIL Dateien (*.oil)", ".oil"),
        box("Sonstiges", "tex", "TEX Dateien (*.tex)", ".tex"),
        box("Sonstiges", "url", "URL Dateien (*.url, *.uri)", ".url .uri"),
        box("Sonstiges", "st", "Strukturierter Text (*.st)", ".st"),
        box("Sonstiges", "legodraw", "Lego Draw (*.ldr)", ".ldr"),
        box("Sonstiges", "dot", "DOT Graph Drawing language (*.dot)", ".dot"),
        box("Einstellungen", "inichk", "INI Dateien (*.ini)", ".ini"),
        box("Einstellungen", "dfmchk", "DFM Dateien (*.dfm)", ".dfm"),
        box("Einstellungen", "cacchk", "Cache Dateien (*.cac)", ".cac"),
        box("Einstellungen", "syneditcheck", "Synedit Messages (*.msg)", ".msg"),
        box("Einstellungen", "rc", "Windows Ressource Dateien (*.rc)", ".rc"),
    };
    return boxes;
}

QStringList extensionPages()
{
    QStringList pages;
    // Pages keep the order of their first box. Since each page's boxes are contiguous in the
    // table, this gives Programmiersprachen, Assembler, Web, Datenbanken, Skriptsprachen,
    // Sonstiges, Einstellungen.
    for (const ExtensionBox &b : extensionBoxes())
        if (!pages.contains(b.page))
            pages << b.page;
    return pages;
}

QStringList extensionsToProcess(const QSet<QString> &tickedBoxes)
{
    QSet<QString> wanted;
    // Object names not in the table are ignored, and the set drops an extension that two ticked
    // boxes share; an empty set gives an empty list.
    for (const ExtensionBox &b : extensionBoxes())
        if (tickedBoxes.contains(b.objectName))
            for (const QString &e : b.extensions)
                wanted.insert(e);
    QStringList out;
    // An extension reaches the output only if kOrder lists it, and its place in kOrder sets its
    // place in the run. Example: ticking "cchk" and "pascalchk" gives ".pas .dpr .dpk .c .cpp .h
    // .hpp", with Pascal first because kOrder lists it first.
    for (const QString &e : QString::fromLatin1(kOrder).split(u' ', Qt::SkipEmptyParts))
        if (wanted.contains(e))
            out << e;
    return out;
}
