// What a backdrop's picture costs to paint: the 640 x 480 picture stretched
// over a monitor's worth of pixels by GDI's HALFTONE StretchBlt (what a plain
// program does, bench/bare_backdrops_win32.cpp) and by the toolkit's images
// (their own bilinear stretch, toolkit/win32/Stretch.h), into a bitmap of the
// monitor's size. Prints the medians.
//
//   bench-stretch.exe [ROUNDS]
#include "Figures.h"
#include "resources.h"
#include "toolkit/win32/Win32Backend.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Monitor {
    const char *name;
    int width, height;
};
constexpr Monitor Monitors[] = {{"1280x1024", 1280, 1024}, {"1920x1080", 1920, 1080}, {"3840x2160", 3840, 2160}};

double msSince(int64_t start) { return double(bench::monotonicNs() - start) / 1e6; }

HBITMAP screenSized(int width, int height)
{
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    return CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    auto *picture = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(ZELOR_RESOURCE_BACKDROP),
                                                    IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAP info{};
    if (!picture || !GetObjectW(picture, sizeof info, &info)) {
        std::fprintf(stderr, "bench-stretch: no picture in the resources\n");
        return 1;
    }
    toolkit::Native image(nullptr);
    image.picture = picture;
    HDC source = CreateCompatibleDC(nullptr);
    const HGDIOBJ sourceBefore = SelectObject(source, picture);

    std::printf("| monitor | GDI's HALFTONE StretchBlt | the images' own stretch |\n|---|---|---|\n");
    for (const Monitor &monitor : Monitors) {
        HBITMAP target = screenSized(monitor.width, monitor.height);
        HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ before = SelectObject(dc, target);
        const RECT all{0, 0, monitor.width, monitor.height};
        // Its pages touched once, so that both are timed on memory in use.
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        std::vector<double> gdi, own;
        for (int round = 0; round < rounds; ++round) {
            // In turns, so that the machine's moods fall on both alike.
            int64_t start = bench::monotonicNs();
            SetStretchBltMode(dc, HALFTONE);
            SetBrushOrgEx(dc, 0, 0, nullptr);
            StretchBlt(dc, 0, 0, monitor.width, monitor.height, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
            GdiFlush();
            gdi.push_back(msSince(start));
            start = bench::monotonicNs();
            toolkit::win32::paintPicture(image, dc, all);
            GdiFlush();
            own.push_back(msSince(start));
        }
        std::printf("| %s | %.1f ms | %.1f ms |\n", monitor.name, bench::summarise(gdi).median,
                    bench::summarise(own).median);
        SelectObject(dc, before);
        DeleteDC(dc);
        DeleteObject(target);
    }
    std::printf("\nmedians of %d rounds each, in turns\n", rounds);
    SelectObject(source, sourceBefore);
    DeleteDC(source);
    DeleteObject(picture);
    return 0;
}
