/*
 * Answers Win32-style monitor queries (system metrics, monitor from a rectangle or window, monitor
 * info) from Qt's screen list. A monitor handle is a screen's 1-based position in
 * QGuiApplication::screens(), and 0 means no monitor. Every rectangle handed out passes through
 * qtGlobalToVirtualDesktop, so coordinates count from the primary screen's top-left corner.
 * Choosing a monitor for a rectangle goes to pickMonitor, with the primary screen as its fallback
 * index.
 */
#include "QtMonitorPlatform.h"

#include <algorithm>
#include <vector>

#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QWindow>

#include "toolkit/Screen.h"

#include "MonitorPick.h"
#include "QtVirtualDesktop.h"

namespace display {

namespace {

constexpr std::int32_t MetricScreenWidth = 0;  // SM_CXSCREEN
constexpr std::int32_t MetricScreenHeight = 1; // SM_CYSCREEN

RECT32 toRect32(const QRect &qtGlobal)
{
    const QRect r = qtGlobalToVirtualDesktop(qtGlobal);
    // RECT32 keeps right and bottom exclusive: a 1280-wide screen whose left edge is at 1920, with
    // the primary at Qt's origin, gives left 1920 and right 3200.
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

std::vector<RECT32> monitorRects(const QList<QScreen *> &screens)
{
    std::vector<RECT32> rects;
    rects.reserve(static_cast<std::size_t>(screens.size()));
    for (const QScreen *screen : screens)
        rects.push_back(toRect32(screen->geometry()));
    return rects;
}

std::int32_t pickHandle(const RECT32 &rect, std::uint32_t flags)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // indexOf gives -1 when the primary is missing from the list; std::max turns that into 0.
    const int primary = static_cast<int>(screens.indexOf(QGuiApplication::primaryScreen()));
    const int position = pickMonitor(rect, monitorRects(screens), std::max(primary, 0), flags);
    // A negative position from pickMonitor becomes handle 0; any other is shifted by one, so the
    // first screen is handle 1.
    return position < 0 ? 0 : position + 1;
}

class ToolkitScreen : public ScreenObject {
public:
    float Width() const override { return toolkit::Screen::Width(); }
    float Height() const override { return toolkit::Screen::Height(); }
    float TwipsPerPixelX() const override { return toolkit::Screen::TwipsPerPixelX(); }
    float TwipsPerPixelY() const override { return toolkit::Screen::TwipsPerPixelY(); }
};

} // namespace

std::int32_t QtMonitorPlatform::GetSystemMetrics(std::int32_t index)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // With no screens every metric is 0, which also keeps primaryScreen() from being used while it
    // may be null.
    if (screens.isEmpty())
        return 0;
    switch (index) {
    case MetricScreenWidth:
        return QGuiApplication::primaryScreen()->geometry().width();
    case MetricScreenHeight:
        return QGuiApplication::primaryScreen()->geometry().height();
    case MetricMonitorCount:
        return static_cast<std::int32_t>(screens.size());
    case MetricVirtualLeft:
    case MetricVirtualTop:
    case MetricVirtualWidth:
    case MetricVirtualHeight: {
        // Starts as a null QRect, which |= ignores, so the result is the bounding box of all
        // screens.
        QRect desktop;
        for (const QScreen *screen : screens)
            desktop |= screen->geometry();
        const QRect r = qtGlobalToVirtualDesktop(desktop);
        return index == MetricVirtualLeft ? r.x()
            : index == MetricVirtualTop   ? r.y()
            : index == MetricVirtualWidth ? r.width()
                                          : r.height();
    }
    default:
        return 0;
    }
}

std::int32_t QtMonitorPlatform::MonitorFromRect(const RECT32 &rect, std::uint32_t flags)
{
    return pickHandle(rect, flags);
}

std::int32_t QtMonitorPlatform::MonitorFromWindow(std::int32_t hwnd, std::uint32_t flags)
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    // handle() first: asking winId() of a window without one would create it.
    const auto found = std::find_if(windows.begin(), windows.end(), [hwnd](const QWindow *window) {
        return window->handle() && static_cast<qint64>(window->winId()) == hwnd;
    });
    if (found == windows.end())
        return 0;
    return pickHandle(toRect32((*found)->frameGeometry()), flags);
}

bool QtMonitorPlatform::GetMonitorInfoA(std::int32_t handle, MONITORINFO32 &info)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // Only handles from 1 to the screen count are valid, and only with cbSize set to this struct's
    // size.
    if (info.cbSize != sizeof(MONITORINFO32) || handle < 1 || handle > screens.size())
        return false;
    const QScreen *screen = screens.at(handle - 1);
    info.rcMonitor = toRect32(screen->geometry());
    info.rcWork = toRect32(screen->availableGeometry());
    info.dwFlags = screen == QGuiApplication::primaryScreen() ? MonitorInfoPrimary : 0;
    return true;
}

const ScreenObject &QtMonitorPlatform::Screen()
{
    // One shared instance, built on first call.
    static const ToolkitScreen screen{};
    return screen;
}

MonitorPlatform &defaultPlatform()
{
    static QtMonitorPlatform platform;
    return platform;
}

} // namespace display
