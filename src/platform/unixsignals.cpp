/*
 * Bridges SIGTERM and SIGINT into the event loop through a socket pair: the handler writes the
 * signal number as a byte into one end, and a QSocketNotifier on the other end reads it and emits
 * terminateRequested().
 */
#include "platform/unixsignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};
UnixSignals *g_instance = nullptr;

extern "C" void onTerminateSignal(int sig)
{
    // errno is restored because write() may change it under the interrupted code.
    const int saved = errno;
    const char byte = char(sig);
    // Nothing else is async-signal-safe enough to do here.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[0], &byte, 1);
    errno = saved;
}
} // namespace

UnixSignals *UnixSignals::install()
{
    if (!g_instance)
        g_instance = new UnixSignals;
    return g_instance;
}

UnixSignals::UnixSignals() : QObject(QCoreApplication::instance())
{
    // If the pair cannot be made, no handlers are installed and both signals keep their default
    // action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    ::fcntl(g_pipe[0], F_SETFL, ::fcntl(g_pipe[0], F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UnixSignals::readPipe);

    struct sigaction sa = {};
    sa.sa_handler = onTerminateSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

UnixSignals::~UnixSignals()
{
    // The default actions return before the sockets close, so the handler never writes to a closed
    // descriptor.
    struct sigaction sa = {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    for (int &fd : g_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    g_instance = nullptr;
}

void UnixSignals::readPipe()
{
    char byte = 0;
    if (::read(g_pipe[1], &byte, 1) == 1) {
        m_lastSignal = byte;
        emit terminateRequested();
    }
}
