/*
 * Reads this process's peak resident size from the VmHWM line of /proc/self/status.
 */
#include "PeakMemory.h"

#include "Figures.h"

long bench::peakMemoryKiB() { return statusKiB("self", "VmHWM"); }
