// The monitor set on scripted layouts: what Refresh finds, in which order, and
// what it makes of platform failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeMonitorPlatform.h"
#include "display/clsMonitors.h"

namespace display::testing {
namespace {

// The 1920 x 1080 primary at the origin that most layouts start from.
constexpr RECT32 Primary{0, 0, 1920, 1080};

// Builds an expected record. Width and height come from the rectangle, so a record with a work
// area of 0,0-1920,1040 still measures 1920 x 1080.
clsMonitor record(std::int32_t handle, RECT32 rect, RECT32 work, bool mainDisplay)
{
    clsMonitor m;
    m.setHandle(handle);
    m.setLeft(rect.left);
    m.setRight(rect.right);
    m.setTop(rect.top);
    m.setBottom(rect.bottom);
    m.setWorkLeft(work.left);
    m.setWorkRight(work.right);
    m.setWorkTop(work.top);
    m.setWorkBottom(work.bottom);
    m.setWidth(rect.right - rect.left);
    m.setHeight(rect.bottom - rect.top);
    m.setMainDisplay(mainDisplay);
    return m;
}

// A record whose work area is its whole rectangle and that is not marked main.
clsMonitor plain(std::int32_t handle, RECT32 rect) { return record(handle, rect, rect, false); }

// Copies the collection into a vector, so EXPECT_EQ can compare it element by element with the
// expected records.
std::vector<clsMonitor> recordsOf(const MonitorCollection &collection)
{
    std::vector<clsMonitor> records;
    for (const clsMonitor &m : collection)
        records.push_back(m);
    return records;
}

// The collection has no look-up by key; a second add under the same key tells.
bool holdsKey(MonitorCollection &collection, const std::string &key)
{
    try {
        collection.Add(std::make_shared<clsMonitor>(), key);
    } catch (const toolkit::Error &error) {
        // Any other error number counts as the key not being held.
        return error.number() == toolkit::ErrDuplicateKey;
    }
    // The add succeeded, so the key was absent. Removing the item at position Count() undoes it
    // and leaves the collection as it was for the next check.
    collection.Remove(collection.Count());
    return false;
}

// The four desktop values that clsMonitors reports, compared in one step.
struct Desktop {
    std::int32_t left, top, width, height;
    bool operator==(const Desktop &) const = default;
};

struct RefreshCase {
    const char *name;
    std::vector<FakeMonitor> monitors;
    std::vector<clsMonitor> expected; // in discovery order, keyed by handle
    std::optional<Desktop> desktop;   // none: the metrics raise 453
    std::map<std::int32_t, std::int32_t> pinned = {};
    std::map<std::string, int> errors = {};
    std::set<std::int32_t> failingInfo = {};
    // In pixels. The test multiplies them by 15, the fake's default twips per pixel, so the screen
    // measures exactly this many pixels.
    std::pair<int, int> screenPixels = {1920, 1080};
};

// Lets GoogleTest name a failing case by its name instead of dumping its bytes.
void PrintTo(const RefreshCase &c, std::ostream *os) { *os << c.name; }

// In these layouts the expected records mark as main only a monitor whose work area differs from
// its rectangle, whatever the platform's primary flag says. The exception is the single record
// made from the screen when the monitor count reads 0, which is handle 0, main, and sized from the
// screen. When the metrics read less than the screen, as in the 800 x 600 case, the expected
// desktop still has the screen's 1920 x 1080.
const RefreshCase refreshCases[] = {
    {"NoMultiMonitorSupport_OneRecordFromScreen",
     {},
     {record(0, {0, 0, 1024, 768}, {0, 0, 1024, 768}, true)},
     Desktop{0, 0, 1024, 768},
     // The virtual-desktop metrics must not be read without multi-monitor support.
     {{MetricMonitorCount, 0}, {MetricVirtualLeft, 5}, {MetricVirtualTop, 5}, {MetricVirtualWidth, 1}, {MetricVirtualHeight, 1}},
     {},
     {},
     {1024, 768}},
    {"OneMonitor_DuplicateProbesDropped",
     {{101, Primary, {}, true}},
     {plain(101, Primary)},
     Desktop{0, 0, 1920, 1080}},
    {"MonitorAbovePrimary_ComesFirst",
     {{101, Primary, {}, true}, {202, {0, -1080, 1920, 0}}},
     {plain(202, {0, -1080, 1920, 0}), plain(101, Primary)},
     Desktop{0, -1080, 1920, 2160}},
    {"MonitorLeftOfPrimary_ComesFirst",
     {{101, Primary, {}, true}, {303, {-1280, 0, 0, 1024}}},
     {plain(303, {-1280, 0, 0, 1024}), plain(101, Primary)},
     Desktop{-1280, 0, 3200, 1080}},
    {"MonitorNarrowerThanCell_Missed",
     // The cell centre x = 2240 falls just past its right edge.
     {{101, Primary, {}, true}, {404, {1920, 0, 2240, 1080}}},
     {plain(101, Primary)},
     Desktop{0, 0, 2240, 1080}},
    {"TaskBarOnPrimary_MarksItMain",
     {{101, Primary, {0, 0, 1920, 1040}, true}, {505, {1920, 0, 3200, 1024}}},
     {record(101, Primary, {0, 0, 1920, 1040}, true), plain(505, {1920, 0, 3200, 1024})},
     Desktop{0, 0, 3200, 1080}},
    {"TaskBarOnLeftEdgeOfSecondary_MarksThatOne",
     {{101, Primary, {}, true}, {505, {1920, 0, 3200, 1024}, {1980, 0, 3200, 1024}}},
     {plain(101, Primary), record(505, {1920, 0, 3200, 1024}, {1980, 0, 3200, 1024}, true)},
     Desktop{0, 0, 3200, 1080}},
    {"PlatformReportsLessThanScreen_DesktopKeepsScreenSize",
     {{101, Primary, {}, true}},
     {plain(101, Primary)},
     Desktop{0, 0, 1920, 1080},
     {{MetricVirtualWidth, 800}, {MetricVirtualHeight, 600}}},
    {"NegativeHandle_KeyedWithMinus",
     {{-7, Primary, {}, true}},
     {plain(-7, Primary)},
     Desktop{0, 0, 1920, 1080}},
    // Regression: a monitor whose GetMonitorInfoA answered 0 used to be kept
    // as an all-zero record, which a backdrop then covered with a 0 x 0 window.
    {"MonitorInfoFails_RecordDropped",
     {{101, Primary, {}, true}, {505, {1920, 0, 3200, 1024}}},
     {plain(101, Primary)},
     Desktop{0, 0, 3200, 1080},
     {},
     {},
     {505}},
    {"GetSystemMetricsMissing_NoRecords",
     {{101, Primary, {}, true}},
     {},
     std::nullopt,
     {},
     {{"GetSystemMetrics", toolkit::ErrFunctionMissing}}},
    // Regression: every probe answered -1, and one all-zero record "-1" was kept.
    {"MonitorFromRectMissing_NoRecords",
     {{101, Primary, {}, true}},
     {},
     Desktop{0, 0, 1920, 1080},
     {},
     {{"MonitorFromRect", toolkit::ErrFunctionMissing}}},
    // Regression: the records were kept as created, all zero.
    {"GetMonitorInfoMissing_NoRecords",
     {{101, Primary, {}, true}, {505, {1920, 0, 3200, 1024}}},
     {},
     Desktop{0, 0, 3200, 1080},
     {},
     {{"GetMonitorInfoA", toolkit::ErrFunctionMissing}}},
};

// Each RefreshCase runs as its own test, named after the case.
class RefreshTest : public ::testing::TestWithParam<RefreshCase> {};

// Building clsMonitors is expected to scan the layout already, so the records are checked straight
// after construction without calling Refresh.
TEST_P(RefreshTest, FindsTheRecordsInScanOrder)
{
    const RefreshCase &c = GetParam();
    FakeMonitorPlatform platform;
    platform.monitors = c.monitors;
    platform.pinnedMetrics = c.pinned;
    platform.errors = c.errors;
    platform.failingInfo = c.failingInfo;
    platform.screen.width = c.screenPixels.first * 15.0f;
    platform.screen.height = c.screenPixels.second * 15.0f;

    clsMonitors set(platform);

    EXPECT_EQ(recordsOf(*set.monitors), c.expected);
    for (const clsMonitor &m : c.expected)
        EXPECT_TRUE(holdsKey(*set.monitors, std::to_string(m.handle()))) << "key of handle " << m.handle();

    if (c.desktop) {
        EXPECT_EQ((Desktop{set.DesktopLeft(), set.DesktopTop(), set.DesktopWidth(), set.DesktopHeight()}), *c.desktop);
    } else {
        // With no desktop expected, reading DesktopLeft must raise error 453 rather than answer a
        // value.
        try {
            set.DesktopLeft();
            ADD_FAILURE() << "DesktopLeft raised nothing";
        } catch (const toolkit::Error &error) {
            EXPECT_EQ(error.number(), toolkit::ErrFunctionMissing);
        }
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, which is why the case
// names are written that way.
INSTANTIATE_TEST_SUITE_P(Layouts, RefreshTest, ::testing::ValuesIn(refreshCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Drops repeats and keeps the order in which values first appear.
std::vector<std::int32_t> distinct(std::vector<std::int32_t> values)
{
    std::vector<std::int32_t> seen;
    for (std::int32_t v : values)
        if (std::find(seen.begin(), seen.end(), v) == seen.end())
            seen.push_back(v);
    return seen;
}

TEST(MonitorScan, ProbesCellCentresRowByRowUpToTheDesktopSize)
{
    FakeMonitorPlatform one;
    one.monitors = {{101, Primary, {}, true}};
    clsMonitors set(one);

    std::vector<Probe> expected;
    // For a 1920 x 1080 desktop the expected probes are one-pixel rectangles at the centres of 640
    // x 480 cells: 3 rows by 4 columns, row by row. The last column's centre, 2240, lies past the
    // desktop's right edge.
    for (std::int32_t y : {240, 720, 1200})
        for (std::int32_t x : {320, 960, 1600, 2240})
            expected.push_back({{x, y, x + 1, y + 1}, DefaultToNull});
    EXPECT_EQ(one.probes, expected);
    // Six probes find the monitor; it is described once.
    EXPECT_EQ(one.described, std::vector<std::int32_t>{101});

    // Rows run from the top edge up to the height itself, not to the bottom edge.
    FakeMonitorPlatform above;
    above.monitors = {{101, Primary, {}, true}, {202, {0, -1080, 1920, 0}}};
    clsMonitors aboveSet(above);
    std::vector<std::int32_t> rows;
    for (const Probe &p : above.probes)
        rows.push_back(p.rect.top);
    // The desktop's top is -1080 and its height 2160. Cell tops run -1080, -600, and so on up to
    // 1800, so the centres begin at -840, and 2040 is the last one, well below the bottom edge at
    // 1080.
    EXPECT_EQ(distinct(rows), (std::vector<std::int32_t>{-840, -360, 120, 600, 1080, 1560, 2040}));
    // 7 rows with 4 columns each, because the desktop is still 1920 wide.
    EXPECT_EQ(above.probes.size(), 7u * 4u);
}

TEST(MonitorRefresh, RebuildsTheSameRecordsAndLetsGoOfTheOldCollection)
{
    FakeMonitorPlatform platform;
    platform.monitors = {{101, Primary, {0, 0, 1920, 1040}, true},
                         {202, {0, -1080, 1920, 0}},
                         {303, {-1280, 0, 0, 1024}}};
    clsMonitors set(platform);
    // Keeps a reference to the first collection so the test can check that it survives Refresh
    // unchanged.
    const std::shared_ptr<MonitorCollection> first = set.monitors.get();
    const std::vector<clsMonitor> before = recordsOf(*first);
    ASSERT_EQ(before.size(), 3u);

    set.Refresh();

    // Refresh is expected to install a new collection object rather than empty and refill the old
    // one.
    EXPECT_NE(set.monitors.get(), first);
    EXPECT_EQ(recordsOf(*set.monitors), before);
    EXPECT_EQ(recordsOf(*first), before) << "the old collection must not be emptied";
}

TEST(MonitorRefresh, AnErrorEndsItQuietlyKeepingWhatWasFound)
{
    // Before the first add: the member is left without a collection, and a
    // reader gets a new, empty one.
    FakeMonitorPlatform early;
    early.monitors = {{101, Primary, {}, true}};
    early.beforeMetric = [](std::int32_t index) {
        if (index == MetricVirtualHeight)
            throw toolkit::Error(toolkit::ErrInvalidProcedureCall, "Invalid procedure call");
    };
    clsMonitors earlySet(early);
    // holdsObject is false, yet reading through the member still gives a collection, one with no
    // items.
    EXPECT_FALSE(earlySet.monitors.holdsObject());
    EXPECT_EQ(earlySet.monitors->Count(), 0);

    // In the second row (the width is read anew for every row): the first
    // row's monitor stays, the one below is never reached.
    FakeMonitorPlatform late;
    late.monitors = {{101, Primary, {}, true}, {606, {0, 1080, 1920, 2160}}};
    int widthReads = 0;
    // Fails the second width read with an exception that is not a toolkit::Error. Constructing
    // lateSet must still not throw, and the record from the first row must survive.
    late.beforeMetric = [&widthReads](std::int32_t index) {
        if (index == MetricVirtualWidth && ++widthReads == 2)
            throw std::runtime_error("not a toolkit error either");
    };
    clsMonitors lateSet(late);
    EXPECT_EQ(recordsOf(*lateSet.monitors), (std::vector<clsMonitor>{plain(101, Primary)}));
}

TEST(MonitorFromPoint, AsksForTheOnePixelAndTurnsFailuresIntoMinusOne)
{
    struct Case {
        const char *name;
        std::int32_t x, y, flags;
        std::map<std::string, int> errors;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"OnPrimary", 5, 7, DefaultToNull, {}, 101},
        {"OnSecondary", 2000, 10, DefaultToNull, {}, 505},
        {"OffDesktop_Null", -1, -1, DefaultToNull, {}, 0},
        {"OffDesktop_Primary", -1, -1, DefaultToPrimary, {}, 101},
        {"MonitorFromRectMissing", 5, 7, DefaultToNull, {{"MonitorFromRect", toolkit::ErrFunctionMissing}}, -1},
        {"MonitorFromRectOtherError", 5, 7, DefaultToNull, {{"MonitorFromRect", toolkit::ErrInvalidProcedureCall}}, -1},
        // Regression guard: X + 1 must not wrap around to the far left.
        {"RightEdgeOfTheNumberRange", 2147483647, 7, DefaultToPrimary, {}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeMonitorPlatform platform;
        platform.monitors = {{101, Primary, {}, true}, {505, {1920, 0, 3200, 1024}}};
        // Constructing the set probes the layout itself. Clearing the probes and scripting the
        // errors only afterwards means the scan is unaffected, and only the point query is
        // checked.
        clsMonitors set(platform);
        platform.probes.clear();
        platform.errors = c.errors;

        EXPECT_EQ(set.GetMonitorFromXYPoint(c.x, c.y, c.flags), c.expected);
        // Probes are compared only when the call succeeded, because a -1 answer may come before
        // any probe is made.
        if (c.errors.empty() && c.expected != -1) {
            EXPECT_EQ(platform.probes,
                      (std::vector<Probe>{{{c.x, c.y, c.x + 1, c.y + 1}, static_cast<std::uint32_t>(c.flags)}}));
        }
    }
}

TEST(MonitorFromWindow, MissingFunctionGivesMinusOneAnyOtherFailureZero)
{
    struct Case {
        const char *name;
        std::int32_t hwnd;
        std::map<std::string, int> errors;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"WindowOnSecondary", 42, {}, 505},
        {"UnknownWindow", 99, {}, 0},
        {"Missing", 42, {{"MonitorFromWindow", toolkit::ErrFunctionMissing}}, -1},
        {"OtherError", 42, {{"MonitorFromWindow", toolkit::ErrInvalidProcedureCall}}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeMonitorPlatform platform;
        platform.monitors = {{101, Primary, {}, true}, {505, {1920, 0, 3200, 1024}}};
        // Window 42 lies inside monitor 505, which spans 1920 to 3200; window 99 is unknown to the
        // fake, so it answers 0.
        platform.windows = {{42, {2000, 100, 2400, 400}}};
        // Here the errors are scripted before the set is built, so the construction runs under
        // them too.
        platform.errors = c.errors;
        clsMonitors set(platform);

        EXPECT_EQ(set.GetMonitorFromWindow(c.hwnd, DefaultToPrimary), c.expected);
    }
}

} // namespace
} // namespace display::testing
