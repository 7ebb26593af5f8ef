// What the main backdrop and the backdrops of further monitors share: the
// picture, the navy behind it and the style of the label naming the monitor.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Look.h"

namespace backdrop {

constexpr toolkit::Color Navy{0x800000};
constexpr toolkit::Color Olive{0x008080};
constexpr double InfoFontPointSize = 9.75;
constexpr int InfoFontWeight = 700;
constexpr toolkit::TwipsRect InfoBounds{120, 120, 4455, 375};
constexpr toolkit::TwipsRect PictureDesignBounds{0, 0, 3240, 2280};
constexpr float DesignClientWidth = 4560;
constexpr float DesignClientHeight = 3030;

// The backdrop picture at its design size; the window stretches it later.
toolkit::Image *addPicture(toolkit::Container &window);

// The label naming the monitor: olive bold text drawn straight over the picture.
toolkit::Label *addInfoLabel(toolkit::Container &window, const toolkit::Text &caption);

} // namespace backdrop
