#pragma once

#include <QtGlobal>
#include <algorithm>
#include <limits>

// Long work tells how far it got through this and learns whether to go on. It lives in the
// core so that algorithms can report without knowing about windows.
class ProgressListener {
public:
    virtual ~ProgressListener() = default;
    // done of total units (total 0: unknown). false asks the work to stop; work that stops
    // this way changes nothing the user can see.
    virtual bool progressed(qint64 done, qint64 total) = 0;
};

// What a loop holds: at() is a compare per item, and the listener hears of the work about
// a thousand times per run at most, whatever its size. A null listener is never asked.
class ProgressMeter {
public:
    ProgressMeter(ProgressListener *listener, qint64 total)
        : m_listener(listener), m_total(total), m_stride(std::max<qint64>(1, total / 1000)),
          m_next(listener ? 0 : std::numeric_limits<qint64>::max())
    {
    }

    // false once the listener asked to stop, and from then on.
    bool at(qint64 done)
    {
        if (done < m_next)
            return true;
        return ask(done);
    }
    bool stopped() const { return m_stopped; }
    qint64 total() const { return m_total; }

private:
    bool ask(qint64 done)
    {
        if (m_stopped)
            return false;
        m_next = done + m_stride;
        m_stopped = !m_listener->progressed(done, m_total);
        if (m_stopped)
            m_next = 0; // every later call answers at once
        return !m_stopped;
    }

    ProgressListener *m_listener;
    qint64 m_total;
    qint64 m_stride;
    qint64 m_next;
    bool m_stopped = false;
};
