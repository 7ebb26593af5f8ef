#!/usr/bin/env bash
# The command line and a second start of zelor-os.exe under Wine on one
# monitor: --help and --version print to the output they are given, else to
# the console of cmd that started them, else in a message box, and exit 0,
# an unknown option or a bad duration exits 2 with the usage on the error
# output; --after shows nothing until the delay is over, then the language
# window; another start during the wait ends the waiting one with status 0,
# nothing shown; another start while the prank is shown (language window, and
# past it) shows nothing, exits 0 and leaves the prank as it was.
#
#   e2e/wine-cmdline.sh [WINDOWS_BUILD_DIR]
#
# Builds zelor-os.exe and zelor-inspect.exe in WINDOWS_BUILD_DIR (default
# build/windows) with the windows preset first. About 40 s once built. Exit
# status 0 when every check passed, 1 when one failed, 77 when a tool it needs
# (Wine, the MinGW-w64 cross compiler, the X tools) is missing.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
# shellcheck source=lib/wine-session.sh
source "$here/lib/wine-session.sh"

build=${1:-$root/build/windows}
for tool in wine wineserver x86_64-w64-mingw32-g++-posix cmake flock Xvfb xdotool xrandr xwininfo; do
    command -v "$tool" >/dev/null || { echo "wine-cmdline: $tool is missing: skipped" >&2; exit 77; }
done

trap ws_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# shellcheck source=lib/wine-program.sh
source "$here/lib/wine-program.sh"

ws_build "$build" wine-cmdline || { fail "the Windows programs build"; finish; }
program=$WS_PROGRAM
ws_start one || exit 1

readonly Version='ZELOR os 0.00.0002' PrintTitle='ZELOR os'
# Where the language window's OK lies in its client area, at 96 DPI.
readonly OkX=255 OkY=196

# run NAME [ARG...]: runs the program under Wine to its end; its status in
# $status, its output, without carriage returns, in $XS_DIR/NAME.out and .err.
run() {
    local name=$1; shift
    _ws_unlocked timeout 30 wine "$program" "$@" </dev/null >"$XS_DIR/$name.raw-out" 2>"$XS_DIR/$name.raw-err"
    status=$?
    tr -d '\r' <"$XS_DIR/$name.raw-out" >"$XS_DIR/$name.out"
    # Wine's own complaints are not the program's.
    tr -d '\r' <"$XS_DIR/$name.raw-err" | grep -v '^[0-9a-f]\{4\}:\(err\|fixme\|warn\):' >"$XS_DIR/$name.err"
}
visible() { ws_inspect --title "$1" --visible --no-children 2>/dev/null | grep -c .; }

run help --help
check "--help exits 0 with the usage on its output" \
    eval '((status == 0)) && [[ $(head -n1 "$XS_DIR/help.out") == "Usage: zelor-os [--after DURATION]" ]]'
run version --version
check "--version prints '$Version' and exits 0" eval '((status == 0)) && [[ $(cat "$XS_DIR/version.out") == "$Version" ]]'
run bogus --bogus
check "an unknown option exits 2 with the usage on the error output" \
    eval '((status == 2)) && grep -q "^zelor-os: unknown option" "$XS_DIR/bogus.err" && grep -q "^Usage:" "$XS_DIR/bogus.err"'
run bad --after 1h30
check "--after 1h30 exits 2 and names the duration" \
    eval '((status == 2)) && grep -q "^zelor-os: .1h30. is not a duration" "$XS_DIR/bad.err"'
check "the options showed no window" eval '(($(visible "$TITLE_LANGUAGE") == 0))'

# From a console: cmd in a terminal (script gives it one) hands its console
# down; started by cmd's start, the program gets no handles and borrows the
# console of the process that started it (its text then begins on a line of
# its own, after the prompt).
in_console() {
    local name=$1; shift
    _ws_unlocked timeout 30 script -qec "wine cmd /c $*" /dev/null </dev/null >"$XS_DIR/$name.raw-out" 2>&1
    status=$?
    # The terminal's own controls and carriage returns are not the program's.
    sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g' "$XS_DIR/$name.raw-out" | tr -d '\r' >"$XS_DIR/$name.out"
}
windows_program=$(winepath -w "$program" 2>/dev/null)
in_console console "'$windows_program' --help"
check "--help from cmd in a console: the usage on the console, status 0" \
    eval '((status == 0)) && grep -qx "Usage: zelor-os \[--after DURATION\]" "$XS_DIR/console.out"'
in_console borrowed "start /wait '' '$windows_program' --version"
check "--version started by cmd's start: the version on the borrowed console, on a line of its own" \
    eval '((status == 0)) && [[ $(grep -v "^$" "$XS_DIR/borrowed.out") == "$Version" ]] &&
          [[ $(head -n1 "$XS_DIR/borrowed.out") == "" ]]'

# Neither an output nor a console: the text in a message box.
_ws_unlocked xs_spawn wine "$program" --help </dev/null >&- 2>&-
pid=$XS_LAST_PID
if ws_wait_title "$PrintTitle" 20 >/dev/null; then
    texts=$(ws_inspect --title "$PrintTitle" --visible)
    check "--help with no output and no console: a message box with the usage" \
        eval 'grep -q "Static	Usage: zelor-os \[--after DURATION\]" <<<"$texts"'
    ws_inspect --click OK --title "$PrintTitle" >/dev/null
    xs_wait_exit "$pid" 10 || xs_stop "$pid"
    check "its OK ends the program with status 0" eval '[[ $XS_EXIT_STATUS == 0 ]]'
else
    fail "--help with no output and no console: a message box"
    xs_stop "$pid"
fi

# Waits, then the language window.
ws_spawn "$program" --after 3s
pid=$XS_LAST_PID
sleep 2
check "--after 3s: nothing shown after 2 s" eval '(($(visible "$TITLE_LANGUAGE") == 0)) && xs_alive "$pid"'
if language=$(ws_wait_title "$TITLE_LANGUAGE" 10); then
    pass "--after 3s: then the language window"
else
    fail "--after 3s: then the language window"
fi
ws_end_session
xs_wait_exit "$pid" 10 || xs_stop "$pid"
check "the shown prank ends with status 0 at the end of the session" eval '[[ $XS_EXIT_STATUS == 0 ]]'

# Another start during the wait.
ws_spawn "$program" --after 1h
pid=$XS_LAST_PID
sleep 2
run second
check "a second start during the wait exits 0, showing nothing" eval '((status == 0))'
xs_wait_exit "$pid" 10 || xs_stop "$pid"
check "the waiting one ends with status 0, nothing shown" \
    eval '[[ $XS_EXIT_STATUS == 0 ]] && (($(visible "$TITLE_LANGUAGE") == 0))'

# The end of the session, and the task manager's End task, during the wait.
for how in session taskkill; do
    ws_spawn "$program" --after 1h
    pid=$XS_LAST_PID
    sleep 2
    if [[ $how == session ]]; then
        ws_end_session
    else
        # The waiting program's only window is the toolkit's hidden one.
        ws_taskkill "$(ws_inspect --no-children | awk -F'\t' '$2 == "ZelorToolkitMessages" { print $10; exit }')"
    fi
    xs_wait_exit "$pid" 10 || xs_stop "$pid"
    check "--after 1h, ended by ${how/session/the end of the session} during the wait: status 0" \
        eval '[[ $XS_EXIT_STATUS == 0 ]] && (($(visible "$TITLE_LANGUAGE") == 0))'
done

# Another start while the prank is shown.
ws_spawn "$program"
pid=$XS_LAST_PID
if language=$(ws_wait_title "$TITLE_LANGUAGE" 20); then
    run second
    sleep 1
    check "another start over the language window exits 0; one language window, the prank still runs" \
        eval '((status == 0)) && (($(visible "$TITLE_LANGUAGE") == 1)) && xs_alive "$pid"'
    read -r x y _ < <(rect_of "$(ws_inspect --title "$TITLE_LANGUAGE" --visible --no-children | head -n1)" client)
    ws_click $((x + OkX)) $((y + OkY))
    if ws_wait_title "$TITLE_CONFIRMATION" 20 >/dev/null; then
        run third
        sleep 2
        check "another start past the language window exits 0 and shows nothing" \
            eval '((status == 0)) && (($(visible "$TITLE_LANGUAGE") == 0)) && (($(visible "$TITLE_CONFIRMATION") == 1)) &&
                  xs_alive "$pid"'
    else
        fail "OK on the language window leads to the confirmation window"
    fi
else
    fail "the language window of a plain start"
fi
ws_end_session
xs_wait_exit "$pid" 10 || xs_stop "$pid"
check "the first prank then ends with status 0 at the end of the session" eval '[[ $XS_EXIT_STATUS == 0 ]]'

finish
