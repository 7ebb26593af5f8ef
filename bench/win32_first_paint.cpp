// zelor-os.exe as it starts, telling when its first window has been painted:
// the program's own start-up, then, once the language window is shown, every
// window of ours is painted at once, as the bare language window
// (bare_language_window.cpp) does before it reports, and one line goes to
// standard output:
//   first-paint <microseconds since 1970-01-01 UTC>
// from the wall clock, which a launcher on the same machine can compare with
// the moment it started the program (under Wine that clock is Linux's
// CLOCK_REALTIME). Built like zelor-os.exe, resources included;
// bench/wine.sh runs it in turn with the bare window.
#include "toolkit/WindowRegistry.h"
#include "installer/form_001.h"
#include "toolkit/Application.h"

#include <windows.h>

#include <cstdio>

namespace {

long long unixMicroseconds()
{
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    const unsigned long long ticks = (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    constexpr unsigned long long UnixEpoch = 116444736000000000ULL; // 1970-01-01 in 100 ns ticks since 1601
    return static_cast<long long>((ticks - UnixEpoch) / 10);
}

BOOL CALLBACK paintNow(HWND window, LPARAM)
{
    if (IsWindowVisible(window))
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return TRUE;
}

} // namespace

int main(int argc, char *argv[])
{
    toolkit::Application::prepareProcessEnvironment();
    toolkit::Application application(argc, argv);
    toolkit::runHandler([] { installer::form_001::instance().Show(); });
    EnumThreadWindows(GetCurrentThreadId(), paintNow, 0);
    GdiFlush();
    std::printf("first-paint %lld\n", unixMicroseconds());
    std::fflush(stdout);
    const int exitCode = application.exec();
    toolkit::WindowRegistry::reset();
    return exitCode;
}
