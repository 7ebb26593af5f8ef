// zelor-inspect: reads the windows of other programs from outside, as a
// screen reader or a test driver on Windows would (user32 only), and prints
// one line per window for scripts. Built by the Windows cross build; the Wine
// end-to-end runs use it to see what a program shows.
//
//   zelor-inspect [--pid N] [--title T] [--visible] [--items] [--ink] [--no-children]
//   zelor-inspect --wait-title T SECONDS [--pid N] [--items] [--no-children]
//   zelor-inspect --click TEXT [--pid N] [--title T]
//   zelor-inspect --foreground [--items]
//   zelor-inspect --monitors
//   zelor-inspect --display-mode WxH
//
// --monitors lists the monitors as user32 has them now, one line each:
// "monitor", the rectangle x,y,w,h, the work area x,y,w,h, and 1 for the
// primary monitor (0 for the others). --display-mode changes the primary
// display's resolution for the session (ChangeDisplaySettingsExW), as the
// display settings of the system would; its status is its answer
// (DISP_CHANGE_*), 0 when it was changed.
//
// Without --pid or --title every top-level window is listed (hidden ones too,
// unless --visible). --wait-title polls until a visible top-level window with
// exactly that title exists, then lists it. --click posts BM_CLICK to the
// first enabled, visible child whose text is TEXT (with or without its '&'
// mnemonic marks) in the chosen top-level windows. --foreground lists the
// foreground window.
//
// Output, UTF-8, one line per window, tab-separated; a child is indented by
// two spaces per level in front of its handle:
//
//   handle class text window-rect client-rect enabled visible style exstyle pid combo z
//
//   handle       0x... (hex)
//   text         its text, with \ CR LF TAB written as \\ \r \n \t
//   window-rect  x,y,w,h in screen coordinates (the primary's top-left is 0,0)
//   client-rect  x,y,w,h of the client area, in screen coordinates too
//   enabled      1 or 0 (IsWindowEnabled); visible 1 or 0 (IsWindowVisible)
//   style        0x... (GWL_STYLE); exstyle 0x... (GWL_EXSTYLE)
//   pid          the Windows process id that owns the window
//   combo        for combo boxes "COUNT,SELECTED_INDEX" (-1 when none is
//                selected), "-" for every other window
//   z            for a top-level window its place in the z-order, 0 the top
//                (EnumWindows goes from the top down); "-" for a child
//
// With --items each combo box's line is followed by one line per item:
// its own indentation, then "item", the index and the item's text.
//
// With --ink each visible label's (Static's) line is followed by one line
// per row of its pixels on the screen that holds ink (a colour other than
// the label's commonest): its own indentation, then "ink", the row, and the
// leftmost and one past the rightmost inked column, in the label's pixels.
// A label that draws its own lines is read as a screen reader cannot: how
// many lines it shows, how wide each is, and whether one is cut off.
//
// Exit status: 0 when at least one window was listed or clicked, 1 when none
// matched (or the wait ran out), 2 on a usage error.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct Options {
    DWORD pid = 0;
    bool byPid = false;
    std::wstring title;
    bool byTitle = false;
    bool visibleOnly = false;
    bool items = false;
    bool ink = false;
    bool children = true;
    bool monitors = false;
    int modeWidth = 0, modeHeight = 0;
    double waitSeconds = -1;
    std::wstring click;
    bool byClick = false;
    bool foreground = false;
};

// Messages to another process's windows: a hung program must not hang the
// inspector with it.
constexpr UINT MessageTimeoutMs = 2000;

LRESULT sendWithTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool *ok = nullptr)
{
    DWORD_PTR result = 0;
    const bool answered =
        SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK, MessageTimeoutMs, &result)
        != 0;
    if (ok)
        *ok = answered;
    return answered ? static_cast<LRESULT>(result) : 0;
}

std::string utf8(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring escaped(const std::wstring &text)
{
    std::wstring out;
    for (wchar_t c : text) {
        switch (c) {
        case L'\\': out += L"\\\\"; break;
        case L'\r': out += L"\\r"; break;
        case L'\n': out += L"\\n"; break;
        case L'\t': out += L"\\t"; break;
        default: out += c;
        }
    }
    return out;
}

// GetWindowTextW reads only the caption of another process's window, not a
// control's text: ask the window itself, as WM_GETTEXT is marshalled.
std::wstring textOf(HWND window)
{
    bool ok = false;
    const LRESULT length = sendWithTimeout(window, WM_GETTEXTLENGTH, 0, 0, &ok);
    if (ok && length >= 0) {
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        const LRESULT copied = sendWithTimeout(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), &ok);
        if (ok) {
            text.resize(static_cast<size_t>(copied));
            return text;
        }
    }
    wchar_t buffer[1024] = {};
    GetWindowTextW(window, buffer, 1024);
    return buffer;
}

std::wstring classOf(HWND window)
{
    wchar_t buffer[256] = {};
    GetClassNameW(window, buffer, 256);
    return buffer;
}

bool isComboBox(HWND window) { return _wcsicmp(classOf(window).c_str(), L"ComboBox") == 0; }

std::wstring comboItem(HWND combo, int index)
{
    const LRESULT length = sendWithTimeout(combo, CB_GETLBTEXTLEN, index, 0);
    if (length == CB_ERR || length < 0)
        return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied = sendWithTimeout(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == CB_ERR || copied < 0 ? 0 : static_cast<size_t>(copied));
    return text;
}

std::wstring zOrderOf(HWND window)
{
    struct Count {
        HWND window;
        int above = 0;
        bool found = false;
    } count{window};
    EnumWindows(
        [](HWND each, LPARAM param) -> BOOL {
            auto *c = reinterpret_cast<Count *>(param);
            if (each == c->window) {
                c->found = true;
                return FALSE;
            }
            ++c->above;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count.found ? std::to_wstring(count.above) : L"-";
}

std::wstring rectText(const RECT &r)
{
    wchar_t buffer[80];
    swprintf(buffer, 80, L"%ld,%ld,%ld,%ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return buffer;
}

std::wstring hex(unsigned long long value)
{
    wchar_t buffer[32];
    swprintf(buffer, 32, L"0x%llx", value);
    return buffer;
}

void emit(const std::wstring &line)
{
    const std::string bytes = utf8(line) + "\n";
    fwrite(bytes.data(), 1, bytes.size(), stdout);
}

struct InkRow {
    int row, left, right; // right exclusive, in the rectangle's pixels
};

// What the screen shows in a rectangle: each row that holds a pixel of
// another colour than the rectangle's commonest (its background), with the
// leftmost and rightmost such pixel. Read from the screen as a picture of it
// would be, so that a line that a window draws itself is seen as drawn.
std::vector<InkRow> inkRows(const RECT &rect)
{
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    std::vector<InkRow> rows;
    if (width <= 0 || height <= 0)
        return rows;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, picture);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    GdiFlush();
    const auto *pixels = static_cast<const uint32_t *>(bits);
    std::vector<std::pair<uint32_t, int>> counts;
    for (int i = 0; i < width * height; ++i) {
        const uint32_t colour = pixels[i] & 0xFFFFFF;
        auto found = std::find_if(counts.begin(), counts.end(), [colour](const auto &c) { return c.first == colour; });
        if (found == counts.end())
            counts.emplace_back(colour, 1);
        else
            ++found->second;
    }
    const uint32_t background =
        std::max_element(counts.begin(), counts.end(), [](const auto &a, const auto &b) { return a.second < b.second; })
            ->first;
    for (int y = 0; y < height; ++y) {
        int left = -1, right = -1;
        for (int x = 0; x < width; ++x) {
            if ((pixels[y * width + x] & 0xFFFFFF) != background) {
                if (left < 0)
                    left = x;
                right = x + 1;
            }
        }
        if (left >= 0)
            rows.push_back({y, left, right});
    }
    SelectObject(memory, previous);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return rows;
}

void printWindow(HWND window, int depth, const Options &options)
{
    RECT windowRect{}, client{};
    GetWindowRect(window, &windowRect);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&client, origin.x, origin.y);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);

    const std::wstring indent(static_cast<size_t>(depth) * 2, L' ');
    std::wstring combo = L"-";
    int count = 0;
    const bool combobox = isComboBox(window);
    if (combobox) {
        count = static_cast<int>(sendWithTimeout(window, CB_GETCOUNT, 0, 0));
        const int selected = static_cast<int>(sendWithTimeout(window, CB_GETCURSEL, 0, 0));
        combo = std::to_wstring(count) + L"," + std::to_wstring(selected);
    }
    emit(indent + hex(reinterpret_cast<ULONG_PTR>(window)) + L"\t" + classOf(window) + L"\t" + escaped(textOf(window))
         + L"\t" + rectText(windowRect) + L"\t" + rectText(client) + L"\t" + (IsWindowEnabled(window) ? L"1" : L"0")
         + L"\t" + (IsWindowVisible(window) ? L"1" : L"0") + L"\t"
         + hex(static_cast<ULONG>(GetWindowLongPtrW(window, GWL_STYLE))) + L"\t"
         + hex(static_cast<ULONG>(GetWindowLongPtrW(window, GWL_EXSTYLE))) + L"\t" + std::to_wstring(pid) + L"\t"
         + combo + L"\t" + (depth == 0 ? zOrderOf(window) : L"-"));
    if (combobox && options.items) {
        for (int i = 0; i < count; ++i)
            emit(indent + L"  item\t" + std::to_wstring(i) + L"\t" + escaped(comboItem(window, i)));
    }
    if (options.ink && depth > 0 && IsWindowVisible(window) && classOf(window) == L"Static") {
        for (const InkRow &row : inkRows(windowRect))
            emit(indent + L"  ink\t" + std::to_wstring(row.row) + L"\t" + std::to_wstring(row.left) + L"\t"
                 + std::to_wstring(row.right));
    }
}

// EnumChildWindows walks every descendant; only the direct children are
// taken from it, so that each level can be printed under its parent.
std::vector<HWND> directChildren(HWND parent)
{
    struct Walk {
        HWND parent;
        std::vector<HWND> found;
    } walk{parent, {}};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM param) -> BOOL {
            auto *w = reinterpret_cast<Walk *>(param);
            if (GetAncestor(child, GA_PARENT) == w->parent)
                w->found.push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    return walk.found;
}

void printTree(HWND window, int depth, const Options &options)
{
    printWindow(window, depth, options);
    if (!options.children)
        return;
    for (HWND child : directChildren(window))
        printTree(child, depth + 1, options);
}

std::vector<HWND> topLevelWindows(const Options &options)
{
    struct Pick {
        const Options *options;
        std::vector<HWND> found;
    } pick{&options, {}};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto *p = reinterpret_cast<Pick *>(param);
            const Options &o = *p->options;
            if (o.visibleOnly && !IsWindowVisible(window))
                return TRUE;
            if (o.byPid) {
                DWORD pid = 0;
                GetWindowThreadProcessId(window, &pid);
                if (pid != o.pid)
                    return TRUE;
            }
            if (o.byTitle && textOf(window) != o.title)
                return TRUE;
            p->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&pick));
    return pick.found;
}

std::wstring withoutMnemonics(const std::wstring &text)
{
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

HWND findChildByText(HWND parent, const std::wstring &text)
{
    for (HWND child : directChildren(parent)) {
        if (IsWindowVisible(child) && IsWindowEnabled(child)) {
            const std::wstring own = textOf(child);
            if (own == text || withoutMnemonics(own) == text)
                return child;
        }
        if (HWND found = findChildByText(child, text))
            return found;
    }
    return nullptr;
}

int usage()
{
    fputs("usage: zelor-inspect [--pid N] [--title T] [--visible] [--items] [--ink] [--no-children]\n"
          "       zelor-inspect --wait-title T SECONDS [--pid N] [--items] [--no-children]\n"
          "       zelor-inspect --click TEXT [--pid N] [--title T]\n"
          "       zelor-inspect --foreground [--items]\n"
          "       zelor-inspect --monitors\n"
          "       zelor-inspect --display-mode WxH\n",
          stderr);
    return 2;
}

bool parse(int argc, wchar_t **argv, Options &o)
{
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == L"--pid" && hasValue) {
            o.pid = static_cast<DWORD>(wcstoul(argv[++i], nullptr, 0));
            o.byPid = true;
        } else if (arg == L"--title" && hasValue) {
            o.title = argv[++i];
            o.byTitle = true;
        } else if (arg == L"--wait-title" && i + 2 < argc) {
            o.title = argv[++i];
            o.byTitle = true;
            o.visibleOnly = true;
            o.waitSeconds = wcstod(argv[++i], nullptr);
        } else if (arg == L"--click" && hasValue) {
            o.click = argv[++i];
            o.byClick = true;
        } else if (arg == L"--visible") {
            o.visibleOnly = true;
        } else if (arg == L"--items") {
            o.items = true;
        } else if (arg == L"--ink") {
            o.ink = true;
        } else if (arg == L"--no-children") {
            o.children = false;
        } else if (arg == L"--foreground") {
            o.foreground = true;
        } else if (arg == L"--monitors") {
            o.monitors = true;
        } else if (arg == L"--display-mode" && hasValue) {
            if (swscanf(argv[++i], L"%dx%d", &o.modeWidth, &o.modeHeight) != 2)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    Options options;
    if (!parse(argc, argv, options))
        return usage();
    // Coordinates in physical pixels, whatever the monitors' scale.
    SetProcessDPIAware();
    // UTF-8 bytes as they are: no CR before each LF.
    _setmode(_fileno(stdout), _O_BINARY);

    if (options.modeWidth > 0) {
        DEVMODEW mode{};
        mode.dmSize = sizeof mode;
        mode.dmPelsWidth = static_cast<DWORD>(options.modeWidth);
        mode.dmPelsHeight = static_cast<DWORD>(options.modeHeight);
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
        return static_cast<int>(ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr));
    }

    if (options.monitors) {
        EnumDisplayMonitors(
            nullptr, nullptr,
            [](HMONITOR monitor, HDC, LPRECT, LPARAM) -> BOOL {
                MONITORINFO info{};
                info.cbSize = sizeof info;
                if (GetMonitorInfoW(monitor, &info)) {
                    const RECT &r = info.rcMonitor, &w = info.rcWork;
                    printf("monitor\t%ld,%ld,%ld,%ld\t%ld,%ld,%ld,%ld\t%d\n", r.left, r.top, r.right - r.left,
                           r.bottom - r.top, w.left, w.top, w.right - w.left, w.bottom - w.top,
                           (info.dwFlags & MONITORINFOF_PRIMARY) ? 1 : 0);
                }
                return TRUE;
            },
            0);
        fflush(stdout);
        return 0;
    }

    if (options.foreground) {
        HWND window = GetForegroundWindow();
        if (!window)
            return 1;
        printTree(window, 0, options);
        return 0;
    }

    std::vector<HWND> windows = topLevelWindows(options);
    if (options.waitSeconds >= 0) {
        const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(options.waitSeconds * 1000);
        while (windows.empty() && GetTickCount64() < deadline) {
            Sleep(50);
            windows = topLevelWindows(options);
        }
    }

    if (options.byClick) {
        for (HWND window : windows) {
            if (HWND button = findChildByText(window, options.click)) {
                PostMessageW(button, BM_CLICK, 0, 0);
                return 0;
            }
        }
        return 1;
    }

    for (HWND window : windows)
        printTree(window, 0, options);
    fflush(stdout);
    return windows.empty() ? 1 : 0;
}
