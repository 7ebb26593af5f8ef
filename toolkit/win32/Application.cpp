// The Win32 back end's application object: the message loop and the toolkit's
// hidden window, and DoEvents. Whether a display can be reached is
// DisplayCheck.cpp's, the one prank per session OnePrank.cpp's, the message
// and error boxes MessageBoxes.cpp's, the texts for the console Console.cpp's,
// the end of the session Session.cpp's, and a change of the monitors
// MonitorChanges.cpp's.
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

LRESULT CALLBACK messageProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case win32::MessageCheckEnd:
        backend::endIfNoWindowIsLoaded();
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

void backend::quitEventLoop(int exitCode) { PostQuitMessage(exitCode); }

void backend::runPendingEvents()
{
    int exitCode = 0;
    if (timerSignalled())
        win32::fireDueTimers();
    if (!runPending(exitCode))
        PostQuitMessage(exitCode); // the loop that runs the process sees it too
}

void backend::checkEndAfterHandler() { PostMessageW(win32::messageWindow(), win32::MessageCheckEnd, 0, 0); }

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
