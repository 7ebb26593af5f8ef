// A form's window as the toolkit's neutral part makes, shows and drops it,
// the contract's properties of a window (its place and size in twips, whether
// it is enabled, its caption, icon and handle), and how the windows are kept
// in front of one another.
#include "toolkit/Form.h"

#include "toolkit/Application.h"
#include "toolkit/Backend.h"
#include "toolkit/Screen.h"
#include "toolkit/win32/FormFrames.h"
#include "toolkit/win32/FormWindow.h"

namespace toolkit {

// --- Form -------------------------------------------------------------------

FormWindow *backend::makeWindow(Form &form, const FormStyle &style) { return new FormWindow(form, style); }
Container &backend::containerOf(FormWindow &window) { return window; }
bool backend::isVisible(const FormWindow &window) { return IsWindowVisible(window.hwnd()) != FALSE; }
bool backend::isEnabled(const FormWindow &window) { return IsWindowEnabled(window.hwnd()) != FALSE; }

backend::MonitorId backend::monitorOf(const FormWindow &window)
{
    return MonitorFromWindow(window.hwnd(), MONITOR_DEFAULTTOPRIMARY);
}

backend::MonitorId backend::primaryMonitor() { return MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY); }

void backend::placeAtStart(FormWindow &window)
{
    HWND hwnd = window.hwnd();
    if (window.style().maximized) {
        coverPrimaryMonitor(hwnd);
    } else if (window.style().startPosition == StartPosition::CenterScreen) {
        centreOnPrimary(hwnd);
    }
}

// A window kept in front of a disabled one is owned by it (see the z-order
// above).
void backend::keepInFrontOf(FormWindow &window, FormWindow &behind)
{
    HWND owner = behind.hwnd();
    SetWindowLongPtrW(window.hwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    if (GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_TOPMOST)
        SetWindowPos(window.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void backend::showWindow(FormWindow &window)
{
    HWND hwnd = window.hwnd();
    if (IsWindowEnabled(hwnd)) {
        ShowWindow(hwnd, SW_SHOW);
        SetForegroundWindow(hwnd);
    } else {
        ShowWindow(hwnd, SW_SHOWNA);
    }
}

void backend::dropWindow(FormWindow *window)
{
    window->m_form = nullptr;
    ShowWindow(window->hwnd(), SW_HIDE);
    // The handler that unloaded it may still run in its controls.
    PostMessageW(window->hwnd(), win32::MessageDropWindow, 0, 0);
}

void backend::destroyWindow(FormWindow *window)
{
    window->m_form = nullptr;
    DestroyWindow(window->hwnd());
}

// A window's place and outer size are counted in the screen object's twips,
// as the monitors' rectangles are, on every monitor: the program sizes the
// backdrops and places windows from those rectangles.
float Form::Left() { return Screen::twipsX(frameOf(window().hwnd()).left); }
float Form::Top() { return Screen::twipsY(frameOf(window().hwnd()).top); }
float Form::Width()
{
    const RECT frame = frameOf(window().hwnd());
    return Screen::twipsX(frame.right - frame.left);
}
float Form::Height()
{
    const RECT frame = frameOf(window().hwnd());
    return Screen::twipsY(frame.bottom - frame.top);
}

void Form::setLeft(float twips)
{
    HWND hwnd = window().hwnd();
    moveFrame(hwnd, Screen::pixelsX(twips), frameOf(hwnd).top);
}

void Form::setTop(float twips)
{
    HWND hwnd = window().hwnd();
    moveFrame(hwnd, frameOf(hwnd).left, Screen::pixelsY(twips));
}

void Form::setWidth(float twips)
{
    HWND hwnd = window().hwnd();
    const RECT frame = frameOf(hwnd);
    resizeFrame(hwnd, Screen::pixelsX(twips), frame.bottom - frame.top);
}

void Form::setHeight(float twips)
{
    HWND hwnd = window().hwnd();
    const RECT frame = frameOf(hwnd);
    resizeFrame(hwnd, frame.right - frame.left, Screen::pixelsY(twips));
}

void Form::Move(float left, double top) { moveFrame(window().hwnd(), Screen::pixelsX(left), Screen::pixelsY(top)); }

bool Form::Enabled() { return IsWindowEnabled(window().hwnd()) != FALSE; }
void Form::setEnabled(bool enabled) { EnableWindow(window().hwnd(), enabled ? TRUE : FALSE); }
Text Form::Caption() { return win32::windowText(window().hwnd()); }

void Form::setIcon(const Icon &icon)
{
    window().m_style.icon = icon;
    window().setIcons(icon);
}

int64_t Form::hwnd() { return static_cast<int64_t>(reinterpret_cast<intptr_t>(window().hwnd())); }

// Once enabled, a window lets the windows it owns go: see the z-order above.
void FormBackend::enabledChanged(Form &self)
{
    const FormWindow *window = backend::windowOf(self);
    if (!window || !IsWindowEnabled(window->hwnd()))
        return;
    HWND own = window->hwnd();
    for (Form *form : backend::formsLoaded()) {
        HWND other = hwndOf(*form);
        if (form != &self && GetWindow(other, GW_OWNER) == own)
            SetWindowLongPtrW(other, GWLP_HWNDPARENT, 0);
    }
}

HWND win32::newestEnabledWindow()
{
    const FormWindow *newest = backend::newestEnabledWindow();
    return newest ? newest->hwnd() : nullptr;
}

} // namespace toolkit
