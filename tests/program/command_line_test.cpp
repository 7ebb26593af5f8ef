// What the arguments ask for, and which durations --after takes.
#include "program/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using program::CommandLine;
using Action = CommandLine::Action;

// Durations are compared in milliseconds: S is one second, so M is 60000 and H is 3600000, and
// "1h30m" is H + 30 * M = 5400000.
constexpr int64_t S = 1000;
constexpr int64_t M = 60 * S;
constexpr int64_t H = 60 * M;

TEST(CommandLine, Durations)
{
    // Each case pairs a text with the milliseconds parseDuration must return, or with nullopt
    // where the text must be refused; "604801" is refused because 168 hours is 604800 seconds.
    const struct {
        const char *text;
        std::optional<int64_t> ms;
    } cases[] = {
        {"90", 90 * S},           // a plain number is seconds
        {"90s", 90 * S},
        {"10m", 10 * M},
        {"1h30m", H + 30 * M},
        {"2h5s", 2 * H + 5 * S},  // a unit may be left out
        {"1h2m3s", H + 2 * M + 3 * S},
        {"0", 0},                 // at once
        {"007m", 7 * M},
        {"168h", 168 * H},        // a week, the longest
        {"", std::nullopt},
        {"169h", std::nullopt},   // more than a week
        {"604801", std::nullopt},
        {"99999999999999999999999s", std::nullopt}, // no overflow into a small number
        {"30m1h", std::nullopt},  // largest unit first
        {"1m1m", std::nullopt},   // each unit once
        {"1h30", std::nullopt},   // a plain number only on its own
        {"1.5h", std::nullopt},
        {"-5s", std::nullopt},
        {"5 s", std::nullopt},
        {"5S", std::nullopt},
        {"h", std::nullopt},
        {"10d", std::nullopt},
    };
    // The quoted text in the failure message shows which case failed, the empty text included.
    for (const auto &c : cases)
        EXPECT_EQ(CommandLine::parseDuration(c.text), c.ms) << '"' << c.text << '"';
}

TEST(CommandLine, WhatTheArgumentsAskFor)
{
    // Each case gives the arguments, the action and delay parse must report, and a fragment the
    // error line must contain; the delay is 0 for every action but Run, even when --after came
    // before --help.
    const struct {
        std::vector<std::string> args;
        Action action;
        int64_t delayMs;
        // Checked only for Error cases, where an empty fragment would match any error.
        const char *errorNames; // a part of the error's line
    } cases[] = {
        {{}, Action::Run, 0, ""},
        {{"--after", "10m"}, Action::Run, 10 * M, ""},
        {{"--after=1h30m"}, Action::Run, H + 30 * M, ""},
        {{"--help"}, Action::Help, 0, ""},
        {{"--after", "10m", "--help"}, Action::Help, 0, ""},
        {{"--bogus", "--help"}, Action::Help, 0, ""}, // help always helps
        {{"--version"}, Action::Version, 0, ""},
        {{"--bogus"}, Action::Error, 0, "unknown option '--bogus'"},
        {{"stray"}, Action::Error, 0, "unknown argument 'stray'"},
        {{"-h"}, Action::Error, 0, "'-h'"},
        {{"--after"}, Action::Error, 0, "--after needs a duration"},
        {{"--after", "soon"}, Action::Error, 0, "'soon' is not a duration"},
        {{"--after="}, Action::Error, 0, "'' is not a duration"},
        {{"--after", "1m", "--after", "2m"}, Action::Error, 0, "twice"},
        {{"--version", "--after", "1m"}, Action::Error, 0, "--version"},
    };
    for (const auto &c : cases) {
        // The arguments are given without the program's name, so an empty list asks to run at
        // once.
        const CommandLine line = CommandLine::parse(c.args);
        std::string shown;
        // The arguments are joined with spaces only to name the case in a failure message.
        for (const auto &arg : c.args)
            shown += arg + ' ';
        EXPECT_EQ(line.action(), c.action) << shown;
        EXPECT_EQ(line.delayMs(), c.delayMs) << shown;
        if (c.action == Action::Error) {
            // rfind at position 0 returning 0 means the error begins with the program's name and a
            // colon.
            EXPECT_EQ(line.error().rfind("zelor-os: ", 0), 0u) << line.error();
            EXPECT_NE(line.error().find(c.errorNames), std::string::npos) << line.error();
            // The error is one line, with no newline even at its end.
            EXPECT_EQ(line.error().find('\n'), std::string::npos) << line.error();
        }
    }
}

TEST(CommandLine, UsageNamesEveryOptionAndTheVersionIsTheProgramsOwn)
{
    const std::string usage = CommandLine::usage();
    EXPECT_EQ(usage.rfind("Usage: zelor-os ", 0), 0u);
    for (const char *option : {"--after DURATION", "--help", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    EXPECT_EQ(CommandLine::versionLine(), "ZELOR os 0.00.0002\n");
}

} // namespace
