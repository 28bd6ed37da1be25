/*
 * Turns SIGTERM, SIGINT and SIGHUP into Qt events through a socket pair. The signal handler writes
 * a byte into one end. A socket notifier on the other end, serviced on the window thread, reads
 * that byte and calls the handler.
 */
#include "ui/TerminationSignals.h"

#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace plimo {

namespace {

// Index 0 is written by the signal handler and index 1 is read by the notifiers; both stay -1
// until CatchSignals succeeds.
int g_signalPipe[2] = {-1, -1};

// Only async-signal-safe work here: one byte into the pipe.
extern "C" void WriteSignalByte(int signalNumber) {
    const char byte = static_cast<char>(signalNumber);
    const int savedErrno = errno;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
    errno = savedErrno;
}

bool CatchSignals() {
    // Already set up: later calls reuse the same socket pair and signal handlers.
    if (g_signalPipe[0] != -1) return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) {
        g_signalPipe[0] = g_signalPipe[1] = -1;
        return false;
    }
    struct sigaction action {};
    action.sa_handler = WriteSignalByte;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes the system calls that a signal interrupts.
    action.sa_flags = SA_RESTART;
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) sigaction(signalNumber, &action, nullptr);
    return true;
}

}  // namespace

bool OnTerminationSignal(QObject* context, std::function<void()> handler) {
    if (!CatchSignals()) return false;
    auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [handler = std::move(handler)] {
        char byte = 0;
        // One byte is written per signal, so the handler runs once for each byte read.
        if (::read(g_signalPipe[1], &byte, 1) == 1) handler();
    });
    return true;
}

}  // namespace plimo
