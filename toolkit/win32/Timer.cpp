// The timer's real clock on Win32: one high-resolution waitable timer, set
// for the earliest due tick, which the message loop waits on together with
// the messages (MsgWaitForMultipleObjectsEx). SetTimer would round every
// interval up to the system tick (15.6 ms by default). Where the system has
// no high-resolution waitable timers (before Windows 10 1803) a plain one
// stands in. While a modal loop runs instead of ours (a message box, an open
// list, a dragged window), a WM_TIMER of the toolkit's message window fires
// the ticks, at the system tick's precision.
#include "toolkit/Timer.h"

#include "toolkit/win32/Win32Backend.h"

#include <algorithm>
#include <vector>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace toolkit {

struct Timer::Native {
    std::function<void()> tick;
    bool running = false;
    int64_t interval = 0; // performance-counter counts
    int64_t dueAt = 0;
};

namespace {

constexpr UINT_PTR FallbackTimer = 1;

std::vector<Timer::Native *> &timers()
{
    static std::vector<Timer::Native *> all;
    return all;
}

int64_t countsPerSecond()
{
    static const int64_t frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    return frequency;
}

int64_t now()
{
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

int64_t counts(int milliseconds) { return static_cast<int64_t>(milliseconds) * countsPerSecond() / 1000; }

Timer::Native *earliest()
{
    Timer::Native *next = nullptr;
    for (Timer::Native *timer : timers())
        if (timer->running && (!next || timer->dueAt < next->dueAt))
            next = timer;
    return next;
}

// Sets the clock for the earliest due tick, or stops it.
void arm()
{
    HANDLE clock = win32::timerHandle();
    const Timer::Native *next = earliest();
    if (!next) {
        CancelWaitableTimer(clock);
        KillTimer(win32::messageWindow(), FallbackTimer);
        return;
    }
    const int64_t wait = std::max<int64_t>(0, next->dueAt - now());
    LARGE_INTEGER due;
    due.QuadPart = -std::max<int64_t>(1, wait * 10'000'000 / countsPerSecond()); // relative, 100 ns
    SetWaitableTimer(clock, &due, 0, nullptr, nullptr, FALSE);
    const auto fallbackMs = static_cast<UINT>(wait * 1000 / countsPerSecond() + 1);
    SetTimer(win32::messageWindow(), FallbackTimer, std::max<UINT>(USER_TIMER_MINIMUM, fallbackMs), nullptr);
}

} // namespace

HANDLE win32::timerHandle()
{
    static const HANDLE clock = [] {
        HANDLE precise = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                                TIMER_ALL_ACCESS);
        return precise ? precise : CreateWaitableTimerW(nullptr, FALSE, nullptr);
    }();
    return clock;
}

// Fires every tick due by now, each once, then sets the clock for the next.
// A repeating timer keeps its cadence; one that fell a whole interval behind
// counts its next interval from now, with no burst of ticks to catch up.
void win32::fireDueTimers()
{
    const int64_t start = now();
    const int64_t early = countsPerSecond() / 2000; // 0.5 ms: the clock's own rounding
    std::vector<Timer::Native *> fired;
    for (;;) {
        Timer::Native *due = nullptr;
        for (Timer::Native *timer : timers())
            if (timer->running && timer->dueAt <= start + early
                && std::find(fired.begin(), fired.end(), timer) == fired.end() && (!due || timer->dueAt < due->dueAt))
                due = timer;
        if (!due)
            break;
        fired.push_back(due);
        due->dueAt += due->interval;
        if (due->dueAt <= start)
            due->dueAt = start + due->interval;
        // The handler may restart, stop or destroy any timer, this one too.
        const std::function<void()> tick = due->tick;
        tick();
    }
    arm();
}

Timer::Native *Timer::makeNative(Timer &owner)
{
    auto *native = new Native;
    native->tick = [&owner] { owner.tick(); };
    timers().push_back(native);
    return native;
}

void Timer::startNative(Native &native, int milliseconds)
{
    native.running = true;
    native.interval = counts(milliseconds);
    native.dueAt = now() + native.interval;
    arm();
}

void Timer::stopNative(Native &native)
{
    native.running = false;
    arm();
}

void Timer::destroyNative(Native *native)
{
    auto &all = timers();
    all.erase(std::remove(all.begin(), all.end(), native), all.end());
    delete native;
    arm();
}

} // namespace toolkit
