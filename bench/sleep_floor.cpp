// How late a program that does nothing but sleep to a cadence wakes up on
// this machine: the floor under every timer figure measured here. A virtual
// machine whose host takes its CPUs away now and then shows it as late
// wake-ups that no timer of a program can avoid.
//
//   bench_sleep_floor [SECONDS] [INTERVAL_MS]     (default 85 s of 20 ms)
//
// Sleeps to absolute times on CLOCK_MONOTONIC (start + n x interval) and
// prints the lateness of the wake-ups (median, p99, max) and how many came
// more than 2 ms late. Figures only.
#include "Figures.h"

#include <cstdio>
#include <cstdlib>
#include <time.h>
#include <vector>

int main(int argc, char **argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 85;
    const int interval = argc > 2 ? std::atoi(argv[2]) : 20;
    const int64_t intervalNs = int64_t(interval) * 1'000'000;
    const auto wakeUps = static_cast<int64_t>(seconds * 1000 / interval);
    std::vector<double> late;
    late.reserve(size_t(wakeUps));
    const int64_t start = bench::monotonicNs();
    for (int64_t n = 1; n <= wakeUps; ++n) {
        const int64_t due = start + n * intervalNs;
        const timespec at{time_t(due / 1'000'000'000), long(due % 1'000'000'000)};
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
        late.push_back(double(bench::monotonicNs() - due) / 1e6);
    }
    const bench::Summary s = bench::summarise(late);
    const auto over2 = std::count_if(late.begin(), late.end(), [](double l) { return l > 2; });
    std::printf("sleeping to a %d ms cadence for %.0f s: lateness median %.2f, p99 %.2f, max %.2f ms; "
                "%td of %zu wake-ups more than 2 ms late\n",
                interval, seconds, s.median, s.p99, s.max, over2, s.count);
    return 0;
}
