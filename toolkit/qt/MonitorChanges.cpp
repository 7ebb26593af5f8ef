// Where the Qt back end hears of a change of the monitors (every change of
// the screens that Qt reports), and what it does differently from other
// platforms in the reaction that toolkit/MonitorChanges.cpp writes once: how
// a maximised window covers the primary, how a window comes back onto it, and
// how one comes to the front. Which windows, and when, is not decided here.
#include "toolkit/MonitorChanges.h"

#include "toolkit/Backend.h"
#include "toolkit/qt/ApplicationNative.h"
#include "toolkit/qt/FormBackend.h"
#include "toolkit/qt/FormWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace toolkit {

namespace {

QWidget *widgetOf(backend::TopWindow window) { return const_cast<QWidget *>(static_cast<const QWidget *>(window)); }

} // namespace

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

backend::TopWindow backend::topWindowOf(const FormWindow &window) { return static_cast<const QWidget *>(&window); }
backend::TopWindow backend::activeWindow() { return QApplication::activeWindow(); }

std::vector<backend::TopWindow> backend::visibleTopWindows()
{
    std::vector<TopWindow> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            windows.push_back(window);
    return windows;
}

// A widget remembered earlier may have gone since: it counts only while it
// is still one of the top-level widgets.
bool backend::takesInput(TopWindow window)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find(windows.begin(), windows.end(), widgetOf(window));
    return found != windows.end() && (*found)->isVisible() && (*found)->isEnabled();
}

bool backend::liesOnOneMonitor(TopWindow window)
{
    const QRect frame = widgetOf(window)->frameGeometry();
    const QList<QScreen *> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&frame](const QScreen *screen) { return screen->geometry().contains(frame); });
}

void backend::coverPrimary(FormWindow &w)
{
    QScreen *primary = QGuiApplication::primaryScreen();
    if (w.isFullScreen() && w.screen() == primary && w.geometry() == primary->geometry())
        return;
    // Out of full screen first: a window manager keeps a full-screen
    // window on the monitor it is full screen on.
    w.setWindowState(Qt::WindowNoState);
    w.setGeometry(primary->geometry());
    FormBackend::makeFullScreenOn(w, primary);
}

// A form's window is centred as when it is shown, and stays there; any other
// (a message box) is centred once.
void backend::moveOntoPrimary(TopWindow window)
{
    QWidget *widget = widgetOf(window);
    if (auto *formWindow = dynamic_cast<FormWindow *>(widget)) {
        FormBackend::centreOnPrimaryScreen(*formWindow);
        return;
    }
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QRect frame = widget->frameGeometry();
    frame.moveCenter(screen.center());
    widget->move(frame.topLeft());
}

void backend::raiseWindowsKeptInFront() { FormBackend::raiseWindowsKeptInFront(); }

// A modal box of Qt's blocks the other windows without disabling them: while
// one is up, it is the window in front, whichever was chosen.
void backend::bringToFront(TopWindow window)
{
    QWidget *front = widgetOf(window);
    if (QWidget *modal = QApplication::activeModalWidget())
        front = modal;
    if (front) {
        front->raise();
        front->activateWindow();
    }
}

} // namespace toolkit
