/*
 * Reads one file on a worker thread into a DetachedDocument, with Preload acting as the TextSink
 * that readTextFile fills. At most one preload exists, in g_preload. start replaces it, and take
 * hands it over only to a request for the same absolute path, waiting and reporting progress until
 * reading ends. The file's identity is recorded before reading and checked after it, so a file
 * changed in between yields no text and the caller reads it as usual. Deleting a Preload raises
 * the stop flag and joins the thread, so no worker outlives its object.
 */
#include "document/filepreload.h"

#include "platform/progress.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/stat.h>

namespace {
// What tells a file apart from the same file changed or replaced.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified = {};

    // A failed stat leaves size at -1, which operator== never accepts.
    static Identity of(const QString &name)
    {
        Identity id;
        struct stat st = {};
        if (::stat(QFile::encodeName(name).constData(), &st) != 0)
            return id;
        id.device = st.st_dev;
        id.inode = st.st_ino;
        id.size = st.st_size;
        id.modified = st.st_mtim;
        return id;
    }
    bool operator==(const Identity &o) const
    {
        // Requiring size >= 0 means an identity taken from a file that couldn't be stat'ed matches
        // nothing, not even another failed stat.
        return size >= 0 && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

class Preload : public TextSink {
public:
    // The document is made here, on the thread that owns widgets; the worker only fills it.
    explicit Preload(const QString &name)
        : m_name(QFileInfo(name).absoluteFilePath()), m_identity(Identity::of(name)),
          m_text(std::make_unique<DetachedDocument>())
    {
        // Started in the constructor body, once every member is initialised. This includes the
        // flags, mutex and condition variable declared after m_thread, which run() uses.
        m_thread = std::thread([this] { run(); });
    }
    // m_stop makes append refuse further data, so the reader returns early and the join does not
    // wait for the whole file.
    ~Preload() override
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

    const QString &name() const { return m_name; }

    // Runs on the caller's thread. Without a listener the loop is skipped and join blocks until
    // reading ends.
    FilePreload::Taken take(ProgressListener *listener)
    {
        FilePreload::Taken t;
        // The listener is asked at least once, as reading the file itself would ask it.
        for (bool done = false; listener && !done;) {
            // m_bytes and m_expected are atomics written by the worker, so the listener sees the
            // latest counts without taking the lock.
            if (!listener->progressed(m_bytes, m_expected)) {
                m_stop = true;
                t.stopped = true;
                break;
            }
            std::unique_lock lock(m_mutex);
            // Waits at most 50 ms per round, so the listener is asked about every 50 ms and can
            // stop the reading between rounds.
            done = m_finished.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_done; });
        }
        // After the join the worker has finished, so m_ok, m_format and m_text can be read here
        // without the lock.
        m_thread.join();
        // No text is handed over when the user stopped, reading failed, or device, inode, size or
        // modification time differ from the values at start.
        if (t.stopped || !m_ok || !(Identity::of(m_name) == m_identity))
            return t;
        t.text = std::move(m_text);
        t.format = m_format;
        return t;
    }

    // Resetting m_bytes makes the progress count start again for the second pass.
    bool begin(qsizetype expected) override
    {
        // A second begin: the text is being read again, converted.
        m_bytes = 0;
        m_expected = expected;
        return m_text->begin(expected);
    }
    bool append(const char *data, qsizetype size) override
    {
        // Returning false tells the reader to stop, both after a stop request and when the
        // document rejects the data.
        if (m_stop || !m_text->append(data, size))
            return false;
        m_bytes += size;
        return true;
    }

private:
    void run()
    {
        TextFormat format;
        // A read that ended after a stop request counts as failed even if all data arrived.
        const bool ok = readTextFile(m_name, *this, &format) && !m_stop;
        // m_done is set under the mutex that wait_for's predicate reads it under, so take cannot
        // miss the notification.
        std::lock_guard lock(m_mutex);
        m_ok = ok;
        m_format = format;
        m_done = true;
        m_finished.notify_all();
    }
    const QString m_name;
    const Identity m_identity;
    std::unique_ptr<DetachedDocument> m_text;
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    std::atomic<qint64> m_bytes = 0;
    std::atomic<qint64> m_expected = 0;
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    bool m_ok = false;
    TextFormat m_format;
};

// Not a static object: its editor must go before the application does (drop()).
Preload *g_preload = nullptr;
} // namespace

namespace FilePreload {

// Any earlier preload is deleted first, which stops and joins its thread. An empty name just
// clears the slot.
void start(const QString &name)
{
    drop();
    if (!name.isEmpty())
        g_preload = new Preload(name);
}

Taken take(const QString &name, ProgressListener *listener)
{
    // A request for another file gets an empty Taken and leaves the preload in place for its own
    // file.
    if (!g_preload || g_preload->name() != QFileInfo(name).absoluteFilePath())
        return {};
    // The slot is cleared before waiting, so a preload is handed over at most once. The unique_ptr
    // deletes it on return, and by then its thread is already joined.
    const std::unique_ptr<Preload> p(std::exchange(g_preload, nullptr));
    return p->take(listener);
}

// Deleting null is a no-op, so calling this with no preload is harmless.
void drop()
{
    delete std::exchange(g_preload, nullptr);
}

} // namespace FilePreload
