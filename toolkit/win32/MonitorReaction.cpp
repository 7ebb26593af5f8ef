// What the Win32 back end does after a change of the monitors: the maximised
// windows cover the primary again, windows that lie on no monitor come back
// onto one, the windows kept in front come to the top of their band, and the
// window that was in front is in front again.
#include "toolkit/Backend.h"
#include "toolkit/win32/FormFrames.h"
#include "toolkit/win32/FormWindow.h"

#include <vector>

namespace toolkit {

// --- Monitors that change -----------------------------------------------------

namespace {

HWND s_inFrontBeforeChange = nullptr;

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

} // namespace

void backend::rememberWindowInFront() { s_inFrontBeforeChange = GetActiveWindow(); }

void backend::coverPrimaryWithMaximisedWindows()
{
    const RECT screen = primaryRect();
    for (Form *form : backend::formsLoaded()) {
        HWND hwnd = hwndOf(*form);
        if (backend::windowOf(*form)->style().maximized && IsWindowVisible(hwnd))
            SetWindowPos(hwnd, nullptr, screen.left, screen.top, screen.right - screen.left,
                         screen.bottom - screen.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void backend::bringWindowsOntoMonitors()
{
    // Backdrops are placed by their windows' own reaction; the message box
    // goes to the primary's centre, as the windows centred there.
    std::vector<HWND> ownedWindows;
    for (HWND hwnd : visibleWindowsOfThisThread()) {
        const FormWindow *window = FormWindow::of(hwnd);
        const bool ofForm = window && window->form();
        if (ofForm && window->style().border == Border::None)
            continue;
        if (GetWindow(hwnd, GW_OWNER))
            ownedWindows.push_back(hwnd);
        if (liesOnOneMonitor(hwnd))
            continue;
        if (ofForm && window->style().startPosition == StartPosition::WindowsDefault)
            placeWhereSystemPutsNewWindows(hwnd);
        else
            centreOnPrimary(hwnd);
    }
    // A backdrop made meanwhile is topmost over them: the windows kept in
    // front of others come to the top of their band again, owners before
    // what they own.
    for (auto it = ownedWindows.rbegin(); it != ownedWindows.rend(); ++it) {
        const bool topmost = GetWindowLongPtrW(GetWindow(*it, GW_OWNER), GWL_EXSTYLE) & WS_EX_TOPMOST;
        SetWindowPos(*it, topmost ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    HWND front = s_inFrontBeforeChange;
    if (!front || !IsWindow(front) || !IsWindowVisible(front) || !IsWindowEnabled(front))
        front = win32::newestEnabledWindow();
    if (front)
        SetForegroundWindow(front);
    s_inFrontBeforeChange = nullptr;
}

} // namespace toolkit
