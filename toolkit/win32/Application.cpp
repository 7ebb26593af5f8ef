// The Win32 back end's application object: the message loop and the toolkit's
// hidden window, DoEvents, the message box and the error box's text, and the
// texts for the console. Whether a display can be reached is
// DisplayCheck.cpp's, the one prank per session OnePrank.cpp's, the end of the
// session Session.cpp's, and a change of the monitors MonitorChanges.cpp's.
#include "toolkit/Application.h"

#include "toolkit/Backend.h"
#include "toolkit/Form.h"
#include "toolkit/win32/ApplicationNative.h"
#include "toolkit/win32/FormWindow.h"
#include "toolkit/win32/Win32Backend.h"

#include <commctrl.h>

#include <string>

namespace toolkit {

namespace {

constexpr int MsgBoxOk = 1;

const wchar_t *const PrintTitle = L"ZELOR os";

std::wstring wideFromUtf8(const std::string &text)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

// A console shows "\r\n" as a line's end.
std::string withCrLf(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

bool writeAll(HANDLE handle, const std::string &text)
{
    DWORD written = 0;
    return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)
        && written == text.size();
}

LRESULT CALLBACK messageProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case win32::MessageCheckEnd:
        if (Form::loadedForms().empty())
            backend::endProcess(0);
        return 0;
    case WM_TIMER: // the timers' fallback while a modal loop runs instead of ours
        win32::fireDueTimers();
        return 0;
    // While no form is loaded (a prank waiting to start) this window alone
    // hears the end of the session and the task manager's End task; with
    // forms loaded their windows answer them the same way.
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION:
    case WM_CLOSE:
        return win32::requestFromOutside(message, wParam);
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool timerSignalled() { return WaitForSingleObject(win32::timerHandle(), 0) == WAIT_OBJECT_0; }

// Runs the messages that are waiting, and the ticks that are due between
// them; false once the loop has to end (WM_QUIT), whose code is kept.
bool runPending(int &exitCode)
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            exitCode = static_cast<int>(message.wParam);
            return false;
        }
        win32::dispatch(message);
        if (timerSignalled())
            win32::fireDueTimers();
    }
    return true;
}

} // namespace

void backend::hideEveryWindow()
{
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM) -> BOOL {
            if (win32::isFormWindow(hwnd))
                ShowWindow(hwnd, SW_HIDE);
            return TRUE;
        },
        0);
}

Text backend::errorBoxText(int number, const std::string &description)
{
    return u"Run-time error '" + toolkit::number(number) + u"':\r\n\r\n" + latin1(description);
}

const wchar_t *win32::registerWindowClass(const wchar_t *name, WNDPROC procedure)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
    return name;
}

HWND win32::messageWindow()
{
    // Top-level but never shown, not message-only: only top-level windows
    // hear the end of the session and End task.
    static HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, registerWindowClass(L"ZelorToolkitMessages", messageProcedure),
                                         L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    return window;
}

void win32::dispatch(MSG &message)
{
    // Tab, the arrow keys and the access keys move between the controls of
    // the window the message is for, as in a dialog. A window that takes the
    // keys itself gets them as they are.
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (FormWindow::of(root)) {
        const bool ownKeys = GetFocus() == root;
        if (!ownKeys && IsDialogMessageW(root, &message))
            return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

Text win32::windowText(HWND hwnd)
{
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(hwnd, text.data(), length + 1);
    return Text(reinterpret_cast<const char16_t *>(text.data()), static_cast<size_t>(copied));
}

Hooks &hooks()
{
    static Hooks h{
        [](int exitCode) { PostQuitMessage(exitCode); },
        [](const Text &prompt, int style, const Text &title) {
            // Owned by the newest window of ours, which keeps it in front of
            // all of them (see the z-order in Form.cpp).
            MessageBoxW(win32::newestEnabledWindow(), win32::wide(prompt), win32::wide(title),
                        MB_OK | MB_SETFOREGROUND | static_cast<UINT>(style));
            return MsgBoxOk;
        },
    };
    return h;
}

void backend::runPendingEvents()
{
    int exitCode = 0;
    if (timerSignalled())
        win32::fireDueTimers();
    if (!runPending(exitCode))
        PostQuitMessage(exitCode); // the loop that runs the process sees it too
}

void processEndsWhenNoWindowIsLoaded()
{
    // Checked once the running handler has returned: it may still show a window.
    PostMessageW(win32::messageWindow(), win32::MessageCheckEnd, 0, 0);
}

void Application::print(Stream stream, const std::string &text)
{
    // Redirected output (a file, a pipe) is handed to the program as it is.
    const DWORD which = stream == Stream::Error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
    HANDLE handle = GetStdHandle(which);
    if (handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN
        && writeAll(handle, withCrLf(text)))
        return;
    // A program with windows gets no console; the one of cmd or PowerShell
    // that started it can be borrowed.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
        if (console != INVALID_HANDLE_VALUE) {
            // The shell printed its prompt already: the text starts on a line of its own.
            const std::wstring wide = wideFromUtf8("\n" + withCrLf(text));
            DWORD written = 0;
            const bool shown =
                WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
            CloseHandle(console);
            FreeConsole();
            if (shown)
                return;
        } else {
            FreeConsole();
        }
    }
    MessageBoxW(nullptr, wideFromUtf8(text).c_str(), PrintTitle,
                MB_OK | (stream == Stream::Error ? MB_ICONERROR : MB_ICONINFORMATION));
}

Application::Application(int &, char **) : m_native(std::make_unique<Native>())
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    win32::messageWindow();
}

Application::~Application()
{
    for (HANDLE handle : {m_native->prank, m_native->anotherStart})
        if (handle)
            CloseHandle(handle);
}

// The loop waits for a message, the timers' clock or a later start's request,
// whichever comes first: a tick is not held up behind the system's timer
// resolution.
int Application::exec()
{
    int exitCode = 0;
    HANDLE handles[] = {win32::timerHandle(), m_native->anotherStart};
    // Only the prank's holder hears of later starts.
    const DWORD count = m_native->prank && m_native->anotherStart ? 2 : 1;
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjectsEx(count, handles, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken == WAIT_OBJECT_0)
            win32::fireDueTimers();
        if (woken == WAIT_OBJECT_0 + 1 && m_native->onAnotherStart)
            runHandler(m_native->onAnotherStart);
        if (!runPending(exitCode))
            return exitCode;
    }
}

} // namespace toolkit
