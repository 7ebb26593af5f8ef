// A label: a STATIC control. It wraps long lines at words, CR LF breaks a
// line, and its window text is the caption exactly (no '&' prefixes).
#include "toolkit/Controls.h"

#include "toolkit/win32/ChildWindow.h"

namespace toolkit {

Label::Label(Container &parent, const TwipsRect &bounds, const Text &caption)
    : Control(win32::childWindow(parent, L"STATIC", caption, SS_LEFT | SS_NOPREFIX, bounds)), m_caption(caption)
{
}

void Label::setCaption(const Text &caption)
{
    m_caption = caption;
    SetWindowTextW(native().hwnd, win32::wide(caption));
}

void Label::setForeColor(Color color)
{
    native().foreColor = win32::colorRef(color);
    InvalidateRect(native().hwnd, nullptr, TRUE);
}

void Label::setTransparent(bool transparent)
{
    native().transparent = transparent;
    InvalidateRect(native().hwnd, nullptr, TRUE);
}

} // namespace toolkit
