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

inline bool isIdent(char16_t c)
{
    return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
} // namespace

quint32 AtsHighlighter::hashOf(QStringView word)
{
    quint32 h = 0;
    for (QChar c : word) {
        if (!isIdent(c.unicode()))
            break;
        h = h * 197u + quint32(c.unicode()) * 14u;
    }
    return h % bucketCount;
}

AtsHighlighter::AtsHighlighter(QObject *parent) : Highlighter(parent), fKeywords(bucketCount)
{
    fCommentAttri = addAttribute(QStringLiteral("Comment"), QStringLiteral("Comment"), fsItalic);
    fIdentifierAttri = addAttribute(QStringLiteral("Identifier"), QStringLiteral("Identifier"));
    fKeyAttri = addAttribute(QStringLiteral("ReservedWord"), QStringLiteral("Reserved Word"), fsBold);
    fNumberAttri = addAttribute(QStringLiteral("Number"), QStringLiteral("Number"));
    fSpaceAttri = addAttribute(QStringLiteral("Space"), QStringLiteral("Space"));
    fStringAttri = addAttribute(QStringLiteral("String"), QStringLiteral("String"));
    fSymbolAttri = addAttribute(QStringLiteral("Symbol"), QStringLiteral("Symbol"));
    Fparamattri = addAttribute(QStringLiteral("SecondReservedWord"), QStringLiteral("Second Reserved Word"));
    Fregisterattri = addAttribute(QStringLiteral("Miscellaneous"), QStringLiteral("Miscellaneous"));
    Foperandsattri = addAttribute(QStringLiteral("Operator"), QStringLiteral("Operator"));
    beginUpdate();
    fKeyAttri->setDefaults(8388608, clNone, fsBold);
    Fparamattri->setDefaults(8421376, clNone, 0);
    Fregisterattri->setDefaults(255, clNone, 0);
    Foperandsattri->setDefaults(128, clNone, 0);
    endUpdate();
    addWords(atsReserved, Tkkey);
    addWords(atsSecond, Tkparameter);
    addWords(atsMisc, Tkregister);
    addWords(atsOperands, Tkoperands);
    setDefaultFilter(QStringLiteral("ATS BASIC (*.prg)|*.prg"));
}

void AtsHighlighter::addWords(const char *list, Ttktokenkind kind)
{
    for (const QString &w : QString::fromLatin1(list).split(u',')) {
        Entry e{w.toLower(), kind};
        auto &chain = fKeywords[hashOf(e.word)];
        // Chains are kept in ascending order of word length.
        auto it = chain.begin();
        while (it != chain.end() && it->word.size() <= e.word.size())
            ++it;
        chain.insert(it, e);
    }
}

AtsHighlighter::Ttktokenkind AtsHighlighter::lookup(QStringView word) const
{
    for (const Entry &e : fKeywords[hashOf(word)]) {
        if (e.word.size() > word.size())
            break;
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
    words.sort();
    return words.join(u',');
}

HighlighterAttribute *AtsHighlighter::defaultAttribute(int index) const
{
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
    case Tkparameter: return Fparamattri;
    case Tkregister: return Fregisterattri;
    case Tkoperands: return Foperandsattri;
    }
    return nullptr;
}

void AtsHighlighter::next()
{
    FTokenPos = Run;
    const char16_t c = ch(Run);
    switch (c) {
    case 0:
        fTokenID = Tknull;
        ++Run;
        return;
    case 10:
        fTokenID = Tkspace;
        ++Run;
        return;
    case 13:
        fTokenID = Tkspace;
        ++Run;
        if (ch(Run) == 10)
            ++Run;
        return;
    case '"': case '\'':
        fTokenID = Tkstring;
        if (ch(Run + 1) == c && ch(Run + 2) == c)
            Run += 2;
        ++Run;
        while (!isLineEnd(Run) && ch(Run) != c)
            ++Run;
        if (ch(Run) == c)
            ++Run;
        return;
    case '&': case '(': case ')': case '*': case '+': case '-': case '.': case ':': case '=': case '^':
    case '{': case '|': case '}':
        fTokenID = Tksymbol;
        ++Run;
        return;
    case '/':
        if (ch(Run + 1) == '/') {
            fTokenID = Tkcomment;
            while (!isLineEnd(Run))
                ++Run;
        } else {
            fTokenID = Tksymbol;
            ++Run;
        }
        return;
    case ';':
        fTokenID = Tkcomment;
        while (!isLineEnd(Run))
            ++Run;
        return;
    case '<':
        fTokenID = Tksymbol;
        Run += (ch(Run + 1) == '=' || ch(Run + 1) == '>') ? 2 : 1;
        return;
    case '>':
        fTokenID = Tksymbol;
        Run += ch(Run + 1) == '=' ? 2 : 1;
        return;
    default:
        break;
    }
    if (c <= 32) {
        fTokenID = Tkspace;
        ++Run;
        while (ch(Run) <= 32 && !isLineEnd(Run))
            ++Run;
    } else if (c >= '0' && c <= '9') {
        fTokenID = Tknumber;
        ++Run;
        for (;;) {
            const char16_t d = ch(Run);
            if (d == '.' || (d >= '0' && d <= '9') || (d >= 'a' && d <= 'f') || (d >= 'A' && d <= 'F') || d == 'h'
                || d == 'H')
                ++Run;
            else
                break;
        }
    } else if (c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        while (isIdent(ch(Run)))
            ++Run;
        fTokenID = lookup(QStringView(FLine + FTokenPos, Run - FTokenPos));
    } else {
        fTokenID = Tkidentifier;
        ++Run;
    }
}
