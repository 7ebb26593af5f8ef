// What the Win32 back end's files about forms share: a window's frame in
// pixels (read, moved, resized, centred on the primary monitor), the handle
// of a form's window, and the Win32 side of every form.
#pragma once

#include "toolkit/Backend.h"
#include "toolkit/Form.h"
#include "toolkit/Placement.h"
#include "toolkit/win32/FormWindow.h"

#include <algorithm>

namespace toolkit {

inline HWND hwndOf(const Form &form) { return backend::windowOf(form)->hwnd(); }

inline RECT primaryRect() { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

inline RECT frameOf(HWND hwnd)
{
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect;
}

inline void moveFrame(HWND hwnd, int left, int top)
{
    SetWindowPos(hwnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

inline void resizeFrame(HWND hwnd, int width, int height)
{
    SetWindowPos(hwnd, nullptr, 0, 0, std::max(0, width), std::max(0, height),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A window over the whole primary monitor.
inline void coverPrimaryMonitor(HWND hwnd)
{
    const RECT screen = primaryRect();
    SetWindowPos(hwnd, nullptr, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The frame of a window centred on the primary monitor.
inline void centreOnPrimary(HWND hwnd)
{
    const RECT screen = primaryRect(), frame = frameOf(hwnd);
    const PixelPoint at = centredOn(screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
                                    frame.right - frame.left, frame.bottom - frame.top);
    moveFrame(hwnd, at.x, at.y);
}

// The Win32 side of every form: how user32's messages reach a form's
// handlers, where a window goes when it is shown, and how windows are kept in
// front of disabled ones.
//
// How the z-order is kept: the backdrops are topmost windows, so that they
// lie over the taskbar. A window shown while another of ours on its monitor
// is disabled (a waiting backdrop, the progress window behind the partition
// window) becomes a window owned by the newest such window. user32 keeps an
// owned window above its owner whatever is clicked, makes it topmost with a
// topmost owner, and activates it when its disabled owner is clicked; a
// disabled window without owned windows is never activated by a click. Once
// the owner is enabled again it lets its owned windows go (they become
// unowned, still topmost), so that it comes to the front when clicked like
// any other window. The message box is owned by the newest enabled window of
// ours, and so stays in front of it and of everything that one is in front of.
struct FormBackend {
    static void enabledChanged(Form &self);
};

} // namespace toolkit
