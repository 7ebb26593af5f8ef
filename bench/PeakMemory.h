// This process's peak resident memory, as its system counts it: VmHWM on
// Linux, the peak working set on Windows (which Wine takes from VmHWM).
#pragma once

namespace bench {

// In KiB; -1 when the system does not say.
long peakMemoryKiB();

} // namespace bench
