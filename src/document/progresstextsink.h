#pragma once

#include "document/textfile.h"
#include "platform/progress.h"

// Hands a file's text on to another sink and tells a listener how much of it has arrived.
// When the listener asks to stop, the read ends as failed and stopped() says why.
class ProgressTextSink : public TextSink {
public:
    ProgressTextSink(TextSink &inner, ProgressListener *listener)
        : m_inner(inner), m_listener(listener), m_meter(listener, 0)
    {
    }

    bool begin(qsizetype expectedBytes) override
    {
        // A second begin (the text needs converting) starts the bar again.
        m_meter = ProgressMeter(m_listener, expectedBytes);
        m_done = 0;
        return m_inner.begin(expectedBytes);
    }
    bool append(const char *data, qsizetype size) override
    {
        m_done += size;
        if (!m_meter.at(m_done)) {
            m_stopped = true;
            return false;
        }
        return m_inner.append(data, size);
    }
    bool finish() override { return m_inner.finish(); }

    bool stopped() const { return m_stopped; }

private:
    TextSink &m_inner;
    ProgressListener *m_listener;
    ProgressMeter m_meter;
    qint64 m_done = 0;
    bool m_stopped = false;
};
