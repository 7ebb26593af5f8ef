// bare-language: the program's language window built straight on Win32, with
// no toolkit: the same caption, client size, controls, fonts and list, centred
// on the primary monitor. It is the floor of the start-up benchmark: how soon
// a Windows program can show this window at all, against which the real
// program's start-up is measured.
//
//   bare-language.exe [--report-paint]
//
// With --report-paint it writes one line to standard output once the window
// and all its controls have been painted for the first time:
//   first-paint <microseconds since 1970-01-01 UTC>
// read from the wall clock, so that a launcher on the same machine can take
// the difference to the moment it started the program (under Wine the clock
// is Linux's CLOCK_REALTIME).
//
// OK puts the selection back on "English (UK)", disables the list and the
// button and closes the window 800 ms later; the close box, a bare WM_CLOSE
// and the end of the session close it at once. Closing the window ends the
// program.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const wchar_t *const Caption = L"Z.E.L.O.R. os installation.";
const wchar_t *const OkCaption = L"&OK";
const wchar_t *const VersionCaption = L"P.R. version 1.00";
const wchar_t *const TurnOffWarning =
    L"Please do not turn off your PC until you have finished installing this operating system.";

constexpr int ClientWidth = 4560; // twips
constexpr int ClientHeight = 3270;

struct TwipsRect {
    int left, top, width, height;
};
constexpr TwipsRect OkBounds{2880, 2760, 1575, 375};
constexpr TwipsRect ListBounds{120, 2400, 4335, 315};
constexpr TwipsRect VersionBounds{2760, 120, 1335, 255};
constexpr TwipsRect WarningBounds{120, 480, 4335, 735};
constexpr TwipsRect TitleBounds{120, 120, 4335, 255};
constexpr TwipsRect PromptBounds{120, 1320, 4335, 1095};

// The prompt is one line; with the default font each run of spaces falls at
// a line end, so that each sentence begins a line of its own.
const wchar_t *const Prompt = L"EN. Please select installation language."
                              L"                               "
                              L"FR. Veuillez s\u00E9lectionner la langue d'installation."
                              L"                      "
                              L"GR. Bitte w\u00E4hlen Sie die Installationssprache."
                              L"                          "
                              L"IT. Si prega di selezionare la lingua di installazione."
                              L"                  "
                              L"MT. Jekk joghgbok aghzel il-lingwa tal-installazzjoni.";

const wchar_t *const Languages =
    L"Afrikaans, Albanian, Amharic, Arabic (Egyptian Spoken), Arabic (Levantine), Arabic (Modern Standard), "
    L"Arabic (Moroccan Spoken), Arabic (Overview), Aramaic, Armenian, Assamese, Aymara, Azerbaijani, Balochi, "
    L"Bamanankan, Bashkort (Bashkir), Basque, Belarusan, Bengali, Bhojpuri, Bislama, Bosnian, Brahui, Bulgarian, "
    L"Burmese, Cantonese, Catalan, Cebuano, Chechen, Cherokee, Croatian, Czech, Dakota, Danish, Dari, Dholuo, "
    L"Dutch, "
    L"English (UK), English (US), "
    L"Esperanto, Estonian, \u00C9w\u00E9, Finnish, French, Georgian, German, Gikuyu, Greek, Guarani, Gujarati, "
    L"Haitian Creole, Hausa, Hawaiian, Hawaiian Creole, Hebrew, Hiligaynon, Hindi, Hungarian, Icelandic, Igbo, "
    L"Ilocano, Indonesian (Bahasa Indonesia), Inuit/Inupiaq, Irish Gaelic, Italian, Japanese, Jarai, Javanese, "
    L"K\u2019iche\u2019, Kabyle, Kannada, Kashmiri, Kazakh, Khmer, Khoekhoe, Korean, Kurdish, Kyrgyz, Lao, Latin, "
    L"Latvian, Lingala, Lithuanian, Macedonian, Maithili, Malagasy, Malay (Bahasa Melayu), Malayalam, "
    L"Maltese, "
    L"Mandarin (Chinese), Marathi, Mende, Mongolian, Nahuatl , Navajo, Nepali, Norwegian, Ojibwa, Oriya, Oromo, "
    L"Pashto, Persian, Polish, Portuguese, Punjabi, Quechua, Romani, Romanian, Russian, Rwanda, Samoan, Sanskrit, "
    L"Serbian, Shona, Sindhi, Sinhala, Slovak, Slovene, Somali, Spanish, Swahili, Swedish, Tachelhit, Tagalog, "
    L"Tajiki, Tamil, Tatar, Telugu, Thai, Tibetic languages, Tigrigna, Tok Pisin, Turkish, Turkmen, Ukrainian, Urdu, "
    L"Uyghur, Uzbek, Vietnamese, Warlpiri, Welsh, Wolof, Xhosa, Yakut, Yiddish, Yoruba, Yucatec, Zapotec, Zulu";

constexpr int EnglishUk = 37;
constexpr UINT PauseBeforeClosingMs = 800;
constexpr UINT_PTR CloseTimer = 1;
constexpr int DropDownItems = 8; // items the open list shows at once

// Control ids away from IDOK and IDCANCEL: Enter and Esc, which the dialog
// keys turn into those, must not press OK.
enum ControlId : int { OkButton = 101, LanguageList, TitleLabel, PromptLabel, WarningLabel, VersionLabel };

const COLORREF DarkRed = RGB(128, 0, 0);

HWND g_window = nullptr;
HWND g_ok = nullptr;
HWND g_list = nullptr;
HWND g_warning = nullptr;
HFONT g_defaultFont = nullptr;
HFONT g_boldFont = nullptr;
int g_dpiX = 96, g_dpiY = 96;

// Whole pixels, truncated as the toolkit converts twips (exact at 96 DPI).
int toPixelsX(int twips) { return twips * g_dpiX / 1440; }
int toPixelsY(int twips) { return twips * g_dpiY / 1440; }

HFONT makeFont(const wchar_t *face, int hundredthsOfPoint, int weight)
{
    return CreateFontW(-MulDiv(hundredthsOfPoint, g_dpiY, 7200), 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                       face);
}

// Items are separated by ", "; spaces around an item are not part of it, and
// empty items are dropped.
std::vector<std::wstring> commaListItems(const std::wstring &text)
{
    std::vector<std::wstring> items;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(L", ", start);
        if (end == std::wstring::npos)
            end = text.size();
        std::wstring item = text.substr(start, end - start);
        const size_t first = item.find_first_not_of(L' ');
        if (first != std::wstring::npos)
            items.push_back(item.substr(first, item.find_last_not_of(L' ') - first + 1));
        start = end + 2;
    }
    return items;
}

// Children are stacked in creation order, the first in front (as a dialog
// does); WS_CLIPSIBLINGS makes the overlapping labels respect it.
HWND addControl(const wchar_t *className, const wchar_t *text, DWORD style, const TwipsRect &bounds, int id,
                HFONT font)
{
    HWND control = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style,
                                   toPixelsX(bounds.left), toPixelsY(bounds.top), toPixelsX(bounds.width),
                                   toPixelsY(bounds.height), g_window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                   nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

void createControls()
{
    g_ok = addControl(L"BUTTON", OkCaption, WS_TABSTOP | BS_PUSHBUTTON, OkBounds, OkButton, g_defaultFont);

    // The height given to a combo box includes its open list; the closed
    // box's height is that of its selection field plus the borders.
    const int closedHeight = toPixelsY(ListBounds.height);
    g_list = addControl(L"COMBOBOX", L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, ListBounds, LanguageList,
                        g_defaultFont);
    SendMessageW(g_list, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), closedHeight - 6);
    const int itemHeight = static_cast<int>(SendMessageW(g_list, CB_GETITEMHEIGHT, 0, 0));
    SetWindowPos(g_list, nullptr, 0, 0, toPixelsX(ListBounds.width), closedHeight + DropDownItems * itemHeight + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    addControl(L"STATIC", VersionCaption, SS_LEFT | SS_NOPREFIX, VersionBounds, VersionLabel, g_defaultFont);
    g_warning = addControl(L"STATIC", TurnOffWarning, SS_LEFT | SS_NOPREFIX, WarningBounds, WarningLabel, g_boldFont);
    addControl(L"STATIC", Caption, SS_LEFT | SS_NOPREFIX, TitleBounds, TitleLabel, g_boldFont);
    addControl(L"STATIC", Prompt, SS_LEFT | SS_NOPREFIX, PromptBounds, PromptLabel, g_defaultFont);

    for (const std::wstring &item : commaListItems(Languages))
        SendMessageW(g_list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    SendMessageW(g_list, CB_SETCURSEL, EnglishUk, 0);
}

void pressOk()
{
    // Whatever was chosen, the installation is in English (UK).
    SendMessageW(g_list, CB_SETCURSEL, EnglishUk, 0);
    EnableWindow(g_list, FALSE);
    EnableWindow(g_ok, FALSE);
    SetTimer(g_window, CloseTimer, PauseBeforeClosingMs, nullptr);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == OkButton && HIWORD(wParam) == BN_CLICKED)
            pressOk();
        return 0;
    case WM_TIMER:
        if (wParam == CloseTimer)
            DestroyWindow(window);
        return 0;
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == g_warning) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, DarkRed);
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
    case WM_SYSCOMMAND:
        // The window stays where it was placed: no moving, by menu or by
        // dragging the title bar.
        if ((wParam & 0xFFF0) == SC_MOVE)
            return 0;
        break;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam)
            DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

long long unixMicroseconds()
{
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    const unsigned long long ticks = (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    constexpr unsigned long long UnixEpoch = 116444736000000000ULL; // 1970-01-01 in 100 ns ticks since 1601
    return static_cast<long long>((ticks - UnixEpoch) / 10);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    bool reportPaint = false;
    int argc = 0;
    if (wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc)) {
        for (int i = 1; i < argc; ++i)
            reportPaint = reportPaint || std::wstring(argv[i]) == L"--report-paint";
        LocalFree(argv);
    }

    SetProcessDPIAware();
    HDC screen = GetDC(nullptr);
    g_dpiX = GetDeviceCaps(screen, LOGPIXELSX);
    g_dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // The program's default face is Liberation Sans, whose letters are as
    // wide as Arial's (Wine hands Arial to it). GDI rounds each advance to a
    // whole pixel, which widens the text: at 7.5 points rather than 8 the
    // prompt breaks at its runs of spaces as the program's does, but for the
    // fourth sentence. The program's bold labels ask for "MS Sans Serif",
    // which a Linux desktop lacks: they show Liberation Sans Bold, as Arial
    // Bold does here.
    g_defaultFont = makeFont(L"Arial", 750, FW_NORMAL);
    g_boldFont = makeFont(L"Arial", 975, FW_BOLD);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"ZelorBareLanguageWindow";
    RegisterClassExW(&windowClass);

    // Fixed single border, title bar with icon and close box, no minimise or
    // maximise box.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_APPWINDOW;
    RECT frame{0, 0, toPixelsX(ClientWidth), toPixelsY(ClientHeight)};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    // Centred on the primary monitor, whose top-left corner is the origin.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;

    g_window = CreateWindowExW(exStyle, windowClass.lpszClassName, Caption, style, left, top, width, height, nullptr,
                               nullptr, instance, nullptr);
    if (!g_window)
        return 1;
    DeleteMenu(GetSystemMenu(g_window, FALSE), SC_MOVE, MF_BYCOMMAND);
    createControls();

    ShowWindow(g_window, SW_SHOWNORMAL);
    SetFocus(g_ok);
    // Paint the window and every control now rather than when the queue
    // gets to it, so that the report marks a fully drawn window.
    RedrawWindow(g_window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    if (reportPaint) {
        printf("first-paint %lld\n", unixMicroseconds());
        fflush(stdout);
    }

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tab moves between OK and the list, as in a dialog.
        if (IsDialogMessageW(g_window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(g_defaultFont);
    DeleteObject(g_boldFont);
    return 0;
}
