// The advance widths at 96 DPI, the layout the windows were made in, of the
// fonts that the windows' labels use: "MS Sans Serif" at 8 points (the
// default font, 13 px high) and at 9.75 points bold (16 px high). It is a
// bitmap face that the system carries for one DPI only (at 120 DPI and above
// a larger set of sizes takes its place), so at another scale a label cannot
// measure it; it breaks its lines on these widths instead, which keeps them
// as at 96 DPI. Measured with GetCharWidth32W under Wine 8, whose face has
// Windows' heights and average widths.
#pragma once

#include "toolkit/Look.h"

#include <array>
#include <cstdint>
#include <optional>

namespace toolkit::win32 {

struct ReferenceFace {
    double pointSize;
    int weight;
    int lineHeight; // px
    // U+0020 to U+00FF; U+0080 to U+009F are the face's default character.
    std::array<std::uint8_t, 224> latin1;
    // The typographic quotes, dashes, ellipsis and euro sign: U+2018 U+2019
    // U+201C U+201D U+2013 U+2014 U+2026 U+20AC.
    std::array<std::uint8_t, 8> punctuation;
};

constexpr ReferenceFace Regular8{8, 400, 13, {
    3, 3, 5, 7, 6, 8, 6, 2, 3, 3, 4, 6, 3, 3, 3, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 3, 3, 6, 6, 6, 6,
    11, 7, 7, 7, 8, 7, 6, 8, 8, 3, 5, 7, 6, 9, 8, 8, 7, 8, 8, 7, 7, 8, 7, 11, 7, 7, 7, 3, 5, 3, 6, 6,
    3, 6, 6, 6, 6, 6, 3, 6, 6, 2, 2, 6, 2, 8, 6, 6, 6, 6, 3, 5, 3, 6, 6, 8, 5, 5, 5, 4, 2, 4, 7, 3,
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
    3, 3, 6, 6, 6, 6, 2, 6, 3, 9, 4, 6, 6, 3, 8, 6, 4, 6, 3, 3, 3, 6, 6, 3, 3, 3, 4, 6, 8, 8, 8, 6,
    7, 7, 7, 7, 7, 7, 10, 7, 7, 7, 7, 7, 3, 3, 3, 3, 8, 8, 8, 8, 8, 8, 8, 6, 8, 8, 8, 8, 8, 7, 7, 6,
    6, 6, 6, 6, 6, 6, 10, 6, 6, 6, 6, 6, 2, 4, 4, 4, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 5, 6, 5,
}, {3, 3, 4, 4, 5, 6, 6, 6}};

constexpr ReferenceFace Bold975{9.75, 700, 16, {
    4, 4, 6, 8, 8, 13, 10, 4, 5, 5, 6, 8, 4, 5, 4, 5, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 4, 4, 8, 8, 8, 8,
    15, 10, 10, 10, 11, 10, 9, 11, 11, 4, 8, 9, 8, 12, 11, 11, 10, 11, 11, 10, 10, 11, 10, 14, 9, 10, 9, 5, 5, 5, 8, 8,
    5, 9, 9, 8, 9, 9, 4, 9, 8, 4, 4, 8, 4, 12, 8, 9, 9, 9, 5, 8, 4, 8, 8, 10, 7, 8, 7, 6, 4, 6, 10, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    4, 4, 8, 8, 8, 8, 4, 8, 5, 9, 6, 8, 8, 5, 9, 8, 5, 8, 5, 5, 5, 8, 8, 4, 5, 5, 6, 8, 10, 10, 10, 8,
    10, 10, 10, 10, 10, 10, 14, 10, 10, 10, 10, 10, 4, 4, 4, 4, 10, 11, 11, 11, 11, 11, 11, 8, 11, 11, 11, 11, 11, 10, 10, 9,
    9, 9, 9, 9, 9, 9, 14, 8, 9, 9, 9, 9, 4, 4, 4, 4, 9, 8, 9, 9, 9, 9, 9, 8, 9, 8, 8, 8, 8, 8, 9, 8,
}, {4, 4, 6, 6, 5, 6, 7, 8}};

// The reference of a font the labels use; none for any other.
inline const ReferenceFace *referenceFace(const Font &font)
{
    if (font.family != u"MS Sans Serif")
        return nullptr;
    for (const ReferenceFace *face : {&Regular8, &Bold975})
        if (font.pointSize == face->pointSize && font.weight == face->weight)
            return face;
    return nullptr;
}

// A character's width at 96 DPI, if the face's reference holds it.
inline std::optional<int> referenceWidth(const ReferenceFace &face, char16_t c)
{
    if (c >= 0x20 && c <= 0xFF)
        return face.latin1[c - 0x20];
    constexpr std::array<char16_t, 8> Punctuation{u'\u2018', u'\u2019', u'\u201C', u'\u201D',
                                                  u'\u2013', u'\u2014', u'\u2026', u'\u20AC'};
    for (size_t i = 0; i < Punctuation.size(); ++i)
        if (c == Punctuation[i])
            return face.punctuation[i];
    return std::nullopt;
}

} // namespace toolkit::win32
