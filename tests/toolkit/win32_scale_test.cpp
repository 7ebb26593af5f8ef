// The Win32 back end at Windows' display scales, under Wine: a window with a
// border takes the scale that WM_DPICHANGED gives it, as on a monitor of
// that scale, and lays itself out in its twips at it. Its client area and
// controls are the twips' pixels at that DPI, each label in fonts made for
// it, and the labels in the windows' fonts show the lines they show at 96
// DPI, none cut off. A backdrop keeps the pixels of the monitor it covers.
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Screen.h"
#include "toolkit/win32/ChildWindow.h"
#include "toolkit/win32/Win32Backend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int ReferenceDpi = 96;
constexpr float ClientWidth = 4560, ClientHeight = 3270;
constexpr toolkit::TwipsRect PromptBounds{120, 1320, 4335, 1095};
constexpr toolkit::TwipsRect WarningBounds{120, 480, 4335, 735};
constexpr toolkit::TwipsRect ListBounds{120, 2400, 4335, 315};

// A prompt whose runs of spaces fill its lines at 96 DPI to the last pixel,
// and a bold label that wraps at words: the language window's.
const char16_t *const Prompt = u"EN. Please select installation language.                               "
                               u"FR. Veuillez s\u00E9lectionner la langue d'installation.                      "
                               u"GR. Bitte w\u00E4hlen Sie die Installationssprache.                          "
                               u"IT. Si prega di selezionare la lingua di installazione.                  "
                               u"MT. Jekk joghgbok aghzel il-lingwa tal-installazzjoni.";
const char16_t *const Warning =
    u"Please do not turn off your PC until you have finished installing this operating system.";

struct Controls {
    explicit Controls(toolkit::Container &window)
        : prompt(window.add<toolkit::Label>(PromptBounds, Prompt)),
          warning(window.add<toolkit::Label>(WarningBounds, Warning)),
          list(window.add<toolkit::ComboBox>(ListBounds))
    {
        warning->setFont(toolkit::msSansSerif(9.75, 700));
    }
    toolkit::Label *prompt;
    toolkit::Label *warning;
    toolkit::ComboBox *list;
};

class Dialog : public toolkit::FormOf<Controls> {
public:
    Dialog() : FormOf({.caption = u"Scales", .clientWidth = ClientWidth, .clientHeight = ClientHeight}) {}
};

class Backdrop : public toolkit::FormOf<Controls> {
public:
    Backdrop()
        : FormOf({.caption = u"Backdrop", .border = toolkit::Border::None, .clientWidth = 9600,
                  .clientHeight = 7200})
    {
    }
};

HWND hwndOf(toolkit::Form &form) { return reinterpret_cast<HWND>(static_cast<intptr_t>(form.hwnd())); }
HWND hwndOf(const toolkit::Control &control) { return control.native().hwnd; }

// The system's message for a window moved to a monitor of this DPI, with the
// rectangle it suggests: the frame scaled from the window's DPI.
void moveToMonitorOf(HWND hwnd, int dpi, int from)
{
    RECT frame{};
    GetWindowRect(hwnd, &frame);
    RECT suggested{frame.left, frame.top, frame.left + MulDiv(frame.right - frame.left, dpi, from),
                   frame.top + MulDiv(frame.bottom - frame.top, dpi, from)};
    SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

RECT inParent(HWND control)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

int heightOf(HWND hwnd)
{
    RECT rect{};
    GetClientRect(hwnd, &rect);
    return rect.bottom;
}

class Scales : public testing::TestWithParam<int> {
protected:
    void SetUp() override { toolkit::resetForTests(); }
    void TearDown() override
    {
        toolkit::DoEvents();
        toolkit::resetForTests();
    }
};

TEST_P(Scales, AWindowWithABorderTakesItsMonitorsScale)
{
    const int dpi = GetParam(), primary = toolkit::win32::primaryDpi();
    Dialog dialog;
    dialog.Load();
    const toolkit::win32::LabelLines promptAt96 = toolkit::win32::labelLines(hwndOf(*dialog.ui().prompt));
    const toolkit::win32::LabelLines warningAt96 = toolkit::win32::labelLines(hwndOf(*dialog.ui().warning));
    ASSERT_EQ(primary, ReferenceDpi) << "the tests' Wine prefix runs at 100 %";
    ASSERT_EQ(promptAt96.lines.size(), 5u);

    moveToMonitorOf(hwndOf(dialog), dpi, primary);

    RECT client{};
    GetClientRect(hwndOf(dialog), &client);
    EXPECT_EQ(client.right, toolkit::win32::pixelsAt(ClientWidth, dpi));
    EXPECT_EQ(client.bottom, toolkit::win32::pixelsAt(ClientHeight, dpi));
    for (const toolkit::Control *control : {static_cast<toolkit::Control *>(dialog.ui().prompt),
                                            static_cast<toolkit::Control *>(dialog.ui().warning)}) {
        const RECT at = inParent(hwndOf(*control)), wanted = toolkit::win32::pixelBounds(control->native().bounds, dpi);
        EXPECT_TRUE(EqualRect(&at, &wanted)) << at.left << "," << at.top << " " << at.right << "," << at.bottom;
    }
    // The twips read back are the twips given, to a pixel.
    EXPECT_NEAR(dialog.ui().prompt->Width(), PromptBounds.width, 1440.0 / dpi);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(hwndOf(*dialog.ui().prompt), WM_GETFONT, 0, 0)),
              toolkit::win32::font(toolkit::win32::defaultFontDescription(), dpi));

    for (const auto &[label, at96] : {std::pair{dialog.ui().prompt, promptAt96}, std::pair{dialog.ui().warning, warningAt96}}) {
        const toolkit::win32::LabelLines scaled = toolkit::win32::labelLines(hwndOf(*label));
        EXPECT_EQ(scaled.lines, at96.lines);
        EXPECT_EQ(scaled.pitch, MulDiv(at96.pitch, dpi, ReferenceDpi));
        EXPECT_LE(static_cast<int>(scaled.lines.size()) * scaled.pitch, heightOf(hwndOf(*label)))
            << "the last line is cut off";
    }

    // Back on a monitor at 100 %: as it was made.
    moveToMonitorOf(hwndOf(dialog), ReferenceDpi, dpi);
    GetClientRect(hwndOf(dialog), &client);
    EXPECT_EQ(client.right, toolkit::win32::pixelsAt(ClientWidth, ReferenceDpi));
    EXPECT_EQ(toolkit::win32::labelLines(hwndOf(*dialog.ui().prompt)).lines, promptAt96.lines);
}

TEST_P(Scales, ABackdropKeepsItsMonitorsPixels)
{
    const int dpi = GetParam(), primary = toolkit::win32::primaryDpi();
    Backdrop backdrop;
    backdrop.Load();
    RECT before{}, after{};
    GetWindowRect(hwndOf(backdrop), &before);
    const RECT imageBefore = inParent(hwndOf(*backdrop.ui().prompt));
    moveToMonitorOf(hwndOf(backdrop), dpi, primary);
    GetWindowRect(hwndOf(backdrop), &after);
    const RECT imageAfter = inParent(hwndOf(*backdrop.ui().prompt));
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_TRUE(EqualRect(&imageBefore, &imageAfter));
}

INSTANTIATE_TEST_SUITE_P(Dpi, Scales, testing::Values(120, 144, 168, 192),
                         [](const testing::TestParamInfo<int> &info) { return std::to_string(info.param); });

// Twips in pixels where a pixel is no whole number of twips: the fault that
// made the language window 576 px wide at 192 DPI, 4560 twips at 8 twips a
// pixel.
TEST(TwipsToPixels, ScaleWithoutRoundingTheTwipsPerPixel)
{
    struct Case {
        double twips;
        int dpi, pixels;
    };
    for (const Case &c : {Case{4560, 96, 304}, Case{4560, 120, 380}, Case{4560, 144, 456}, Case{4560, 168, 532},
                          Case{4560, 192, 608}, Case{4335, 144, 433}, Case{14400, 192, 1920}, Case{-9600, 192, -1280}})
        EXPECT_EQ(toolkit::win32::pixelsAt(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi;
}

} // namespace

int main(int argc, char **argv)
{
    toolkit::Application::prepareProcessEnvironment();
    toolkit::Application application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
