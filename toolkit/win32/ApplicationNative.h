// The Win32 back end's application object, which its files each give a part
// of: the message loop (Application.cpp) waits on the one prank's event
// (OnePrank.cpp) besides the messages and the timers' clock.
#pragma once

#include "toolkit/Application.h"

#include <windows.h>

#include <functional>

namespace toolkit {

struct Application::Native {
    HANDLE prank = nullptr;        // the mutex, held while the process lives
    HANDLE anotherStart = nullptr; // set by a later start
    std::function<void()> onAnotherStart;
};

} // namespace toolkit
