// Enlarges a picture with bilinear filtering, one destination row at a time
// and only the columns asked for, so that painting part of an image (the
// clipped area of a paint, a transparent label's background) gives exactly
// the pixels that the whole image has there. Plain logic over pixel buffers:
// reading the picture's bits and handing the rows to GDI is the caller's.
//
// GDI's HALFTONE stretch gives the same smooth picture, but Wine's takes
// about 95 ms to spread the 640 x 480 backdrop over a 3840 x 2160 monitor,
// and a backdrop per monitor is painted one after the other; this takes
// about 27 ms on the same machine. Shrinking is left to GDI: a bilinear
// filter skips source pixels there.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace toolkit::win32 {

// A picture's pixels as a device-independent bitmap holds them: blue, green,
// red (and an unused byte with 4 bytes a pixel), rows stored top-down or
// bottom-up, each stride bytes from the next.
struct PixelSource {
    const std::uint8_t *bits = nullptr; // the first row in memory
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    int bytesPerPixel = 3; // 3 or 4
    bool bottomUp = false;

    const std::uint8_t *row(int y) const { return bits + (bottomUp ? height - 1 - y : y) * stride; }
};

class BilinearStretch {
public:
    // Weights are in 1/256: a destination pixel takes (Unit - w) of the
    // source pixel before it and w of the next one, on each axis.
    static constexpr int Unit = 256;

    // The picture stretched to width x height; rows give the columns
    // [left, right) of that.
    BilinearStretch(const PixelSource &source, int width, int height, int left, int right)
        : m_source(source)
        , m_columns(tapsFor(source.width, width, left, right))
        , m_height(height)
        , m_upper(3 * (right - left))
        , m_lower(3 * (right - left))
    {
    }

    // Destination row y (0 <= y < height), one 0x00RRGGBB value a column.
    void row(int y, std::uint32_t *out)
    {
        const Tap tap = tapAt(m_source.height, m_height, y);
        // Enlarged, several rows in a row blend the same two source rows.
        if (tap.before != m_upperRow) {
            if (tap.before == m_lowerRow) {
                std::swap(m_upper, m_lower);
                std::swap(m_upperRow, m_lowerRow);
            } else {
                blendAcross(tap.before, m_upper);
                m_upperRow = tap.before;
            }
        }
        if (tap.after != m_lowerRow) {
            blendAcross(tap.after, m_lower);
            m_lowerRow = tap.after;
        }
        const int upperWeight = Unit - tap.weight, lowerWeight = tap.weight;
        constexpr int Round = Unit * Unit / 2;
        const std::size_t columns = m_columns.size();
        for (std::size_t x = 0; x < columns; ++x) {
            const int *upper = &m_upper[3 * x], *lower = &m_lower[3 * x];
            const auto channel = [&](int c) {
                return static_cast<std::uint32_t>((upper[c] * upperWeight + lower[c] * lowerWeight + Round) / (Unit * Unit));
            };
            out[x] = channel(2) << 16 | channel(1) << 8 | channel(0);
        }
    }

private:
    struct Tap {
        int before; // the source pixel at or before the destination pixel's centre
        int after;  // the one after it (the same one at the edges)
        int weight; // of after
    };

    // Centres line up: destination pixel d samples the source at
    // (d + 1/2) * source / destination - 1/2, held at the edges.
    static Tap tapAt(int source, int destination, int d)
    {
        const std::int64_t at = (std::int64_t(2 * d + 1) * source * Unit) / (2 * std::int64_t(destination)) - Unit / 2;
        if (at <= 0)
            return {0, 0, 0};
        const int before = static_cast<int>(at / Unit);
        if (before >= source - 1)
            return {source - 1, source - 1, 0};
        return {before, before + 1, static_cast<int>(at % Unit)};
    }

    static std::vector<Tap> tapsFor(int source, int destination, int first, int last)
    {
        std::vector<Tap> taps;
        taps.reserve(static_cast<std::size_t>(std::max(0, last - first)));
        for (int d = first; d < last; ++d)
            taps.push_back(tapAt(source, destination, d));
        return taps;
    }

    // Source row y blended across to the wanted columns: three channels a
    // column, in 1/256.
    void blendAcross(int y, std::vector<int> &into) const
    {
        const std::uint8_t *pixels = m_source.row(y);
        const int step = m_source.bytesPerPixel;
        for (std::size_t x = 0; x < m_columns.size(); ++x) {
            const Tap &tap = m_columns[x];
            const std::uint8_t *before = pixels + tap.before * step, *after = pixels + tap.after * step;
            for (int c = 0; c < 3; ++c)
                into[3 * x + c] = before[c] * (Unit - tap.weight) + after[c] * tap.weight;
        }
    }

    PixelSource m_source;
    std::vector<Tap> m_columns;
    int m_height;
    std::vector<int> m_upper, m_lower; // the two source rows of the last row made
    int m_upperRow = -1, m_lowerRow = -1;
};

} // namespace toolkit::win32
