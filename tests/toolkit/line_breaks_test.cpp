// Where the Win32 labels break their lines, measured here in characters of
// one width each (the label measures with its font), so that the rule runs
// on any machine.
#include "toolkit/win32/LineBreaks.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// One case: the text, the width of a line in characters, and the lines expected, with trailing
// spaces that fit kept and line ends removed.
struct Case {
    const char *name;
    std::u16string_view text;
    size_t width; // in characters
    std::vector<std::u16string> lines;
};

// The measurer says how many characters of a part fit: all of them or width, so each character is
// one unit wide; each view lineBreaks yields is copied into its own string.
std::vector<std::u16string> lines(std::u16string_view text, size_t width)
{
    std::vector<std::u16string> result;
    for (std::u16string_view line :
         toolkit::win32::lineBreaks(text, [width](std::u16string_view part) { return std::min(part.size(), width); }))
        result.emplace_back(line);
    return result;
}

TEST(LineBreaks, AsWindowsDrawTextBreaksThem)
{
    // For example "ab cd ef" at width 6 breaks after the space that ends "ab cd ", six characters,
    // leaving "ef".
    const Case cases[] = {
        {"fits on one line", u"EN. Select", 20, {u"EN. Select"}},
        {"after the last space that fits", u"ab cd ef", 6, {u"ab cd ", u"ef"}},
        {"a run of spaces one past the line end (Wine moved the word before it down)", u"EN. x  FR. y", 6,
         {u"EN. x ", u"FR. y"}},
        {"the rest of a longer run begins the next line", u"ab    cd", 4, {u"ab  ", u" cd"}},
        {"a word longer than the line stays whole", u"abcdefgh ij", 4, {u"abcdefgh", u"ij"}},
        {"CR LF, CR and LF each end a line", u"a\r\nb\rc\nd", 10, {u"a", u"b", u"c", u"d"}},
        {"an empty line between two", u"a\r\n\r\nb", 10, {u"a", u"", u"b"}},
        {"a line end after a full line", u"abc\r\nd", 3, {u"abc", u"d"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lines(c.text, c.width), c.lines) << c.name;
}

TEST(LineBreaks, EveryLineTakesAtLeastOneCharacterEvenWhenNoneFits)
{
    // At width 0 each line still takes a word, and " a" gives an empty line for the leading space,
    // then "a".
    EXPECT_EQ(lines(u"ab cd", 0), (std::vector<std::u16string>{u"ab", u"cd"}));
    EXPECT_EQ(lines(u" a", 0), (std::vector<std::u16string>{u"", u"a"}));
}

} // namespace
