// The process entry: reads the command line, then runs the toolkit with the
// first window of the chain, at once or after the delay asked for.
// Everything after that happens in the windows' handlers and timer ticks.
#include "toolkit/WindowRegistry.h"
#include "installer/MonitorChanges.h"
#include "program/CommandLine.h"
#include "program/Start.h"
#include "toolkit/Application.h"
#include "toolkit/MonitorChanges.h"

#include <string>
#include <vector>

namespace {

// Exit statuses besides 0: no display to show the prank on, and arguments
// the program does not understand (as getopt-style tools answer).
constexpr int ExitNoDisplay = 1;
constexpr int ExitUsage = 2;

const char *const NoDisplay =
    "zelor-os: no display to show the prank on (neither DISPLAY nor WAYLAND_DISPLAY reaches one); "
    "start it from a desktop session, or watch a whole run on a virtual display with ./project.sh run "
    "in its source folder\n";

} // namespace

int main(int argc, char *argv[])
{
    using program::CommandLine;
    using Stream = toolkit::Application::Stream;
    const CommandLine line = CommandLine::parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    switch (line.action()) {
    case CommandLine::Action::Help:
        toolkit::Application::print(Stream::Output, CommandLine::usage());
        return 0;
    case CommandLine::Action::Version:
        toolkit::Application::print(Stream::Output, CommandLine::versionLine());
        return 0;
    case CommandLine::Action::Error:
        toolkit::Application::print(Stream::Error, line.error() + "\n\n" + CommandLine::usage());
        return ExitUsage;
    case CommandLine::Action::Run:
        break;
    }

    toolkit::Application::prepareProcessEnvironment();
    if (!toolkit::Application::displayReachable()) {
        toolkit::Application::print(Stream::Error, NoDisplay);
        return ExitNoDisplay;
    }
    toolkit::Application application(argc, argv);
    // One prank per display: a later start tells the running one and leaves.
    if (!application.claimDisplay())
        return 0;
    // What the program does when the monitors change: installer/MonitorChanges.h.
    toolkit::onMonitorsChanged(installer::coverMonitorsAgain);
    program::Start start;
    application.onAnotherStart([&start] { start.anotherStart(); });
    toolkit::runHandler([&] { start.begin(line.delayMs()); });
    const int exitCode = application.exec();
    toolkit::WindowRegistry::reset();
    return exitCode;
}
