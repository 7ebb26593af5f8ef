// The top-level window of a loaded form: user32's messages that reach the
// form's handlers, and its layout at its monitor's DPI.
#include "toolkit/win32/FormWindow.h"

#include "toolkit/Application.h"
#include "toolkit/Backend.h"
#include "toolkit/Keys.h"
#include "toolkit/Screen.h"
#include "toolkit/win32/ChildWindow.h"
#include "toolkit/win32/FormFrames.h"

namespace toolkit {

namespace {

const wchar_t *const FormClass = L"ZelorForm";

DWORD styleFor(const FormStyle &style)
{
    if (style.border == Border::None)
        return WS_POPUP | WS_CLIPCHILDREN;
    // Fixed single: caption and system menu, no minimise or maximise box, no
    // sizing frame.
    return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
}

DWORD exStyleFor(const FormStyle &style)
{
    DWORD exStyle = WS_EX_CONTROLPARENT;
    exStyle |= style.showInTaskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
    // A backdrop covers its monitor, the taskbar included: only a topmost
    // window lies over the taskbar whichever window is active.
    if (style.staysBehindWhileDisabled)
        exStyle |= WS_EX_TOPMOST;
    return exStyle;
}

} // namespace

// --- FormWindow -------------------------------------------------------------

void FormWindow::registerClass()
{
    static const bool registered = win32::registerWindowClass(FormClass, procedure) != nullptr;
    (void)registered;
}

// The outer size of a window whose client area is the form's at a DPI.
SIZE frameSize(const FormStyle &style, int dpi)
{
    RECT frame{0, 0, win32::pixelsAt(style.clientWidth, dpi), win32::pixelsAt(style.clientHeight, dpi)};
    win32::adjustWindowRect(frame, styleFor(style), exStyleFor(style), dpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

FormWindow::FormWindow(Form &form, const FormStyle &style)
    : m_form(&form), m_style(style), m_dpi(win32::primaryDpi())
{
    registerClass();
    if (style.backColor)
        m_background = CreateSolidBrush(win32::colorRef(*style.backColor));
    // Made on the primary monitor, at its DPI; a window that the system puts
    // on another monitor takes that one's scale from WM_DPICHANGED.
    const SIZE frame = frameSize(style, m_dpi);
    const bool byDefault = style.startPosition == StartPosition::WindowsDefault && style.border != Border::None;
    const int at = byDefault ? CW_USEDEFAULT : 0;
    CreateWindowExW(exStyleFor(style), FormClass, win32::wide(style.caption), styleFor(style), at, at, frame.cx,
                    frame.cy, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (style.border != Border::None && win32::monitorDpiOf(hwnd()) != m_dpi) {
        RECT placed{};
        GetWindowRect(hwnd(), &placed);
        takeScale(win32::monitorDpiOf(hwnd()), placed);
    }
    if (!style.icon.isNull())
        setIcons(style.icon);
    if (style.border == Border::FixedSingle) {
        // The system menu offers only what the window can do.
        HMENU menu = GetSystemMenu(hwnd(), FALSE);
        for (UINT command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
            DeleteMenu(menu, command, MF_BYCOMMAND);
        if (!style.movable)
            DeleteMenu(menu, SC_MOVE, MF_BYCOMMAND);
    }
}

void FormWindow::setIcons(Icon icon)
{
    SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(win32::icon(icon, false, m_dpi)));
    SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(win32::icon(icon, true, m_dpi)));
}

// The window is laid out anew at a DPI: the controls at their twips bounds
// with fonts made for it, the icons in its size; and a window with a border
// takes the client area of its twips, at the place the system suggests.
void FormWindow::takeScale(int dpi, const RECT &suggested)
{
    if (m_style.border != Border::None) {
        const SIZE frame = frameSize(m_style, dpi);
        SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, frame.cx, frame.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // Where the title bar and borders keep another DPI's size than the
        // one asked for (a system without per-monitor metrics), the frame
        // takes up the difference, so that the client area is the twips'.
        RECT client{};
        GetClientRect(hwnd(), &client);
        const int wantedWidth = win32::pixelsAt(m_style.clientWidth, dpi);
        const int wantedHeight = win32::pixelsAt(m_style.clientHeight, dpi);
        if (client.right != wantedWidth || client.bottom != wantedHeight)
            resizeFrame(hwnd(), frame.cx + wantedWidth - client.right, frame.cy + wantedHeight - client.bottom);
    }
    if (dpi == m_dpi)
        return;
    m_dpi = dpi;
    EnumChildWindows(
        hwnd(),
        [](HWND child, LPARAM dpi) -> BOOL {
            if (Native *control = win32::nativeOf(child))
                win32::rescale(*control, static_cast<int>(dpi));
            return TRUE;
        },
        dpi);
    if (!m_style.icon.isNull())
        setIcons(m_style.icon);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

int win32::layoutDpi(HWND hwnd)
{
    const FormWindow *window = FormWindow::of(GetAncestor(hwnd, GA_ROOT));
    return window ? window->dpi() : primaryDpi();
}

FormWindow::~FormWindow()
{
    if (m_background)
        DeleteObject(m_background);
}

FormWindow *FormWindow::of(HWND hwnd)
{
    if (!hwnd || GetWindowLongPtrW(hwnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&procedure))
        return nullptr;
    return reinterpret_cast<FormWindow *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

bool win32::isFormWindow(HWND hwnd) { return FormWindow::of(hwnd) != nullptr; }

LRESULT CALLBACK FormWindow::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *self = static_cast<FormWindow *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        self->m_native.hwnd = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto *self = reinterpret_cast<FormWindow *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        delete self; // its controls and timers with it
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->handle(message, wParam, lParam);
}

void FormWindow::restoreFocus()
{
    if (m_style.getsKeys) {
        SetFocus(hwnd());
        return;
    }
    HWND target = m_focus;
    if (!target || !IsWindow(target) || !IsWindowEnabled(target) || !IsWindowVisible(target))
        target = GetNextDlgTabItem(hwnd(), nullptr, FALSE);
    SetFocus(target ? target : hwnd());
}

LRESULT FormWindow::colorStatic(HDC dc, HWND control)
{
    const Native *native = win32::nativeOf(control);
    HBRUSH background = m_background ? m_background : GetSysColorBrush(COLOR_BTNFACE);
    if (native && native->foreColor)
        SetTextColor(dc, *native->foreColor);
    if (native && native->transparent) {
        win32::paintBehind(control, dc, background);
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    }
    SetBkColor(dc, m_style.backColor ? win32::colorRef(*m_style.backColor) : GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(background);
}

LRESULT FormWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND self = hwnd();
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(self, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client,
                 m_background ? m_background : GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_CTLCOLORSTATIC:
        return colorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_COMMAND:
        if (Native *control = win32::nativeOf(reinterpret_cast<HWND>(lParam)); control && control->command)
            control->command(HIWORD(wParam));
        return 0; // IDOK and IDCANCEL from the dialog keys press nothing
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MOVE: // the system menu's Move, and a drag of the title bar
            if (!m_style.movable)
                return 0;
            break;
        case SC_SIZE:
        case SC_MINIMIZE:
        case SC_MAXIMIZE:
            return 0;
        case SC_CLOSE: { // close box, Alt+F4, the system menu's Close
            m_closingBySystem = true;
            const LRESULT result = DefWindowProcW(self, message, wParam, lParam);
            m_closingBySystem = false;
            return result;
        }
        }
        break;
    case WM_CLOSE:
        // Through the window's own system commands, or a bare WM_CLOSE that
        // another program posted (the task manager's End task, taskkill).
        if (m_form)
            FormEvents::closeRequested(*m_form, m_closingBySystem ? CloseCommand : OutsideRequest);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE; // the end of the session is never refused
    case WM_ENDSESSION:
        if (wParam)
            win32::sessionEnds();
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (m_form && m_style.getsKeys) {
            int16_t shift = 0;
            if (GetKeyState(VK_SHIFT) < 0)
                shift |= vbShiftMask;
            if (GetKeyState(VK_CONTROL) < 0)
                shift |= vbCtrlMask;
            if (GetKeyState(VK_MENU) < 0)
                shift |= vbAltMask;
            FormEvents::keyDown(*m_form, static_cast<int16_t>(wParam), shift);
        }
        if (message == WM_KEYDOWN)
            return 0;
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focused = GetFocus();
            if (focused && IsChild(self, focused))
                m_focus = focused;
        } else if (!HIWORD(wParam)) {
            restoreFocus();
        }
        return 0;
    case WM_SETFOCUS:
        if (!m_style.getsKeys)
            restoreFocus();
        return 0;
    case WM_ENABLE:
        if (m_form)
            FormBackend::enabledChanged(*m_form);
        return 0;
    case WM_DPICHANGED:
    case WM_DISPLAYCHANGE:
    case WM_SETTINGCHANGE:
        if (hearMonitorChange(message, wParam, lParam))
            return 0;
        break;
    case win32::MessageDropWindow:
        DestroyWindow(self);
        return 0;
    }
    return DefWindowProcW(self, message, wParam, lParam);
}

} // namespace toolkit
