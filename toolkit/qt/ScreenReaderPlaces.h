// Where a screen reader is told the windows and controls lie: see
// ScreenReaderPlaces.cpp.
#pragma once

namespace toolkit::qt {

// On X11, the places that screen readers learn are in root pixels at every
// scale. Called once the application object exists.
void tellScreenReadersRootPixels();

} // namespace toolkit::qt
