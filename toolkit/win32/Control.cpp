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
    // GetWindowRect gives screen coordinates. Mapping both corners (two points) turns them into
    // the parent's client coordinates.
    GetWindowRect(hwndOf(control), &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(hwndOf(control)), reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

// The DPI the control's window is laid out in.
int dpiOf(const Control &control) { return win32::layoutDpi(hwndOf(control)); }

// Places the control at its twips bounds, kept for a later change of scale.
void place(const Control &control, const TwipsRect &bounds)
{
    // Stored before placing, so that a later rescale lays the control out from these twips.
    control.native().bounds = bounds;
    const RECT at = win32::pixelBounds(bounds, dpiOf(control));
    SetWindowPos(hwndOf(control), nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

RECT win32::pixelBounds(const TwipsRect &bounds, int dpi)
{
    // Left, top, width and height are each converted on their own. The right and bottom edges are
    // the left and top plus the converted size.
    const int left = pixelsAt(bounds.left, dpi), top = pixelsAt(bounds.top, dpi);
    return {left, top, left + pixelsAt(bounds.width, dpi), top + pixelsAt(bounds.height, dpi)};
}

void win32::rescale(Native &control, int dpi)
{
    // Order matters here: bounds, then font, then the control's own hook, which may read sizes
    // that depend on the new font. The last step repaints everything.
    const RECT at = pixelBounds(control.bounds, dpi);
    SetWindowPos(control.hwnd, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(control.hwnd, WM_SETFONT,
                 reinterpret_cast<WPARAM>(font(control.font.value_or(defaultFontDescription()), dpi)), FALSE);
    if (control.rescaled)
        control.rescaled();
    InvalidateRect(control.hwnd, nullptr, TRUE);
}

std::unique_ptr<Native> win32::childWindow(Container &parent, const wchar_t *className, const Text &text, DWORD style,
                                           const TwipsRect &bounds, DWORD exStyle)
{
    // The control is laid out at its parent window's DPI from the start.
    HWND parentWindow = parent.nativeContainer().hwnd;
    const int dpi = layoutDpi(parentWindow);
    const RECT at = pixelBounds(bounds, dpi);
    // Each control takes the next id from s_nextId as its child id, so ids never repeat within a
    // run.
    HWND hwnd = CreateWindowExW(exStyle, className, wide(text), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style,
                                at.left, at.top, at.right - at.left, at.bottom - at.top,
                                parentWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(s_nextId++)),
                                GetModuleHandleW(nullptr), nullptr);
    // HWND_TOP lays the newest control over its siblings, which is also where dialog navigation
    // starts until setTabOrder restacks them.
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font(defaultFontDescription(), dpi)), FALSE);
    auto native = std::make_unique<Native>(hwnd);
    native->bounds = bounds;
    // The Native's address is kept in the window, so nativeOf can find the control from a handle.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(native.get()));
    return native;
}

Native *win32::nativeOf(HWND hwnd)
{
    // Only child windows are read this way, so a top-level window's user data is never taken for a
    // Native.
    if (!hwnd || !(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD))
        return nullptr;
    return reinterpret_cast<Native *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

Control::Control(std::unique_ptr<Native> native) : m_native(std::move(native)) {}

// The child window goes with the form's window.
Control::~Control()
{
    // Clears the link only while it still points at this control. After that, nativeOf finds
    // nothing for the window instead of a freed Native.
    if (IsWindow(m_native->hwnd) && win32::nativeOf(m_native->hwnd) == m_native.get())
        SetWindowLongPtrW(m_native->hwnd, GWLP_USERDATA, 0);
}

// The getters read the window as it is placed, converted back at the current DPI, not the stored
// twips.
float Control::Left() const { return win32::twipsAt(placed(*this).left, dpiOf(*this)); }
float Control::Top() const { return win32::twipsAt(placed(*this).top, dpiOf(*this)); }
float Control::Width() const
{
    const RECT rect = placed(*this);
    return win32::twipsAt(rect.right - rect.left, dpiOf(*this));
}
float Control::Height() const
{
    const RECT rect = placed(*this);
    return win32::twipsAt(rect.bottom - rect.top, dpiOf(*this));
}

void Control::setLeft(float twips)
{
    // The setters start from the stored twips, not the read pixels, so changing one side does not
    // round the others.
    TwipsRect bounds = native().bounds;
    bounds.left = twips;
    place(*this, bounds);
}

void Control::setTop(float twips)
{
    TwipsRect bounds = native().bounds;
    bounds.top = twips;
    place(*this, bounds);
}

void Control::setWidth(float twips)
{
    TwipsRect bounds = native().bounds;
    bounds.width = twips;
    place(*this, bounds);
}

void Control::setHeight(float twips)
{
    TwipsRect bounds = native().bounds;
    bounds.height = twips;
    place(*this, bounds);
}

void Control::setBounds(const TwipsRect &bounds) { place(*this, bounds); }

// Reads the control's own WS_VISIBLE style, so a control inside a hidden window still reports
// true.
bool Control::Visible() const { return (GetWindowLongPtrW(hwndOf(*this), GWL_STYLE) & WS_VISIBLE) != 0; }
// SW_SHOWNA shows the control without activating it.
void Control::setVisible(bool visible) { ShowWindow(hwndOf(*this), visible ? SW_SHOWNA : SW_HIDE); }
bool Control::Enabled() const { return IsWindowEnabled(hwndOf(*this)) != FALSE; }
void Control::setEnabled(bool enabled) { EnableWindow(hwndOf(*this), enabled ? TRUE : FALSE); }

void Control::setFont(const Font &font)
{
    // Kept so that rescale applies this font again at a new DPI instead of the default.
    native().font = font;
    SendMessageW(hwndOf(*this), WM_SETFONT, reinterpret_cast<WPARAM>(win32::font(font, dpiOf(*this))), TRUE);
}

// The common controls' tool tip, shown when the mouse rests on the control.
void Control::setToolTip(const Text &tip)
{
    Native &native = *m_native;
    HWND root = GetAncestor(native.hwnd, GA_ROOT);
    // One tool tip window per control, owned by its top-level window and reused on later calls.
    if (!native.toolTip) {
        native.toolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0,
                                         0, root, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V1_SIZE; // understood by every version of the common controls
    // With TTF_IDISHWND, uId is the control's handle. TTF_SUBCLASS lets the tool tip watch the
    // mouse over it by itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = root;
    tool.uId = reinterpret_cast<UINT_PTR>(native.hwnd);
    tool.lpszText = const_cast<wchar_t *>(win32::wide(tip));
    // Deleting first makes a repeated call replace the text rather than add a second tool.
    SendMessageW(native.toolTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(native.toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// Tab goes through the controls in this order: user32's dialog navigation
// follows the child windows' z-order, so they are stacked in it, the first
// one on top.
void setTabOrder(std::initializer_list<Control *> order)
{
    // The first control goes to the top, and each one after it is stacked just below the one
    // before.
    HWND previous = HWND_TOP;
    for (Control *control : order) {
        SetWindowPos(hwndOf(*control), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = hwndOf(*control);
    }
    if (order.size() == 0)
        return;
    // The first control in the order becomes the focus control of its form's window, when there is
    // one.
    HWND first = hwndOf(**order.begin());
    if (FormWindow *window = FormWindow::of(GetAncestor(first, GA_ROOT)))
        window->setFocusControl(first);
}

} // namespace toolkit
