// A frame: a BUTTON group box that holds controls of its own. A group box
// passes nothing on to its parent, so its children's notifications and
// colour requests are sent on to the form's window here; it paints no
// background of its own, which the form's window (clipping its children)
// does not paint either, so it is filled here with the window's colour; and
// it is a control parent, so that the dialog keys reach the controls inside.
#include "toolkit/Controls.h"

#include "toolkit/win32/ChildWindow.h"

namespace toolkit {

namespace {

WNDPROC s_groupBoxProcedure = nullptr;

LRESULT CALLBACK frameProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
        return SendMessageW(GetAncestor(hwnd, GA_ROOT), message, wParam, lParam);
    case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        const auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(GetAncestor(hwnd, GA_ROOT), WM_CTLCOLORSTATIC, wParam, reinterpret_cast<LPARAM>(hwnd)));
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    }
    return CallWindowProcW(s_groupBoxProcedure, hwnd, message, wParam, lParam);
}

} // namespace

Frame::Frame(Container &parent, const TwipsRect &bounds, const toolkit::Text &caption)
    : Control(win32::childWindow(parent, L"BUTTON", caption, BS_GROUPBOX | WS_CLIPCHILDREN, bounds,
                                 WS_EX_CONTROLPARENT))
{
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(native().hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&frameProcedure)));
    s_groupBoxProcedure = previous; // the same for every group box
}

Text Frame::Caption() const { return win32::windowText(native().hwnd); }
void Frame::setCaption(const Text &caption) { SetWindowTextW(native().hwnd, win32::wide(caption)); }

} // namespace toolkit
