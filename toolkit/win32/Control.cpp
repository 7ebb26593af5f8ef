// Geometry and state common to every control, over its child window.
#include "toolkit/Controls.h"

#include "toolkit/Screen.h"
#include "toolkit/win32/ChildWindow.h"
#include "toolkit/win32/FormWindow.h"

#include <commctrl.h>

namespace toolkit {

namespace {

// Ids from 100 up: never IDOK or IDCANCEL, which the dialog keys send.
int s_nextId = 100;

HWND hwndOf(const Control &control) { return control.native().hwnd; }

// The control's rectangle in its parent's client pixels.
RECT placed(const Control &control)
{
    RECT rect{};
    GetWindowRect(hwndOf(control), &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(hwndOf(control)), reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

void place(const Control &control, int left, int top, int width, int height)
{
    SetWindowPos(hwndOf(control), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

RECT win32::pixelBounds(const TwipsRect &bounds)
{
    const int left = Screen::pixelsX(bounds.left), top = Screen::pixelsY(bounds.top);
    return {left, top, left + Screen::pixelsX(bounds.width), top + Screen::pixelsY(bounds.height)};
}

std::unique_ptr<Native> win32::childWindow(Container &parent, const wchar_t *className, const Text &text, DWORD style,
                                           const TwipsRect &bounds, DWORD exStyle)
{
    const RECT at = pixelBounds(bounds);
    HWND hwnd = CreateWindowExW(exStyle, className, wide(text), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style,
                                at.left, at.top, at.right - at.left, at.bottom - at.top,
                                parent.nativeContainer().hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(s_nextId++)),
                                GetModuleHandleW(nullptr), nullptr);
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(defaultFont()), FALSE);
    auto native = std::make_unique<Native>(hwnd);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(native.get()));
    return native;
}

Native *win32::nativeOf(HWND hwnd)
{
    if (!hwnd || !(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD))
        return nullptr;
    return reinterpret_cast<Native *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

Control::Control(std::unique_ptr<Native> native) : m_native(std::move(native)) {}

// The child window goes with the form's window.
Control::~Control()
{
    if (IsWindow(m_native->hwnd) && win32::nativeOf(m_native->hwnd) == m_native.get())
        SetWindowLongPtrW(m_native->hwnd, GWLP_USERDATA, 0);
}

float Control::Left() const { return Screen::twipsX(placed(*this).left); }
float Control::Top() const { return Screen::twipsY(placed(*this).top); }
float Control::Width() const
{
    const RECT rect = placed(*this);
    return Screen::twipsX(rect.right - rect.left);
}
float Control::Height() const
{
    const RECT rect = placed(*this);
    return Screen::twipsY(rect.bottom - rect.top);
}

void Control::setLeft(float twips)
{
    const RECT rect = placed(*this);
    place(*this, Screen::pixelsX(twips), rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void Control::setTop(float twips)
{
    const RECT rect = placed(*this);
    place(*this, rect.left, Screen::pixelsY(twips), rect.right - rect.left, rect.bottom - rect.top);
}

void Control::setWidth(float twips)
{
    const RECT rect = placed(*this);
    place(*this, rect.left, rect.top, Screen::pixelsX(twips), rect.bottom - rect.top);
}

void Control::setHeight(float twips)
{
    const RECT rect = placed(*this);
    place(*this, rect.left, rect.top, rect.right - rect.left, Screen::pixelsY(twips));
}

void Control::setBounds(const TwipsRect &bounds)
{
    const RECT at = win32::pixelBounds(bounds);
    place(*this, at.left, at.top, at.right - at.left, at.bottom - at.top);
}

bool Control::Visible() const { return (GetWindowLongPtrW(hwndOf(*this), GWL_STYLE) & WS_VISIBLE) != 0; }
void Control::setVisible(bool visible) { ShowWindow(hwndOf(*this), visible ? SW_SHOWNA : SW_HIDE); }
bool Control::Enabled() const { return IsWindowEnabled(hwndOf(*this)) != FALSE; }
void Control::setEnabled(bool enabled) { EnableWindow(hwndOf(*this), enabled ? TRUE : FALSE); }

void Control::setFont(const Font &font)
{
    SendMessageW(hwndOf(*this), WM_SETFONT, reinterpret_cast<WPARAM>(win32::font(font)), TRUE);
}

// The common controls' tool tip, shown when the mouse rests on the control.
void Control::setToolTip(const Text &tip)
{
    Native &native = *m_native;
    HWND root = GetAncestor(native.hwnd, GA_ROOT);
    if (!native.toolTip) {
        native.toolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0,
                                         0, root, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V1_SIZE; // understood by every version of the common controls
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = root;
    tool.uId = reinterpret_cast<UINT_PTR>(native.hwnd);
    tool.lpszText = const_cast<wchar_t *>(win32::wide(tip));
    SendMessageW(native.toolTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(native.toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// Tab goes through the controls in this order: user32's dialog navigation
// follows the child windows' z-order, so they are stacked in it, the first
// one on top.
void setTabOrder(std::initializer_list<Control *> order)
{
    HWND previous = HWND_TOP;
    for (Control *control : order) {
        SetWindowPos(hwndOf(*control), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = hwndOf(*control);
    }
    if (order.size() == 0)
        return;
    HWND first = hwndOf(**order.begin());
    if (FormWindow *window = FormWindow::of(GetAncestor(first, GA_ROOT)))
        window->setFocusControl(first);
}

} // namespace toolkit
