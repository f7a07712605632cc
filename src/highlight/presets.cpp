/*
 * Builds table-driven highlighter presets and the factory that picks a highlighter by language
 * name. makeFrom turns each Preset row into a PresetHighlighter. The row's space-separated word
 * lists, comment bits, string delimiter and identifier characters go to the GeneralHighlighter
 * setters. Its line-comment and word-start strings fill two fields that presetRule reads while
 * scanning a line. makePresetHighlighter matches a lowercased name first against five dedicated
 * classes and then against the table rows, and presetLanguageNames lists the same names in that
 * order.
 */
#include "highlight/presets.h"

#include "highlight/atshighlighter.h"
#include "highlight/patshighlighter.h"
#include "highlight/rhighlighter.h"
#include "highlight/texhighlighter.h"
#include "highlight/urihighlighter.h"

// Works at the scan position m_run. On success it sets m_tokenId, moves m_run past one token and
// returns true. Returning false leaves m_run unchanged.
bool PresetHighlighter::presetRule()
{
    // Markers are tried in the order the row lists them, and the first match wins.
    for (const LineComment &lc : lineComments) {
        // The view is clipped to the rest of the line, so a marker longer than what remains cannot
        // match. The comparison is case-sensitive against the lowercased marker.
        if (!QStringView(m_line + m_run, qMin(qsizetype(m_lineLength - m_run), lc.marker.size())).startsWith(lc.marker))
            continue;
        // A start-only marker counts only after blanks or tabs. "^0 //" matches in "  0 // a
        // brick" but not in "1 0 //".
        if (lc.atLineStart) {
            bool blanksOnly = true;
            for (int i = 0; i < m_run && blanksOnly; ++i)
                blanksOnly = ch(i) == ' ' || ch(i) == '\t';
            if (!blanksOnly)
                continue;
        }
        // The comment runs from the marker to the end of the line.
        m_tokenId = TkComment;
        m_run += int(lc.marker.size());
        while (!isLineEnd(m_run))
            ++m_run;
        return true;
    }
    // A word-start character counts only when an identifier character follows it. A lone one, such
    // as a bare '$', makes presetRule return false.
    if (!wordStartChars.isEmpty() && m_run < m_lineLength && wordStartChars.contains(m_line[m_run])
        && isIdentChar(m_line[m_run + 1])) {
        // The word is classified like any identifier, with its start character.
        ++m_run;
        while (isIdentChar(m_line[m_run]))
            ++m_run;
        // The word is taken from m_tokenPos, so it includes the start character. With '%' as a
        // start character, "%a" is one word and, absent from every list, an identifier.
        const QString word = QStringView(m_line + m_tokenPos, m_run - m_tokenPos).toString();
        // Lists are checked as keyword, operand, parameter, system variable, so a word in several
        // lists takes the first.
        if (isKeyword(word))
            m_tokenId = TkKey;
        else if (isOperand(word))
            m_tokenId = Tkoperands;
        else if (isParameter(word))
            m_tokenId = Tkparameter;
        else if (isSysvariable(word))
            m_tokenId = Tksysvariables;
        else
            m_tokenId = TkIdentifier;
        return true;
    }
    return false;
}

namespace {
// One table row. Word lists are separated by blanks, and an empty string leaves that list empty.
struct Preset {
    const char *name;
    const char *filter;
    CommentStyles comments;
    StringDelimiter delim;
    bool preprocessor;
    const char *keywords;
    const char *parameters;
    const char *sysvariables;
    const char *operands;
    const char *lineComments; // "marker" or "^marker" (line start only), separated by "|"
    // Characters that may begin a word; makeFrom also adds them to the identifier characters.
    const char *wordStart;
    // Appended to the default identifier characters, so "._$" lets a dot or dollar continue a
    // name.
    const char *extraIdentChars;
    const char *sample;
};

// Each constant is one comment-style bit. Rows combine them with |, and 0 sets none.
constexpr CommentStyles A = commentBit(CsAnsiStyle), P = commentBit(CsPasStyle), C = commentBit(CsCStyle),
                         S = commentBit(CsAsmStyle), CPP = commentBit(CsCPPStyle);

// Rows are matched by name regardless of case, and presetLanguageNames lists them in this order
// after the dedicated classes.
const Preset presets[] = {
    {"HP48", "HP48 Files (*.s;*.sou;*.a;*.hp)|*.s;*.sou;*.a;*.hp", 0, SdDoubleQuote, false,
     "IF THEN ELSE END CASE FOR NEXT START STEP DO UNTIL WHILE REPEAT IFERR ABS ACOS ASIN ATAN COS SIN TAN EXP LN "
     "LOG ALOG SQ INV NEG DUP DUP2 DUPN DROP DROP2 DROPN SWAP OVER ROT PICK ROLL ROLLD DEPTH CLEAR STO RCL PURGE "
     "EVAL EXEC HALT KILL WAIT DISP CLLCD FREEZE INPUT PROMPT MSGBOX CHOOSE SIZE GET PUT GETI PUTI SUB REPL POS "
     "HEAD TAIL OBJ ARRY LIST STR NUM CHR AND OR XOR NOT SAME TYPE VTYPE MEM BYTES CRDIR PGDIR UPDIR HOME PATH VARS",
     "RPL ENDCODE CODE ASSEMBLE RPLEND ENDRPL INCLUDE NIBASC NIBHEX NIBBIN CON REL ABSOLUTE", "", "",
     "@|^*", "", "", "%%HP: T(3)A(D)F(.);\r\n@ Sum of a list\r\n<< 0 SWAP 1 << + >> DOLIST >>\r\n"},
    {"Galaxy", "Galaxy Files (*.gtv;*.galrep;*.txt)|*.gtv;*.galrep;*.txt", S, SdSingleAndDoubleQuote, true,
     "a b c d e f g h i j l m n o p q r s t u v w x y z", "message", "", "", "", "", "",
     "#galaxy MyGame MyRace password\r\n; build ships\r\np HomePlanet Drive\r\n#end\r\n"},
    {"Foxpro", "Foxpro Files (*.prg)|*.prg", 0, SdSingleAndDoubleQuote, false,
     "ACCEPT ACTIVATE ALTER APPEND AVERAGE BROWSE BUILD CALCULATE CALL CANCEL CASE CHANGE CLEAR CLOSE COMPILE "
     "CONTINUE COPY COUNT CREATE DEACTIVATE DECLARE DEFINE DELETE DIMENSION DIRECTORY DISPLAY DO EDIT EJECT ELSE "
     "ENDCASE ENDDEFINE ENDDO ENDFOR ENDFUNC ENDIF ENDPROC ENDSCAN ENDTEXT ENDWITH ERASE EXIT EXPORT EXTERNAL FIND "
     "FOR FUNCTION GATHER GO GOTO HIDE IF IMPORT INDEX INPUT INSERT JOIN KEYBOARD LABEL LIST LOCAL LOCATE LOOP "
     "LPARAMETERS MENU MODIFY MOVE NEXT NOTE ON OTHERWISE PACK PARAMETERS PLAY POP PRIVATE PROCEDURE PUBLIC PUSH "
     "QUIT READ RECALL REINDEX RELEASE RENAME REPLACE REPORT RESTORE RESUME RETRY RETURN RUN SAVE SCAN SCATTER "
     "SEEK SELECT SET SHOW SKIP SORT STORE SUM SUSPEND TEXT TO TOTAL TYPE UNLOCK UPDATE USE WAIT WHILE WITH ZAP "
     ".T. .F. .NULL. THIS THISFORM THISFORMSET",
     "ALLTRIM ASC AT BETWEEN CHR CTOD DATE DAY DELETED DTOC DTOS EMPTY EOF FILE FOUND IIF INLIST INT ISNULL LEFT "
     "LEN LOWER LTRIM MAX MIN MONTH NVL PADL PADR RECCOUNT RECNO RIGHT ROUND RTRIM SPACE STR STRTRAN SUBSTR TIME "
     "TRANSFORM TRIM TYPE UPPER VAL YEAR CREATEOBJECT MESSAGEBOX",
     "", "AND OR NOT", "&&|^*", "", "", "* Say hello\r\nLOCAL lcName\r\nlcName = \"Welt\" && greeting\r\n"
                                               "? \"Hallo \" + lcName\r\n"},
    {"Gembase", "GEMBASE Files (*.dml;*.gem)|*.dml;*.gem", 0, SdDoubleQuote, false,
     "ABORT ACCEPT ACCESS ALL AND APPEND ASK AT BEGIN_BLOCK BEGIN_DISABLE_TRIGGER BEGIN_SIGNAL_TO_STATUS BLOCK BY "
     "CALL CASE CLEAR_BUFFER COMMIT CONTINUE CREATE DECLARE DELETE DISPLAY DO ELSE ELSE_IF END END_BLOCK END_CASE "
     "END_DISABLE_TRIGGER END_FORM END_IF END_SIGNAL_TO_STATUS END_WHILE EXIT FIND FOR FORM FROM GLOBAL IF INPUT "
     "INSERT INTO LET LOCAL LOOP MESSAGE MODIFY NOT OF OR PERFORM PROCEDURE_FORM QUERY_FORM REPEAT REPORT_FORM "
     "RETURN ROLLBACK SELECT SET SORTED START_STREAM STOP STREAM THEN TO UNTIL UPDATE USING VIA WHERE WHILE WITH",
     "ALPHANUMERIC DATE INTEGER NUMERIC TEXT TIME BOOLEAN CHARACTER", "", "",
     "!", "", "", "FORM main\r\n! comment\r\nLET count = 0\r\nEND_FORM\r\n"},
    {"AWK", "AWK Script (*.awk)|*.awk", 0, SdDoubleQuote, false,
     "BEGIN END BEGINFILE ENDFILE function func if else while for do break continue next nextfile exit return "
     "delete getline in print printf",
     "length substr index split sub gsub gensub match sprintf sin cos atan2 exp log sqrt int rand srand tolower "
     "toupper system close fflush systime strftime mktime asort asorti patsplit",
     "NR NF FS OFS ORS RS FILENAME FNR SUBSEP RSTART RLENGTH ENVIRON ARGC ARGV CONVFMT OFMT IGNORECASE RT FPAT",
     "", "#", "$", "", "# sum the second column\r\n{ sum += $2 }\r\nEND { print \"Summe:\", sum }\r\n"},
    {"CacheObjectScript", "Cache object script files (*.mac;*.inc;*.int)|*.mac;*.inc;*.int", C | CPP | S,
     SdDoubleQuote, true,
     "BREAK CATCH CLOSE CONTINUE DO ELSE ELSEIF FOR GOTO HALT HANG IF JOB KILL LOCK MERGE NEW OPEN PRINT QUIT READ "
     "RETURN SET TCOMMIT THROW TRESTART TROLLBACK TRY TSTART USE VIEW WHILE WRITE XECUTE ZBREAK ZKILL ZLOAD ZNSPACE "
     "ZPRINT ZREMOVE ZSAVE ZWRITE ZZDUMP",
     "$ASCII $BIT $CASE $CHAR $DATA $EXTRACT $FIND $FNUMBER $GET $INCREMENT $JUSTIFY $LENGTH $LIST $LISTBUILD "
     "$LISTGET $LISTLENGTH $NAME $NEXT $NUMBER $ORDER $PIECE $QUERY $RANDOM $REVERSE $SELECT $TEXT $TRANSLATE "
     "$ZCONVERT $ZDATE $ZDATETIME $ZSTRIP $ZTIME",
     "$HOROLOG $IO $JOB $KEY $NAMESPACE $PRINCIPAL $STORAGE $TEST $TLEVEL $USERNAME $ZERROR $ZHOROLOG $ZTIMESTAMP",
     "", "", "$%^", "", "main ; entry point\r\n  set x = $piece(\"a,b\", \",\", 2)\r\n  write x, !\r\n  quit\r\n"},
    {"borlandforms", "Borland Form Files (*.dfm;*.xfm)|*.dfm;*.xfm", 0, SdSingleQuote, false,
     "object inherited inline end item true false", "", "", "", "", "", "",
     "object Form1: TForm1\r\n  Caption = 'Form1'\r\n  ClientHeight = 200\r\nend\r\n"},
    {"COAS_Product_Manager_Report", "CPM Reports (*.rdf;*.rif;*.rmf;*.rxf)|*.rdf;*.rif;*.rmf;*.rxf", P | CPP,
     SdDoubleQuote, false,
     "BEGIN END IF THEN ELSE ELSEIF ENDIF WHILE DO ENDWHILE FOR TO NEXT CASE OF ENDCASE FUNCTION PROCEDURE RETURN "
     "LOCAL GLOBAL VAR CONST REPORT SECTION ENDSECTION HEADER FOOTER DETAIL GROUP BREAK PAGE PRINT SKIP SELECT FROM "
     "WHERE ORDER BY GROUPBY HAVING INCLUDE DEFINE",
     "ALLENTITIES ALLLANGUAGES COUNT SUM AVG MIN MAX FORMAT LEFT RIGHT MID LEN TRIM UPPER LOWER STR VAL DATE TIME",
     "", "AND OR NOT MOD DIV", "", "", "",
     "{ report example }\r\nREPORT Products\r\nBEGIN\r\n  PRINT \"Liste\"\r\nEND\r\n"},
    {"SynGen Msg", "Msg Files (*.msg)|*.msg", P, SdSingleQuote, false,
     "Sensitive IdentStart Identifier TokenTypes Chars EndChars KeyS KeyE SampleSource SampleSourceEnd Enclosedby "
     "Multiline Unknown",
     "", "", "", "", "", "", "TSynSampleSyn\r\ntk\r\n\r\nSensitive\r\nIdentStart 'a'..'z'\r\n"},
    {"SemantaDataDictionary", "Semanta DD files (*.sdd)|*.sdd", A | P, SdSingleAndDoubleQuote, false,
     "array binarydata block bytes database description end endblock index key keys objects of owner partition "
     "password primary record secondary superblock to type unique",
     "boolean byte char date double float int integer long money string text time timestamp word", "", "", "", "",
     "", "database Sample\r\n  owner = admin\r\nend\r\n"},
    {"GW-TEL", "GW-TEL Script Files (*.gws)|*.gws", C | CPP, SdDoubleQuote, true,
     "if else while do for break continue return switch case default function var const include and or not true "
     "false null goto label exit",
     "print printf sprintf strlen substr strcat atoi itoa wait send receive connect disconnect open close read "
     "write sleep timer",
     "", "", "", "", "", "// script\r\nvar n = 0;\r\nwhile (n < 10) { n = n + 1; }\r\n"},
    {"Modelica", "Modelica Files (*.mo)|*.mo", C | CPP, SdDoubleQuote, false,
     "algorithm and annotation assert block break class connect connector constant constrainedby der discrete "
     "each else elseif elsewhen encapsulated end enumeration equation expandable extends external false final flow "
     "for function if import impure in initial inner input loop model not operator or outer output package "
     "parameter partial protected public pure record redeclare replaceable return stream then true type when while "
     "within",
     "Real Integer Boolean String abs sign sqrt sin cos tan asin acos atan atan2 sinh cosh tanh exp log log10 "
     "ceil floor integer mod rem div pre edge change initial terminal noEvent smooth sample reinit delay cardinality "
     "homotopy size ndims zeros ones fill linspace min max sum product transpose cross identity diagonal",
     "time", "", "", "", "",
     "model Ball \"falling ball\"\r\n  Real h(start = 1);\r\nequation\r\n  der(h) = -9.81; // gravity\r\nend Ball;\r\n"},
    {"LLVM IR", "LLVM IR files (*.ll)|*.ll", S, SdDoubleQuote, false,
     "define declare global constant private internal external linkonce weak common appending dllimport dllexport "
     "hidden protected default unnamed_addr local_unnamed_addr align section alias ret br switch indirectbr invoke "
     "resume unreachable add fadd sub fsub mul fmul udiv sdiv fdiv urem srem frem shl lshr ashr and or xor "
     "extractelement insertelement shufflevector extractvalue insertvalue alloca load store fence cmpxchg atomicrmw "
     "getelementptr trunc zext sext fptrunc fpext fptoui fptosi uitofp sitofp ptrtoint inttoptr bitcast "
     "addrspacecast icmp fcmp phi select call tail musttail va_arg landingpad to nuw nsw exact inbounds volatile "
     "target datalayout triple attributes metadata",
     "void i1 i8 i16 i32 i64 i128 half float double fp128 x86_fp80 ptr label token opaque type",
     "eq ne ugt uge ult ule sgt sge slt sle oeq ogt oge olt ole one ord ueq une uno true false",
     "null undef poison zeroinitializer", "", "%@!", "._$", 
     "; add two numbers\r\ndefine i32 @add(i32 %a, i32 %b) {\r\n  %r = add nsw i32 %a, %b\r\n  ret i32 %r\r\n}\r\n"},
    {"Vrml97", "VRML97 Files (*.wrl;*.wrml;*.vrl;*.vrml;*.x3d)|*.wrl;*.wrml;*.vrl;*.vrml;*.x3d", 0, SdDoubleQuote,
     false,
     "DEF USE PROTO EXTERNPROTO ROUTE TO IS NULL TRUE FALSE field eventIn eventOut exposedField",
     "Anchor Appearance AudioClip Background Billboard Box Collision Color ColorInterpolator Cone Coordinate "
     "CoordinateInterpolator Cylinder CylinderSensor DirectionalLight ElevationGrid Extrusion Fog FontStyle Group "
     "ImageTexture IndexedFaceSet IndexedLineSet Inline LOD Material MovieTexture NavigationInfo Normal "
     "NormalInterpolator OrientationInterpolator PixelTexture PlaneSensor PointLight PointSet PositionInterpolator "
     "ProximitySensor ScalarInterpolator Script Shape Sound Sphere SphereSensor SpotLight Switch Text "
     "TextureCoordinate TextureTransform TimeSensor TouchSensor Transform Viewpoint VisibilitySensor WorldInfo",
     "SFBool SFColor SFFloat SFImage SFInt32 SFNode SFRotation SFString SFTime SFVec2f SFVec3f MFColor MFFloat "
     "MFInt32 MFNode MFRotation MFString MFTime MFVec2f MFVec3f",
     "", "#", "", "", "#VRML V2.0 utf8\r\nDEF Cube Shape {\r\n  geometry Box { size 1 1 1 } # a cube\r\n}\r\n"},
    {"DOT_Graph_Drawing_Description_language", "DOT Graph Drawing Description (*.dot)|*.dot", C | CPP,
     SdDoubleQuote, false, "strict graph digraph subgraph node edge",
     "label color fillcolor fontcolor fontname fontsize shape style width height rankdir rank size ratio bgcolor "
     "penwidth arrowhead arrowtail arrowsize dir headlabel taillabel weight constraint splines nodesep ranksep "
     "compound lhead ltail labelloc labeljust margin pad URL tooltip xlabel",
     "box polygon ellipse oval circle point egg triangle plaintext plain diamond trapezium parallelogram house "
     "pentagon hexagon septagon octagon doublecircle doubleoctagon tripleoctagon invtriangle invtrapezium invhouse "
     "Mdiamond Msquare Mcircle rect rectangle square star none record Mrecord normal inv dot odot invdot invodot "
     "tee empty open halfopen diamond ediamond crow forward back both filled dashed dotted solid bold invis",
     "", "^#", "", "", "digraph G {\r\n  // two nodes\r\n  a -> b [label=\"Kante\", color=red];\r\n}\r\n"},
    {"LEGO_LDraw", "LEGO LDraw Files (*.ldr)|*.ldr", 0, SdDoubleQuote, false,
     "BFC CERTIFY NOCERTIFY CCW CW CLIP NOCLIP INVERTNEXT STEP WRITE PRINT CLEAR PAUSE SAVE FILE NOFILE "
     "!LDRAW_ORG !LICENSE !HISTORY !CATEGORY !KEYWORDS !HELP !CMDLINE !COLOUR Name: Author:",
     "", "", "", "^0 //", "!", ":",
     "0 Simple model\r\n0 Name: sample.ldr\r\n0 // a brick\r\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n"},
    {"StructuredText", "Structured Text Files (*.st)|*.st", A | CPP, SdSingleQuote, false,
     "PROGRAM END_PROGRAM FUNCTION END_FUNCTION FUNCTION_BLOCK END_FUNCTION_BLOCK VAR VAR_INPUT VAR_OUTPUT "
     "VAR_IN_OUT VAR_GLOBAL VAR_EXTERNAL VAR_TEMP VAR_ACCESS END_VAR CONSTANT RETAIN IF THEN ELSIF ELSE END_IF CASE "
     "OF END_CASE FOR TO BY DO END_FOR WHILE END_WHILE REPEAT UNTIL END_REPEAT EXIT RETURN TRUE FALSE TYPE END_TYPE "
     "STRUCT END_STRUCT ARRAY AT CONFIGURATION END_CONFIGURATION RESOURCE END_RESOURCE TASK ON WITH",
     "BOOL BYTE WORD DWORD LWORD SINT INT DINT LINT USINT UINT UDINT ULINT REAL LREAL TIME DATE TIME_OF_DAY TOD "
     "DATE_AND_TIME DT STRING WSTRING",
     "", "AND OR XOR NOT MOD", "", "", "",
     "PROGRAM Main\r\nVAR\r\n  n : INT := 0; (* counter *)\r\nEND_VAR\r\nn := n + 1;\r\nEND_PROGRAM\r\n"},
};

// Skipping empty parts turns an empty field into an empty list and tolerates doubled blanks.
QStringList split(const char *list)
{
    return QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts);
}

// The highlighter is created with the given parent, which owns it under Qt's parent-child rule.
Highlighter *makeFrom(const Preset &p, QObject *parent)
{
    auto *h = new PresetHighlighter(parent);
    h->beginUpdate();
    h->setLanguageName(QString::fromLatin1(p.name));
    h->setDefaultFilter(QString::fromLatin1(p.filter));
    h->setComments(p.comments);
    h->setStringDelim(p.delim);
    h->setDetectPreprocessor(p.preprocessor);
    h->setKeyWordList(split(p.keywords));
    h->setParameterList(split(p.parameters));
    h->setSysvariableList(split(p.sysvariables));
    h->setOperandList(split(p.operands));
    // Each '|'-separated marker becomes one entry, and a leading '^' is stripped and turned into
    // the start-only flag. So "&&|^*" gives "&&" anywhere and "*" only at line start.
    for (const QString &m : QString::fromLatin1(p.lineComments).split(u'|', Qt::SkipEmptyParts)) {
        const bool start = m.startsWith(u'^');
        h->lineComments.append({(start ? m.mid(1) : m).toLower(), start});
    }
    h->wordStartChars = QString::fromLatin1(p.wordStart);
    // Appending the start characters lets them also occur inside a word, beyond the default set
    // and the row's extras.
    h->setIdentifierChars(GeneralHighlighter::DefaultIdentChars + QString::fromLatin1(p.extraIdentChars)
                          + QString::fromLatin1(p.wordStart));
    h->setSampleSource(QString::fromLatin1(p.sample));
    h->endUpdate();
    return h;
}
} // namespace

// Returns nullptr for a name that matches nothing, so callers must handle that case. Any object
// returned is created with parent.
Highlighter *makePresetHighlighter(const QString &languageName, QObject *parent)
{
    const QString n = languageName.toLower();
    // Names are compared lowercased, so any capitalization of a listed name works.
    if (n == u"r")
        return new RHighlighter(parent);
    if (n == u"ats basic")
        return new AtsHighlighter(parent);
    // Both the short name and the full name this class gives itself are accepted.
    if (n == u"pats basic" || n == u"pats basic v1.40")
        return new PatsHighlighter(parent);
    if (n == u"uri")
        return new UriHighlighter(parent);
    if (n == u"tex")
        return new TexHighlighter(parent);
    // Rows are scanned in order, and the first row whose name matches is built.
    for (const Preset &p : presets)
        if (n == QString::fromLatin1(p.name).toLower())
            return makeFrom(p, parent);
    return nullptr;
}

QStringList presetLanguageNames()
{
    // The dedicated classes come first, under their display names, in the order the factory tests
    // them.
    QStringList names{QStringLiteral("R"), QStringLiteral("ATS BASIC"), QStringLiteral("PATS BASIC"),
                      QStringLiteral("URI"), QStringLiteral("TeX")};
    // Table rows follow in table order.
    for (const Preset &p : presets)
        names << QString::fromLatin1(p.name);
    return names;
}
