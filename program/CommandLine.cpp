/*
 * Parses the argument list into one action plus an optional delay, stopping at the first argument
 * it cannot use. --help anywhere wins outright. Otherwise each argument is checked in turn, and
 * --after's value goes through parseDuration. Any error becomes one line prefixed with the
 * program's name. A duration is read as digit runs, each followed by a unit letter, summed in
 * milliseconds and bounded by MaxDelayMs at every step.
 */
#include "CommandLine.h"

#include <array>

namespace program {

namespace {

const char *const Name = "zelor-os";
const char *const Version = "0.00.0002";
const char *const AfterOption = "--after";

const char *const Usage = R"(Usage: zelor-os [--after DURATION]
       zelor-os --help | --version

ZELOR os pretends to install an operating system: it covers every monitor,
walks the user through the installer's windows, plays the installation and
then reveals that it was an April Fools joke. It writes nothing and changes
nothing. Shift+Esc in the progress window ends it at any time.

Options:
  --after DURATION  start the prank after DURATION (90s, 10m, 1h30m; a plain
                    number is seconds), showing nothing until then; starting
                    the program again meanwhile calls the prank off
  --help            print this text and exit
  --version         print the version and exit

Started again while the prank is shown, the program shows nothing more and
exits with status 0.
)";

struct Unit {
    char letter;
    int64_t ms;
};
constexpr int64_t MsPerSecond = 1000;
// The units are kept in the order h, m, s. The unit search starts past the last unit used, so a
// repeated unit or a smaller one before a larger one fails: in "30m1h" the search for 'h' starts
// at index 2 and finds nothing.
constexpr std::array<Unit, 3> Units{{{'h', 60 * 60 * MsPerSecond}, {'m', 60 * MsPerSecond}, {'s', MsPerSecond}}};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::optional<int64_t> CommandLine::parseDuration(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    int64_t total = 0;
    size_t nextUnit = 0; // units come largest first, each once
    size_t at = 0;
    while (at < text.size()) {
        if (!isDigit(text[at]))
            return std::nullopt;
        int64_t number = 0;
        for (; at < text.size() && isDigit(text[at]); ++at) {
            number = number * 10 + (text[at] - '0');
            // Checked per digit, so number stays at most MaxDelayMs before the next multiply by
            // 10, and the unit product below cannot overflow int64_t.
            if (number > MaxDelayMs)
                return std::nullopt;
        }
        // Digits that end the text with no unit are a plain number: "90" gives 90000, but "1h30"
        // fails because a unit came before.
        if (at == text.size()) {
            // A plain number is seconds, and only on its own.
            if (nextUnit != 0)
                return std::nullopt;
            total = number * MsPerSecond;
            break;
        }
        size_t unit = nextUnit;
        while (unit < Units.size() && Units[unit].letter != text[at])
            ++unit;
        if (unit == Units.size())
            return std::nullopt;
        total += number * Units[unit].ms;
        // Trace of "1h30m": 1 h adds 3600000, then the search for 'm' starts at index 1 and adds
        // 1800000, giving 5400000.
        if (total > MaxDelayMs)
            return std::nullopt;
        nextUnit = unit + 1;
        ++at;
    }
    // Catches the plain-number case, which is multiplied by 1000 only after the per-digit check:
    // "700000" is 700000000 ms, over the limit, so it fails.
    if (total > MaxDelayMs)
        return std::nullopt;
    return total;
}

CommandLine CommandLine::failed(std::string error)
{
    CommandLine line;
    line.m_action = Action::Error;
    line.m_error = std::string(Name) + ": " + std::move(error);
    return line;
}

CommandLine CommandLine::parse(const std::vector<std::string> &args)
{
    CommandLine line;
    // Asking for help is never an error, whatever else is there.
    for (const std::string &arg : args) {
        if (arg == "--help") {
            line.m_action = Action::Help;
            return line;
        }
    }
    bool delayGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--version") {
            line.m_action = Action::Version;
        } else if (arg == AfterOption || arg.rfind(std::string(AfterOption) + "=", 0) == 0) {
            std::string value;
            if (arg == AfterOption) {
                if (i + 1 == args.size())
                    return failed("--after needs a duration, such as 90s, 10m or 1h30m");
                value = args[++i];
            } else {
                value = arg.substr(std::string_view(AfterOption).size() + 1);
            }
            if (delayGiven)
                return failed("--after is given twice");
            const std::optional<int64_t> delay = parseDuration(value);
            if (!delay)
                return failed("'" + value
                              + "' is not a duration: write it as 90s, 10m or 1h30m (a plain number is seconds), "
                                "at most a week");
            line.m_delayMs = *delay;
            delayGiven = true;
        } else {
            // The first unknown word ends parsing; a word starting with '-' is called an option,
            // anything else an argument.
            return failed("unknown " + std::string(arg.rfind('-', 0) == 0 ? "option" : "argument") + " '" + arg
                          + "'");
        }
    }
    // Checked after the loop, so the order of --version and --after makes no difference.
    if (line.m_action == Action::Version && delayGiven)
        return failed("--version takes no --after");
    return line;
}

std::string CommandLine::usage() { return Usage; }

std::string CommandLine::versionLine() { return std::string("ZELOR os ") + Version + "\n"; }

} // namespace program
