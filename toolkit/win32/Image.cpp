// A picture stretched to the control's size when it is painted, from the
// bitmap in the program's resources: no scaled copy of it is kept. Enlarged,
// it is filtered by the toolkit's own stretch (Stretch.h), a band of rows
// at a time; shrunk, by GDI's HALFTONE.
#include "toolkit/Controls.h"

#include "toolkit/win32/ChildWindow.h"
#include "toolkit/win32/Stretch.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace toolkit {

namespace {

const wchar_t *const PictureClass = L"ZelorPicture";

LRESULT CALLBACK pictureProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // the picture covers it all
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        RECT client;
        GetClientRect(hwnd, &client);
        if (const Native *image = win32::nativeOf(hwnd))
            win32::paintPicture(*image, dc, client);
        EndPaint(hwnd, &paint);
        return 0;
    }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

const wchar_t *pictureClass()
{
    static const wchar_t *const name = win32::registerWindowClass(PictureClass, pictureProcedure);
    return name;
}

} // namespace

Image::Image(Container &parent, const TwipsRect &bounds, Picture picture)
    : Control(win32::childWindow(parent, pictureClass(), {}, 0, bounds))
{
    native().picture = win32::picture(picture);
    InvalidateRect(native().hwnd, nullptr, FALSE);
}

namespace {

// Rows handed to GDI at a time: a small buffer, never a scaled copy of the
// whole picture.
constexpr int BandRows = 32;

// The picture's own pixels, where it is a bitmap the stretch can read.
bool pixelsOf(HBITMAP picture, win32::PixelSource &source)
{
    DIBSECTION dib{};
    if (GetObjectW(picture, sizeof dib, &dib) != sizeof dib || !dib.dsBm.bmBits)
        return false;
    const int bytesPerPixel = dib.dsBm.bmBitsPixel / 8;
    if (dib.dsBmih.biCompression != BI_RGB || (bytesPerPixel != 3 && bytesPerPixel != 4))
        return false;
    source = {static_cast<const std::uint8_t *>(dib.dsBm.bmBits), dib.dsBm.bmWidth, dib.dsBm.bmHeight,
              dib.dsBm.bmWidthBytes, bytesPerPixel, dib.dsBmih.biHeight > 0};
    return true;
}

void stretchWithGdi(HBITMAP picture, HDC dc, const RECT &rect)
{
    BITMAP info{};
    if (!GetObjectW(picture, sizeof info, &info))
        return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ before = SelectObject(source, picture);
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, source, 0, 0, info.bmWidth,
               info.bmHeight, SRCCOPY);
    SelectObject(source, before);
    DeleteDC(source);
}

} // namespace

void win32::paintPicture(const Native &image, HDC dc, const RECT &rect)
{
    if (!image.picture)
        return;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    PixelSource source;
    if (!pixelsOf(image.picture, source) || width < source.width || height < source.height) {
        stretchWithGdi(image.picture, dc, rect);
        return;
    }
    // Only what the paint can change: the rest would be clipped away.
    RECT clip, area;
    const int clipping = GetClipBox(dc, &clip);
    if (clipping == ERROR)
        clip = rect;
    if (clipping == NULLREGION || !IntersectRect(&area, &clip, &rect))
        return;
    BilinearStretch stretch(source, width, height, area.left - rect.left, area.right - rect.left);
    const int columns = area.right - area.left;
    std::vector<std::uint32_t> band(static_cast<size_t>(columns) * BandRows);
    BITMAPINFO rows{};
    rows.bmiHeader.biSize = sizeof rows.bmiHeader;
    rows.bmiHeader.biWidth = columns;
    rows.bmiHeader.biPlanes = 1;
    rows.bmiHeader.biBitCount = 32;
    rows.bmiHeader.biCompression = BI_RGB;
    for (int top = area.top; top < area.bottom; top += BandRows) {
        const int count = std::min<int>(BandRows, area.bottom - top);
        for (int y = 0; y < count; ++y)
            stretch.row(top + y - rect.top, band.data() + static_cast<size_t>(y) * columns);
        rows.bmiHeader.biHeight = -count; // top-down
        SetDIBitsToDevice(dc, area.left, top, columns, count, 0, 0, 0, count, band.data(), &rows, DIB_RGB_COLORS);
    }
}

// A transparent label shows the window behind it: the background, and the
// part of each picture under it, drawn into the label's own device context
// before its text.
void win32::paintBehind(HWND label, HDC dc, HBRUSH background)
{
    RECT own;
    GetClientRect(label, &own);
    FillRect(dc, &own, background);
    HWND parent = GetParent(label);
    RECT labelAt;
    GetWindowRect(label, &labelAt);
    for (HWND sibling = GetWindow(parent, GW_CHILD); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        const Native *image = nativeOf(sibling);
        if (sibling == label || !image || !image->picture || !IsWindowVisible(sibling))
            continue;
        RECT imageAt, size;
        GetWindowRect(sibling, &imageAt);
        GetClientRect(sibling, &size);
        POINT before;
        SetViewportOrgEx(dc, imageAt.left - labelAt.left, imageAt.top - labelAt.top, &before);
        paintPicture(*image, dc, size);
        SetViewportOrgEx(dc, before.x, before.y, nullptr);
    }
}

} // namespace toolkit
