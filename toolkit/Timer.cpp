/*
 * Timers keep their interval and enabled state, and every change of either restarts the count.
 * While a TestClock exists, a timer made then is listed with it, and a restart only sets its
 * virtual due time, which fireNext and advance reach in order. Otherwise the back end's timer is
 * started or stopped. A tick calls the probe, then the handler through runHandler.
 */
#include "Timer.h"

#include "Application.h"

#include <algorithm>

namespace toolkit {

Timer::Timer() : m_native(makeNative(*this))
{
    // A timer made before any TestClock exists is never listed, so no clock ever fires it.
    if (TestClock *clock = TestClock::active())
        clock->m_timers.push_back(this);
}

Timer::Timer(Container &) : Timer() {}

Timer::~Timer()
{
    if (TestClock *clock = TestClock::active()) {
        auto &timers = clock->m_timers;
        timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
    }
}

void Timer::setInterval(int milliseconds)
{
    m_interval = milliseconds;
    restart();
}

void Timer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    restart();
}

void Timer::restart()
{
    if (TestClock *clock = TestClock::active()) {
        // Only the due time moves: at now 1000 with interval 250 it is due at 1250. A stopped
        // timer keeps a due time, but nextDue skips it because it is not running.
        m_dueAt = clock->now() + m_interval;
        return;
    }
    if (running() && startProbe)
        startProbe(*this);
    if (running())
        startNative(*m_native, m_interval);
    else
        stopNative(*m_native);
}

void Timer::tick()
{
    if (tickProbe)
        tickProbe(*this);
    if (m_onTick)
        runHandler(m_onTick);
}

TestClock::TestClock() { s_active = this; }
TestClock::~TestClock() { s_active = nullptr; }

Timer *TestClock::nextDue() const
{
    Timer *next = nullptr;
    for (Timer *timer : m_timers)
        if (timer->running() && (!next || timer->m_dueAt < next->m_dueAt))
            next = timer;
    return next;
}

bool TestClock::fireNext()
{
    Timer *timer = nextDue();
    if (!timer)
        return false;
    m_now = std::max(m_now, timer->m_dueAt);
    // The next due time is set before the tick, so a handler that restarts or stops its own timer
    // overrides it.
    timer->m_dueAt = m_now + timer->m_interval; // the cadence a repeating timer keeps
    timer->tick();
    return true;
}

void TestClock::advance(int64_t milliseconds)
{
    const int64_t until = m_now + milliseconds;
    // nextDue is asked again after each tick, since a handler may restart, stop, make or destroy
    // timers.
    while (Timer *timer = nextDue()) {
        if (timer->m_dueAt > until)
            break;
        fireNext();
    }
    m_now = until;
}

} // namespace toolkit
