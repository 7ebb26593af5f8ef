// One prank per session: the running prank holds a named mutex; a later start
// opens the mutex, finds it there, sets a named event and ends. Both are
// named in the session's own namespace (Local\), so that other sessions of
// the same machine are not affected, and nothing is written anywhere. The
// message loop (Application.cpp) waits on the event; what a later start does
// to the running prank is the program's (onAnotherStart), not this file's.
#include "toolkit/Application.h"

#include "toolkit/win32/ApplicationNative.h"

namespace toolkit {

namespace {

const wchar_t *const PrankMutex = L"Local\\ZELOR-os-prank";
const wchar_t *const AnotherStartEvent = L"Local\\ZELOR-os-another-start";

} // namespace

bool Application::claimDisplay()
{
    // The event first: whoever finds the mutex taken can then always reach it.
    m_native->anotherStart = CreateEventW(nullptr, FALSE, FALSE, AnotherStartEvent);
    m_native->prank = CreateMutexW(nullptr, FALSE, PrankMutex);
    if (!m_native->prank || GetLastError() != ERROR_ALREADY_EXISTS)
        return true;
    if (m_native->anotherStart)
        SetEvent(m_native->anotherStart);
    CloseHandle(m_native->prank);
    m_native->prank = nullptr;
    return false;
}

void Application::onAnotherStart(std::function<void()> handler) { m_native->onAnotherStart = std::move(handler); }

} // namespace toolkit
