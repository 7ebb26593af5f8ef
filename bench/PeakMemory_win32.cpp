/*
 * Takes this process's peak working set from GetProcessMemoryInfo and returns it in KiB, or -1
 * when the call fails.
 */
#include "PeakMemory.h"

#include <windows.h>

#include <psapi.h>

long bench::peakMemoryKiB()
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return static_cast<long>(counters.PeakWorkingSetSize / 1024);
}
