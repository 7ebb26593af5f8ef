// Colours, fonts and the program's own pictures, as the windows name them.
// Each back end turns them into its library's objects.
#pragma once

#include "Text.h"

#include <cstdint>
#include <string_view>

namespace toolkit {

// A colour as the system writes it: blue, green and red bytes, high to low
// (&H00800000& is navy, &H00000080& dark red).
struct Color {
    std::uint32_t bgr = 0;

    constexpr int red() const { return static_cast<int>(bgr & 0xFF); }
    constexpr int green() const { return static_cast<int>((bgr >> 8) & 0xFF); }
    constexpr int blue() const { return static_cast<int>((bgr >> 16) & 0xFF); }
    bool operator==(const Color &) const = default;
};

// A font by description. A family that is not installed is replaced by the
// toolkit's default family, with the same size and weight.
struct Font {
    Text family;
    double pointSize = 8;
    int weight = 400; // 400 normal, 700 bold
};

// The fonts the windows name.
inline Font msSansSerif(double pointSize, int weight) { return {u"MS Sans Serif", pointSize, weight}; }

// A picture compiled into the program, by its file name among the assets
// ("backdrop.bmp"); each back end finds it among its own resources.
struct Picture {
    std::string_view name;
};

// An icon compiled into the program, by its file name among the assets
// ("zelor.ico"). No name: no icon.
struct Icon {
    std::string_view name;

    bool isNull() const { return name.empty(); }
};

} // namespace toolkit
