#include "toolkit/Application.h"

#include "toolkit/Backend.h"
#include "toolkit/Form.h"
#include "toolkit/qt/QtBackend.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace toolkit {

namespace {

constexpr int MsgBoxOk = 1;

// The default font of every window: a face that Debian's fonts-liberation
// provides, so that layouts are the same on every machine.
const char *const DefaultFontFamily = "Liberation Sans";
constexpr int DefaultFontPointSize = 8;


#ifdef Q_OS_UNIX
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

int s_signalPipe[2] = {-1, -1};

void onSignal(int signalNumber)
{
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    const ssize_t written = ::write(s_signalPipe[1], &byte, 1); // async-signal-safe
    (void)written;
}
#endif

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
            QMessageBox box(icon, qt::toQString(title), qt::toQString(prompt), QMessageBox::Ok,
                            QApplication::activeWindow());
            box.exec();
            return MsgBoxOk;
        },
    };
    return h;
}

void DoEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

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
    // The program keeps no session state: without this, Qt joins the
    // desktop session over ICE.
    qunsetenv("SESSION_MANAGER");
#ifdef Q_OS_UNIX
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
#endif
}

struct Application::Native : QApplication {
    Native(int &argc, char **argv);
    ~Native() override;
    void watchTerminationSignals();
    void watchMonitors();
};

Application::Application(int &argc, char **argv) : m_native(std::make_unique<Native>(argc, argv)) {}

Application::~Application() = default;

int Application::exec() { return QApplication::exec(); }

Application::Native::Native(int &argc, char **argv) : QApplication(argc, argv)
{
    setQuitOnLastWindowClosed(false); // the program ends when no window is loaded
    setFont(QFont(QString::fromLatin1(DefaultFontFamily), DefaultFontPointSize));
    QObject::connect(this, &QGuiApplication::commitDataRequest, this, [](QSessionManager &) {
        unloadAll(SessionEnding);
    });
    watchTerminationSignals();
    watchMonitors();
}

Application::Native::~Native()
{
#ifdef Q_OS_UNIX
    for (int &fd : s_signalPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
#endif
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

void Application::Native::watchTerminationSignals()
{
#ifdef Q_OS_UNIX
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
#endif
}

} // namespace toolkit
