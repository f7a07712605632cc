#include "app/singleinstance.h"

#include "settings/folders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
SingleInstance *g_instance = nullptr;

bool waitForBytes(QLocalSocket &s, qint64 n, int timeoutMs)
{
    while (s.bytesAvailable() < n)
        if (!s.waitForReadyRead(timeoutMs))
            return false;
    return true;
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
    QLocalSocket s;
    s.connectToServer(channel);
    if (!s.waitForConnected(qMin(timeoutMs, 2000))) {
        // Refused: a socket left behind by an instance that is gone.
        const auto e = s.error();
        return e == QLocalSocket::ConnectionRefusedError || e == QLocalSocket::ServerNotFoundError
                   ? HandOver::NoListener
                   : HandOver::NoAnswer;
    }
    if (!peerIsThisUser(s.socketDescriptor()))
        return HandOver::NotOurs;
    QByteArray msg;
    QDataStream out(&msg, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << qint32(QCoreApplication::applicationPid()) << qint32(commandLine.size());
    msg.append(reinterpret_cast<const char *>(commandLine.utf16()), commandLine.size() * 2);
    s.write(msg);
    if (!s.waitForBytesWritten(timeoutMs) || !waitForBytes(s, 4, timeoutMs))
        return HandOver::NoAnswer;
    QDataStream in(s.read(4));
    in.setByteOrder(QDataStream::LittleEndian);
    qint32 reply = 0;
    in >> reply;
    return reply == Handled ? HandOver::Handled : HandOver::NoAnswer;
}

bool SingleInstance::listen(const QString &channel)
{
    if (channel.isEmpty())
        return false;
    switch (socketFile(channel)) {
    case SocketFile::Missing: break;
    case SocketFile::Foreign:
        // Put in our place by someone else: our folder, so we may remove it.
        QFile::remove(channel);
        break;
    case SocketFile::Ours: {
        QLocalSocket probe;
        probe.connectToServer(channel);
        if (probe.waitForConnected(500))
            return false;
        QFile::remove(channel); // left behind by a crashed instance: nobody answers on it
        break;
    }
    }
    // The socket lies in a folder only this user can enter, and every peer is checked, so it
    // needs no access mode of its own (setting one makes a temporary folder on every start).
    m_server = new QLocalServer(this);
    if (!m_server->listen(channel))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::handleConnection);
    return true;
}

void SingleInstance::handleConnection()
{
    while (QLocalSocket *s = m_server->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        if (!peerIsThisUser(s->socketDescriptor())) {
            s->abort();
            s->deleteLater();
            continue;
        }
        // A sender that never completes its message is not kept forever.
        QTimer::singleShot(30000, s, [s] {
            s->abort();
            s->deleteLater();
        });
        // Runs inside the socket's signals: it must not open windows or dialogs here (a nested
        // event loop could delete the socket under its own signal). It replies and queues.
        auto tryRead = [this, s]() {
            if (s->property("done").toBool() || s->bytesAvailable() < 8)
                return;
            QDataStream head(s->peek(8));
            head.setByteOrder(QDataStream::LittleEndian);
            qint32 pid = 0, count = 0;
            head >> pid >> count;
            if (count < 0 || count > (1 << 24)) {
                s->abort();
                return;
            }
            if (s->bytesAvailable() < 8 + qint64(count) * 2)
                return;
            s->setProperty("done", true);
            s->read(8);
            const QByteArray data = s->read(qint64(count) * 2);
            QStringList tokens = splitCommandLine(QString(reinterpret_cast<const QChar *>(data.constData()), count));
            for (QString &t : tokens)
                t = fileNameOfToken(t);
            s->write(int32Message(Handled));
            s->flush();
            QMetaObject::invokeMethod(this, [this, tokens] { emit newInstance(tokens); }, Qt::QueuedConnection);
        };
        connect(s, &QLocalSocket::readyRead, s, tryRead);
        tryRead();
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
