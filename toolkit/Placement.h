// Where a window's frame goes on a monitor, in whole pixels.
//
// Each back end reads the monitors' and frames' rectangles from its window
// system; the arithmetic of placing one in the other is the same on every
// platform, and lives here.
#pragma once

namespace toolkit {

struct PixelPoint {
    int x = 0;
    int y = 0;
};

// The top-left corner of a frame of width by height centred on an area. An
// odd pixel left over goes right and below, also where the frame is larger
// than the area (the halves are truncated toward zero).
inline PixelPoint centredOn(int areaLeft, int areaTop, int areaWidth, int areaHeight, int width, int height)
{
    return {areaLeft + (areaWidth - width) / 2, areaTop + (areaHeight - height) / 2};
}

} // namespace toolkit
