// A timer control: ticks every Interval ms while Enabled and Interval > 0.
//
// Setting Interval above 0, or Enabled to true, restarts the count from that
// moment, also inside the timer's own tick; Enabled false keeps Interval, and
// Interval 0 stops the ticks but leaves Enabled as it was.
//
// Time is injectable: while a TestClock exists, timers tick only when the test
// advances that clock, at the exact virtual times the rules above give. The
// rules live here; a back end only starts and stops its library's timer.
#pragma once

#include "Controls.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace toolkit {

class TestClock;

class Timer : public Part {
public:
    // A timer of its own, or one made in a window (Container::add).
    Timer();
    explicit Timer(Container &parent);
    ~Timer() override;
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;

    void onTick(std::function<void()> handler) { m_onTick = std::move(handler); }

    int Interval() const { return m_interval; }
    void setInterval(int milliseconds);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Seen by benchmarks: called right before each tick's handler, and right
    // before the count (re)starts.
    static inline std::function<void(const Timer &)> tickProbe;
    static inline std::function<void(const Timer &)> startProbe;

    // The back end's timer: started with the interval, or stopped.
    struct Native;

private:
    friend class TestClock;
    void restart();
    void tick();
    bool running() const { return m_enabled && m_interval > 0; }

    // Each back end implements these four; its timer calls tick().
    static Native *makeNative(Timer &timer);
    static void startNative(Native &native, int milliseconds);
    static void stopNative(Native &native);
    static void destroyNative(Native *native);
    struct NativeDeleter {
        void operator()(Native *native) const { destroyNative(native); }
    };

    std::function<void()> m_onTick;
    std::unique_ptr<Native, NativeDeleter> m_native;
    int m_interval = 0;
    bool m_enabled = true;
    int64_t m_dueAt = 0; // virtual ms, under a TestClock
};

// Virtual time for tests. Timers created or restarted while it exists follow
// it instead of the real clock.
class TestClock {
public:
    TestClock();
    ~TestClock();
    TestClock(const TestClock &) = delete;
    TestClock &operator=(const TestClock &) = delete;

    static TestClock *active() { return s_active; }

    int64_t now() const { return m_now; }
    // Fires the earliest due timer, advancing the clock to its time. False
    // when no timer is running.
    bool fireNext();
    // Fires every timer due up to and including now + milliseconds.
    void advance(int64_t milliseconds);

private:
    friend class Timer;
    Timer *nextDue() const;

    static inline TestClock *s_active = nullptr;
    int64_t m_now = 0;
    std::vector<Timer *> m_timers;
};

} // namespace toolkit
