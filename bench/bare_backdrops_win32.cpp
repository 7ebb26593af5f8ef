// The floor of the big-desktop benchmark under Wine: a bare Win32 program
// that does what the backdrops do and nothing more. A small window with an
// OK button; OK shows the backdrop's picture stretched over every monitor,
// smoothly, the plain way: GDI's StretchBlt in HALFTONE mode (the program's
// images give the same picture with a stretch of their own).
// bench/wine-desktops.sh times it from the click to every monitor showing
// the picture, beside zelor-os.exe.
#include "resources.h"

#include <windows.h>

namespace {

const wchar_t *const StartClass = L"BareBackdropsStart";
const wchar_t *const BackdropClass = L"BareBackdrop";
const wchar_t *const Title = L"Bare backdrops";
constexpr int StartWidth = 320;
constexpr int StartHeight = 120;
constexpr int OkId = 1;

HBITMAP s_picture = nullptr;

LRESULT CALLBACK backdropProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        RECT rect;
        GetClientRect(hwnd, &rect);
        BITMAP info;
        GetObjectW(s_picture, sizeof info, &info);
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ before = SelectObject(source, s_picture);
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchBlt(dc, 0, 0, rect.right, rect.bottom, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        SelectObject(source, before);
        DeleteDC(source);
        EndPaint(hwnd, &paint);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

BOOL CALLBACK showOnMonitor(HMONITOR, HDC, LPRECT rect, LPARAM)
{
    CreateWindowExW(WS_EX_TOOLWINDOW, BackdropClass, L"", WS_POPUP | WS_VISIBLE, rect->left, rect->top,
                    rect->right - rect->left, rect->bottom - rect->top, nullptr, nullptr,
                    GetModuleHandleW(nullptr), nullptr);
    return TRUE;
}

LRESULT CALLBACK startProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == OkId)
            EnumDisplayMonitors(nullptr, nullptr, showOnMonitor, 0);
        return 0;
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void registerClass(const wchar_t *name, WNDPROC procedure)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    s_picture = static_cast<HBITMAP>(
        LoadImageW(instance, MAKEINTRESOURCEW(ZELOR_RESOURCE_BACKDROP), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    registerClass(StartClass, startProcedure);
    registerClass(BackdropClass, backdropProcedure);
    HWND start = CreateWindowExW(0, StartClass, Title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                 StartWidth, StartHeight, nullptr, nullptr, instance, nullptr);
    RECT client;
    GetClientRect(start, &client);
    CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, client.right, client.bottom,
                    start, reinterpret_cast<HMENU>(OkId), instance, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
