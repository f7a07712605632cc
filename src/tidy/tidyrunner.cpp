/*
 * Runs libtidy over a byte buffer or a file and hands back the tidied bytes with libtidy's four
 * counts. tidyBytes and tidyFile first check that the library loaded, then startRun replaces the
 * previous Doc, points it at m_report through libtidy's app data and applies each option setting
 * the library knows. The parse call's status goes to finishRun, which cleans, diagnoses and saves
 * only for a non-negative status but reads the counts in every case. The Doc of the last run stays
 * alive so optionValue can read its settings; the next startRun or the destructor deletes it.
 */
#include "tidy/tidyrunner.h"

#include "tidy/libtidy.h"

#include <QFile>

namespace {
// Reached only once the library has been loaded (see unavailable()).
const LibTidy &tidyLib() { return *libTidy(); }
} // namespace

// Owns one libtidy document and its two buffers for a single run; doc is created in its member
// initializer, so it exists before the constructor body registers the error buffer on it. The
// destructor frees both buffers before the document is released.
struct TidyRunner::Doc {
    TidyDoc doc = tidyLib().tidyCreate();
    TidyBuffer errors{};  // libtidy's summary text, kept off the terminal
    // Filled by tidySaveBuffer in finishRun and freed there right after its bytes are copied into
    // the Result.
    TidyBuffer output{};
    Doc()
    {
        tidyLib().tidyBufInit(&errors);
        tidyLib().tidyBufInit(&output);
        tidyLib().tidySetErrorBuffer(doc, &errors);
    }
    ~Doc()
    {
        tidyLib().tidyBufFree(&errors);
        tidyLib().tidyBufFree(&output);
        tidyLib().tidyRelease(doc);
    }
};

namespace {

// Passes each libtidy message to the runner's report handler, found through the document's app
// data that startRun sets to &m_report. Levels are shifted so TidyInfo becomes 0; anything below
// TidyInfo or above TidyFatal, or a handler that is empty, drops the message.
Bool TIDY_CALL forwardMessage(TidyMessage message)
{
    TidyDoc doc = tidyLib().tidyGetMessageDoc(message);
    auto *report = static_cast<std::function<void(const TidyReportMessage &)> *>(tidyLib().tidyGetAppData(doc));
    const int level = int(tidyLib().tidyGetMessageLevel(message)) - int(TidyInfo);
    if (report && *report && level >= 0 && level <= int(TidyFatal) - int(TidyInfo)) {
        TidyReportMessage m;
        m.level = level;
        m.line = tidyLib().tidyGetMessageLine(message);
        m.column = tidyLib().tidyGetMessageColumn(message);
        m.text = QString::fromUtf8(tidyLib().tidyGetMessage(message));
        (*report)(m);
    }
    return no; // never printed by libtidy itself
}

} // namespace

TidyRunner::TidyRunner() = default;

// m_doc is null until the first run, and deleting null does nothing.
TidyRunner::~TidyRunner() { delete m_doc; }

// tidyOptGetIdForName answers N_TIDY_OPTIONS for a name the library does not have; libTidy() is
// asked first so nothing is looked up in a library that failed to load.
bool TidyRunner::libraryKnows(const char *name)
{
    return libTidy() && tidyLib().tidyOptGetIdForName(name) != N_TIDY_OPTIONS;
}

QString TidyRunner::unavailable() { return libTidy() ? QString() : libTidyLoadProblem(); }

// Reports the load problem at level 6 (fatal) and counts one error, with empty output, so a caller
// treats the run as failed and keeps its text.
TidyRunner::Result TidyRunner::failedToLoad()
{
    if (m_report)
        m_report({6, 0, 0, libTidyLoadProblem()});
    Result r;
    r.counts.errors = 1;
    return r;
}

// start is used only to resolve the Auto output mode. App data and the message callback are set
// before any option is parsed, so the handler is in place for the whole run.
void TidyRunner::startRun(QByteArrayView start)
{
    delete m_doc;
    m_doc = new Doc;
    tidyLib().tidySetAppData(m_doc->doc, &m_report);
    tidyLib().tidySetMessageCallback(m_doc->doc, forwardMessage);
    const TidyOutputMode mode = resolveOutputMode(m_options.outputMode, start);
    for (const auto &[name, value] : tidyOptionSettings(m_options, mode, libraryKnows("drop-font-tags")))
        if (libraryKnows(name.constData())) // an option this libtidy lacks is no fault of the user's
            tidyLib().tidyOptParseValue(m_doc->doc, name.constData(), value.constData());
}

// A negative parse status skips cleaning, diagnostics and saving, leaving output empty; the counts
// are read either way so the failure still shows in them.
TidyRunner::Result TidyRunner::finishRun(int parseStatus)
{
    TidyDoc doc = m_doc->doc;
    Result r;
    if (parseStatus >= 0) {
        tidyLib().tidyCleanAndRepair(doc);
        tidyLib().tidyRunDiagnostics(doc);
        if (tidyLib().tidySaveBuffer(doc, &m_doc->output) >= 0 && m_doc->output.bp)
            r.output = QByteArray(reinterpret_cast<const char *>(m_doc->output.bp), qsizetype(m_doc->output.size));
        tidyLib().tidyBufFree(&m_doc->output);
    }
    r.counts.errors = int(tidyLib().tidyErrorCount(doc));
    r.counts.warnings = int(tidyLib().tidyWarningCount(doc));
    r.counts.configErrors = int(tidyLib().tidyConfigErrorCount(doc));
    r.counts.accessWarnings = int(tidyLib().tidyAccessWarningCount(doc));
    return r;
}

// An empty view may have no data pointer to attach, so it is parsed as an empty string instead.
TidyRunner::Result TidyRunner::tidyBytes(QByteArrayView input)
{
    if (!libTidy())
        return failedToLoad();
    startRun(input);
    TidyBuffer in;
    tidyLib().tidyBufInit(&in);
    int status;
    if (input.isEmpty()) {
        status = tidyLib().tidyParseString(m_doc->doc, "");
    } else {
        // libtidy only reads the attached bytes; detached again before it could free them.
        tidyLib().tidyBufAttach(&in, reinterpret_cast<byte *>(const_cast<char *>(input.data())), uint(input.size()));
        status = tidyLib().tidyParseBuffer(m_doc->doc, &in);
        tidyLib().tidyBufDetach(&in);
    }
    return finishRun(status);
}

// Only the first 4096 bytes are read here, to resolve Auto; a file that cannot be opened leaves
// start empty, which resolves to html, and libtidy's own parse status then decides the result.
TidyRunner::Result TidyRunner::tidyFile(const QString &fileName)
{
    if (!libTidy())
        return failedToLoad();
    QByteArray start;
    QFile f(fileName);
    if (f.open(QIODevice::ReadOnly))
        start = f.read(4096);
    f.close();
    startRun(start);
    return finishRun(tidyLib().tidyParseFile(m_doc->doc, QFile::encodeName(fileName).constData()));
}

// Empty before any run and for a name the library lacks. A pick-list option answers with its
// current pick text, then integers are written in decimal, booleans as "yes"/"no", and any other
// type by its string value.
QByteArray TidyRunner::optionValue(const char *name) const
{
    if (!m_doc)
        return {};
    const TidyOptionId id = tidyLib().tidyOptGetIdForName(name);
    if (id == N_TIDY_OPTIONS)
        return {};
    if (ctmbstr pick = tidyLib().tidyOptGetCurrPick(m_doc->doc, id))
        return pick;
    TidyOption opt = tidyLib().tidyGetOption(m_doc->doc, id);
    switch (tidyLib().tidyOptGetType(opt)) {
    case TidyInteger:
        return QByteArray::number(qulonglong(tidyLib().tidyOptGetInt(m_doc->doc, id)));
    case TidyBoolean:
        return tidyLib().tidyOptGetBool(m_doc->doc, id) ? "yes" : "no";
    default: {
        ctmbstr v = tidyLib().tidyOptGetValue(m_doc->doc, id);
        return v ? QByteArray(v) : QByteArray();
    }
    }
}
