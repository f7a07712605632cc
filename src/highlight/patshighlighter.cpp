/*
 * Sets up a general highlighter for one BASIC dialect. Four comma-separated word lists are split
 * into QStringLists and handed to the keyword, parameter, system-variable and operand slots.
 * String, comment, filter, name and sample settings follow, all inside a beginUpdate/endUpdate
 * bracket. The class needs no table row, since makePresetHighlighter constructs it directly by
 * name.
 */
#include "highlight/patshighlighter.h"

namespace {
// Each comma is followed by a blank, which words() trims. This list goes to the keyword slot.
const char patsReserved[] =
    "AllChannelsSet, Beep, Break, Call, CallVal, SetConst, Case, ChannelInvert, ChannelMove, ChannelShift, "
    "ChannelWrite, CreateTest, Compare, CompareOptions, Continue, Debug, DebugCont, Declare, Default, Details, "
    "DiffTime, Do, Else, End, EndCase, EndSub, ExitSub, ChannelFeedBack, FindFirst, For, ForEach, Goto, Graphic, If, "
    "In, InputMask, InputTest, InputVar, Label, ResultGraph, LoadTest, Loop, Message, MessageBox, MetaCompact, "
    "MetaGraph, Mode, Next, NextEach, By, OnCancelGoto, OnCompare, Print, Repeat, Results, SaveReport, SaveTest, "
    "Send, SetTimeFlags, Smooth, Step, Stop, Sub, Switch, then, Mask, Dim, DimString, Font, To, Trace, Until, "
    "UnTrace, Wait, Wend, While, ComparePattern, ChannelStretch, TimeFlag, Channelrotate, Sampleindex, Report, "
    "ChannelLogic, TimeShift, BlockIf, ElseIf, EndIf, Note, PlaySound, InputDir, ChDir, ShowReport, ChannelStat, "
    "StatusPrint, PrintRemark, ChannelIgnore, LoadComparisonCase, Scale, Data, Read, ChannelRename, ChannelDelete, "
    "ChannelInsert, SaveFileReport, DeclareString, Delay, EnduranceTest, StopRun, ResetRun, GetData, SendData, "
    "Trigger, ClearNotes, TimeRule, SampleRule, ApplyRules, DeleteRule, CSVTitle, PrintCSV, SaveCSV";
// Goes to the parameter slot.
const char patsPredefined[] =
    "All, ParametersTestCase, OnlyChanged, Low, High, Medium, No, None, SystemVariables, DeclaredVariables, "
    "TimeValuesOfTimeFlags, Masks, UserVariables, ParametersTestsystem, AllParameters, Pass, Set, Reset, UnSet, "
    "Hard, Soft, Show, Hide, Printer, Original, Complete, Compact, Net, On, Off, Rotate, NoneRotate, SmoothNot, "
    "SmoothAll, SmoothOnlyPulses, SmoothOnlyInterruptions, SmoothAllByValue, SmoothAllByValueOne, "
    "SmoothOnlyPulsesByValue, SmoothOnlyInterruptionsByValue, GIF, JPEG, PNG, printing, ClipBoard, Screen, BMP, "
    "Minimal, EarlyLow, EarlyHigh, LateLow, LateHigh, Outputs, Errors, AllChannels, Filled, NoZeroLine, NoZeroFilled";
// Every entry starts with Sys. The list goes to the system-variable slot.
const char patsSpecial[] =
    "SysFindFirstNameOfLastFile, SysAutoNameOfNewTestCase, SysNumberOfCompareCommands, "
    "SysNumberOfComparisonCasesInOrderWithErrors, SysNumberOfDifferencesOfComparisonCase, SysFindFirstEndOfList, "
    "SysNumberOfChannels, SysTypeOfCurrentMode, SysNumberOfComparisonCasesWithErrors, SysDiffTimeEarlyLow, "
    "SysDiffTimeLateLow, SysDiffTimeEarlyHigh, SysDiffTimeLateHigh, SysNameOfLastReport, SysNumberOfColumns, "
    "SysNameOfLastTestCase, SysLastResultOfComparisonCase, SysBaseCycleTimeOfTestsystem, SysNumberOfCurrentLine, "
    "SysNumberOfSendCommands, SysNumberOfDifferencesOfReport, SysDateAndTime, SysNameAndVersionOfTool, "
    "SysCreateBitPattern, SysRepetitionBitPattern, SysLenghtOfTime, SysNameOfCurrentProjectDirectory, "
    "SysNameOfCurrentProgramResultDirectory, SysNameOfCurrentTestCaseDirectory, "
    "SysNameOfCurrentComparisonCaseDirectory, SysNameOfCurrentDocumentationDirectory, SysSmoothNumberOfColumns, "
    "SysNumberOfChannelsWithErrorsOfComparisonCase, SysNameOfProgram, SysNameOfAuthor, SysNumberOfOutputChannels, "
    "SysNumberOfInputChannels, SysCountedName";
// Operators and functions alike go to the operand slot.
const char patsOperators[] =
    "OR, XOR, MOD, AND, BINNOT, DIV, ROUND, SQR, SQRT, NOT, COPY, TRUNC, NAND, NOR, NXOR, TimePosition, "
    "TimeDuration, PATSConstant, ANDMask, ORMask, ChannelName, ChannelErrors, MIN, MAX, INTPOWER, POWER, ARCTAN2, "
    "EXP, EXP10, EXP2, ROOT3, ABS, INV, LN, LOG10, LOG, LOG2, LOGN, SIN, COS, TAN, ARCSIN, ARCTAN, ARCCOS, RANDG, "
    "SINH, COSH, TANH, ARCTANH, ARCCOSH, ARCSINH, DEGTORAD, RADTODEG";

// Splits on commas only and trims each part. Unlike the space-separated split in the presets,
// empty parts are kept, so "a,,b" gives three words, one of them empty.
QStringList words(const char *list)
{
    QStringList out;
    for (const QString &w : QString::fromLatin1(list).split(u','))
        out << w.trimmed();
    return out;
}
} // namespace

PatsHighlighter::PatsHighlighter(QObject *parent) : GeneralHighlighter(parent)
{
    // Every setting is made inside this bracket, closed after the sample source, the same order
    // makeFrom follows for table presets.
    beginUpdate();
    setKeyWordList(words(patsReserved));
    setParameterList(words(patsPredefined));
    setSysvariableList(words(patsSpecial));
    setOperandList(words(patsOperators));
    // Only double quotes delimit strings.
    setStringDelim(SdDoubleQuote);
    // Two comment styles are combined as bits. The sample holds both a "(* ... *)" block and a
    // "//" line.
    setComments(commentBit(CsAnsiStyle) | commentBit(CsCPPStyle));
    // A description and a pattern, separated by '|'.
    setDefaultFilter(QStringLiteral("PATS BASIC (*.prg)|*.prg"));
    // Lowercased, this name is one of the two that makePresetHighlighter maps to this class, so
    // the name read back from the highlighter rebuilds it.
    setLanguageName(QStringLiteral("PATS BASIC V1.40"));
    // Lines end in CR LF. Declare and While come from the keyword list, All from the parameters,
    // and SysFindFirstEndOfList from the system variables.
    setSampleSource(QStringLiteral(
        "(* Runs every test case of the project and writes a report *)\r\n"
        "Declare Count\r\n"
        "Count = 0\r\n"
        "FindFirst \"*.tst\"\r\n"
        "While SysFindFirstEndOfList = 0\r\n"
        "  LoadTest SysFindFirstNameOfLastFile\r\n"
        "  // send the inputs and wait for the outputs\r\n"
        "  Send All\r\n"
        "  Wait 100\r\n"
        "  Compare ParametersTestCase\r\n"
        "  If SysLastResultOfComparisonCase <> 0 Then\r\n"
        "    Graphic Errors\r\n"
        "    Count = Count + 1\r\n"
        "  EndIf\r\n"
        "  FindFirst Next\r\n"
        "Wend\r\n"
        "Message \"Fehlerhafte Testfälle: \" + Count\r\n"
        "SaveReport \"Ergebnis.rep\"\r\n"
        "(* end of the example *)\r\n"
        "Stop\r\n"));
    endUpdate();
}
