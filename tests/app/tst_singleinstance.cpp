// The channel between a later start and the first instance, over real local sockets.
#include "app/singleinstance.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// A bare socket at path: listening (but never answering) or bound and closed again (left behind).
int bareSocket(const QString &path, bool listening)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(a.sun_path, name.constData(), size_t(name.size()));
    if (::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0)
        return -1;
    if (listening)
        ::listen(fd, 4);
    else
        ::close(fd);
    return listening ? fd : 0;
}

// Hands over on another thread while this one runs the listener's event loop.
SingleInstance::HandOver handOverWhileServing(const QString &channel, const QString &line, int timeoutMs = 5000)
{
    auto result = std::async(std::launch::async, [&] { return SingleInstance::handOver(channel, line, timeoutMs); });
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QTest::qWait(10);
    return result.get();
}
} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void laterStartIsHeard()
    {
        QTemporaryDir dir;
        const QString channel = dir.filePath("kanal");
        {
            SingleInstance first;
            QVERIFY(first.listen(channel));
            QStringList heard;
            connect(&first, &SingleInstance::newInstance, this, [&](const QStringList &t) { heard = t; });
            const QString line = SingleInstance::joinCommandLine({"/usr/bin/quillon", "/tmp/ä b.txt", "/tmp/x\"y.c"});
            QCOMPARE(handOverWhileServing(channel, line), SingleInstance::HandOver::Handled);
            QTRY_COMPARE(heard, (QStringList{"/usr/bin/quillon", "\"/tmp/ä b.txt\"", "/tmp/x\"y.c"}));
            // Each later start is heard on a connection of its own.
            QCOMPARE(handOverWhileServing(channel, "/usr/bin/quillon"), SingleInstance::HandOver::Handled);
            QTRY_COMPARE(heard, QStringList{"/usr/bin/quillon"});
        }
        // The first instance takes its socket along when it ends.
        QVERIFY(!QFileInfo::exists(channel));
    }

    void brokenPeersLeaveTheListenerWorking()
    {
        QTemporaryDir dir;
        const QString channel = dir.filePath("kanal");
        SingleInstance first;
        QVERIFY(first.listen(channel));
        int heard = 0;
        connect(&first, &SingleInstance::newInstance, this, [&] { ++heard; });
        // Half a message, then gone; a count that cannot be; nothing at all.
        const QByteArray partial("\x01\x00\x00\x00\x05\x00\x00\x00"
                                 "a\0",
                                 10);
        const QByteArray absurd("\x01\x00\x00\x00\xff\xff\xff\x7f", 8);
        for (const QByteArray &bytes : {partial, absurd, QByteArray()}) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un a{};
            a.sun_family = AF_UNIX;
            const QByteArray name = QFile::encodeName(channel);
            std::memcpy(a.sun_path, name.constData(), size_t(name.size()));
            QVERIFY(::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0);
            QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
            QTest::qWait(50);
            ::close(fd);
        }
        QTest::qWait(50);
        QCOMPARE(heard, 0);
        QCOMPARE(handOverWhileServing(channel, "/usr/bin/quillon"), SingleInstance::HandOver::Handled);
        QTRY_COMPARE(heard, 1);
    }

    void silentOrVanishedListener()
    {
        QTemporaryDir dir;
        // Someone listens but never answers: the later start gives up in time.
        const QString silent = dir.filePath("still");
        const int fd = bareSocket(silent, true);
        QVERIFY(fd > 0);
        QElapsedTimer t;
        t.start();
        QCOMPARE(SingleInstance::handOver(silent, "/usr/bin/quillon", 300), SingleInstance::HandOver::NoAnswer);
        QVERIFY(t.elapsed() < 3000);
        ::close(fd);
        // A socket left behind by an instance that is gone: nobody listens, and the next start
        // takes it.
        const QString stale = dir.filePath("alt");
        QCOMPARE(bareSocket(stale, false), 0);
        QCOMPARE(SingleInstance::handOver(stale, "/usr/bin/quillon"), SingleInstance::HandOver::NoListener);
        SingleInstance next;
        QVERIFY(next.listen(stale));
        QCOMPARE(handOverWhileServing(stale, "/usr/bin/quillon"), SingleInstance::HandOver::Handled);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
