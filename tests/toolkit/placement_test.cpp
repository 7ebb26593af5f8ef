// Where both back ends centre a frame: the odd pixel goes right and below, for
// a frame larger than its monitor too, and the monitor's corner counts.
#include "toolkit/Placement.h"

#include <gtest/gtest.h>

using toolkit::centredOn;

TEST(Placement, CentredFrameLeavesTheOddPixelRightAndBelow)
{
    const auto at = centredOn(0, 0, 1920, 1081, 641, 480);
    EXPECT_EQ(at.x, 639);
    EXPECT_EQ(at.y, 300);
}

TEST(Placement, LargerFrameOverhangsRightAndBelowByTheOddPixel)
{
    const auto at = centredOn(0, 0, 800, 600, 803, 601);
    EXPECT_EQ(at.x, -1);
    EXPECT_EQ(at.y, 0);
}

TEST(Placement, AreaAwayFromTheOriginCounts)
{
    const auto at = centredOn(-1280, 1080, 1280, 1024, 400, 300);
    EXPECT_EQ(at.x, -840);
    EXPECT_EQ(at.y, 1442);
}
