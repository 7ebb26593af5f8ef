// A picture stretched to the control's size when it is painted, from the
// bitmap in the program's resources: no scaled copy of it is kept.
#include "toolkit/Controls.h"

#include "toolkit/win32/ChildWindow.h"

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

void win32::paintPicture(const Native &image, HDC dc, const RECT &rect)
{
    BITMAP info{};
    if (!image.picture || !GetObjectW(image.picture, sizeof info, &info))
        return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ before = SelectObject(source, image.picture);
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, source, 0, 0, info.bmWidth,
               info.bmHeight, SRCCOPY);
    SelectObject(source, before);
    DeleteDC(source);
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
