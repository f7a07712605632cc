#include "app/singleinstance.h"

#include "settings/folders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QVariant>
#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <stdexcept>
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

QString SingleInstance::channelName(const QString &programPath)
{
    const QString key = QStringLiteral("OneInstUtilWnd:") + programPath + u'|' + QString::number(getuid()) + u'|' +
                        folders().settings;
    // Socket paths are short on this platform; a hash keeps the name within bounds.
    return QStringLiteral("quillon-") +
           QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(24));
}

bool SingleInstance::sendToFirst(const QString &channel, const QString &commandLine, int timeoutMs)
{
    QLocalSocket s;
    s.connectToServer(channel);
    if (!s.waitForConnected(timeoutMs / 4))
        return false;
    QByteArray msg;
    QDataStream out(&msg, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << qint32(QCoreApplication::applicationPid()) << qint32(commandLine.size());
    msg.append(reinterpret_cast<const char *>(commandLine.utf16()), commandLine.size() * 2);
    s.write(msg);
    if (!s.waitForBytesWritten(timeoutMs))
        return false;
    if (!waitForBytes(s, 4, timeoutMs))
        return false;
    QDataStream in(s.read(4));
    in.setByteOrder(QDataStream::LittleEndian);
    qint32 reply = 0;
    in >> reply;
    return reply == Handled;
}

bool SingleInstance::listen(const QString &channel)
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(channel)) {
        // A socket left behind by a crashed instance: nobody answers on it.
        QLocalSocket probe;
        probe.connectToServer(channel);
        if (probe.waitForConnected(500))
            return false;
        QLocalServer::removeServer(channel);
        if (!m_server->listen(channel))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::handleConnection);
    return true;
}

void SingleInstance::handleConnection()
{
    while (QLocalSocket *raw = m_server->nextPendingConnection()) {
        QPointer<QLocalSocket> s(raw);
        connect(raw, &QLocalSocket::disconnected, raw, &QObject::deleteLater);
        auto tryRead = [this, s]() {
            if (!s || s->property("done").toBool() || s->bytesAvailable() < 8)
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
            const QString line(reinterpret_cast<const QChar *>(data.constData()), count);
            bool allow = false;
            emit newInstance(SplitCommandLine(line), &allow);
            if (!s)
                return;
            QByteArray reply;
            QDataStream out(&reply, QIODevice::WriteOnly);
            out.setByteOrder(QDataStream::LittleEndian);
            out << qint32(Handled);
            s->write(reply);
            s->flush();
        };
        connect(raw, &QLocalSocket::readyRead, this, tryRead);
        tryRead();
    }
}

QStringList SingleInstance::SplitCommandLine(const QString &commandLine)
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

QString SingleInstance::JoinCommandLine(const QStringList &args)
{
    QStringList parts;
    for (const QString &a : args)
        parts << (a.contains(u' ') || a.isEmpty() ? u'"' + a + u'"' : a);
    return parts.join(u' ');
}
