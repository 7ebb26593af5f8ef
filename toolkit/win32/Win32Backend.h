// What the Win32 back end's files share: the window behind a control, the
// texts, colours, fonts, pictures and pixels in user32's and GDI's terms, and
// the services of the message loop (the form behind a window, the hidden
// window that carries the toolkit's own messages).
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Look.h"
#include "toolkit/Text.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace toolkit {

// The child window behind a control, or the window or frame that controls are
// placed in. A child window belongs to its parent: user32 destroys it with
// the form's window, not with the control. Its GWLP_USERDATA points here, so
// that notifications reach the control.
struct Native {
    explicit Native(HWND hwnd) : hwnd(hwnd) {}
    HWND hwnd;
    std::function<void(WORD notification)> command; // WM_COMMAND from the control
    std::optional<COLORREF> foreColor;
    bool transparent = false; // a label drawn over whatever lies behind it
    HBITMAP picture = nullptr; // an image's bitmap, shared
    HWND toolTip = nullptr;
    // What the control was given in twips and points, so that it is laid out
    // again when its window takes another monitor's scale.
    TwipsRect bounds{};
    std::optional<Font> font; // none: the default font
    std::function<void()> rescaled; // what the control redoes after that
};

namespace win32 {

// Text is UTF-16, as the W functions take it.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows has 16-bit wchar_t");
inline const wchar_t *wide(const Text &text) { return reinterpret_cast<const wchar_t *>(text.c_str()); }
Text windowText(HWND hwnd);

inline COLORREF colorRef(Color color) { return RGB(color.red(), color.green(), color.blue()); }

// Fonts by description, made once for each DPI and kept. A bitmap face
// other than at 96 DPI is replaced by a face that scales linearly (see
// Resources.cpp).
HFONT font(const Font &font, int dpi);
Font defaultFontDescription();

// The program's resources (assets/zelor-os.rc), by their file names.
HBITMAP picture(Picture picture);
HICON icon(Icon icon, bool small, int dpi);

// The primary monitor's dots per inch: the screen object's twips, and a
// window's position on the desktop, are counted in it. Read again after a
// change of the monitors or of a scale (forgetPrimaryDpi).
int primaryDpi();
void forgetPrimaryDpi();

// Twips to whole pixels at a DPI: the twips rounded to a whole number (a tie
// to the even one), scaled, the quotient truncated toward zero. Where a
// pixel is a whole number of twips (96, 120, 144 DPI) this is the screen
// object's rule exactly; elsewhere (168, 192 DPI) it does not round the
// twips per pixel first, which made a window at 192 DPI 15/16 of its size.
int pixelsAt(double twips, int dpi);
float twipsAt(int pixels, int dpi);

// The DPI that a window's inside is laid out in: its client area, controls
// and fonts. A window with a border has its monitor's; a borderless window
// (a backdrop, sized by the program to a monitor's pixels with the screen
// object's factor) the primary's, on every monitor.
int layoutDpi(HWND hwnd);

// user32's per-monitor DPI functions (Windows 10 1607 on), found at run time;
// without them the system has one DPI, the primary's.
int monitorDpiOf(HWND hwnd);
void adjustWindowRect(RECT &rect, DWORD style, DWORD exStyle, int dpi);
int systemMetric(int index, int dpi);

// The lines a label shows, as it draws them, and how far apart they follow
// each other (pixels).
struct LabelLines {
    std::vector<std::wstring> lines;
    int pitch;
};
LabelLines labelLines(HWND label);

// The control behind a child window, if it is one of ours.
Native *nativeOf(HWND hwnd);

// Draws an image's picture stretched over rect (pixels of dc).
void paintPicture(const Native &image, HDC dc, const RECT &rect);
// Draws what lies behind a transparent label: the pictures of the images
// under it, or the window's background.
void paintBehind(HWND label, HDC dc, HBRUSH background);

// Registers a window class of this program with the arrow cursor; returns
// its name.
const wchar_t *registerWindowClass(const wchar_t *name, WNDPROC procedure);

// The hidden window of the toolkit: posted checks, the timers' fallback, and
// the end of the session or End task while no form is loaded.
HWND messageWindow();
enum ToolkitMessage : UINT {
    MessageCheckEnd = WM_APP + 1, // process ends if no window is loaded
    MessageDropWindow,           // an unloaded form's window is destroyed
};

// The timers' clock: a waitable timer that the message loop waits on with
// the messages, and the ticks that are due.
HANDLE timerHandle();
void fireDueTimers();

// One message, through the dialog keys of the window it is for.
void dispatch(MSG &message);

// WM_ENDSESSION: every loaded window unloads, and the process ends.
[[noreturn]] void sessionEnds();
// The end of the session and End task (WM_QUERYENDSESSION, WM_ENDSESSION,
// WM_CLOSE) told to the hidden window while no form is loaded; the answer.
LRESULT requestFromOutside(UINT message, WPARAM wParam);

// The newest visible, enabled form's window: the owner of a message box.
HWND newestEnabledWindow();

// Whether a top-level window is the window of a form.
bool isFormWindow(HWND hwnd);

} // namespace win32
} // namespace toolkit
