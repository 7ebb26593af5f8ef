#!/usr/bin/env bash
# Monitors that change while the program runs, on Xorg with the dummy video
# driver, whose RandR outputs xrandr turns off, on and changes as a desktop
# does when a monitor is unplugged, plugged in or set up anew.
#
#   e2e/monitors.sh PATH/TO/zelor-os [SHOTS_DIR]
#
# Under each window manager, from three monitors (a primary, one left of it,
# one above it), along the chain:
#   confirming:   the monitor above unplugged; plugged back in
#   installing:   the primary's mode changed (1920x1080 to 1280x1024)
#   partition:    another monitor made the primary
#   installing:   the primary itself unplugged
# After each change, once the layout has settled (up to 5 s): every monitor
# is covered by exactly one backdrop, the main one on the primary, and none
# besides; the window in front lies wholly on a monitor, is in front at its
# centre and its frame's corners, and has the focus. The real clicks that go
# on (Install, the partition window's OK) land on it; then the script runs
# to its end in real time and Quit, at the centre of the (new) primary,
# ends the program with status 0.
#
# Prints ok/FAIL lines, what the window manager did after each change, and a
# closing "N passed, N failed". Exit status 0 when every check passed, 1 when
# one failed, 77 when a tool is missing.
#
# Environment:
#   E2E_WMS   window managers to try (default "openbox kwin")
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/x11-session.sh
source "$here/lib/x11-session.sh"
# shellcheck source=lib/x11-windows.sh
source "$here/lib/x11-windows.sh"
# shellcheck source=lib/x11-stacking.sh
source "$here/lib/x11-stacking.sh"
# shellcheck source=lib/report.sh
source "$here/lib/report.sh"
# shellcheck source=lib/x11-placement.sh
source "$here/lib/x11-placement.sh"

if (($# < 1)) || [[ ! -x $1 ]]; then
    echo "usage: $0 PATH/TO/zelor-os [SHOTS_DIR]" >&2
    exit 2
fi
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shots=${2:-$(dirname "$program")/monitors-shots}
wms=${E2E_WMS:-openbox kwin}

declare -A wm_binary=([openbox]=openbox [xfwm4]=xfwm4 [mutter]=mutter [kwin]=kwin_x11)
for tool in Xorg xdotool xwininfo xprop xrandr import; do
    command -v "$tool" >/dev/null || { echo "monitors: $tool is missing: skipped" >&2; exit 77; }
done
for wm in $wms; do
    command -v "${wm_binary[$wm]:-none}" >/dev/null || { echo "monitors: $wm is missing: skipped" >&2; exit 77; }
done
[[ -f /usr/lib/xorg/modules/drivers/dummy_drv.so ]] ||
    { echo "monitors: Xorg's dummy driver is missing: skipped" >&2; exit 77; }
(($(id -u) == 0)) || { echo "monitors: Xorg with our own configuration needs root: skipped" >&2; exit 77; }

mkdir -p "$shots" && shots=$(cd "$shots" && pwd)
rm -f "$shots"/*.png

trap xs_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

prefix=''
shot() { xs_screenshot "$shots/$prefix-$1.png" && note "screenshot $prefix-$1.png"; }

mode_of() { xs_output_mode "$1" "$2"; }

one_run() {
    local t0=$SECONDS
    check "the session starts (Xorg, $wm)" \
        xs_start '*MAIN=1920x1080+1280+900' LEFT=1280x1024+0+900 ABOVE=1920x900+1280+0 || return 1
    note "$(xs_wm_name): $(describe_monitors)"
    local run_dir=$XS_DIR/run
    mkdir -p "$run_dir/home" "$run_dir/runtime" "$run_dir/tmp"
    chmod 0700 "$run_dir/runtime"
    xs_spawn env HOME="$run_dir/home" XDG_RUNTIME_DIR="$run_dir/runtime" TMPDIR="$run_dir/tmp" "$program"
    pid=$XS_LAST_PID
    if ! xs_reach_confirmation "$pid" language 2>"$XS_DIR/why"; then
        fail "the language window's OK leads to the confirmation window" "$(<"$XS_DIR/why")"
        return 1
    fi
    local confirmation=$XS_CONFIRMATION_WID progress partition
    sleep 1
    check "at the start every monitor has exactly one backdrop" covered_once

    # DUMMY0 is the primary, DUMMY1 the left one, DUMMY2 the one above.
    xrandr --output DUMMY2 --off
    after_change "the monitor above unplugged" "$confirmation"
    xrandr --output DUMMY2 --mode "$(mode_of DUMMY2 1920x900)" --pos 1280x0 \
        --output DUMMY0 --pos 1280x900 --output DUMMY1 --pos 0x900
    after_change "the monitor above plugged back in" "$confirmation"

    xs_click_button confirmation/Install "$confirmation"
    progress=$(xs_wait_window "$TITLE_PROGRESS" 10 "$pid") ||
        { fail "a real click on Install leads to the progress window"; shot no-progress; return 1; }
    pass "a real click on Install leads to the progress window"
    sleep 0.5
    xrandr --output DUMMY0 --mode "$(mode_of DUMMY0 1280x1024)"
    after_change "the primary's mode changed" "$progress"

    partition=$(xs_wait_window "$TITLE_PARTITION" 15 "$pid") ||
        { fail "the partition window appears"; shot no-partition; return 1; }
    sleep 0.5
    xrandr --output DUMMY1 --primary
    after_change "the left monitor made the primary" "$partition"
    xs_click_button partition/OK "$partition"
    local ok_ms
    ok_ms=$(now_ms)
    check "a real click on the partition window's OK closes it" xs_wait_gone "$partition" 3
    sleep 0.5
    xrandr --output DUMMY1 --off
    after_change "the primary unplugged" "$progress"

    # The last step comes 76.55 s after the OK; then the backdrop, clicked,
    # comes to the front with Quit at its centre. With its monitor gone the
    # server may name no primary; the main backdrop's monitor is Qt's primary.
    local backdrop x y w h
    backdrop=$(xs_find_windows "$TITLE_BACKDROP" "$pid" | head -n1)
    read -r x y w h < <(xs_geometry "$backdrop")
    xdotool windowmove "$progress" $((x + 40)) $((y + 60))
    while (($(now_ms) < ok_ms + 78000)); do sleep 1; done
    xs_click "$backdrop" 20 $((h - 20))
    sleep 0.5
    shot revealed
    xs_click "$backdrop" $((w / 2)) $((h / 2))
    xs_wait_exit "$pid" 5
    check "Quit at the centre of the main backdrop ends the program with status 0" test "${XS_EXIT_STATUS:-none}" = 0
    note "took $((SECONDS - t0)) s"
}

for wm in $wms; do
    echo "# $wm on Xorg with three dummy outputs"
    prefix=$wm
    pid=''
    XS_SERVER=xorg XS_WM=$wm one_run || true
    [[ -n $pid ]] && xs_stop "$pid" 2
    xs_cleanup
done
echo "$passed passed, $failed failed"
((failed == 0 && passed > 0))
