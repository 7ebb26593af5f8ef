// The start of the prank: the language window at once, or after a delay.
//
// While the delay runs nothing is shown and one timer waits (no polling).
// Another start of the program during the wait calls the prank off: the
// process ends with status 0 and shows nothing. Once the prank is shown,
// another start changes nothing. Requests from outside during the wait
// (signals, the end of the session) end the process through the toolkit,
// which ends it when no window is loaded.
#pragma once

#include "toolkit/Timer.h"

#include <cstdint>

namespace program {

class Start {
public:
    Start() = default;
    Start(const Start &) = delete;
    Start &operator=(const Start &) = delete;

    // Shows the language window after delayMs (0: now).
    void begin(int64_t delayMs);
    // A later start of the program asks this one to step aside.
    void anotherStart();

    bool waiting() const { return m_waiting; }

private:
    void showLanguageWindow();

    toolkit::Timer m_wait;
    bool m_waiting = false;
};

} // namespace program
