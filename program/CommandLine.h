// What the program's arguments ask for: the prank (at once or after a delay),
// the usage text, the version, or an error in the arguments. Plain logic: it
// reads the arguments and writes nothing; printing, the display and the wait
// are the program's entry's business.
//
// Options: --help, --version, --after DURATION (also --after=DURATION). A
// duration is one or more NUMBER UNIT parts, largest unit first, each unit at
// most once: 90s, 10m, 1h30m, 2h5s; a plain number is seconds. It must be
// more than nothing and at most MaxDelayMs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace program {

class CommandLine {
public:
    enum class Action { Run, Help, Version, Error };

    // The longest --after: a week, well inside a timer's int milliseconds.
    static constexpr int64_t MaxDelayMs = int64_t{7} * 24 * 60 * 60 * 1000;

    // args without the program's name.
    static CommandLine parse(const std::vector<std::string> &args);
    // A DURATION in milliseconds, or nothing when it is not one.
    static std::optional<int64_t> parseDuration(std::string_view text);

    // The usage text (also the man page's source) and the version line.
    static std::string usage();
    static std::string versionLine();

    Action action() const { return m_action; }
    // How long the prank waits before it starts (0: at once).
    int64_t delayMs() const { return m_delayMs; }
    // What was wrong, one line, when action() is Error.
    const std::string &error() const { return m_error; }

private:
    static CommandLine failed(std::string error);

    Action m_action = Action::Run;
    int64_t m_delayMs = 0;
    std::string m_error;
};

} // namespace program
