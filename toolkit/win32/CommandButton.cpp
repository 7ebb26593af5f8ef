// A command button: a BUTTON push button; '&' marks its access key.
#include "toolkit/Application.h"
#include "toolkit/Controls.h"

#include "toolkit/win32/ChildWindow.h"

#include <memory>
#include <vector>

namespace toolkit {

CommandButton::CommandButton(Container &parent, const TwipsRect &bounds, const Text &caption, int16_t index)
    : Control(win32::childWindow(parent, L"BUTTON", caption, WS_TABSTOP | BS_PUSHBUTTON, bounds)), m_index(index)
{
}

Text CommandButton::Caption() const { return win32::windowText(native().hwnd); }
void CommandButton::setCaption(const Text &caption) { SetWindowTextW(native().hwnd, win32::wide(caption)); }

void CommandButton::onClick(ClickHandler handler)
{
    // Every handler added runs, in the order they were added.
    auto previous = std::move(native().command);
    native().command = [this, previous = std::move(previous), handler = std::move(handler)](WORD notification) {
        if (previous)
            previous(notification);
        if (notification == BN_CLICKED)
            runHandler([&] { handler(m_index); });
    };
}

// As the user's click: nothing happens while the button or a window around it
// is disabled. (BM_CLICK is no help: Wine clicks a disabled button with it,
// and Windows may drop it for a window that is not active.)
void CommandButton::click()
{
    for (HWND window = native().hwnd; window && window != GetDesktopWindow(); window = GetAncestor(window, GA_PARENT))
        if (!IsWindowEnabled(window))
            return;
    if (native().command)
        native().command(BN_CLICKED);
}

} // namespace toolkit
