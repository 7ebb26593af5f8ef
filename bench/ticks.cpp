// How late the progress window's script ticks come on real timers.
//
//   bench_ticks
//
// Shows the real progress window (with the backdrop behind it, as in a run),
// lets its script run in real time, presses the partition window's OK 100 ms
// after that window is up, and records every tick through Timer::tickProbe.
// Written against the toolkit alone, so it runs on either back end (under
// Wine too). Two figures per tick:
//   lateness  how long after its due time the tick came: due one interval
//             after the count last (re)started (seen through
//             Timer::startProbe), or one after the tick before when it keeps
//             its cadence; a timer that fell a whole interval behind counts
//             the next from then (the timer's own error);
//   drift     how far behind its nominal time the tick came: step 0 is due
//             1000 ms after the window loads, step 8 50 ms after the OK, and
//             each other step one interval after the one before (what the
//             user sees: every restart counts from a tick that may have come
//             late, so lateness adds up).
//   bench_ticks [--each]     (--each: every tick's figures too)
//
// Takes about 85 s. Prints figures only and judges none of them.
#include "Figures.h"
#include "PeakMemory.h"

#include "backdrop/form_Background.h"
#include "toolkit/WindowRegistry.h"
#include "installer/form_003.h"
#include "installer/form_004.h"
#include "toolkit/Application.h"
#include "toolkit/Timer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr int LastStep = 231;
constexpr int ResumeStep = 8;  // the first step after the partition window's OK
constexpr int OkDelayMs = 100; // a quick user
constexpr int EndDelayMs = 200;
constexpr double NominalLastAfterOkMs = 76550;

// The spacing before each step, as the script's interval changes give it.
int spacingBefore(int step)
{
    if (step <= 6) return 1000;
    if (step == 7) return 500;
    if (step == 8) return 50; // after the OK
    if (step <= 12) return 1000;
    if (step <= 122) return 200;
    if (step <= 212) return 20;
    if (step == 213) return 2000;
    if (step <= 225) return 100;
    if (step == 226) return 5500;
    return 8000;
}

struct Phase {
    const char *name;
    int first, last;
};

constexpr std::array<Phase, 10> Phases{{
    {"1000 ms, steps 0-6", 0, 6},
    {"500 ms, step 7", 7, 7},
    {"50 ms after OK, step 8", 8, 8},
    {"1000 ms, steps 9-12", 9, 12},
    {"200 ms, steps 13-122", 13, 122},
    {"20 ms, steps 123-212", 123, 212},
    {"2000 ms, step 213", 213, 213},
    {"100 ms, steps 214-225", 214, 225},
    {"5500 ms, step 226", 226, 226},
    {"8000 ms, steps 227-231", 227, 231},
}};

struct Run {
    int64_t loadNs = 0;
    int64_t shownNs = 0; // Show() returned: the window was loaded and shown
    int64_t okNs = 0;
    std::vector<int64_t> tickNs = std::vector<int64_t>(LastStep + 1, 0);
    // When the count last (re)started before each step's tick, if it did
    // since the tick before.
    std::vector<int64_t> startNs = std::vector<int64_t>(LastStep + 1, 0);
    int ticks = 0;
    int unexpected = 0; // ticks of other timers, or steps out of order
};

double ms(double ns) { return ns / 1e6; }

// The nominal time of each step: the intervals added up from the load and,
// from step 8 on, from the OK.
std::vector<double> nominalTimes(const Run &run)
{
    std::vector<double> nominal(LastStep + 1);
    for (int step = 0; step <= LastStep; ++step) {
        const double start = step == 0 ? double(run.loadNs) : step == ResumeStep ? double(run.okNs) : nominal[step - 1];
        nominal[step] = start + spacingBefore(step) * 1e6;
    }
    return nominal;
}

// Each tick's lateness against the timer's own due time (see the top).
std::vector<double> latenesses(const Run &run)
{
    std::vector<double> late(LastStep + 1);
    double countFrom = 0;
    for (int step = 0; step <= LastStep; ++step) {
        const double interval = spacingBefore(step) * 1e6;
        if (run.startNs[step] != 0)
            countFrom = double(run.startNs[step]);
        const double due = countFrom + interval;
        late[step] = double(run.tickNs[step]) - due;
        // Fallen a whole interval behind, the timer counts the next from now.
        countFrom = late[step] >= interval ? double(run.tickNs[step]) : due;
    }
    return late;
}

void printFigures(const Run &run, const char *toolkitName, bool each)
{
    if (run.ticks != LastStep + 1) {
        std::printf("only %d of %d ticks came\n", run.ticks, LastStep + 1);
        return;
    }
    const std::vector<double> nominal = nominalTimes(run);
    const std::vector<double> late = latenesses(run);
    std::printf("the progress script's ticks on real timers (%s toolkit), ms:\n", toolkitName);
    std::printf("  (steps 0-7 count from the start of the window's Show(), which took %.2f ms)\n",
                ms(double(run.shownNs - run.loadNs)));
    std::printf("  %-26s %5s | %-31s | %s\n", "phase", "ticks", "lateness: median    p99    max", "drift at its end");
    std::vector<double> all;
    auto row = [](const char *name, const std::vector<double> &samples, const char *drift) {
        const bench::Summary s = bench::summarise(samples);
        std::printf("  %-26s %5zu | %16.2f %6.2f %6.2f | %s\n", name, s.count, s.median, s.p99, s.max, drift);
    };
    for (const Phase &phase : Phases) {
        std::vector<double> samples;
        for (int step = phase.first; step <= phase.last; ++step)
            samples.push_back(ms(late[step]));
        all.insert(all.end(), samples.begin(), samples.end());
        char drift[32];
        std::snprintf(drift, sizeof drift, "%.2f", ms(double(run.tickNs[phase.last]) - nominal[phase.last]));
        row(phase.name, samples, drift);
    }
    row("every tick", all, "");
    if (each) {
        std::printf("  each tick: step lateness drift\n");
        for (int step = 0; step <= LastStep; ++step)
            std::printf("  %3d %8.2f %8.2f\n", step, ms(late[step]), ms(double(run.tickNs[step]) - nominal[step]));
    }
    const auto over2 = std::count_if(all.begin(), all.end(), [](double l) { return l > 2; });
    std::printf("  ticks more than 2 ms late: %td of %zu\n", over2, all.size());
    const double lastAfterOk = ms(double(run.tickNs[LastStep] - run.okNs));
    std::printf("  drift at step %d: %.2f ms (the last step came %.1f ms after OK; nominal %.0f)\n", LastStep,
                ms(double(run.tickNs[LastStep]) - nominal[LastStep]), lastAfterOk, NominalLastAfterOkMs);
    if (run.unexpected)
        std::printf("  %d unexpected ticks\n", run.unexpected);
}

} // namespace

int main(int argc, char **argv)
{
    const bool each = argc > 1 && std::string_view(argv[1]) == "--each";
    toolkit::Application::prepareProcessEnvironment();
    toolkit::Application application(argc, argv);
    Run run;

    // The bench's own timers: the user's OK, and the end.
    toolkit::Timer pressOk, end;
    pressOk.onTick([&run, &pressOk] {
        pressOk.setEnabled(false);
        run.okNs = bench::monotonicNs();
        installer::form_004::instance().ui().cmd_001->click();
    });
    end.onTick([] { toolkit::End(); });

    // The script's timer is the only other timer here; it starts inside the
    // window's load, before the window could be asked for it.
    toolkit::Timer::startProbe = [&](const toolkit::Timer &timer) {
        const int64_t now = bench::monotonicNs();
        const int next = run.ticks; // the step whose tick comes next
        if (&timer != &pressOk && &timer != &end && next <= LastStep)
            run.startNs[next] = now;
    };
    toolkit::Timer::tickProbe = [&](const toolkit::Timer &timer) {
        const int64_t now = bench::monotonicNs();
        if (&timer == &pressOk || &timer == &end)
            return;
        installer::form_003 &progress = installer::form_003::instance();
        const int step = progress.StepNumber();
        if (&timer != progress.ui().tim_001 || step < 0 || step > LastStep || run.tickNs[step] != 0) {
            ++run.unexpected;
            return;
        }
        run.tickNs[step] = now;
        ++run.ticks;
        if (step == 7) // shows the partition window in this tick
            pressOk.setInterval(OkDelayMs);
        if (step == LastStep)
            end.setInterval(EndDelayMs);
    };

    toolkit::runHandler([&run] {
        backdrop::form_Background::instance().Show();
        run.loadNs = bench::monotonicNs(); // the window's load starts the timer
        installer::form_003::instance().Show();
        run.shownNs = bench::monotonicNs();
    });
    const int exitCode = application.exec();
    toolkit::Timer::tickProbe = nullptr;
    toolkit::Timer::startProbe = nullptr;

    printFigures(run, BENCH_TOOLKIT, each);
    std::printf("peak memory of this process over the whole script: %.1f MiB\n",
                double(bench::peakMemoryKiB()) / 1024);
    std::fflush(stdout);
    toolkit::WindowRegistry::reset();
    return exitCode;
}
