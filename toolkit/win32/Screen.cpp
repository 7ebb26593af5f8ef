// The screen object over user32: the primary monitor in twips, at its DPI
// (15 twips per pixel at 96 DPI, 12 at 120, 10 at 144). With per-monitor DPI
// awareness the monitor set's user32 rectangles are in the same pixels.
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

int Screen::pixelsX(double twips) { return twipsToPixels(twips, TwipsPerPixelX()); }
int Screen::pixelsY(double twips) { return twipsToPixels(twips, TwipsPerPixelY()); }
float Screen::twipsX(int pixels) { return pixelsToTwips(pixels, TwipsPerPixelX()); }
float Screen::twipsY(int pixels) { return pixelsToTwips(pixels, TwipsPerPixelY()); }

} // namespace toolkit
