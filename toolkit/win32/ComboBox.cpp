// The list: a COMBOBOX of the drop-down list style (a choice from the list,
// no typing).
#include "toolkit/Controls.h"

#include "toolkit/Errors.h"
#include "toolkit/win32/ChildWindow.h"

#include <string>

namespace toolkit {

namespace {

// Read in the rescaled hook below, which uses it to size the window so the open list shows this
// many items.
constexpr int DropDownItems = 8; // items the open list shows at once

HWND hwndOf(const ComboBox &list) { return list.native().hwnd; }

// Both setListIndex and List use this to reject an index outside the list.
void invalidIndex() { throw Error(ErrInvalidPropertyValue, "Invalid property value"); }

} // namespace

ComboBox::ComboBox(Container &parent, const TwipsRect &bounds)
    : Control(win32::childWindow(parent, L"COMBOBOX", {}, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
                                 bounds))
{
    // The closed box takes the height of the bounds; the window's height
    // includes the open list below it.
    Native &box = native();
    // The hook captures the Native by reference. That holds because the Native sits behind a
    // unique_ptr at a fixed address and the hook is stored inside it.
    box.rescaled = [&box] {
        const RECT at = win32::pixelBounds(box.bounds, win32::layoutDpi(box.hwnd));
        const int closedHeight = at.bottom - at.top;
        // A wParam of -1 sets the height of the selection field, six pixels less than the closed
        // height: bounds 21 pixels tall give a field of 15.
        SendMessageW(box.hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), closedHeight - 6);
        const int itemHeight = static_cast<int>(SendMessageW(box.hwnd, CB_GETITEMHEIGHT, 0, 0));
        // The window's height is the closed box, eight items and two pixels. With a closed height
        // of 21 and items of 16 that makes 21 + 128 + 2 = 151.
        SetWindowPos(box.hwnd, nullptr, 0, 0, at.right - at.left, closedHeight + DropDownItems * itemHeight + 2,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    // Sizes the box now. win32::rescale calls the hook again after a change of DPI, once the new
    // font is set.
    box.rescaled();
}

void ComboBox::Clear() { SendMessageW(hwndOf(*this), CB_RESETCONTENT, 0, 0); }

void ComboBox::AddItem(const toolkit::Text &item)
{
    SendMessageW(hwndOf(*this), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win32::wide(item)));
}

int ComboBox::ListCount() const { return static_cast<int>(SendMessageW(hwndOf(*this), CB_GETCOUNT, 0, 0)); }
// Returns -1 (CB_ERR) while nothing is selected.
int ComboBox::ListIndex() const { return static_cast<int>(SendMessageW(hwndOf(*this), CB_GETCURSEL, 0, 0)); }

void ComboBox::setListIndex(int index)
{
    // -1 is accepted and clears the selection. With three items, -1 to 2 pass.
    if (index < -1 || index >= ListCount())
        invalidIndex();
    SendMessageW(hwndOf(*this), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

toolkit::Text ComboBox::Text() const
{
    const int index = ListIndex();
    // With no selection the text is empty rather than an error.
    return index < 0 ? toolkit::Text() : List(index);
}

toolkit::Text ComboBox::List(int index) const
{
    if (index < 0 || index >= ListCount())
        invalidIndex();
    HWND hwnd = hwndOf(*this);
    const auto length = SendMessageW(hwnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // One extra character for the terminator. The copied count leaves it out.
    std::wstring item(static_cast<size_t>(length) + 1, L'\0');
    const auto copied = SendMessageW(hwnd, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                     reinterpret_cast<LPARAM>(item.data()));
    return toolkit::Text(reinterpret_cast<const char16_t *>(item.data()), static_cast<size_t>(copied));
}

} // namespace toolkit
