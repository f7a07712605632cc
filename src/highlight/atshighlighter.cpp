/*
 * Lexes ATS BASIC one token per next() call, classifying each run of characters as comment,
 * string, number, symbol, space, identifier or one of four keyword kinds. The four comma-separated
 * word lists are lower-cased at construction and placed in a table of chains indexed by hashOf.
 * Words found by next() are looked up there, and a word that is absent stays an identifier.
 * tokenAttribute maps each kind to its own attribute. Strings and comments stop at the line end,
 * so no token spans lines.
 */
#include "highlight/atshighlighter.h"

namespace {
const char atsReserved[] =
    "AllChannelsSet,Beep,Break,Call,CallVal,CSVTitle,PrintCSV,SaveCSV,Case,ChannelInvert,ChannelMove,ChannelShift,"
    "ChannelWrite,CreateTest,Compare,CompareOptions,Continue,Debug,DebugCont,Declare,Default,Details,DiffTime,Do,"
    "Else,End,EndCase,EndSub,ExitSub,FeedBack,FindFirst,For,ForEach,Goto,Graphic,If,in,InputMask,InputTest,"
    "InputVar,Label,Boot,ResultGraph,LoadBasic,LoadTest,Loop,Message,MessageBox,MetaCompact,MetaGraph,Mode,Next,"
    "NextEach,on,oncancelgoto,oncompare,print,repeat,results,savereport,savetest,Send,SetTimeFlags,Smooth,Step,"
    "Stop,Sub,Switch,Then,Mask,Dim,DimString,Fontto,Trace,Until,UnTrace,Wait,Wend,While,ComparePattern,"
    "ChannelStretch,TimeFlag,Channelrotate,Sampleindex,Report,ChannelStat,ChannelLogic,TimeShift,BlockIf,ElseIf,"
    "EndIf,Note,PlaySound,SmoothRange,InputDir,ChDir,ShowReport,StatusPrint,PrintRemark,ChannelIgnore,"
    "LoadVergleich,Scale,Data,Read,Parameter,ChannelRename,ChannelDelete,ChannelInsert,SaveFileReport,"
    "DeclareString,Delay,EnduranceTest,StopRun,ResetRun,GetData,SendData,TimeRule,SampleRule,ApplyRules,DeleteRule";
const char atsSecond[] =
    "all,ats,changed,low,high,med,no,none,sys,vars,time,masks,user,par,pass,set,reset,unset,hard,soft,show,hide,"
    "printer,orig,complete,compact,off,net,an,aus,rotate,norotate,nonesmooth,allsmooth,highsmooth,lowsmooth,"
    "allvalsmooth,allonesmooth,highvalsmooth,lowvalsmooth,gif,jpeg,png,clipboard,bmp,minimal,earlylow,earlyhigh,"
    "latelow,latehigh,output,errors";
const char atsMisc[] =
    "AUTOFILE,AUTONAME,BASICNAME,COMPCOUNT,CONTERRCOUNT,DIFFCOUNT,EOF,KANALZAHL,MODUS,COMPAREERROR,"
    "DIFFTIMELOWEARLY,DIFFTIMELOWLATE,STARTCOUNT,REPORTNAME,SAMPLEZAHL,TESTFALL,TESTFALLERGEBNIS,CHANNELERRS,"
    "LINENUMBER,SENDCOUNT,ALLDIFFS,NOW,BEARBEITER,PROGNAME,DIFFTIMEHIGHLATE,DIFFTIMEHIGHEARLY,PATTERN,REPT,DAUER,"
    "PROJEKTDIR,ERGEBNISDIR,TESTFALLDIR,TESTFALLERGBNISDIR,DOKUDIR,SMOOTHDIST";
const char atsOperands[] = "or,xor,mod,and,div,round,sqr,sqrt,not,copy,trunc,nand,nor,nxor";

// Only ASCII letters, digits and underscore count, so any other letter ends a word.
inline bool isIdent(char16_t c)
{
    return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
} // namespace

quint32 AtsHighlighter::hashOf(QStringView word)
{
    quint32 h = 0;
    // Only the leading run of identifier characters is hashed: "abc-d" hashes like "abc". The
    // result is reduced modulo bucketCount, so it always indexes fKeywords.
    for (QChar c : word) {
        if (!isIdent(c.unicode()))
            break;
        h = h * 197u + quint32(c.unicode()) * 14u;
    }
    return h % bucketCount;
}

// fKeywords gets bucketCount chains, so every hashOf result is a valid index.
AtsHighlighter::AtsHighlighter(QObject *parent) : Highlighter(parent), fKeywords(bucketCount)
{
    fCommentAttri = addAttribute(QStringLiteral("Comment"), QStringLiteral("Comment"), fsItalic);
    fIdentifierAttri = addAttribute(QStringLiteral("Identifier"), QStringLiteral("Identifier"));
    fKeyAttri = addAttribute(QStringLiteral("ReservedWord"), QStringLiteral("Reserved Word"), fsBold);
    fNumberAttri = addAttribute(QStringLiteral("Number"), QStringLiteral("Number"));
    fSpaceAttri = addAttribute(QStringLiteral("Space"), QStringLiteral("Space"));
    fStringAttri = addAttribute(QStringLiteral("String"), QStringLiteral("String"));
    fSymbolAttri = addAttribute(QStringLiteral("Symbol"), QStringLiteral("Symbol"));
    m_parameterAttri = addAttribute(QStringLiteral("SecondReservedWord"), QStringLiteral("Second Reserved Word"));
    m_registerAttri = addAttribute(QStringLiteral("Miscellaneous"), QStringLiteral("Miscellaneous"));
    m_operandsAttri = addAttribute(QStringLiteral("Operator"), QStringLiteral("Operator"));
    beginUpdate();
    fKeyAttri->setDefaults(8388608, clNone, fsBold);
    m_parameterAttri->setDefaults(8421376, clNone, 0);
    m_registerAttri->setDefaults(255, clNone, 0);
    m_operandsAttri->setDefaults(128, clNone, 0);
    endUpdate();
    // A word in more than one list keeps the kind of the list added first. This is because lookup
    // returns the first equal-length match, and later entries of the same length are inserted
    // behind it.
    addWords(atsReserved, Tkkey);
    addWords(atsSecond, Tkparameter);
    addWords(atsMisc, Tkregister);
    addWords(atsOperands, Tkoperands);
    setDefaultFilter(QStringLiteral("ATS BASIC (*.prg)|*.prg"));
}

void AtsHighlighter::addWords(const char *list, TokenKind kind)
{
    for (const QString &w : QString::fromLatin1(list).split(u',')) {
        Entry e{w.toLower(), kind};
        auto &chain = fKeywords[hashOf(e.word)];
        // Chains are kept in ascending order of word length.
        auto it = chain.begin();
        // The new entry goes after every entry of equal or shorter length, so chains stay
        // ascending by length and equal lengths keep their insertion order. Example: in a chain of
        // lengths 3, 5, 7, a new 5-letter word lands between the 5 and the 7.
        while (it != chain.end() && it->word.size() <= e.word.size())
            ++it;
        chain.insert(it, e);
    }
}

AtsHighlighter::TokenKind AtsHighlighter::lookup(QStringView word) const
{
    for (const Entry &e : fKeywords[hashOf(word)]) {
        // The chain is ordered by length, so once an entry is longer than the word, no later entry
        // can match.
        if (e.word.size() > word.size())
            break;
        // The length test skips the string comparison for most entries, and the comparison itself
        // ignores case.
        if (e.word.size() == word.size() && QStringView(e.word).compare(word, Qt::CaseInsensitive) == 0)
            return e.kind;
    }
    return Tkidentifier;
}

QString AtsHighlighter::keywordsOfKind(int tokenKind) const
{
    QStringList words;
    for (const auto &chain : fKeywords)
        for (const Entry &e : chain)
            if (e.kind == tokenKind)
                words << e.word;
    // Chains are visited in bucket order, so sorting makes the result independent of the hashing.
    // The words are the stored lower-case forms.
    words.sort();
    return words.join(u',');
}

HighlighterAttribute *AtsHighlighter::defaultAttribute(int index) const
{
    // Only indexes 0 to 5 have a default attribute. The number, parameter, register and operator
    // attributes are reached through tokenAttribute only.
    switch (index) {
    case 0: return fCommentAttri;
    case 1: return fIdentifierAttri;
    case 2: return fKeyAttri;
    case 3: return fStringAttri;
    case 4: return fSpaceAttri;
    case 5: return fSymbolAttri;
    default: return nullptr;
    }
}

HighlighterAttribute *AtsHighlighter::tokenAttribute() const
{
    // Tkunknown shares the identifier attribute, and Tknull has no attribute.
    switch (fTokenID) {
    case Tkcomment: return fCommentAttri;
    case Tkidentifier: return fIdentifierAttri;
    case Tkkey: return fKeyAttri;
    case Tknull: return nullptr;
    case Tknumber: return fNumberAttri;
    case Tkspace: return fSpaceAttri;
    case Tkstring: return fStringAttri;
    case Tksymbol: return fSymbolAttri;
    case Tkunknown: return fIdentifierAttri;
    case Tkparameter: return m_parameterAttri;
    case Tkregister: return m_registerAttri;
    case Tkoperands: return m_operandsAttri;
    }
    return nullptr;
}

void AtsHighlighter::next()
{
    // Every branch below advances m_run by at least one character, so repeated calls always
    // progress. The token spans from m_tokenPos to m_run.
    m_tokenPos = m_run;
    const char16_t c = ch(m_run);
    switch (c) {
    case 0:
        fTokenID = Tknull;
        ++m_run;
        return;
    case 10:
        fTokenID = Tkspace;
        ++m_run;
        return;
    // A CR followed by an LF is taken as one space token.
    case 13:
        fTokenID = Tkspace;
        ++m_run;
        if (ch(m_run) == 10)
            ++m_run;
        return;
    case '"': case '\'':
        fTokenID = Tkstring;
        // Example: for """abc""", the two extra quotes are skipped, the scan stops at the first
        // closing quote, and the token is """abc". The next call then reads the remaining "" as an
        // empty string.
        if (ch(m_run + 1) == c && ch(m_run + 2) == c)
            m_run += 2;
        ++m_run;
        while (!isLineEnd(m_run) && ch(m_run) != c)
            ++m_run;
        if (ch(m_run) == c)
            ++m_run;
        return;
    // Single-character symbols. Characters not listed here or below, such as ',' or '[', fall
    // through to the last branch.
    case '&': case '(': case ')': case '*': case '+': case '-': case '.': case ':': case '=': case '^':
    case '{': case '|': case '}':
        fTokenID = Tksymbol;
        ++m_run;
        return;
    case '/':
        // "//" starts a comment to the line end, while a single '/' is a symbol.
        if (ch(m_run + 1) == '/') {
            fTokenID = Tkcomment;
            while (!isLineEnd(m_run))
                ++m_run;
        } else {
            fTokenID = Tksymbol;
            ++m_run;
        }
        return;
    // ';' also starts a comment that runs to the line end.
    case ';':
        fTokenID = Tkcomment;
        while (!isLineEnd(m_run))
            ++m_run;
        return;
    case '<':
        fTokenID = Tksymbol;
        // "<=" and "<>" are taken as one two-character symbol, and "<" alone as one character.
        m_run += (ch(m_run + 1) == '=' || ch(m_run + 1) == '>') ? 2 : 1;
        return;
    case '>':
        fTokenID = Tksymbol;
        m_run += ch(m_run + 1) == '=' ? 2 : 1;
        return;
    default:
        break;
    }
    // Codes 0, 10 and 13 are handled above, so this run covers the other control characters and
    // blanks. It stops at the line end.
    if (c <= 32) {
        fTokenID = Tkspace;
        ++m_run;
        while (ch(m_run) <= 32 && !isLineEnd(m_run))
            ++m_run;
    } else if (c >= '0' && c <= '9') {
        fTokenID = Tknumber;
        ++m_run;
        for (;;) {
            const char16_t d = ch(m_run);
            // Hex digits, '.' and 'h' are accepted after the first digit, so "0FFh", "1.5" and
            // even "12abc" each form one number token.
            if (d == '.' || (d >= '0' && d <= '9') || (d >= 'a' && d <= 'f') || (d >= 'A' && d <= 'F') || d == 'h'
                || d == 'H')
                ++m_run;
            else
                break;
        }
    } else if (c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        while (isIdent(ch(m_run)))
            ++m_run;
        // The view covers the whole word from m_tokenPos. A word that is not in the table stays
        // Tkidentifier.
        fTokenID = lookup(QStringView(m_line + m_tokenPos, m_run - m_tokenPos));
    } else {
        // Any other character, such as ',' or '#', becomes a one-character identifier token.
        fTokenID = Tkidentifier;
        ++m_run;
    }
}
