// A frame: a BUTTON group box that holds controls of its own. A group box
// passes nothing on to its parent, so its children's notifications and
// colour requests are sent on to the form's window here; and it is a control
// parent, so that the dialog keys reach the controls inside.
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
