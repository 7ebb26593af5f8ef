// How late the Win32 toolkit's timer ticks come under a running message loop.
//
//   win32-timer.exe [TICKS] [INTERVAL_MS]     (default 231 ticks of 20 ms)
//
// One toolkit timer repeats at INTERVAL_MS, as the progress window's fastest
// phase does; every tick's time is read from the performance counter and
// compared with its nominal time (start + n x interval), and the spacing of
// each tick with the interval. Prints the lateness and the spacing's excess
// (median, p99, max) and the drift of the last tick. A tick that comes a whole
// interval late moves the cadence of those after it, as the contract's
// timers do. Prints figures only and judges none of them.
#include "toolkit/Application.h"
#include "toolkit/Timer.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double nowMs()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

double percentile(std::vector<double> samples, double p)
{
    std::sort(samples.begin(), samples.end());
    const size_t at = std::min(samples.size() - 1, size_t(p * double(samples.size() - 1) + 0.5));
    return samples[at];
}

} // namespace

int main(int argc, char **argv)
{
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 231;
    const int interval = argc > 2 ? std::atoi(argv[2]) : 20;
    toolkit::Application application(argc, argv);
    std::vector<double> late, excess;
    toolkit::Timer timer;
    double start = 0, previous = 0;
    timer.onTick([&] {
        const double now = nowMs();
        late.push_back(now - (start + double(late.size() + 1) * interval));
        excess.push_back(now - previous - interval);
        previous = now;
        if (int(late.size()) == ticks) {
            timer.setEnabled(false);
            PostQuitMessage(0);
        }
    });
    start = previous = nowMs();
    timer.setInterval(interval);
    application.exec();
    std::printf("%d ticks of %d ms: lateness median %.3f, p99 %.3f, max %.3f ms; drift of the last %.3f ms; "
                "spacing excess median %.3f, p99 %.3f, max %.3f ms\n",
                ticks, interval, percentile(late, 0.5), percentile(late, 0.99), percentile(late, 1.0), late.back(),
                percentile(excess, 0.5), percentile(excess, 0.99), percentile(excess, 1.0));
    return 0;
}
