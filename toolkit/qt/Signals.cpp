// SIGHUP, SIGINT and SIGTERM, as a session's end or a task manager sends
// them: every loaded window is asked to unload (SIGHUP as the session's end,
// the others as a request from outside). Other signals keep their defaults.
#include "toolkit/Application.h"

#include "toolkit/Form.h"
#include "toolkit/qt/ApplicationNative.h"

#include <QSocketNotifier>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace toolkit {

namespace {

int s_signalPipe[2] = {-1, -1};

void onSignal(int signalNumber)
{
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    const ssize_t written = ::write(s_signalPipe[1], &byte, 1); // async-signal-safe
    (void)written;
}

} // namespace

void Application::Native::watchTerminationSignals()
{
    // A signal handler may only write to a pipe; the event loop reads it and
    // asks the windows to unload, as a session end or a task manager would.
    if (::pipe(s_signalPipe) != 0)
        return;
    for (int fd : s_signalPipe)
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    auto *notifier = new QSocketNotifier(s_signalPipe[0], QSocketNotifier::Read, this);
    QObject::connect(notifier, &QSocketNotifier::activated, this, [] {
        unsigned char signalNumber = 0;
        if (::read(s_signalPipe[0], &signalNumber, 1) != 1)
            return;
        unloadAll(signalNumber == SIGHUP ? SessionEnding : OutsideRequest);
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : {SIGHUP, SIGINT, SIGTERM})
        ::sigaction(signalNumber, &action, nullptr);
}

void Application::Native::stopWatchingTerminationSignals()
{
    for (int &fd : s_signalPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

} // namespace toolkit
