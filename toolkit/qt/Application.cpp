#include "toolkit/Application.h"

#include "toolkit/Backend.h"
#include "toolkit/Form.h"
#include "toolkit/qt/QtBackend.h"
#include "toolkit/qt/ScreenReaderPlaces.h"
#include "toolkit/qt/X11.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>


namespace toolkit {

namespace {

constexpr int MsgBoxOk = 1;

// The default font of every window: a face that Debian's fonts-liberation
// provides, so that layouts are the same on every machine.
const char *const DefaultFontFamily = "Liberation Sans";
constexpr int DefaultFontPointSize = 8;

// The run loop is running: an exit() from inside it is Qt's own, when the
// display has gone away.
bool s_running = false;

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

// The display going away ends the desktop session: the program ends then as
// it does at the end of a session, with status 0. Qt's X11 plugin calls
// exit(1) when its connection breaks; no window can be unloaded any more.
void endOnLostDisplay()
{
    if (s_running)
        ::_exit(0);
}

int s_signalPipe[2] = {-1, -1};

void onSignal(int signalNumber)
{
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    const ssize_t written = ::write(s_signalPipe[1], &byte, 1); // async-signal-safe
    (void)written;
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


// The selection that the running prank owns on its display, and the message
// that a later start sends to the owner's window.
const char *const PrankSelection = "_ZELOR_OS_PRANK";
const char *const AnotherStartMessage = "_ZELOR_OS_ANOTHER_START";
constexpr uint8_t ClientMessageFormat = 32;
constexpr uint8_t SentEventBit = 0x80;

} // namespace

void backend::hideEveryWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        widget->hide();
}

Text backend::errorBoxText(int number, const std::string &description)
{
    return qt::fromQString(
        QStringLiteral("Run-time error '%1':\n\n%2").arg(number).arg(QString::fromStdString(description)));
}

Hooks &hooks()
{
    static Hooks h{
        [](int exitCode) { QCoreApplication::exit(exitCode); },
        [](const Text &prompt, int style, const Text &title) {
            const auto icon = style == vbCritical ? QMessageBox::Critical : QMessageBox::NoIcon;
            // The window it belongs to may be unloaded while it is open (the
            // session ends), and takes the box with it: the box must not live
            // on this stack.
            QPointer<QMessageBox> box = new QMessageBox(icon, qt::toQString(title), qt::toQString(prompt),
                                                        QMessageBox::Ok, QApplication::activeWindow());
            box->exec();
            delete box.data();
            return MsgBoxOk;
        },
    };
    return h;
}

void backend::runPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void processEndsWhenNoWindowIsLoaded()
{
    // Checked once the running handler has returned: it may still show a window.
    QTimer::singleShot(0, [] {
        if (Form::loadedForms().empty())
            backend::endProcess(0);
    });
}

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

void Application::print(Stream stream, const std::string &text)
{
    std::FILE *file = stream == Stream::Error ? stderr : stdout;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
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

struct Application::Native : QApplication, QAbstractNativeEventFilter {
    Native(int &argc, char **argv);
    ~Native() override;
    void watchTerminationSignals();
    void watchMonitors();
    bool event(QEvent *event) override;
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    std::function<void()> anotherStart;
    xcb_window_t selectionWindow = XCB_WINDOW_NONE;
    xcb_atom_t anotherStartMessage = XCB_ATOM_NONE;
};

bool Application::claimDisplay()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    xcb_connection_t *connection = x11::connection();
    if (!connection)
        return true;
    const xcb_atom_t selection = x11::atom(connection, PrankSelection);
    m_native->anotherStartMessage = x11::atom(connection, AnotherStartMessage);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;

    // An unmapped input-only window owns the selection: it is never shown.
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t overrideRedirect = 1;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    // Looking for an owner and taking the selection is one step for the
    // server, so that two starts at the same moment cannot both take it.
    xcb_grab_server(connection);
    xcb_window_t owner = XCB_WINDOW_NONE;
    if (auto *reply = xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection),
                                                    nullptr)) {
        owner = reply->owner;
        std::free(reply);
    }
    if (owner == XCB_WINDOW_NONE)
        xcb_set_selection_owner(connection, window, selection, XCB_CURRENT_TIME);
    xcb_ungrab_server(connection);

    if (owner == XCB_WINDOW_NONE) {
        m_native->selectionWindow = window;
        m_native->installNativeEventFilter(m_native.get());
        xcb_flush(connection);
        return true;
    }
    xcb_destroy_window(connection, window);
    xcb_client_message_event_t request {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = ClientMessageFormat;
    request.window = owner;
    request.type = m_native->anotherStartMessage;
    xcb_send_event(connection, 0, owner, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&request));
    // A round trip: the request has reached the server before this process ends.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return false;
}

void Application::onAnotherStart(std::function<void()> handler) { m_native->anotherStart = std::move(handler); }

bool Application::Native::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~SentEventBit) != XCB_CLIENT_MESSAGE)
        return false;
    const auto *client = static_cast<const xcb_client_message_event_t *>(message);
    if (client->window != selectionWindow || client->type != anotherStartMessage)
        return false;
    if (anotherStart)
        runHandler(anotherStart);
    return true;
}

Application::Application(int &argc, char **argv) : m_native(std::make_unique<Native>(argc, argv)) {}

Application::~Application() = default;

int Application::exec()
{
    s_running = true;
    const int exitCode = QApplication::exec();
    s_running = false;
    return exitCode;
}

Application::Native::Native(int &argc, char **argv) : QApplication(argc, argv)
{
    setQuitOnLastWindowClosed(false); // the program ends when no window is loaded
    setFont(QFont(QString::fromLatin1(DefaultFontFamily), DefaultFontPointSize));
    // The program joins the desktop's session only to hear of its end. A
    // checkpoint saves nothing, and the session is told never to start the
    // program again.
    const auto neverRestart = [](QSessionManager &manager) {
        manager.setRestartHint(QSessionManager::RestartNever);
    };
    QObject::connect(this, &QGuiApplication::commitDataRequest, this, neverRestart);
    QObject::connect(this, &QGuiApplication::saveStateRequest, this, neverRestart);
    watchTerminationSignals();
    watchMonitors();
    qt::tellScreenReadersRootPixels();
    std::atexit(endOnLostDisplay);
}

Application::Native::~Native()
{
    for (int &fd : s_signalPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

// Every change of the screens that Qt reports: a screen added or removed, the
// primary changed, a screen's geometry, work area or DPI.
void Application::Native::watchMonitors()
{
    const auto watch = [this](QScreen *screen) {
        connect(screen, &QScreen::geometryChanged, this, [] { monitorsReported(); });
        connect(screen, &QScreen::availableGeometryChanged, this, [] { monitorsReported(); });
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, [] { monitorsReported(); });
    };
    for (QScreen *screen : screens())
        watch(screen);
    connect(this, &QGuiApplication::screenAdded, this, [watch](QScreen *screen) {
        watch(screen);
        monitorsReported();
    });
    connect(this, &QGuiApplication::screenRemoved, this, [] { monitorsReported(); });
    connect(this, &QGuiApplication::primaryScreenChanged, this, [] { monitorsReported(); });
}

bool Application::Native::event(QEvent *event)
{
    // The session manager's "die" at the end of the session. Qt would close
    // every window as if the program had unloaded it, and the language window
    // would hand over on the way out.
    if (event->type() == QEvent::Quit) {
        unloadAll(SessionEnding);
        return true;
    }
    return QApplication::event(event);
}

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

} // namespace toolkit
