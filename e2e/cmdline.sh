#!/usr/bin/env bash
# The command line and a second start, as a user meets them: the real
# program, on Linux first without a display, then on a private Xvfb with
# openbox; under Wine on one monitor (about 40 s, 1 minute under Wine).
#
#   e2e/cmdline.sh PROGRAM
#
# PROGRAM is the Linux binary, or with E2E_PLATFORM=wine the Windows build
# folder (built there first). Checks that
#   - --help and --version print and exit 0, an unknown option or a bad
#     duration prints what is wrong and the usage on the error output and
#     exits 2, and none shows a window; on Linux the same with no display at
#     all, and without a reachable display the program says so in one line
#     and exits 1 (no abort, no core);
#   - under Wine, run from cmd the text goes to its console (cmd's own, or
#     the one borrowed from the process that started it with start), and
#     with neither an output nor a console to a message box;
#   - --after shows nothing until the delay is over, then the language
#     window; asked to close (SIGTERM, End task), SIGINT, the end of the
#     session or another start during the wait end it with status 0,
#     nothing shown;
#   - another start while the prank is shown (language window, and past it)
#     shows nothing, exits 0 and leaves the prank as it was.
# It prints the CPU time the waiting process used over WAIT_CPU_S seconds
# (a figure, not a check). Exit status 0 when every check passed, 1 when one
# failed, 77 when a tool is missing.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/driver.sh
source "$here/lib/driver.sh"

if (($# < 1)); then
    echo "usage: $0 PROGRAM" >&2
    exit 2
fi
drv_need_tools cmdline
drv_program "$1" || { fail "the program can be had"; finish; }

readonly Version='ZELOR os 0.00.0002' Usage='Usage: zelor-os [--after DURATION]' PrintTitle='ZELOR os'
readonly WAIT_CPU_S=${WAIT_CPU_S:-5}

out=$(mktemp -d /tmp/zelor-cmdline.XXXXXX)
trap 'drv_cleanup; rm -rf "$out"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

status() { ((DRV_STATUS == $1)) || { note "status $DRV_STATUS"; return 1; }; }
first_line_is() { [[ $(head -n1 "$1") == "$2"* ]] || { note "$(basename "$1"): $(head -n1 "$1")"; return 1; }; }

# What the options print and return: the same with and without a display.
options() {
    local where=$1 bad
    drv_run "$out/help" --help
    check "$where: --help exits 0 with the usage on its output, nothing on the error output" \
        eval 'status 0 && first_line_is "$out/help.out" "$Usage" && [[ ! -s $out/help.err ]]'
    drv_run "$out/version" --version
    check "$where: --version prints '$Version' and exits 0" \
        eval 'status 0 && [[ $(cat "$out/version.out") == "$Version" ]]'
    drv_run "$out/bogus" --bogus
    check "$where: an unknown option exits 2, what is wrong and the usage on the error output, nothing on the output" \
        eval 'status 2 && [[ ! -s $out/bogus.out ]] && first_line_is "$out/bogus.err" "zelor-os: unknown option '\''--bogus'\''" &&
              grep -q "^Usage: zelor-os" "$out/bogus.err"'
    for bad in 5x 1h30 -1 ''; do
        drv_run "$out/bad" --after "$bad"
        check "$where: --after '$bad' exits 2 and names the duration" \
            eval 'status 2 && first_line_is "$out/bad.err" "zelor-os: '\''$bad'\'' is not a duration"'
    done
}

if drv_can no_display; then
    echo "== without a display"
    unset DISPLAY WAYLAND_DISPLAY
    options "no display"
    drv_run "$out/nodisplay"
    check "no display: status 1 and one line on the error output that says so" \
        eval 'status 1 && (($(wc -l <"$out/nodisplay.err") == 1)) && grep -q "no display" "$out/nodisplay.err" &&
              [[ ! -s $out/nodisplay.out ]]'
    note "$(cat "$out/nodisplay.err")"
    DISPLAY=:4095 drv_run "$out/unreachable"
    check "a display that cannot be reached: status 1, one line" \
        eval 'status 1 && (($(wc -l <"$out/unreachable.err") == 1))'
    WAYLAND_DISPLAY=no-such-compositor drv_run "$out/nowayland"
    check "a Wayland display that cannot be reached: status 1, one line" \
        eval 'status 1 && (($(wc -l <"$out/nowayland.err") == 1))'
fi

echo "== on a display ($(drv_platform))"
drv_start one || { fail "the session starts"; finish; }
options "display"
check "display: the options showed no window" \
    eval '(($(drv_count_all "$TITLE_LANGUAGE") == 0 && $(drv_count_all "$TITLE_CONFIRMATION") == 0))'

if drv_can console; then
    drv_run_console terminal "$out/console" --help
    check "--help from cmd in a console: the usage on the console, status 0" \
        eval 'status 0 && grep -qxF "$Usage" "$out/console.out"'
    # Its text then begins on a line of its own, after the prompt.
    drv_run_console start "$out/borrowed" --version
    check "--version started by cmd's start: the version on the borrowed console, on a line of its own" \
        eval 'status 0 && [[ $(grep -v "^$" "$out/borrowed.out") == "$Version" && -z $(head -n1 "$out/borrowed.out") ]]'
    drv_launch_bare --help
    if drv_window "$PrintTitle" 20; then
        check "--help with no output and no console: a message box with the usage" \
            eval 'drv_texts "$PrintTitle" | grep -qF "$Usage"'
        drv_key "$PrintTitle" Return
        check "Enter on its OK ends the program with status 0" drv_ends_with_status_0 10
    else
        fail "--help with no output and no console: a message box"
    fi
    drv_stop
fi

# Ends the shown prank as the desktop ends it: the end of the session where
# that leaves the display, else SIGTERM. Prints how.
end_shown() {
    if ! drv_can display_ends_with_session; then
        drv_end_session
        echo "at the end of the session"
    else
        drv_signal TERM
        echo "on SIGTERM"
    fi
}
nothing_shown() { [[ -z $(drv_titles) ]] || { note "shown: $(drv_titles | paste -sd'|')"; return 1; }; }
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

# Waits, then the language window.
drv_launch --after 3s
started=$(now_ms)
sleep 2
check "--after 3s: nothing shown after 2 s" eval 'nothing_shown && drv_running'
if drv_window "$TITLE_LANGUAGE" 10; then
    pass "--after 3s: then the language window"
    note "shown $(($(now_ms) - started)) ms after the start"
else
    fail "--after 3s: then the language window"
fi
how=$(end_shown)
check "the shown prank ends with status 0 $how" drv_ends_with_status_0 10
drv_stop

# Ended during the wait.
ends=(close)
drv_can signals && ends+=(INT)
drv_can display_ends_with_session || ends+=(session)
ends+=(another)
for end in "${ends[@]}"; do
    drv_launch --after 1h
    sleep 2
    if [[ $end == "${ends[0]}" ]]; then
        before=$(cpu_ticks "$DRV_PID")
        sleep "$WAIT_CPU_S"
        note "CPU used while waiting: $(($(cpu_ticks "$DRV_PID") - before)) ticks of 1/$(getconf CLK_TCK) s in ${WAIT_CPU_S} s"
    fi
    case $end in
    close) drv_ask_to_close; what="a request to close ($([[ $(drv_platform) == wine ]] && echo End task || echo SIGTERM))" ;;
    INT) drv_signal INT; what=SIGINT ;;
    session) drv_end_session; what="the end of the session" ;;
    another)
        drv_run "$out/second"
        check "a second start during the wait exits 0 at once, showing nothing" \
            eval 'status 0 && [[ ! -s $out/second.err ]]'
        what="another start"
        ;;
    esac
    check "--after 1h, ended by $what during the wait: status 0, nothing shown" \
        eval 'drv_ends_with_status_0 10 && nothing_shown'
    drv_stop
done
check "nothing was shown in any of the waits" eval '(($(drv_count_all "$TITLE_LANGUAGE") == 0))'

# Another start while the prank is shown.
drv_launch
if drv_window "$TITLE_LANGUAGE" 20; then
    drv_run "$out/second"
    sleep 1
    check "another start over the language window exits 0; one language window, the prank still runs" \
        eval 'status 0 && (($(drv_count_all "$TITLE_LANGUAGE") == 1)) && drv_running'
    sleep 0.5
    drv_press language/OK
    if drv_window "$TITLE_CONFIRMATION" 20; then
        drv_run "$out/third"
        sleep 2
        check "another start past the language window exits 0 and shows nothing" \
            eval 'status 0 && (($(drv_count_all "$TITLE_LANGUAGE") == 0)) &&
                  (($(drv_count_all "$TITLE_CONFIRMATION") == 1)) && drv_running'
    else
        fail "OK on the language window leads to the confirmation window"
    fi
else
    fail "the language window of a plain start"
fi
how=$(end_shown)
check "the first prank then ends with status 0 $how" drv_ends_with_status_0 10

finish
