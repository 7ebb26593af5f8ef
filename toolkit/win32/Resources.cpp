// Fonts, the program's pictures and icons, the DPIs of the monitors, and
// twips in pixels at a DPI.
#include "toolkit/win32/Win32Backend.h"

#include "assets/resources.h"
#include "toolkit/Units.h"

#include <map>
#include <string_view>
#include <tuple>
#include <utility>

namespace toolkit {

namespace {

// The face that the runs of spaces in the language window's prompt were made
// for, so that each sentence begins a line of its own; Windows carries it as
// a bitmap font, 13 px high and 5 px wide on average at 8 pt and 96 DPI.
// Wine's own bitmap font of that name has the same height and average width;
// why the prompt took six lines there all the same: Label.cpp.
const char16_t *const DefaultFamily = u"MS Sans Serif";
constexpr double DefaultPointSize = 8;
// The DPI the bitmap faces' sizes were made for, and the program's layout.
constexpr int ReferenceDpi = 96;
// Windows' TrueType successor of "MS Sans Serif", drawn alike; where it is
// missing (Wine) the system puts in a sans-serif face of its own.
const char16_t *const ScalableFamily = u"Microsoft Sans Serif";
constexpr double TwipsPerInch = 1440.0;

int resourceNumber(std::string_view name)
{
    if (name == "zelor.ico")
        return ZELOR_RESOURCE_ICON;
    if (name == "backdrop.bmp")
        return ZELOR_RESOURCE_BACKDROP;
    return 0;
}

} // namespace

namespace {

HFONT createFont(const Text &family, double pointSize, int weight, int dpi)
{
    const int height = -static_cast<int>(pointSize * dpi / 72.0 + 0.5);
    return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, win32::wide(family));
}

bool scalesLinearly(HFONT font)
{
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0;
}

} // namespace

HFONT win32::font(const Font &font, int dpi)
{
    using Key = std::tuple<Text, double, int, int>;
    static std::map<Key, HFONT> made;
    const Key key{font.family, font.pointSize, font.weight, dpi};
    auto found = made.find(key);
    if (found == made.end()) {
        // Windows puts the system's default family in for one that is not
        // installed. A bitmap face comes in a few pixel sizes made for 96 DPI
        // (or 120): at 192 DPI the 8-point "MS Sans Serif" is 20 px high and
        // hardly wider than at 120, so the windows would look smaller inside
        // than they are. At any other DPI than 96 such a face gives way to its
        // TrueType successor, which scales linearly.
        HFONT handle = createFont(font.family, font.pointSize, font.weight, dpi);
        if (dpi != ReferenceDpi && !scalesLinearly(handle)) {
            DeleteObject(handle);
            handle = createFont(ScalableFamily, font.pointSize, font.weight, dpi);
        }
        found = made.emplace(key, handle).first;
    }
    return found->second;
}

Font win32::defaultFontDescription() { return {DefaultFamily, DefaultPointSize, 400}; }


HBITMAP win32::picture(Picture picture)
{
    static std::map<int, HBITMAP> loaded;
    const int number = resourceNumber(picture.name);
    auto found = loaded.find(number);
    if (found == loaded.end()) {
        auto *handle = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(number),
                                                       IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        found = loaded.emplace(number, handle).first;
    }
    return found->second;
}

HICON win32::icon(Icon icon, bool small, int dpi)
{
    // The size of the window's monitor, so that the system does not stretch
    // the icon a second time; each size made once and kept (a shared icon
    // would be the first size asked for).
    const int size = systemMetric(small ? SM_CXSMICON : SM_CXICON, dpi);
    static std::map<std::pair<int, int>, HICON> made;
    const std::pair<int, int> key{resourceNumber(icon.name), size};
    auto found = made.find(key);
    if (found == made.end()) {
        auto *handle = static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(key.first), IMAGE_ICON, size, size, 0));
        found = made.emplace(key, handle).first;
    }
    return found->second;
}

namespace {

int s_primaryDpi = 0;

template <class Function> Function user32Function(const char *name)
{
    static HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(user32, name)));
}

// The primary monitor's DPI, from shcore where the system has it (Windows
// 8.1 on), else the screen's logical DPI.
int readPrimaryDpi()
{
    using GetDpiForMonitorFunction = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
    static HMODULE shcore = LoadLibraryW(L"shcore.dll");
    static auto getDpi = shcore ? reinterpret_cast<GetDpiForMonitorFunction>(
                                      reinterpret_cast<void *>(GetProcAddress(shcore, "GetDpiForMonitor")))
                                : nullptr;
    UINT x = 0, y = 0;
    if (getDpi && getDpi(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), 0, &x, &y) == S_OK && y > 0)
        return static_cast<int>(y);
    HDC screen = GetDC(nullptr);
    const int logical = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return logical > 0 ? logical : ReferenceDpi;
}

} // namespace

int win32::primaryDpi()
{
    if (s_primaryDpi == 0)
        s_primaryDpi = readPrimaryDpi();
    return s_primaryDpi;
}

void win32::forgetPrimaryDpi() { s_primaryDpi = 0; }

int win32::monitorDpiOf(HWND hwnd)
{
    using Function = UINT(WINAPI *)(HWND);
    static const auto getDpiForWindow = user32Function<Function>("GetDpiForWindow");
    const UINT dpi = getDpiForWindow && hwnd ? getDpiForWindow(hwnd) : 0;
    return dpi > 0 ? static_cast<int>(dpi) : primaryDpi();
}

void win32::adjustWindowRect(RECT &rect, DWORD style, DWORD exStyle, int dpi)
{
    using Function = BOOL(WINAPI *)(RECT *, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = user32Function<Function>("AdjustWindowRectExForDpi");
    if (!adjustForDpi || !adjustForDpi(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

int win32::systemMetric(int index, int dpi)
{
    using Function = int(WINAPI *)(int, UINT);
    static const auto metricForDpi = user32Function<Function>("GetSystemMetricsForDpi");
    return metricForDpi ? metricForDpi(index, static_cast<UINT>(dpi)) : GetSystemMetrics(index);
}

int win32::pixelsAt(double twips, int dpi)
{
    return static_cast<int>(intDiv(nearest(twips) * dpi, TwipsPerInch));
}

float win32::twipsAt(int pixels, int dpi) { return pixelsToTwips(pixels, static_cast<float>(TwipsPerInch / dpi)); }

} // namespace toolkit
