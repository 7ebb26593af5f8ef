// Before the application object exists: whether a display can be reached (X,
// or Wayland), and the environment that keeps the program from writing or
// starting anything (a session bus of its own, a runtime folder under /tmp).
// It does not connect to the display for the windows: Qt does.
#include "toolkit/Application.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <xcb/xcb.h>

namespace toolkit {

namespace {

// Where libdbus looks for the session bus before it would start one: the
// address given, or a socket of ours at $XDG_RUNTIME_DIR/bus.
bool sessionBusReachable()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return false;
    const QByteArray socket = qgetenv("XDG_RUNTIME_DIR") + "/bus";
    struct stat info {};
    return ::stat(socket.constData(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == ::getuid();
}

// Whether a Wayland compositor answers on WAYLAND_DISPLAY: a name in the
// runtime folder, or a path.
bool waylandReachable()
{
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        return false;
    const QByteArray path = name.startsWith('/') ? name : qgetenv("XDG_RUNTIME_DIR") + '/' + name;
    sockaddr_un address {};
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool reached = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return reached;
}

bool x11Reachable()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached;
}

} // namespace

void Application::prepareProcessEnvironment()
{
    // In a Wayland session with an X server beside it (XWayland), the windows
    // go through X: only there can they be placed on a monitor, centred, and
    // kept where they are. Wayland is used where X cannot be reached, and a
    // platform the user names is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")
        && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    // Without a runtime directory Qt makes one under /tmp and leaves it
    // behind; the session's own is the one to use when the variable is lost.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray sessionRuntime = "/run/user/" + QByteArray::number(::getuid());
        struct stat info {};
        if (::stat(sessionRuntime.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
            && (info.st_mode & 0777) == 0700)
            qputenv("XDG_RUNTIME_DIR", sessionRuntime);
    }
    // Screen readers find the windows through the session bus, so the
    // session's bus is used where there is one. Where there is none, the
    // accessibility bridge's first look for it would make libdbus start a
    // bus of its own, which writes under $HOME and outlives the program; an
    // address that never connects prevents that.
    if (!sessionBusReachable())
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

bool Application::displayReachable()
{
    // A platform without a display (offscreen, for tests) needs none; the
    // desktop's platforms need X or Wayland.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;
    if (x11Reachable())
        return true;
    return waylandReachable();
}

} // namespace toolkit
