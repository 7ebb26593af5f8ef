// What the program tells an X11 window manager about its windows beyond what
// Qt writes: windows that must not move, backdrops that take no focus,
// windows kept out of the taskbar, dialogs let go. Each call does nothing
// where the program does not run on X11.
#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

class QScreen;
class QWidget;

namespace toolkit::x11 {

// The program runs on X11 (Qt's xcb platform).
bool active();

// X11 has no window flag for "not movable": the window manager learns it
// from the Motif hints, which leave out move and resize here.
void forbidMove(QWidget &window);
// Whether a window's properties have to be changed by hand: Qt writes them
// when it maps a window, and rewrites none of a mapped one.
bool isMapped(const QWidget &window);
// Whether a mapped window takes the keyboard focus (ICCCM WM_HINTS input).
void setInputHint(QWidget &window, bool acceptsFocus);
// Whether the window manager may hand a window the focus (WM_TAKE_FOCUS).
void setTakeFocus(QWidget &window, bool offered);
// Where the window manager has really put a window's client area, in Qt's
// device-independent pixels (the window's coordinates at every scale).
std::optional<QPoint> clientPosition(QWidget &window);
// Between X's root pixels and Qt's device-independent pixels, which differ
// on a scaled screen. A point or rectangle is counted on the screen that
// holds it (a rectangle's centre), else on FALLBACK.
QPoint fromRootPixels(QPoint root, const QScreen *fallback);
QRect toRootPixels(const QRect &logical, const QScreen *fallback);
// Keeps an unmapped window out of the taskbar and the pager.
void skipTaskbar(QWidget &window);
// A mapped dialog let go by the window it stayed in front of becomes a
// normal window again.
void becomeNormalWindow(QWidget &window);

// Asks the window manager to activate a mapped window.
void askToActivate(QWidget &window);

// Whether the X server's input focus is on a window of this program.
bool inputFocusIsOurs();
// Puts the input focus on a mapped window of ours directly.
void takeInputFocus(QWidget &window);

} // namespace toolkit::x11
