#pragma once

#include "tidy/tidyoptions.h"

#include <QByteArray>
#include <QString>

#include <functional>

// One libtidy run at a time over a text or a file, with the options set by libtidy's names.
// Each run gets a fresh libtidy document; the last one stays for optionValue().
class TidyRunner {
public:
    TidyRunner();
    ~TidyRunner();
    TidyRunner(const TidyRunner &) = delete;
    TidyRunner &operator=(const TidyRunner &) = delete;

    void setOptions(const TidyOptions &options) { m_options = options; }
    const TidyOptions &options() const { return m_options; }
    // Called once per libtidy message; an empty handler drops them.
    void setReportHandler(std::function<void(const TidyReportMessage &)> handler) { m_report = std::move(handler); }

    struct Result {
        QByteArray output; // in the output encoding; empty when libtidy wrote nothing
        TidyCounts counts;
    };
    // Bytes in the input encoding.
    Result tidyBytes(QByteArrayView input);
    // libtidy reads the file itself.
    Result tidyFile(const QString &fileName);

    // A libtidy option of the last run as libtidy reports it ("yes", "auto", "4", "CRLF"...).
    QByteArray optionValue(const char *name) const;
    // Whether this libtidy still knows the option.
    static bool libraryKnows(const char *name);
    // Why libtidy cannot be used (it is loaded on first use); empty when it can. Runs without
    // it report that as a fatal message and change nothing.
    static QString unavailable();

private:
    struct Doc;
    void startRun(QByteArrayView start);
    Result finishRun(int parseStatus);
    Result failedToLoad();

    TidyOptions m_options;
    std::function<void(const TidyReportMessage &)> m_report;
    Doc *m_doc = nullptr;
};
