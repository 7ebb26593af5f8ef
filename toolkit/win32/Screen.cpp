// The screen object over user32: the primary monitor in twips, at its DPI
// (15 twips per pixel at 96 DPI, 12 at 120, 10 at 144, 7.5 at 192). With
// per-monitor DPI awareness the monitor set's user32 rectangles are in the
// same pixels, and a window's place on the desktop too.
#include "toolkit/Screen.h"

#include "toolkit/Units.h"
#include "toolkit/win32/Win32Backend.h"

namespace toolkit {

namespace {

constexpr double TwipsPerInch = 1440.0;

float twipsPerPixel() { return static_cast<float>(TwipsPerInch / win32::primaryDpi()); }

} // namespace

float Screen::TwipsPerPixelX() { return twipsPerPixel(); }
float Screen::TwipsPerPixelY() { return twipsPerPixel(); }
float Screen::Width() { return static_cast<float>(GetSystemMetrics(SM_CXSCREEN) * double(TwipsPerPixelX())); }
float Screen::Height() { return static_cast<float>(GetSystemMetrics(SM_CYSCREEN) * double(TwipsPerPixelY())); }

int Screen::pixelsX(double twips) { return win32::pixelsAt(twips, win32::primaryDpi()); }
int Screen::pixelsY(double twips) { return win32::pixelsAt(twips, win32::primaryDpi()); }
float Screen::twipsX(int pixels) { return win32::twipsAt(pixels, win32::primaryDpi()); }
float Screen::twipsY(int pixels) { return win32::twipsAt(pixels, win32::primaryDpi()); }

} // namespace toolkit
