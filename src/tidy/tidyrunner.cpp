#include "tidy/tidyrunner.h"

#include <QFile>

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

struct TidyRunner::Doc {
    TidyDoc doc = tidyCreate();
    TidyBuffer errors{};  // libtidy's summary text, kept off the terminal
    TidyBuffer output{};
    Doc()
    {
        tidyBufInit(&errors);
        tidyBufInit(&output);
        tidySetErrorBuffer(doc, &errors);
    }
    ~Doc()
    {
        tidyBufFree(&errors);
        tidyBufFree(&output);
        tidyRelease(doc);
    }
};

namespace {

Bool TIDY_CALL forwardMessage(TidyMessage message)
{
    TidyDoc doc = tidyGetMessageDoc(message);
    auto *report = static_cast<std::function<void(const TidyReportMessage &)> *>(tidyGetAppData(doc));
    const int level = int(tidyGetMessageLevel(message)) - int(TidyInfo);
    if (report && *report && level >= 0 && level <= int(TidyFatal) - int(TidyInfo)) {
        TidyReportMessage m;
        m.level = level;
        m.line = tidyGetMessageLine(message);
        m.column = tidyGetMessageColumn(message);
        m.text = QString::fromUtf8(tidyGetMessage(message));
        (*report)(m);
    }
    return no; // never printed by libtidy itself
}

} // namespace

TidyRunner::TidyRunner() = default;

TidyRunner::~TidyRunner() { delete m_doc; }

bool TidyRunner::libraryKnows(const char *name) { return tidyOptGetIdForName(name) != N_TIDY_OPTIONS; }

void TidyRunner::startRun(QByteArrayView start)
{
    delete m_doc;
    m_doc = new Doc;
    tidySetAppData(m_doc->doc, &m_report);
    tidySetMessageCallback(m_doc->doc, forwardMessage);
    const TidyOutputMode mode = resolveOutputMode(m_options.outputMode, start);
    for (const auto &[name, value] : tidyOptionSettings(m_options, mode, libraryKnows("drop-font-tags")))
        if (libraryKnows(name.constData())) // an option this libtidy lacks is no fault of the user's
            tidyOptParseValue(m_doc->doc, name.constData(), value.constData());
}

TidyRunner::Result TidyRunner::finishRun(int parseStatus)
{
    TidyDoc doc = m_doc->doc;
    Result r;
    if (parseStatus >= 0) {
        tidyCleanAndRepair(doc);
        tidyRunDiagnostics(doc);
        if (tidySaveBuffer(doc, &m_doc->output) >= 0 && m_doc->output.bp)
            r.output = QByteArray(reinterpret_cast<const char *>(m_doc->output.bp), qsizetype(m_doc->output.size));
        tidyBufFree(&m_doc->output);
    }
    r.counts.errors = int(tidyErrorCount(doc));
    r.counts.warnings = int(tidyWarningCount(doc));
    r.counts.configErrors = int(tidyConfigErrorCount(doc));
    r.counts.accessWarnings = int(tidyAccessWarningCount(doc));
    return r;
}

TidyRunner::Result TidyRunner::tidyBytes(QByteArrayView input)
{
    startRun(input);
    TidyBuffer in;
    tidyBufInit(&in);
    int status;
    if (input.isEmpty()) {
        status = tidyParseString(m_doc->doc, "");
    } else {
        // libtidy only reads the attached bytes; detached again before it could free them.
        tidyBufAttach(&in, reinterpret_cast<byte *>(const_cast<char *>(input.data())), uint(input.size()));
        status = tidyParseBuffer(m_doc->doc, &in);
        tidyBufDetach(&in);
    }
    return finishRun(status);
}

TidyRunner::Result TidyRunner::tidyFile(const QString &fileName)
{
    QByteArray start;
    QFile f(fileName);
    if (f.open(QIODevice::ReadOnly))
        start = f.read(4096);
    f.close();
    startRun(start);
    return finishRun(tidyParseFile(m_doc->doc, QFile::encodeName(fileName).constData()));
}

QByteArray TidyRunner::optionValue(const char *name) const
{
    if (!m_doc)
        return {};
    const TidyOptionId id = tidyOptGetIdForName(name);
    if (id == N_TIDY_OPTIONS)
        return {};
    if (ctmbstr pick = tidyOptGetCurrPick(m_doc->doc, id))
        return pick;
    TidyOption opt = tidyGetOption(m_doc->doc, id);
    switch (tidyOptGetType(opt)) {
    case TidyInteger:
        return QByteArray::number(qulonglong(tidyOptGetInt(m_doc->doc, id)));
    case TidyBoolean:
        return tidyOptGetBool(m_doc->doc, id) ? "yes" : "no";
    default: {
        ctmbstr v = tidyOptGetValue(m_doc->doc, id);
        return v ? QByteArray(v) : QByteArray();
    }
    }
}
