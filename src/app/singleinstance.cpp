#include "app/singleinstance.h"

#include "settings/folders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {
SingleInstance *g_instance = nullptr;

// Local sockets of our own (the channel needs little, and the toolkit's network module would cost
// every start its loading).
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

bool addressOf(const QString &path, sockaddr_un *address)
{
    const QByteArray name = QFile::encodeName(path);
    *address = {};
    address->sun_family = AF_UNIX;
    if (name.isEmpty() || size_t(name.size()) >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, name.constData(), size_t(name.size()));
    return true;
}

// Waits until fd is ready for events or the deadline passed.
bool waitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    pollfd p{fd, events, 0};
    for (;;) {
        const int r = ::poll(&p, 1, int(qMin<qint64>(deadline.remainingTime(), 1 << 30)));
        if (r > 0)
            return true;
        if (r == 0 || errno != EINTR)
            return false;
    }
}

// Sends or receives exactly size bytes; false when the socket closed or failed, or the deadline passed.
template <typename Transfer>
bool transferAll(int fd, short readiness, qsizetype size, const QDeadlineTimer &deadline, Transfer transfer)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = transfer(done);
        if (n > 0)
            done += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, readiness, deadline))
            continue;
        else
            return false;
    }
    return true;
}

bool writeAll(int fd, const QByteArray &data, const QDeadlineTimer &deadline)
{
    return transferAll(fd, POLLOUT, data.size(), deadline, [&](qsizetype done) {
        return ::send(fd, data.constData() + done, size_t(data.size() - done), MSG_NOSIGNAL);
    });
}

bool readExactly(int fd, char *out, qsizetype size, const QDeadlineTimer &deadline)
{
    return transferAll(fd, POLLIN, size, deadline,
                       [&](qsizetype done) { return ::recv(fd, out + done, size_t(size - done), 0); });
}

enum class Connect { Connected, Refused, TimedOut, Failed };

// A connected, non-blocking socket in fd.
Connect connectTo(const QString &path, Fd &fd, const QDeadlineTimer &deadline)
{
    sockaddr_un address;
    if (!addressOf(path, &address))
        return Connect::Failed;
    fd.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0)
        return Connect::Failed;
    if (::connect(fd.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return Connect::Connected;
    if (errno == ECONNREFUSED || errno == ENOENT)
        return Connect::Refused;
    if (errno != EAGAIN && errno != EINPROGRESS && errno != EINTR)
        return Connect::Failed;
    // The listener's queue is full: wait for room.
    if (!waitFor(fd.get(), POLLOUT, deadline))
        return Connect::TimedOut;
    int error = 0;
    socklen_t len = sizeof error;
    if (::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &len) != 0)
        return Connect::Failed;
    if (error == 0)
        return Connect::Connected;
    return error == ECONNREFUSED ? Connect::Refused : Connect::Failed;
}

// A folder that only this user can enter: a real directory (no link), ours, mode 0700.
bool isPrivateFolder(const QByteArray &path)
{
    struct stat st = {};
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()
           && (st.st_mode & 077) == 0;
}

QString runtimeFolder(QString *problem)
{
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && isPrivateFolder(xdg))
        return QFile::decodeName(xdg);
    // No usable runtime folder: a private one of ours in the temporary folder. Someone else
    // may have made it first; then it is not ours and not used.
    const QByteArray own = QFile::encodeName(QDir::tempPath()) + "/quillon-" + QByteArray::number(::getuid());
    if (::mkdir(own.constData(), 0700) != 0 && errno != EEXIST) {
        *problem = QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(QFile::decodeName(own));
        return {};
    }
    if (!isPrivateFolder(own)) {
        *problem = QStringLiteral("Der Ordner %1 gehört einem anderen Benutzer oder ist für andere zugänglich.")
                       .arg(QFile::decodeName(own));
        return {};
    }
    return QFile::decodeName(own);
}

enum class SocketFile { Missing, Ours, Foreign };

SocketFile socketFile(const QString &path)
{
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return SocketFile::Missing;
    return S_ISSOCK(st.st_mode) && st.st_uid == ::getuid() ? SocketFile::Ours : SocketFile::Foreign;
}

// The process at the other end of a connected local socket runs as this user.
bool peerIsThisUser(qintptr fd)
{
    struct ucred cred = {};
    socklen_t len = sizeof cred;
    return ::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

QByteArray int32Message(qint32 value)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << value;
    return out;
}
} // namespace

SingleInstance::SingleInstance(QObject *parent) : QObject(parent)
{
    if (g_instance)
        throw std::logic_error(QStringLiteral("Es kann nur ein einziges %1-Objekt erstellt werden")
                                   .arg(QStringLiteral("TInstanceCheck")).toStdString());
    g_instance = this;
}

SingleInstance::~SingleInstance()
{
    if (m_listener >= 0) {
        ::close(m_listener);
        // The socket goes with us, unless another start has put its own in its place.
        struct stat st = {};
        const QByteArray path = QFile::encodeName(m_channel);
        if (::lstat(path.constData(), &st) == 0 && quint64(st.st_ino) == m_socketInode)
            ::unlink(path.constData());
    }
    if (g_instance == this)
        g_instance = nullptr;
}

QString SingleInstance::runtimeFolderProblem()
{
    QString problem;
    runtimeFolder(&problem);
    return problem;
}

QString SingleInstance::channelName(const QString &programPath)
{
    QString problem;
    const QString folder = runtimeFolder(&problem);
    if (folder.isEmpty())
        return {};
    const QString key = QStringLiteral("OneInstUtilWnd:") + programPath + u'|' + QString::number(::getuid()) + u'|' +
                        folders().settings;
    // Socket paths are short on this platform; a hash keeps the name within bounds.
    return folder + QStringLiteral("/quillon-") +
           QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(24));
}

SingleInstance::HandOver SingleInstance::handOver(const QString &channel, const QString &commandLine, int timeoutMs)
{
    switch (socketFile(channel)) {
    case SocketFile::Missing: return HandOver::NoListener;
    case SocketFile::Foreign: return HandOver::NotOurs;
    case SocketFile::Ours: break;
    }
    Fd s;
    switch (connectTo(channel, s, QDeadlineTimer(qMin(timeoutMs, 2000)))) {
    case Connect::Connected: break;
    case Connect::Refused: return HandOver::NoListener; // a socket left behind by an instance that is gone
    case Connect::TimedOut:
    case Connect::Failed: return HandOver::NoAnswer;
    }
    if (!peerIsThisUser(s.get()))
        return HandOver::NotOurs;
    QByteArray msg;
    QDataStream out(&msg, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << qint32(QCoreApplication::applicationPid()) << qint32(commandLine.size());
    msg.append(reinterpret_cast<const char *>(commandLine.utf16()), commandLine.size() * 2);
    const QDeadlineTimer deadline(timeoutMs);
    char answer[4];
    if (!writeAll(s.get(), msg, deadline) || !readExactly(s.get(), answer, 4, deadline))
        return HandOver::NoAnswer;
    QDataStream in(QByteArray(answer, 4));
    in.setByteOrder(QDataStream::LittleEndian);
    qint32 reply = 0;
    in >> reply;
    return reply == Handled ? HandOver::Handled : HandOver::NoAnswer;
}

bool SingleInstance::listen(const QString &channel)
{
    if (channel.isEmpty() || m_listener >= 0)
        return false;
    switch (socketFile(channel)) {
    case SocketFile::Missing: break;
    case SocketFile::Foreign:
        // Put in our place by someone else: our folder, so we may remove it.
        QFile::remove(channel);
        break;
    case SocketFile::Ours: {
        Fd probe;
        if (connectTo(channel, probe, QDeadlineTimer(500)) == Connect::Connected)
            return false;
        QFile::remove(channel); // left behind by a crashed instance: nobody answers on it
        break;
    }
    }
    // The socket lies in a folder only this user can enter, and every peer is checked, so it needs
    // no access mode of its own.
    sockaddr_un address;
    if (!addressOf(channel, &address))
        return false;
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    // bind fails when another start got there first.
    if (fd.get() < 0 || ::bind(fd.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return false;
    struct stat st = {};
    if (::listen(fd.get(), 16) != 0 || ::lstat(address.sun_path, &st) != 0) {
        ::unlink(address.sun_path);
        return false;
    }
    m_listener = fd.release();
    m_channel = channel;
    m_socketInode = quint64(st.st_ino);
    auto *notifier = new QSocketNotifier(m_listener, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SingleInstance::handleConnection);
    return true;
}

namespace {
// One later start talking to the first instance. Its message is read as it arrives, from the event
// loop, never blocking it. The handler runs inside the socket's notification: it must not open
// windows or dialogs (it only queues).
class Peer : public QObject {
public:
    Peer(int fd, std::function<void(const QString &)> received, QObject *parent)
        : QObject(parent), m_fd(fd), m_notifier(fd, QSocketNotifier::Read), m_received(std::move(received))
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &Peer::readSome);
        // A sender that never completes its message is not kept forever.
        QTimer::singleShot(30000, this, &Peer::finish);
    }

private:
    void readSome()
    {
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::recv(m_fd.get(), buffer, sizeof buffer, 0);
            if (n > 0) {
                m_data.append(buffer, n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                break;
            finish(); // closed before the message was whole, or failed
            return;
        }
        if (m_data.size() < 8)
            return;
        QDataStream head(m_data.left(8));
        head.setByteOrder(QDataStream::LittleEndian);
        qint32 pid = 0, count = 0;
        head >> pid >> count;
        if (count < 0 || count > (1 << 24) || m_data.size() > 8 + qsizetype(count) * 2) {
            finish();
            return;
        }
        if (m_data.size() < 8 + qsizetype(count) * 2)
            return;
        writeAll(m_fd.get(), int32Message(SingleInstance::Handled), QDeadlineTimer(2000));
        m_received(QString(reinterpret_cast<const QChar *>(m_data.constData() + 8), count));
        finish();
    }
    void finish()
    {
        m_notifier.setEnabled(false);
        deleteLater();
    }

    Fd m_fd; // closed last
    QSocketNotifier m_notifier;
    QByteArray m_data;
    std::function<void(const QString &)> m_received;
};
} // namespace

void SingleInstance::handleConnection()
{
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return; // no more waiting
        }
        if (!peerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        new Peer(
            fd,
            [this](const QString &commandLine) {
                QStringList tokens = splitCommandLine(commandLine);
                for (QString &t : tokens)
                    t = fileNameOfToken(t);
                QMetaObject::invokeMethod(
                    this, [this, tokens] { emit newInstance(tokens); }, Qt::QueuedConnection);
            },
            this);
    }
}

QStringList SingleInstance::splitCommandLine(const QString &commandLine)
{
    QStringList tokens;
    QString current;
    bool inQuotes = false;
    bool inToken = false;
    for (const QChar c : commandLine) {
        if (c == u' ' && !inQuotes) {
            if (inToken) {
                tokens << current;
                current.clear();
                inToken = false;
            }
            continue;
        }
        if (c == u'"')
            inQuotes = !inQuotes;
        current += c;
        inToken = true;
    }
    if (inToken)
        tokens << current;
    return tokens;
}

namespace {
// A name the quoting rule cannot carry: a double quote or a control character in it.
bool needsUrlForm(const QString &a)
{
    return a.startsWith(u'/')
           && std::any_of(a.begin(), a.end(), [](QChar c) { return c == u'"' || c.unicode() < 0x20; });
}
} // namespace

QString SingleInstance::joinCommandLine(const QStringList &args)
{
    QStringList parts;
    for (const QString &a : args) {
        if (needsUrlForm(a))
            parts << QString::fromLatin1(QUrl::fromLocalFile(a).toEncoded());
        else
            parts << (a.contains(u' ') || a.isEmpty() ? u'"' + a + u'"' : a);
    }
    return parts.join(u' ');
}

QString SingleInstance::fileNameOfToken(const QString &token)
{
    return token.startsWith(QLatin1String("file:///")) ? QUrl(token).toLocalFile() : token;
}
