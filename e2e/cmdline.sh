#!/usr/bin/env bash
# The command line and a second start, as a user meets them: the real binary,
# first without a display, then on a private Xvfb with openbox (about 40 s).
#
#   e2e/cmdline.sh PATH/TO/zelor-os
#
# Checks that
#   - --help and --version print and exit 0, an unknown option or a bad
#     duration prints the usage on stderr and exits 2, with no display at all
#     and with one, and show no window;
#   - without a reachable display the program says so in one line and exits
#     1 (no abort, no core);
#   - --after shows nothing until the delay is over, then the language window;
#     SIGTERM, SIGINT or another start during the wait end it with status 0,
#     nothing shown;
#   - another start while the prank is shown (language window, and past it)
#     shows nothing, exits 0 and leaves the prank as it was.
# It prints the CPU time the waiting process used over WAIT_CPU_S seconds
# (a figure, not a check). Exit status 0 when every check passed, 1 when one
# failed, 77 when a tool is missing.
set -u

if (($# < 1)) || [[ ! -x $1 ]]; then
    echo "usage: $0 PATH/TO/zelor-os" >&2
    exit 2
fi
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
for tool in Xvfb openbox xdotool xwininfo xrandr; do
    command -v "$tool" >/dev/null || { echo "cmdline: $tool is missing: skipped" >&2; exit 77; }
done

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/x11-session.sh
source "$here/lib/x11-session.sh"
# shellcheck source=lib/report.sh
source "$here/lib/report.sh"
trap xs_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

readonly Language='Z.E.L.O.R. os installation.'
readonly Confirmation='Z.E.L.O.R. English UK installation.'
readonly Version='ZELOR os 0.00.0002'
# Where the language window's OK lies inside it, as e2e/lib/x11-windows.sh has it.
readonly OkX=255 OkY=196
readonly WAIT_CPU_S=${WAIT_CPU_S:-5}

out=$(mktemp -d /tmp/zelor-cmdline.XXXXXX)
trap 'xs_cleanup; rm -rf "$out"' EXIT

# run NAME [ARG...]: runs the program to its end, without waiting for more
# than 10 s; its status in $status, its output in $out/NAME.out and .err.
run() {
    local name=$1; shift
    timeout 10 "$program" "$@" >"$out/$name.out" 2>"$out/$name.err"
    status=$?
}
lines() { wc -l <"$1"; }
starts_with() { [[ $(head -c ${#2} "$1") == "$2" ]]; }

# What the options print and return: the same with and without a display.
options() {
    local where=$1
    run help --help
    check "$where: --help exits 0 with the usage on stdout, nothing on stderr" \
        eval '((status == 0)) && starts_with "$out/help.out" "Usage: zelor-os" && [[ ! -s $out/help.err ]]'
    run version --version
    check "$where: --version prints '$Version' and exits 0" \
        eval '((status == 0)) && [[ $(cat "$out/version.out") == "$Version" ]]'
    run bogus --bogus
    check "$where: an unknown option exits 2, the usage on stderr and nothing on stdout" \
        eval '((status == 2)) && [[ ! -s $out/bogus.out ]] && grep -q "^zelor-os: unknown option .--bogus." "$out/bogus.err" &&
              grep -q "^Usage: zelor-os" "$out/bogus.err"'
    local bad
    for bad in 5x 1h30 -1 ''; do
        run bad --after "$bad"
        check "$where: --after '$bad' exits 2 and names the duration" \
            eval '((status == 2)) && grep -q "^zelor-os: .*duration" "$out/bad.err"'
    done
}

echo "== without a display"
(
    unset DISPLAY WAYLAND_DISPLAY
    options "no display"
    run nodisplay
    check "no display: status 1 and one line on stderr that says so" \
        eval '((status == 1)) && (($(lines "$out/nodisplay.err") == 1)) && grep -q "no display" "$out/nodisplay.err" &&
              [[ ! -s $out/nodisplay.out ]]'
    note "$(cat "$out/nodisplay.err")"
    DISPLAY=:4095 run unreachable
    check "a display that cannot be reached: status 1, one line" \
        eval '((status == 1)) && (($(lines "$out/unreachable.err") == 1))'
    WAYLAND_DISPLAY=no-such-compositor run nowayland
    check "a Wayland display that cannot be reached: status 1, one line" \
        eval '((status == 1)) && (($(lines "$out/nowayland.err") == 1))'
    finish_counts=$passed/$failed
    echo "$finish_counts" >"$out/counts"
)
IFS=/ read -r sub_passed sub_failed <"$out/counts"
passed=$((passed + sub_passed)) failed=$((failed + sub_failed))

echo "== on Xvfb with openbox"
xs_start || exit 1
options "display"
check "display: the options showed no window" eval '[[ -z $(xdotool search --onlyvisible --name "Z\.E\.L\.O\.R\." 2>/dev/null) ]]'

# shown PID: the program's mapped windows.
shown() { xdotool search --onlyvisible --pid "$1" 2>/dev/null; }
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

# Waits, then the language window.
"$program" --after 3s >/dev/null 2>&1 &
pid=$!
started=$(date +%s.%N)
sleep 2
check "--after 3s: nothing shown after 2 s" eval '[[ -z $(shown "$pid") ]] && xs_alive "$pid"'
if w=$(xs_wait_window "$Language" 10 "$pid"); then
    pass "--after 3s: then the language window"
    note "shown $(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }') s after the start"
else
    fail "--after 3s: then the language window"
fi
kill -TERM "$pid"
xs_wait_exit "$pid" 10
check "the shown prank ends with status 0 on SIGTERM" eval '[[ $XS_EXIT_STATUS == 0 ]]'

# Ended during the wait.
for how in TERM INT another; do
    "$program" --after 1h >/dev/null 2>&1 &
    pid=$!
    sleep 1
    if [[ $how == TERM ]]; then
        before=$(cpu_ticks "$pid")
        sleep "$WAIT_CPU_S"
        note "CPU used while waiting: $(($(cpu_ticks "$pid") - before)) ticks of 1/$(getconf CLK_TCK) s in ${WAIT_CPU_S} s"
    fi
    if [[ $how == another ]]; then
        run second
        check "a second start during the wait exits 0 at once, showing nothing" \
            eval '((status == 0)) && [[ ! -s $out/second.err ]]'
    else
        kill "-$how" "$pid"
    fi
    xs_wait_exit "$pid" 10
    check "--after 1h, ended by ${how/another/another start} during the wait: status 0" \
        eval '[[ $XS_EXIT_STATUS == 0 ]]'
done
check "nothing was shown in any of the waits" eval '[[ -z $(xs_find_windows "$Language") ]]'

# Another start while the prank is shown.
"$program" >/dev/null 2>&1 &
pid=$!
if w=$(xs_wait_window "$Language" 10 "$pid"); then
    run second
    sleep 1
    check "another start over the language window exits 0; one language window, the prank still runs" \
        eval '((status == 0)) && (($(xs_find_windows "$Language" | wc -l) == 1)) && xs_alive "$pid"'
    xs_click "$w" "$OkX" "$OkY"
    if xs_wait_window "$Confirmation" 10 "$pid" >/dev/null; then
        run third
        sleep 2
        check "another start past the language window exits 0 and shows nothing" \
            eval '((status == 0)) && [[ -z $(xs_find_windows "$Language") ]] &&
                  (($(xs_find_windows "$Confirmation" | wc -l) == 1)) && xs_alive "$pid"'
    else
        fail "OK on the language window leads to the confirmation window"
    fi
else
    fail "the language window of a plain start"
fi
kill -TERM "$pid"
xs_wait_exit "$pid" 10
check "the first prank then ends with status 0 on SIGTERM" eval '[[ $XS_EXIT_STATUS == 0 ]]'

echo "$passed passed, $failed failed"
((failed == 0))
