/*
 * Converts between twips and the primary screen's pixels, taking twips per pixel from that
 * screen's logical dots per inch on each axis. The screen's size in twips is its pixel size times
 * that factor.
 */
#include "toolkit/Screen.h"

#include "toolkit/Units.h"
#include "toolkit/qt/QtBackend.h"

#include <QGuiApplication>
#include <QScreen>

namespace toolkit {

namespace {

constexpr double TwipsPerInch = 1440.0;

const QScreen *primary() { return QGuiApplication::primaryScreen(); }

// At 96 logical dots per inch, 1440 / 96 gives 15 twips per pixel.
float twipsPerPixel(double dotsPerInch) { return static_cast<float>(TwipsPerInch / dotsPerInch); }

} // namespace

float Screen::TwipsPerPixelX() { return twipsPerPixel(primary()->logicalDotsPerInchX()); }
float Screen::TwipsPerPixelY() { return twipsPerPixel(primary()->logicalDotsPerInchY()); }
// For example, a screen 1920 pixels wide at 15 twips per pixel is 28800 twips wide.
float Screen::Width() { return static_cast<float>(primary()->geometry().width() * double(TwipsPerPixelX())); }
float Screen::Height() { return static_cast<float>(primary()->geometry().height() * double(TwipsPerPixelY())); }

QPoint qt::screenOrigin() { return primary()->geometry().topLeft(); }

int Screen::pixelsX(double twips) { return twipsToPixels(twips, TwipsPerPixelX()); }
int Screen::pixelsY(double twips) { return twipsToPixels(twips, TwipsPerPixelY()); }
float Screen::twipsX(int pixels) { return pixelsToTwips(pixels, TwipsPerPixelX()); }
float Screen::twipsY(int pixels) { return pixelsToTwips(pixels, TwipsPerPixelY()); }

} // namespace toolkit
