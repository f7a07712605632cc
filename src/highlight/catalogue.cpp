/*
 * Holds the fixed list of languages, numbered 1 to 59, and builds the catalogue of highlighter
 * objects for them. A language with a library lexer gets a StockHighlighter whose lexer comes from
 * makeLexer through a factory function and whose attributes come from the stocks table. The other
 * languages get presets. User definitions from the highlighter folder are kept in a separate list.
 * highlighterCatalogue() creates the catalogue once, and recreateHighlighterCatalogue() discards
 * it so that the next call builds a new one. Lookups go by language number through instance() or
 * by fixed order through builtIns().
 */
#include "highlight/catalogue.h"

#include "highlight/highlighterdef.h"
#include "highlight/presets.h"
#include "highlight/generalhighlighter.h"
#include "highlight/patshighlighter.h"
#include "highlight/stockhighlighter.h"
#include "settings/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <Qsci/qscilexerbash.h>
#include <Qsci/qscilexerbatch.h>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexercsharp.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerfortran77.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexeridl.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qscilexerperl.h>
#include <Qsci/qscilexerproperties.h>
#include <Qsci/qscilexerpython.h>
#include <Qsci/qscilexerruby.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qscilexertcl.h>
#include <Qsci/qscilexerxml.h>

namespace {
// Shared by many rows. Rows 45, 49 and 59 carry their own strings of the same Name=Name form
// instead.
constexpr const char *generalExtras = "Number=Nummern;Predefined=Parameter;Operator=Operationen;SpecialVariable=Reserved";

// Each row's number equals its position plus one, and the constructor indexes rows[n - 1] and
// m_rows[n - 1] by number. Rows must therefore stay in order with no gaps. Rows 9, 16 and 20 also
// carry a key combination.
const QList<LanguageRow> rows = {
    {1, "ObjectPascal", "&Programmiersprachen", "&Pascal", "Pascal1Click", "Pascalsyn", "pas", "PopupPascal", nullptr},
    {2, "Java", "&Programmiersprachen", "&Java", "Java1Click", "Javasyn", "java", "PopupCJava", nullptr},
    {3, "CandCPlusPlus", "&Programmiersprachen", "&C/C++", "Cc1Click", "Cppsyn", "CPP", "PopupCJava", nullptr},
    {4, "Python", "&Scriptsprachen", "P&hyton", "Phyton1Click", "Pythonsyn", "phy", "PopupMenuOthers", nullptr},
    {5, "PHP", "&Web", "&PHP", "Php1Click", "Phpsyn", "php", "PopupCJava", nullptr},
    {6, "Perl", "&Scriptsprachen", "&Perl", "Perl1Click", "Perlsyn", "pl", "PopupCJava", nullptr},
    {7, "MS-VBScript", "&Web", "&VB Script", "Vbscript1Click", "Vbscriptsyn", "vbs", "PopupMenuOthers", nullptr},
    {8, "HTML", "&Web", "&HTML", "Html1Click", "Htmlsyn", "html", "PopupHTML", nullptr},
    {9, "x86Assembly", "&Assembler", "&80x86 Assembler", "N80X86Assembler1Click", "Asm8086Syn", "asm", "Popupasml", nullptr, Qt::CTRL | Qt::ALT | Qt::Key_8},
    {10, "SQL", "&Datenbanken", "&SQL", "Sql1Click", "Sqlsyn", "sql", "PopupMenuOthers", nullptr},
    {11, "XML", "&Web", "XML", "Xml1Click", "Xmlsyn", "xml", "PopupMenuXML", nullptr},
    {12, "Visual Basic", "&Programmiersprachen", "Visual &BASIC", "Visualbasic1Click", "Visualbasicsyn", "bas", "PopupMenuOthers", nullptr},
    {13, "Ruby", "&Programmiersprachen", "&Ruby", "Rubyclick", "Synruby", "rb", "PopupMenuOthers", nullptr},
    {14, "CSharp", "&Programmiersprachen", "C#", "Csharp1Click", "Csharpsyn", "cs", "PopupCJava", nullptr},
    {15, "Galaxy", "S&onstiges", "&Galaxy Dateien", "Galaxydateien1Click", "Galaxysyn", "gtv", "PopupMenuOthers", generalExtras},
    {16, "HP48", "&Assembler", "&HP 48", "Hp481Click", "Hp48Syn", "asm", "Popupasml", "", Qt::CTRL | Qt::ALT | Qt::Key_4},
    {17, "Foxpro", "&Datenbanken", "&Foxpro", "Foxpro1Click", "Foxprosyn", "prg", "PopupMenuOthers", generalExtras},
    {18, "CascadingStyleSheet", "&Web", "&CSS", "Css1Click", "Csssyn", "css", "PopupMenuOthers", nullptr},
    {19, "Baan_4GL", "S&onstiges", "Baan 4 GL", "Baan4Gl1Click", "Baansyn", "cln", "PopupMenuOthers", nullptr},
    {20, "68HC11_Assembler", "&Assembler", "&68HC11 Assembler", "N68Hc111Click", "Hc6811Syn", "asm", "Popupasml", nullptr, Qt::CTRL | Qt::ALT | Qt::Key_6},
    {21, "Inno_Setup_Script", "S&onstiges", "&Inno Setup Script", "Innovator1Click", "Innovatorsyn", "inn", "PopupMenuOthers", nullptr},
    {22, "borlandforms", "&Windows", "Borland Forms &DFM", "Dfmdateien1Click", "Dfmsyn", "dfm", "PopupMenuOthers", generalExtras},
    {23, "ADSP21xx", "&Assembler", "&DSP 210xx Assembler", "Dsp210Xxassembler1Click", "Adsp21Xxsyn", "asm", "Popupasml", nullptr},
    {24, "AWK", "&Scriptsprachen", "&AWK", "Awk1Click", "Awksyn", "awk", "PopupMenuOthers", generalExtras},
    {25, "CacheObjectScript", "S&onstiges", "&Cache Dateien", "Cachedateien1Click", "Cachesyn", "mac", "PopupMenuOthers", generalExtras},
    {26, "MS-DOS_Batch", "&Windows", "&BAT Dateien", "Batdateien1Click", "Batchsyn", "bat", "PopupMenuOthers", nullptr},
    {27, "Gembase", "&Datenbanken", "&GEM Base", "Gembase1Click", "Gembasesyn", "dml", "PopupMenuOthers", generalExtras},
    {28, "Fortran", "&Programmiersprachen", "&FORTAN", "Fortan1Click", "Fortransyn", "for", "PopupMenuOthers", nullptr},
    {29, "COAS_Product_Manager_Report", "S&onstiges", "CPM", "Cpm1Click", "Cpmreportsyn", "rdf", "PopupMenuOthers", generalExtras},
    {30, "SynGen Msg", "&Texte", "Synedit Msg", "Syneditmsgclick", "Syneditmsgsyn", "msg", "PopupMenuOthers", generalExtras},
    {31, "Modula3", "&Programmiersprachen", "&Modula 3", "Modula31Click", "Modula3Syn", "m3", "PopupMenuOthers", nullptr},
    {32, "Unreal", "S&onstiges", "Unreal", "Unreal1Click", "Unrealsyn", "c", "PopupMenuOthers", nullptr},
    {33, "SemantaDataDictionary", "S&onstiges", "SDD", "Sdd1Click", "Sddsyn", "sdd", "PopupMenuOthers", generalExtras},
    {34, "CA-Clipper", "&Datenbanken", "&CA Clipper", "Caclipper1Click", "Caclippersyn", "prg", "PopupMenuOthers", nullptr},
    {35, "Progress", "S&onstiges", "&Progress", "Progress1Click", "Progresssyn", "w", "PopupMenuOthers", nullptr},
    {36, "TclTk", "&Scriptsprachen", "TcI/TK", "Tcitk1Click", "Tcltksyn", "tcl", "PopupMenuOthers", nullptr},
    {37, "GW-TEL", "&Scriptsprachen", "GWScript", "Gwscript1Click", "Gwscriptsyn", "gws", "PopupMenuOthers", generalExtras},
    {38, "COBOL", "&Programmiersprachen", "C&OBOL", "Cobol1Click", "Cobolsyn", "cob", "PopupMenuOthers", nullptr},
    {39, "Modelica", "S&onstiges", "&Modellica", "Modellica1Click", "Modelicasyn", "mo", "PopupMenuOthers", generalExtras},
    {40, "StandardML", "S&onstiges", "&Standard ML", "Standardml1Click", "Smlsyn", "sml", "PopupMenuOthers", nullptr},
    {41, "JavaScript", "&Web", "&Javascript", "Javascript1Click", "Javascriptsyn", "js", "PopupCJava", nullptr},
    {42, "INI", "&Windows", "&INI Dateien", "Inidateien1Click", "Inisyn", "ini", "PopupMenuOthers", nullptr},
    {43, "Web Idl", "&Web", "Web IDL", "WebIDL1Click", "SynWebidlsyn", "idl", "PopupMenuOthers", nullptr},
    {44, "LLVM IR", "S&onstiges", "LLVM Ir", "LLVMIr1Click", "SynllvmSyn", "ll", "PopupMenuOthers", generalExtras},
    {45, "ATS BASIC", "&Scriptsprachen", "ATS BASIC", "ATSBASIC1Click", "SynATSSyn", "prg", "PopupMenuOthers",
     "Number=Nummern;SecondReservedWord=Parameter;Operator=Operationen;Miscellaneous=Reserved"},
    {46, "PATS BASIC", nullptr, nullptr, "PATSBASIC1Click", "SynPATSSyn", "prg", "PopupMenuOthers", generalExtras},
    {47, "CORBA_IDL", "S&onstiges", "CORBA &IDL", "Idl1Click", "Idlsyn", "idl", "PopupMenuOthers", nullptr},
    {48, "KiXtart", "&Scriptsprachen", "&Kix", "Kix1Click", "Kixsyn", "kix", "PopupMenuOthers", nullptr},
    {49, "R", "&Programmiersprachen", "R", "R1Click", "SynRSyn", "r", "PopupMenuOthers",
     "Number=Nummern;SyntaxError=Operationen;Hexadecimal=Parameter;SystemFunctionsAndVariables=Reserved;"
     "NonreservedKeyword=Reserved2;Documentation=Reserved3;ReservedWord=Keywords"},
    {50, "Vrml97", "&Web", "VRML", "Vrmlclick", "Synhighlightervrml", "wrl", "PopupCJava", generalExtras},
    {51, "DOT_Graph_Drawing_Description_language", "S&onstiges", "DOT Graph language", "Dotclick", "Syndot", "dot", "PopupMenuOthers", generalExtras},
    {52, "Eiffel", "&Programmiersprachen", "&Eiffel", "Eiffelclick", "Syneiffel", "e", "PopupMenuOthers", nullptr},
    {53, "Haskell", "&Programmiersprachen", "&Haskell", "Haskellclick", "Synhaskell", "hs", "PopupMenuOthers", nullptr},
    {54, "LEGO_LDraw", "S&onstiges", "LEGO LDraw", "Legoclick", "Synldr", "ldr", "PopupMenuOthers", generalExtras},
    {55, "Resource", "&Windows", "&RC Dateien", "Rcdateienclick", "Synrcs", "rc", "PopupMenuOthers", nullptr},
    {56, "StructuredText", "&Texte", "&Structed Text", "Structuratedtextclick", "Synstsyn", "txt", "PopupMenuOthers", generalExtras},
    {57, "UNIXShellScript", "&Scriptsprachen", "&Unix Shell", "Unixshellclick", "Synunixshellscript", "sh", "PopupMenuOthers", nullptr},
    {58, "URI", "&Texte", "Text mit URLs", "Urlclick", "Synurisyn", "txt", "PopupMenuOthers", ""},
    {59, "TeX", "&Texte", "TEX Dateien", "Texclick", "Syntexsyn", "tex", "PopupMenuOthers",
     "Mathmode=Nummern;Text=Operationen;ControlSequence=Parameter;Brace=Reserved;Bracket=Reserved2"},
};

// A C++ lexer with the word lists of another C-like language.
class WordsCppLexer : public QsciLexerCPP {
public:
    // The three strings are held by pointer, not copied, so they must outlive the lexer. Here they
    // are all literals.
    WordsCppLexer(const char *lang, const char *k1, const char *k2, QObject *parent)
        : QsciLexerCPP(parent), m_lang(lang), m_k1(k1), m_k2(k2) {}
    const char *language() const override { return m_lang; }
    // Sets 1 and 2 carry the given lists, and any other set yields nullptr.
    const char *keywords(int set) const override { return set == 1 ? m_k1 : set == 2 ? m_k2 : nullptr; }

private:
    // m_lang, m_k1 and m_k2 are the values passed to the constructor.
    const char *m_lang, *m_k1, *m_k2;
};

// One entry per language that a library lexer covers. The number picks both the language row and
// the makeLexer case.
struct Stock {
    int number;
    const char *filter;
    // Per this format, "Number@Nummern:7" names the attribute Number in slot Nummern with style 7.
    // An entry that ends in ':' lists no styles.
    const char *attributes; // Name[@Slot]:styles;...
};

// Style numbers are those of the lexers (QScintilla's enums for the lexer classes, the
// library's numbering for lexers chosen by name).
const Stock stocks[] = {
    {1, "Pascal Files (*.pas;*.pp;*.dpr;*.dpk;*.inc)|*.pas;*.pp;*.dpr;*.dpk;*.inc",
     "Comment:2,3,4;Identifier:1;Key:9;String:10,11;Space:0;Symbol:13;Number@Nummern:7;Direc@Operationen:5,6;"
     "Hex@Parameter:8;Asm@Reserved:14;Char@Reserved2:12;Float@Reserved3:"},
    {2, "Java Files (*.java)|*.java",
     "Comment:1,2,15;Identifier:11;Key:5;String:6,7,12;Space:0;Symbol:10;Number@Nummern:4;Document@Operationen:3,17;"
     "Invalid@Parameter:18"},
    {3, "C/C++ Files (*.c;*.cpp;*.cc;*.h;*.hpp;*.hh;*.cxx;*.hxx;*.cu)|*.c;*.cpp;*.cc;*.h;*.hpp;*.hh;*.cxx;*.hxx;*.cu",
     "Comment:1,2,3,15,17;Identifier:11;Key:5,16;String:6,12,13,20;Space:0;Symbol:10;Number@Nummern:4;"
     "Direc@Operationen:9;Hex@Parameter:;Asm@Reserved:;Char@Reserved2:7;Float@Reserved3:"},
    {4, "Python Files (*.py)|*.py",
     "Comment:1,12;Identifier:11;Key:5;String:3,4,16,17;Space:0;Symbol:10;Number@Nummern:2;Error@Operationen:13;"
     "Hex@Parameter:;System@Reserved:14;NonKey@Reserved2:15;DocString@Reserved3:6,7,18,19"},
    {5, "PHP Files (*.php;*.php3;*.phtml;*.inc)|*.php;*.php3;*.phtml;*.inc",
     "Comment:124,125,9;Identifier:118;Key:121;String:119,120;Space:0;Symbol:127;Number@Nummern:122;"
     "Variable@Operationen:123,126"},
    {6, "Perl Files (*.pl;*.pm;*.cgi)|*.pl;*.pm;*.cgi",
     "Comment:2,3;Identifier:11;Key:5;String:6,7,26,27,28,30;Space:0;Symbol:;Number@Nummern:4;"
     "Variable@Reserved:12,13,14,15;Invalid@Reserved2:1;Operator@Operationen:10;Pragma@Parameter:"},
    {7, "VBScript Files (*.vbs)|*.vbs", "Comment:1;Identifier:7;Key:3;String:4,9;Space:0;Symbol:6;Number@Nummern:2,17,18"},
    {8, "HTML Document (*.htm;*.html)|*.htm;*.html",
     "Comment:9,29;Identifier:3;Key:1;String:6,7;Space:;Symbol:8,11;Value@Nummern:19;Text@Parameter:0;"
     "UndefKey@Operationen:2,4;And@Reserved:10"},
    {9, "x86 Assembly Files (*.asm)|*.asm",
     "Comment:1,11;Identifier:5;Key:6,7,14;String:3,12,13;Space:0;Symbol:4;Number@Nummern:2;Register:8;Directive:9,10"},
    {10, "SQL Files (*.sql)|*.sql",
     "Comment:1,2,3,13,15;Identifier:11;Key:5,8;String:6,7;Space:0;Symbol:10;Number@Nummern:4;Variable@Operationen:;"
     "DataType@Parameter:16;Function@Reserved:19;Exception@Reserved2:20;TableName@Reserved3:23"},
    {11, "XML Document (*.xml;*.xsd;*.xsl;*.xslt;*.dtd)|*.xml;*.xsd;*.xsl;*.xslt;*.dtd",
     "Comment:9;Identifier:;Key:12,13;String:17;Space:;Symbol:11;Element@Nummern:1,2;Attribute@Operationen:3,4;"
     "AttributeValue@Parameter:6,7;Text@Reserved:0;DocType@Reserved2:21,22,23,24;EntityRef@Reserved3:10"},
    {12, "Visual Basic Files (*.bas)|*.bas", "Comment:1;Identifier:7;Key:3;String:4,9;Space:0;Symbol:6;Number@Nummern:2,17,18"},
    {13, "Ruby Files (*.rb;*.rbw)|*.rb;*.rbw",
     "Comment:2,3;Identifier:11;Key:5;String:6,7,24,25,26,28;Space:0;Symbol:10;Number@Nummern:4;Key@Keywords:;"
     "SecondKey@Parameter:29"},
    {14, "C# Files (*.cs)|*.cs",
     "Comment:1,2,3,15;Identifier:11;Key:5;String:6,7,13;Space:0;Symbol:10;Number@Nummern:4;"
     "Invalid@Operationen:12;Asm@Parameter:;Direc@Reserved:9"},
    {18, "Cascading Stylesheets (*.css)|*.css",
     "Comment:9;Identifier:2,10;Key:1;String:13,14;Space:0;Symbol:5;Number@Nummern:;Color@Operationen:;"
     "Property@Parameter:6,15,17;Text@Reserved:3,18;Value@Reserved2:8;UndefProperty@Reserved3:7"},
    {19, "Baan 4GL Files (*.cln)|*.cln",
     "Comment:1,2;Identifier:8;Key:4,10;String:5,9;Space:0;Symbol:7;Number@Nummern:3;Variable@Operationen:;"
     "Directive@Parameter:6"},
    {20, "68HC11 Assembler Files (*.hc11;*.asm;*.asc)|*.hc11;*.asm;*.asc",
     "Comment:1,16,17,18;Identifier:14;Key:7,8;String:5,13;Space:0;Symbol:6;Number@Nummern:2,3,4;"
     "Direc@Operationen:10;Invalid@Parameter:;Register:9;Label:12"},
    {21, "Inno Setup Scripts (*.iss)|*.iss",
     "Comment:1,7;Identifier:12;Key:2,8,9;String:10,11;Space:0;Symbol:;Number@Nummern:;Section@Operationen:4;"
     "Param@Parameter:3;Constant@Reserved:6;Invalid@Reserved2:;Preprocessor:5"},
    {23, "DSP Files (*.dsp;*.inc)|*.dsp;*.inc",
     "Comment:1,11;Identifier:5;Key:6,14;String:3,12,13;Space:0;Symbol:4;Number@Nummern:2;Condition@Operationen:7;"
     "Register@Parameter:8;Directive:9,10"},
    {26, "MS-DOS Batch Files (*.bat;*.cmd)|*.bat;*.cmd",
     "Comment:1;Identifier:5;Key:2;String:;Space:0;Symbol:7;Number@Nummern:;Variable@Operationen:6;Label:3"},
    {28, "Fortran Files (*.for)|*.for",
     "Comment:1;Identifier:7;Key:8,9,10;String:3,4,5;Space:0;Symbol:6,12;Number@Nummern:2"},
    {31, "Modula-3 Files (*.m3)|*.m3",
     "Comment:1,2;Identifier:0;Key:4;String:9,10,11,12;Space:;Symbol:16;Number@Nummern:6,7,8;"
     "Pragma@Operationen:14,15;SyntaxError@Parameter:17;Reserved@Reserved:5"},
    {32, "Unreal Files (*.c;*.cpp;*.cc;*.h;*.hpp;*.hh;*.cxx;*.hxx;*.cu)|*.c;*.cpp;*.cc;*.h;*.hpp;*.hh;*.cxx;*.hxx;*.cu",
     "Comment:1,2,3,15;Identifier:11;Key:5;String:6,7;Space:0;Symbol:10;Number@Nummern:4;Key@Keywords:;"
     "Direc@Operationen:9;Invalid@Parameter:12;Key2@Reserved:16"},
    {34, "CA-Clipper Files (*.prg;*.ch;*.inc)|*.prg;*.ch;*.inc",
     "Comment:1,2,3,4;Identifier:15;Key:7,8,9,10;String:12,17;Space:0;Symbol:;Number@Nummern:11;"
     "Operator@Operationen:14,19;Direc@Parameter:13"},
    {35, "Progress Files (*.w;*.p;*.i)|*.w;*.p;*.i",
     "Comment:10,12;Identifier:7;Key:2,8,9;String:3,4;Space:0;Symbol:6;Number@Nummern:1;Preprocessor@Operationen:5;"
     "DataType@Parameter:;NonReservedKey@Reserved:;Event@Reserved2:;Include@Reserved3:"},
    {36, "Tcl/Tk Files (*.tcl)|*.tcl",
     "Comment:1,2,20,21;Identifier:7;Key:12;String:4,5;Space:0;Symbol:6;Number@Nummern:3;SecondKey@Operationen:13,15"},
    {38, "COBOL Files (*.cbl;*.cob)|*.cbl;*.cob",
     "Comment:1,2,3;Identifier:11;Key:5;String:6,7;Space:0;Symbol:10;Number@Nummern:4;Key@Keywords:;"
     "Preprocessor@Operationen:9;Indicator@Parameter:;Sequence@Reserved:;Boolean@Reserved2:16;TagArea@Reserved3:"},
    {40, "Standard ML Files (*.sml)|*.sml",
     "Comment:12,13,14,15;Identifier:1;Key:3,4,5;String:11;Space:0;Symbol:;Number@Nummern:8;Operator@Operationen:7;"
     "Character@Parameter:9;SyntaxError@Reserved:"},
    {41, "Javascript Files (*.js)|*.js",
     "Comment:1,2,3,15;Identifier:11;Key:5;String:6,7,12;Space:0;Symbol:10;Number@Nummern:4;Event@Operationen:;"
     "NonReservedKey@Parameter:16"},
    {42, "INI Files (*.ini)|*.ini",
     "Comment:1;Identifier:5;Key:;String:4;Space:;Symbol:3;Number@Nummern:;Section@Operationen:2;Text@Parameter:0"},
    {43, "Web IDL (*.idl)|*.idl",
     "Comment:1,2,3,15;Identifier:11;Key:5;String:6,7,12;Space:0;Symbol:10;Number@Nummern:4;Arguments@Operationen:;"
     "Types@Parameter:16;Key@Keywords:;Extended@Reserved:9"},
    {47, "CORBA IDL Files (*.idl)|*.idl",
     "Comment:1,2,3,15;Identifier:11;Key:5;String:6,7,12;Space:0;Symbol:10;Number@Nummern:4;Key@Keywords:;"
     "Preprocessor@Operationen:9;Datatype@Parameter:16"},
    {48, "KiXtart Scripts (*.kix)|*.kix",
     "Comment:1,10;Identifier:31;Key:7;String:2,3;Space:0;Symbol:9;Number@Nummern:4;Variable@Operationen:5;"
     "Miscellaneous@Parameter:6,8"},
    {52, "Eiffel Files (*.e;*.ace)|*.e;*.ace",
     "Comment:1;Identifier:7;Key:3;String:4,5,8;Space:0;Symbol:;BasicTypes@Nummern:2;Key@Keywords:;"
     "OperatorAndSymbols@Operationen:6;Predefined@Parameter:;Lace@Reserved:"},
    {53, "Haskell Files (*.hs;*.lhs)|*.hs;*.lhs",
     "Comment:13,14,15,16,21;Identifier:1;Key:2;String:4,5,19;Space:0;Symbol:11,20;Number@Nummern:3;Key@Keywords:;"
     "Class:6,8;Module:7,10"},
    {55, "Resource Files (*.rc)|*.rc",
     "Comment:1,2,3,15;Identifier:11;Key:5;String:6,7,12;Space:0;Symbol:10;Number@Nummern:4;Key@Keywords:;"
     "Direc@Parameter:9"},
    {57, "UNIX Shell Scripts (*.sh)|*.sh",
     "Comment:2;Identifier:8;Key:4;String:5,6;Space:0;Symbol:7;Number@Nummern:3;Key@Keywords:;Var@Operationen:9,10;"
     "SecondKey@Parameter:11"},
};

// Each keyword string is copied into a QByteArray in order, so the i-th string gives the i-th set.
// An empty string still adds an entry, so the set count follows the initializer list, as in cases
// 20 and 34.
QsciLexer *bundled(const char *name, std::initializer_list<const char *> sets, bool caseSensitive, QObject *p)
{
    QList<QByteArray> k;
    for (const char *s : sets)
        k << QByteArray(s);
    return new BundledLexer(name, k, caseSensitive, p);
}

// Shared by VBScript (7) and Visual Basic (12), which both pass it as their only set without case
// sensitivity.
const char *const vbWords =
    "and as boolean byref byte byval call case class const currency date dim do double each else elseif empty end "
    "erase error exit explicit false for function get goto if in integer is let long loop me mod msgbox new next not "
    "nothing null object on option or private property public redim rem resume select set single static step string "
    "sub then to true type until variant wend while with xor len";
// Case 9 passes four sets: these instructions, a short list of floating-point instructions, the
// registers and the directives.
const char *const x86Words =
    "mov movzx movsx add adc sub sbb mul imul div idiv inc dec neg cmp test jmp je jne jz jnz jg jge jl jle ja jb call "
    "ret push pop int lea and or xor not shl shr sal sar rol ror loop nop hlt cld std rep movsb stosb lodsb";
const char *const x86Registers =
    "ax bx cx dx si di bp sp al ah bl bh cl ch dl dh eax ebx ecx edx esi edi ebp esp cs ds es ss fs gs";
const char *const x86Directives =
    ".model .code .data .stack .386 db dw dd dq dt equ proc endp segment ends end assume org include macro endm";

// Numbers are language numbers, and every number in stocks has a case here. Any other number
// yields nullptr. Each lexer is created with parent p.
QsciLexer *makeLexer(int number, QObject *p)
{
    switch (number) {
    case 1: return new QsciLexerPascal(p);
    case 2: return new QsciLexerJava(p);
    case 3: return new QsciLexerCPP(p);
    case 4: return new QsciLexerPython(p);
    // PHP (5) uses the same HTML lexer class as HTML (8). Only their stock filters and style lists
    // differ.
    case 5: return new QsciLexerHTML(p);
    case 6: return new QsciLexerPerl(p);
    case 7: return bundled("vbscript", {vbWords}, false, p);
    case 8: return new QsciLexerHTML(p);
    case 9: return bundled("asm", {x86Words, "fld fst fstp fadd fsub fmul fdiv fcom fsqrt", x86Registers, x86Directives}, false, p);
    case 10: return new QsciLexerSQL(p);
    case 11: return new QsciLexerXML(p);
    case 12: return bundled("vb", {vbWords}, false, p);
    case 13: return new QsciLexerRuby(p);
    case 14: return new QsciLexerCSharp(p);
    case 18: return new QsciLexerCSS(p);
    case 19:
        return bundled("baan",
                       {"function long string double domain table extern void return if then else endif while endwhile "
                        "for endfor to step select from where selectdo selectempty endselect on case endcase default break "
                        "continue and or not",
                        "message printf sprintf len trim strip isspace abort commit.transaction db.update db.insert"},
                       false, p);
    // A 68HC11 lexer gets three word sets plus a trailing empty one.
    case 20:
        return bundled("a68k",
                       {"ldaa ldab ldd staa stab std bra beq bne bcc bcs bpl bmi jsr jmp rts rti adda addb addd suba "
                        "subb subd cmpa cmpb cpx cpy inca incb deca decb clra clrb ldx ldy stx sty psha pshb pula pulb "
                        "nop swi wai anda andb oraa orab eora eorb lsla lsra asla asra",
                        "a b d x y sp pc ccr", "org equ fcb fdb fcc rmb end section include set macro endm", ""},
                       false, p);
    case 21:
        return bundled("inno",
                       {"setup files icons run uninstallrun registry dirs tasks types components languages messages "
                        "custommessages code ini installdelete uninstalldelete",
                        "appname appversion appvername apppublisher defaultdirname defaultgroupname outputdir "
                        "outputbasefilename compression solidcompression privilegesrequired",
                        "source destdir flags name filename parameters workingdir description components tasks root "
                        "subkey valuetype valuename valuedata",
                        "#define #include #if #else #endif #ifdef #ifndef",
                        "begin end procedure function var if then else while do for to result",
                        ""},
                       false, p);
    case 23:
        return bundled("asm",
                       {"jump call rts rti do until ena dis modify nop idle toggle set clr pass", "eq ne gt ge lt le ac "
                        "not ce ov mv neg pos av forever", "ax0 ax1 ay0 ay1 mx0 mx1 my0 my1 mr mr0 mr1 mr2 ar af sr sr0 "
                        "sr1 si se sb i0 i1 i2 i3 i4 i5 i6 i7 m0 m1 m2 m3 l0 l1 l2 l3 cntr astat mstat",
                        ".module .endmod .var .const .init .global .external .entry"},
                       false, p);
    case 26: return new QsciLexerBatch(p);
    case 28: return new QsciLexerFortran77(p); // ".for" files are fixed form
    case 31:
        // The Modula-3 words are upper case and the lexer is case-sensitive, so lower-case
        // spellings do not match.
        return bundled("modula",
                       {"AND ANY ARRAY AS BEGIN BITS BRANDED BY CASE CONST DIV DO ELSE ELSIF END EVAL EXCEPT EXCEPTION "
                        "EXIT EXPORTS FINALLY FOR FROM GENERIC IF IMPORT IN INTERFACE LOCK LOOP METHODS MOD MODULE NOT "
                        "OBJECT OF OR OVERRIDES PROCEDURE RAISE RAISES READONLY RECORD REF REPEAT RETURN REVEAL SET THEN "
                        "TO TRY TYPE TYPECASE UNSAFE UNTIL UNTRACED VALUE VAR WHILE WITH",
                        "ABS ADDRESS ADR BOOLEAN CARDINAL CHAR FALSE FIRST FLOAT INTEGER LAST LONGREAL MAX MIN NEW NIL "
                        "NUMBER ORD REAL TEXT TRUE VAL"},
                       true, p);
    case 32:
        // Unreal reuses the C++ lexer under its own name, with its word lists in sets 1 and 2.
        return new WordsCppLexer("Unreal",
                                 "class extends var function event state local if else for foreach while do until "
                                 "switch case default break continue return new none self super true false "
                                 "defaultproperties simulated native static final latent singular reliable "
                                 "unreliable replication",
                                 "int float bool byte name string vector rotator object actor class enum struct", p);
    case 34:
        return bundled("flagship",
                       {"function procedure return local static private public memvar field parameters if else "
                        "elseif endif do while enddo for next to step case otherwise endcase begin sequence end "
                        "exit loop nil and or not",
                        "len str val substr upper lower trim alltrim ltrim rtrim space replicate date time qout qqout",
                        "", "", ""},
                       false, p);
    case 35:
        return bundled("abl",
                       {"define variable as integer character decimal logical date no-undo initial do to end display "
                        "for each where find first last if then else assign repeat procedure function return run "
                        "create delete update message view-as with frame no-error leave next"},
                       false, p);
    case 36: return new QsciLexerTCL(p);
    case 38:
        return bundled("COBOL",
                       {"identification division program-id procedure display stop run data working-storage "
                        "section pic picture value move to add subtract multiply divide giving perform until if "
                        "else end-if end-perform accept compute call using environment configuration file fd",
                        "true false zero zeros space spaces", ""},
                       false, p);
    // SML and Haskell (53) are passed as case-sensitive, the other bundled lexers as not.
    case 40:
        return bundled("SML",
                       {"abstype and andalso as case datatype do else end eqtype exception fn fun functor handle if in "
                        "include infix infixr let local nonfix of op open orelse raise rec sharing sig signature "
                        "struct structure then type val where while with withtype",
                        "int real string char bool list option unit word", "true false nil"},
                       true, p);
    case 41: return new QsciLexerJavaScript(p);
    case 42: return new QsciLexerProperties(p);
    case 43:
    // Web IDL (43) and CORBA IDL (47) share one lexer class. Their stock entries give different
    // attribute lists.
    case 47: return new QsciLexerIDL(p);
    case 48:
        return bundled("kix",
                       {"if endif else while loop do until for each next to step select case endselect gosub goto "
                        "return exit dim global function endfunction break call cls color display get gets go",
                        "len left right instr substr ucase lcase val asc chr exist open close readline writeline",
                        "userid date time wksta domain day month year ldomain lserver"},
                       false, p);
    case 52:
        return bundled("eiffel",
                       {"agent alias all and as assign attached attribute check class convert create current debug "
                        "deferred detachable do else elseif end ensure expanded export external false feature from "
                        "frozen if implies inherit inspect invariant like local loop not note obsolete old once only "
                        "or precursor redefine rename require rescue result retry select separate then true tuple "
                        "undefine until variant void when xor"},
                       false, p);
    case 53:
        return bundled("haskell",
                       {"case class data default deriving do else foreign if import in infix infixl infixr instance "
                        "let module newtype of then type where as qualified hiding"},
                       true, p);
    case 55:
        // Resource scripts reuse the C++ lexer with resource keywords in set 1 and dialog IDs in
        // set 2.
        return new WordsCppLexer("Resource",
                                 "BEGIN END DIALOG DIALOGEX CAPTION STYLE EXSTYLE FONT MENU MENUEX MENUITEM POPUP "
                                 "SEPARATOR DEFPUSHBUTTON PUSHBUTTON LTEXT RTEXT CTEXT EDITTEXT CONTROL GROUPBOX "
                                 "CHECKBOX ICON BITMAP CURSOR STRINGTABLE VERSIONINFO ACCELERATORS RCDATA "
                                 "DISCARDABLE MOVEABLE PURE LOADONCALL",
                                 "IDOK IDCANCEL IDYES IDNO", p);
    case 57: return new QsciLexerBash(p);
    }
    // Reached only for numbers without a stock entry.
    return nullptr;
}

// Pairs a language name with its sample text, as matched by sampleText.
struct SampleText {
    const char *language;
    const char *text;
};
const SampleText samples[] = {
#include "highlight/cataloguesamples.inc"
};

// Set by highlighterCatalogue() and cleared by recreateHighlighterCatalogue().
HighlighterCatalogue *g_catalogue = nullptr;
} // namespace

const QList<LanguageRow> &languageTable() { return rows; }

// The row name is matched ignoring case, so "python" gives 4. With no match the result is 0, which
// no row uses.
int languageNumber(const QString &name)
{
    const QString lower = name.toLower();
    for (const LanguageRow &r : rows)
        if (QString::fromLatin1(r.name).toLower() == lower)
            return r.number;
    return 0;
}

// Returns the first sample whose language equals the name, ignoring case, or an empty QString when
// there is none.
QString HighlighterCatalogue::sampleText(const QString &languageName)
{
    for (const SampleText &s : samples)
        if (languageName.compare(QLatin1String(s.language), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(s.text);
    return QString();
}

HighlighterCatalogue::HighlighterCatalogue(QObject *parent) : QObject(parent)
{
    // One slot per row, all null at first. Slot n-1 holds language n.
    m_rows.resize(rows.size());
    for (const Stock &s : stocks) {
        const int n = s.number;
        // The factory captures n by value, so each highlighter builds its own language's lexer.
        // The name comes from rows[n - 1], which ties the stock numbers to the row numbering.
        auto *h = new StockHighlighter(QLatin1String(rows[n - 1].name), QLatin1String(s.filter),
                                          [n](QObject *p) { return makeLexer(n, p); }, this);
        h->addStyledAttributes(QLatin1String(s.attributes));
        h->setSampleSource(sampleText(h->languageName()));
        m_rows[n - 1] = h;
    }
    // Presets for the languages that no lexer of the library covers.
    for (const LanguageRow &r : rows) {
        // Skips languages that a stock already filled, and also 45, 46 and 49, which are made
        // below so they can come last.
        if (m_rows[r.number - 1] || r.number == 45 || r.number == 46 || r.number == 49)
            continue;
        Highlighter *h = makePresetHighlighter(QLatin1String(r.name), this);
        // A null preset leaves the slot empty. That language is then absent from builtIns(), and
        // instance() returns nullptr for it.
        if (h && h->sampleSource().isEmpty())
            h->setSampleSource(sampleText(h->languageName()));
        m_rows[r.number - 1] = h;
    }
    // m_order is built here in number order, before 45, 46 and 49 are filled in.
    for (Highlighter *h : std::as_const(m_rows))
        if (h)
            m_order << h;
    // Our own lexers come last: PATS, ATS, R.
    for (int n : {46, 45, 49}) {
        Highlighter *h = makePresetHighlighter(QLatin1String(rows[n - 1].name), this);
        h->setObjectName(QLatin1String(rows[n - 1].instance));
        m_rows[n - 1] = h;
        if (n != 46)
            m_order << h;
    }
    // Gives every filled slot its row's instance name, including the three made just above.
    for (const LanguageRow &r : rows)
        if (Highlighter *h = m_rows[r.number - 1])
            h->setObjectName(QLatin1String(r.instance));

    // User-defined languages from the Highlighter folder, then PATS.
    // Filtered by hand: a name filter becomes a compiled regular expression, and this runs
    // while the program starts.
    const QDir dir(folders().highlighters);
    // A QDir built from a path sorts by name ignoring case, so user definitions are listed in that
    // order. Only names ending in ".def", in any case, are read, and files for which
    // readHighlighterDefinition returns null are skipped.
    for (const QString &f : dir.entryList(QDir::Files))
        if (f.endsWith(QLatin1String(".def"), Qt::CaseInsensitive))
            if (GeneralHighlighter *g = readHighlighterDefinition(dir.filePath(f), this))
                m_user << g;
    // m_rows[45] is language 46 (PATS BASIC). It is listed after the user files, and only if it is
    // a GeneralHighlighter.
    if (auto *pats = qobject_cast<GeneralHighlighter *>(m_rows[45]))
        m_user << pats;
}

Highlighter *HighlighterCatalogue::instance(int number) const
{
    // Numbers are 1-based. Zero, negative numbers and numbers past the table give nullptr, as do
    // slots left empty.
    return number >= 1 && number <= m_rows.size() ? m_rows[number - 1] : nullptr;
}

// Returned by value, in the order set by the constructor.
QList<Highlighter *> HighlighterCatalogue::builtIns() const { return m_order; }

HighlighterCatalogue &highlighterCatalogue()
{
    // Created on first use and parented to the application object, so it is deleted together with
    // that object.
    if (!g_catalogue)
        g_catalogue = new HighlighterCatalogue(QCoreApplication::instance());
    return *g_catalogue;
}

void recreateHighlighterCatalogue()
{
    // Deleting the catalogue also deletes the highlighters created with it as parent, so pointers
    // from instance() or builtIns() must not be used afterwards. The next highlighterCatalogue()
    // call builds a new catalogue and reads the highlighter folder again.
    delete g_catalogue;
    g_catalogue = nullptr;
}
