// Where the Win32 back end hears of a change of the monitors (the messages
// that user32 sends the forms' windows), and what it does differently from
// other platforms in the reaction that toolkit/MonitorChanges.cpp writes
// once: how a maximised window covers the primary, how a window comes back
// onto a monitor, how the windows kept in front come to the top of their band
// and how one comes to the front. Which windows, and when, is not decided here.
#include "toolkit/MonitorChanges.h"

#include "toolkit/Backend.h"
#include "toolkit/win32/FormFrames.h"
#include "toolkit/win32/FormWindow.h"

#include <vector>

namespace toolkit {

namespace {

HWND hwndOf(backend::TopWindow window) { return static_cast<HWND>(const_cast<void *>(window)); }

bool liesOnOneMonitor(HWND hwnd)
{
    const RECT frame = frameOf(hwnd);
    const HMONITOR monitor = MonitorFromRect(&frame, MONITOR_DEFAULTTONULL);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoW(monitor, &info))
        return false;
    RECT common{};
    return IntersectRect(&common, &frame, &info.rcMonitor) && EqualRect(&common, &frame);
}

// Where the system would put a new window now: asked of a window that is
// never shown.
void placeWhereSystemPutsNewWindows(HWND hwnd)
{
    HWND probe = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_OVERLAPPED, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!probe) {
        centreOnPrimary(hwnd);
        return;
    }
    const RECT at = frameOf(probe);
    DestroyWindow(probe);
    moveFrame(hwnd, at.left, at.top);
    if (!liesOnOneMonitor(hwnd))
        centreOnPrimary(hwnd);
}

std::vector<HWND> visibleWindowsOfThisThread()
{
    std::vector<HWND> windows;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM list) -> BOOL {
            if (IsWindowVisible(hwnd))
                reinterpret_cast<std::vector<HWND> *>(list)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// A backdrop of a loaded form.
bool isBackdrop(HWND hwnd)
{
    const FormWindow *window = FormWindow::of(hwnd);
    return window && window->form() && window->style().border == Border::None;
}

} // namespace

// WM_DPICHANGED, WM_DISPLAYCHANGE and a new work area. A window with a border
// takes its new monitor's scale; a backdrop keeps the pixels of the monitor it
// was sized to, and lays out its controls in the screen object's twips, the
// primary's. Either way the windows are put back as after any other change
// of the monitors.
bool FormWindow::hearMonitorChange(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DPICHANGED:
        win32::forgetPrimaryDpi();
        takeScale(m_style.border == Border::None ? win32::primaryDpi() : HIWORD(wParam),
                  *reinterpret_cast<const RECT *>(lParam));
        monitorsReported();
        return true;
    case WM_DISPLAYCHANGE:
        win32::forgetPrimaryDpi();
        if (m_style.border == Border::None) // another primary may have another DPI
            takeScale(win32::primaryDpi(), frameOf(hwnd()));
        monitorsReported();
        return false;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETWORKAREA)
            monitorsReported();
        return false;
    }
    return false;
}

backend::TopWindow backend::topWindowOf(const FormWindow &window) { return window.hwnd(); }
backend::TopWindow backend::activeWindow() { return GetActiveWindow(); }

std::vector<backend::TopWindow> backend::visibleTopWindows()
{
    const std::vector<HWND> windows = visibleWindowsOfThisThread();
    return {windows.begin(), windows.end()};
}

bool backend::takesInput(TopWindow window)
{
    HWND hwnd = hwndOf(window);
    return IsWindow(hwnd) && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd);
}

bool backend::liesOnOneMonitor(TopWindow window) { return toolkit::liesOnOneMonitor(hwndOf(window)); }

void backend::coverPrimary(FormWindow &window) { coverPrimaryMonitor(window.hwnd()); }

// A window that the system placed goes where the system would put a new
// one; any other (a message box too) to the primary's centre, as the
// windows centred there.
void backend::moveOntoPrimary(TopWindow window)
{
    HWND hwnd = hwndOf(window);
    const FormWindow *formWindow = FormWindow::of(hwnd);
    if (formWindow && formWindow->form() && formWindow->style().startPosition == StartPosition::WindowsDefault)
        placeWhereSystemPutsNewWindows(hwnd);
    else
        centreOnPrimary(hwnd);
}

// A backdrop made meanwhile is topmost over them: the windows kept in front
// of others come to the top of their band again, owners before what they own.
void backend::raiseWindowsKeptInFront()
{
    std::vector<HWND> ownedWindows;
    for (HWND hwnd : visibleWindowsOfThisThread())
        if (!isBackdrop(hwnd) && GetWindow(hwnd, GW_OWNER))
            ownedWindows.push_back(hwnd);
    for (auto it = ownedWindows.rbegin(); it != ownedWindows.rend(); ++it) {
        const bool topmost = GetWindowLongPtrW(GetWindow(*it, GW_OWNER), GWL_EXSTYLE) & WS_EX_TOPMOST;
        SetWindowPos(*it, topmost ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void backend::bringToFront(TopWindow window)
{
    if (window)
        SetForegroundWindow(hwndOf(window));
}

} // namespace toolkit
