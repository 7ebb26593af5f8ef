// The Win32 images' own stretch: what the user sees of it (corners in place,
// colours only from the source pixels around each point, flat areas flat)
// and that a part of the image, painted alone, is exactly that part of the
// whole, whatever way its bits are stored.
#include "toolkit/win32/Stretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using toolkit::win32::BilinearStretch;
using toolkit::win32::PixelSource;

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

// A picture whose pixels are given top-down, stored as a bitmap stores them.
struct Stored {
    std::vector<std::uint8_t> bytes;
    PixelSource source;

    Stored(const std::vector<Rgb> &pixels, int width, int height, int bytesPerPixel, bool bottomUp)
    {
        const std::ptrdiff_t stride = (width * bytesPerPixel + 3) / 4 * 4; // rows padded to 4 bytes
        bytes.assign(static_cast<size_t>(stride * height), 0xAB);
        for (int y = 0; y < height; ++y) {
            std::uint8_t *row = bytes.data() + (bottomUp ? height - 1 - y : y) * stride;
            for (int x = 0; x < width; ++x) {
                const Rgb &p = pixels[static_cast<size_t>(y * width + x)];
                row[x * bytesPerPixel] = p.b, row[x * bytesPerPixel + 1] = p.g, row[x * bytesPerPixel + 2] = p.r;
            }
        }
        source = {bytes.data(), width, height, stride, bytesPerPixel, bottomUp};
    }
};

using Image = std::vector<std::uint32_t>; // 0x00RRGGBB, row after row

// Rows [top, bottom) of columns [left, right) of the picture stretched to width x height.
Image stretch(const PixelSource &source, int width, int height, int left, int right, int top, int bottom)
{
    BilinearStretch stretcher(source, width, height, left, right);
    Image out(static_cast<size_t>((right - left) * (bottom - top)));
    for (int y = top; y < bottom; ++y)
        stretcher.row(y, out.data() + (y - top) * (right - left));
    return out;
}

Image stretch(const PixelSource &source, int width, int height)
{
    return stretch(source, width, height, 0, width, 0, height);
}

std::uint32_t packed(const Rgb &p) { return std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b; }
int channel(std::uint32_t pixel, int c) { return static_cast<int>(pixel >> (8 * c) & 0xFF); }
int channel(const Rgb &p, int c) { return c == 0 ? p.b : c == 1 ? p.g : p.r; }

std::vector<Rgb> noise(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<Rgb> pixels(static_cast<size_t>(width * height));
    for (Rgb &p : pixels)
        p = {std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random())};
    return pixels;
}

struct Shape {
    const char *name;
    int sourceWidth, sourceHeight, width, height;
};

const Shape Shapes[] = {
    {"sameSize", 9, 7, 9, 7},
    {"twice", 8, 6, 16, 12},
    {"backdropOverAWideMonitor", 64, 48, 384, 216},
    {"unevenFactors", 7, 5, 23, 11},
    {"onePixelWide", 1, 6, 5, 20},
    {"onePixel", 1, 1, 4, 3},
};

} // namespace

TEST(BilinearStretch, EachPointTakesItsColourFromTheSourcePixelsAroundIt)
{
    for (const Shape &shape : Shapes) {
        SCOPED_TRACE(shape.name);
        const std::vector<Rgb> pixels = noise(shape.sourceWidth, shape.sourceHeight, 7);
        const Stored stored(pixels, shape.sourceWidth, shape.sourceHeight, 3, true);
        const Image out = stretch(stored.source, shape.width, shape.height);
        const auto sourceAt = [&](int x, int y) { return pixels[static_cast<size_t>(y * shape.sourceWidth + x)]; };

        EXPECT_EQ(out.front(), packed(sourceAt(0, 0)));
        EXPECT_EQ(out.back(), packed(sourceAt(shape.sourceWidth - 1, shape.sourceHeight - 1)));
        for (int y = 0; y < shape.height; ++y) {
            // Where the point's centre falls in the source, and the pixels on either side.
            const double sy = std::clamp((y + 0.5) * shape.sourceHeight / shape.height - 0.5, 0.0,
                                         shape.sourceHeight - 1.0);
            for (int x = 0; x < shape.width; ++x) {
                const double sx = std::clamp((x + 0.5) * shape.sourceWidth / shape.width - 0.5, 0.0,
                                             shape.sourceWidth - 1.0);
                const std::uint32_t got = out[static_cast<size_t>(y * shape.width + x)];
                for (int c = 0; c < 3; ++c) {
                    int low = 255, high = 0;
                    for (int ny : {int(std::floor(sy)), int(std::ceil(sy))})
                        for (int nx : {int(std::floor(sx)), int(std::ceil(sx))})
                            low = std::min(low, channel(sourceAt(nx, ny), c)),
                            high = std::max(high, channel(sourceAt(nx, ny), c));
                    ASSERT_GE(channel(got, c), low) << "at " << x << "," << y;
                    ASSERT_LE(channel(got, c), high) << "at " << x << "," << y;
                }
            }
        }
        if (shape.width == shape.sourceWidth && shape.height == shape.sourceHeight) {
            for (size_t i = 0; i < pixels.size(); ++i)
                ASSERT_EQ(out[i], packed(pixels[i])) << "pixel " << i;
        }
    }
}

TEST(BilinearStretch, AFlatAreaStaysFlat)
{
    // The backdrop's grey patch, watched on every monitor, must be the
    // picture's grey to the last bit.
    const Rgb grey{0x48, 0x48, 0x48};
    const Stored stored(std::vector<Rgb>(64 * 48, grey), 64, 48, 3, true);
    for (const Image &out : {stretch(stored.source, 384, 216), stretch(stored.source, 101, 49)})
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [&](std::uint32_t p) { return p == packed(grey); }));
}

TEST(BilinearStretch, APartPaintedAloneIsThatPartOfTheWhole)
{
    // Every way the bits can be stored gives the same picture, and any window
    // of it, begun at any row, matches the whole.
    struct Storage {
        const char *name;
        int bytesPerPixel;
        bool bottomUp;
    };
    const Storage storages[] = {{"24BitsBottomUp", 3, true}, {"24BitsTopDown", 3, false}, {"32BitsTopDown", 4, false}};
    struct Window {
        int left, right, top, bottom;
    };
    const Window windows[] = {
        {0, 23, 0, 11},   // all of it
        {5, 17, 3, 9},    // a label in the middle
        {22, 23, 10, 11}, // the last pixel
        {0, 1, 6, 11},    // the left edge, from halfway down
    };
    const std::vector<Rgb> pixels = noise(7, 5, 11);
    const Stored reference(pixels, 7, 5, 3, true);
    const Image whole = stretch(reference.source, 23, 11);
    for (const Storage &storage : storages) {
        SCOPED_TRACE(storage.name);
        const Stored stored(pixels, 7, 5, storage.bytesPerPixel, storage.bottomUp);
        for (const Window &w : windows) {
            SCOPED_TRACE(std::to_string(w.left) + "," + std::to_string(w.top));
            const Image part = stretch(stored.source, 23, 11, w.left, w.right, w.top, w.bottom);
            for (int y = w.top; y < w.bottom; ++y)
                for (int x = w.left; x < w.right; ++x)
                    ASSERT_EQ(part[static_cast<size_t>((y - w.top) * (w.right - w.left) + x - w.left)],
                              whole[static_cast<size_t>(y * 23 + x)])
                        << "at " << x << "," << y;
        }
    }
}
