// Fonts, the program's pictures and icons, and the primary monitor's DPI.
#include "toolkit/win32/Win32Backend.h"

#include "assets/resources.h"

#include <map>
#include <string_view>
#include <tuple>

namespace toolkit {

namespace {

// The face that the runs of spaces in the language window's prompt were made
// for, so that each sentence begins a line of its own; Windows carries it as
// a bitmap font, 13 px high and 5 px wide on average at 8 pt and 96 DPI.
// Wine's own bitmap font of that name has the same height and average width;
// why the prompt took six lines there all the same: Label.cpp.
const char16_t *const DefaultFamily = u"MS Sans Serif";
constexpr double DefaultPointSize = 8;

int resourceNumber(std::string_view name)
{
    if (name == "zelor.ico")
        return ZELOR_RESOURCE_ICON;
    if (name == "backdrop.bmp")
        return ZELOR_RESOURCE_BACKDROP;
    return 0;
}

} // namespace

HFONT win32::font(const Font &font)
{
    using Key = std::tuple<Text, double, int>;
    static std::map<Key, HFONT> made;
    const Key key{font.family, font.pointSize, font.weight};
    auto found = made.find(key);
    if (found == made.end()) {
        // Windows puts its TrueType successor in for "MS Sans Serif", and the
        // system's default family in for one that is not installed.
        const int height = -static_cast<int>(font.pointSize * primaryDpi() / 72.0 + 0.5);
        HFONT handle = CreateFontW(height, 0, 0, 0, font.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                                   wide(font.family));
        found = made.emplace(key, handle).first;
    }
    return found->second;
}

HFONT win32::defaultFont() { return font({DefaultFamily, DefaultPointSize, 400}); }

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

HICON win32::icon(Icon icon, bool small)
{
    const int size = GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON);
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceNumber(icon.name)),
                                         IMAGE_ICON, size, size, LR_SHARED));
}

// The primary monitor's DPI, from shcore where the system has it (Windows
// 8.1 on), else the screen's logical DPI.
int win32::primaryDpi()
{
    static const int dpi = [] {
        using GetDpiForMonitorFunction = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
        if (HMODULE shcore = LoadLibraryW(L"shcore.dll")) {
            auto getDpi = reinterpret_cast<GetDpiForMonitorFunction>(
                reinterpret_cast<void *>(GetProcAddress(shcore, "GetDpiForMonitor")));
            UINT x = 0, y = 0;
            if (getDpi && getDpi(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), 0, &x, &y) == S_OK && y > 0)
                return static_cast<int>(y);
        }
        HDC screen = GetDC(nullptr);
        const int logical = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return logical > 0 ? logical : 96;
    }();
    return dpi;
}

} // namespace toolkit
