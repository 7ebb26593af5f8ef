// Making the child windows behind the controls.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/win32/Win32Backend.h"

#include <memory>

namespace toolkit::win32 {

// Makes a child window of a standard class (or of the toolkit's picture
// class) in its container, at its bounds, with the default font, at the DPI
// of its window. A newer control lies over older ones where they overlap, as
// in the windows' layout tables; the tab order is set apart (setTabOrder).
std::unique_ptr<Native> childWindow(Container &parent, const wchar_t *className, const Text &text, DWORD style,
                                    const TwipsRect &bounds, DWORD exStyle = 0);

// The pixels of a control's bounds in its parent, at the DPI its window is
// laid out in.
RECT pixelBounds(const TwipsRect &bounds, int dpi);

// Lays a control out again at its window's new DPI: its bounds, its font.
void rescale(Native &control, int dpi);

} // namespace toolkit::win32
