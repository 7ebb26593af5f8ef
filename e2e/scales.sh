#!/usr/bin/env bash
# The whole chain on scaled desktops, driven as a user would, on Linux:
#
#   100, 125, 150, 200   one monitor of 1920x1080 device-independent pixels
#                        (1920x1080 to 3840x2160 device pixels) on Xvfb under
#                        openbox, the scale set as the desktops set it: Xft.dpi
#                        96, 120, 144 or 192 in the X resources (xrdb)
#   mixed                Xorg's dummy outputs under openbox, a scale per
#                        monitor (QT_SCREEN_SCALE_FACTORS, as KDE sets it): a
#                        200 % primary, a 100 % monitor left of it and a
#                        150 % one above it, which is unplugged and plugged
#                        back in while the confirmation window waits
#
#   e2e/scales.sh PATH/TO/zelor-os [SHOTS_DIR] [RUN...]
#
# Along the chain (language, confirmation, progress, partition, the warning
# box, the revealed backdrop, Quit) every window of ours lies wholly on a
# monitor, the installer windows are as large as 4560 twips at the scale and
# those the program centres are centred on the primary; every monitor has
# one backdrop; each step is a real click at the place where the window
# draws its button. A picture of each step goes to SHOTS_DIR as
# RUN-NN-step.png. The runs go side by side, each on a display of its own
# (about 2 minutes in all).
#
# Exit status 0 when every check passed, 1 when one failed, 77 when a tool is
# missing.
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
    echo "usage: $0 PATH/TO/zelor-os [SHOTS_DIR] [RUN...]" >&2
    exit 2
fi
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shots=${2:-$(dirname "$program")/scales-shots}
runs=("${@:3}")
((${#runs[@]})) || runs=(100 125 150 200 mixed)
for tool in Xvfb Xorg openbox xdotool xwininfo xprop xrandr xrdb import; do
    command -v "$tool" >/dev/null || { echo "scales: $tool is missing: skipped" >&2; exit 77; }
done
[[ -f /usr/lib/xorg/modules/drivers/dummy_drv.so ]] ||
    { echo "scales: Xorg's dummy driver is missing: skipped" >&2; exit 77; }
(($(id -u) == 0)) || { echo "scales: Xorg with our own configuration needs root: skipped" >&2; exit 77; }
mkdir -p "$shots" && shots=$(cd "$shots" && pwd)
rm -f "$shots"/*.png

# The installer windows' client area is this wide at any scale.
ClientTwips=4560
# The resumed script's last step, the reveal, comes this long after the
# partition window's OK.
RevealAfterMs=76550

run=''
shot() { xs_screenshot "$shots/$run-$1.png" && note "picture $run-$1.png"; }

# The client area of WID is as wide as the installer windows at SCALE (a
# percentage), within a pixel of rounding.
as_wide_as_at_scale() {
    local x y w h expected=$((ClientTwips * $2 / 100 / 15))
    read -r x y w h < <(xs_geometry "$1")
    note "client area ${w}x$h, $expected wide expected"
    ((w >= expected - 1 && w <= expected + 1))
}

# WID goes back to GEOMETRY within 2 s of being dragged away.
back_in_place() {
    local i
    for ((i = 0; i < 20; i++)); do
        same_geometry "$1" "$2" && return 0
        sleep 0.1
    done
    note "at $(xs_geometry "$1"), was at $2"
    return 1
}

# A window that the program centres: on a monitor, centred on the primary,
# as large as at 100 %, only scaled.
placed_and_centred() {
    local what=$1 wid=$2 scale=$3
    check "$what: lies on a monitor" on_a_monitor "$wid"
    check "$what: is centred on the primary" centred_on_primary "$wid"
    check "$what: is as large as at 100 %, scaled" as_wide_as_at_scale "$wid" "$scale"
}

# The revealed backdrop comes to the front when clicked; its Quit, at the
# primary's centre, ends the program. Before the reveal a click on the
# backdrop leaves the progress window in front, so it is tried again.
quit_after_reveal() {
    local backdrop=$1 mx my mw mh cx cy i
    read -r mx my mw mh < <(xs_primary)
    cx=$((mx + mw / 2)) cy=$((my + mh / 2))
    for ((i = 0; i < 20; i++)); do
        xs_click "$backdrop" 30 30
        sleep 0.5
        xs_on_top_at "$backdrop" "$cx" "$cy" && break
    done
    shot 07-revealed
    xs_pointer_to "$cx" "$cy" && xdotool click 1
    xs_wait_exit "$pid" 5 || { note "still running"; return 1; }
    note "exit status $XS_EXIT_STATUS"
    [[ $XS_EXIT_STATUS == 0 ]]
}

# One run: RUN is a scale in percent on one monitor, or "mixed".
scale_run() {
    run=$1
    local scale=$run env=() superL
    echo "# $run"
    case $run in
    mixed)
        # The primary's scale decides the twips a pixel: 200 %.
        scale=200
        XS_SERVER=xorg xs_start '*MAIN=3840x2160+1280+1350' LEFT=1280x1024+0+1350 ABOVE=2880x1350+1280+0 ||
            { fail "the session starts"; return; }
        env=(QT_SCREEN_SCALE_FACTORS='DUMMY0=2;DUMMY1=1;DUMMY2=1.5')
        ;;
    *)
        xs_start "*MAIN=$((1920 * run / 100))x$((1080 * run / 100))+0+0" || { fail "the session starts"; return; }
        echo "Xft.dpi: $((96 * run / 100))" | xrdb -merge
        ;;
    esac
    note "monitors: $(describe_monitors)"
    superL=$(xs_keycode_of Super_L)
    xs_spawn env "${env[@]}" "$program"
    pid=$XS_LAST_PID

    local language confirmation progress partition box backdrop ok_ms
    if ! language=$(xs_wait_window "$TITLE_LANGUAGE" 20 "$pid"); then
        fail "the language window appears"; return
    fi
    sleep 0.5
    shot 01-language
    placed_and_centred "the language window" "$language" "$scale"

    xs_click_button language/OK "$language"
    if ! confirmation=$(xs_wait_window "$TITLE_CONFIRMATION" 10 "$pid"); then
        fail "a click on OK leads to the confirmation window"; shot 99-no-confirmation; return
    fi
    pass "a click on OK leads to the confirmation window"
    sleep 0.5
    shot 02-confirmation
    placed_and_centred "the confirmation window" "$confirmation" "$scale"
    check "every monitor has exactly one backdrop, the main one on the primary" covered_once
    backdrop=$(xs_find_windows "$TITLE_BACKDROP" "$pid" | head -n1)
    if [[ $run == mixed ]]; then
        # A monitor of another scale goes and comes back, as when a laptop
        # is undocked and docked again.
        xrandr --output DUMMY2 --off
        after_change "the 150 % monitor unplugged" "$confirmation"
        xrandr --output DUMMY2 --mode "$(xs_output_mode DUMMY2 2880x1350)" --pos 1280x0 \
            --output DUMMY0 --pos 1280x1350 --output DUMMY1 --pos 0x1350
        after_change "the 150 % monitor plugged back in" "$confirmation"
    fi

    xs_click_button confirmation/Install "$confirmation"
    if ! progress=$(xs_wait_window "$TITLE_PROGRESS" 10 "$pid"); then
        fail "a click on Install leads to the progress window"; shot 99-no-progress; return
    fi
    pass "a click on Install leads to the progress window"
    sleep 0.5
    shot 03-progress
    placed_and_centred "the progress window" "$progress" "$scale"

    if ! partition=$(xs_wait_window "$TITLE_PARTITION" 20 "$pid"); then
        fail "the partition window appears"; shot 99-no-partition; return
    fi
    sleep 0.5
    shot 04-partition
    # Where a new window goes: the window manager places it.
    check "the partition window: lies on a monitor" on_a_monitor "$partition"
    check "the partition window: is as large as at 100 %, scaled" as_wide_as_at_scale "$partition" "$scale"
    local before tx ty
    before=$(xs_geometry "$partition")
    read -r tx ty < <(title_point "$partition")
    xs_drag "$tx" "$ty" $((tx + 150)) $((ty + 90))
    check "the partition window: a drag of its title bar leaves it in place" back_in_place "$partition" "$before"
    xs_click_button partition/OK "$partition"
    ok_ms=$(now_ms)
    check "a click on the partition window's OK closes it" xs_wait_gone "$partition" 3

    xs_activate "$progress"
    xdotool key "$superL"
    if box=$(xs_wait_window "$TITLE_WARNING" 3 "$pid"); then
        pass "the left Windows key shows the warning box"
        sleep 0.5
        shot 05-warning-box
        check "the warning box: lies on a monitor" on_a_monitor "$box"
        xdotool key Return
        check "Return closes the warning box" xs_wait_gone "$box" 3
    else
        fail "the left Windows key shows the warning box"
    fi
    check "the progress window still lies on a monitor" on_a_monitor "$progress"
    shot 06-installing

    local left=$((ok_ms + RevealAfterMs - $(now_ms)))
    ((left > 0)) && sleep "$((left / 1000)).$(printf '%03d' $((left % 1000)))"
    check "after the reveal, a click on the backdrop and one on Quit end the program with status 0" \
        quit_after_reveal "$backdrop"
    xs_stop "$pid" 1
    xs_cleanup
}

echo "scales: pictures in $shots"
logs=$(mktemp -d "${TMPDIR:-/tmp}/zelor-scales.XXXXXX")
trap 'rm -rf "$logs"' EXIT
lanes=()
for one in "${runs[@]}"; do
    (
        trap xs_cleanup EXIT
        trap 'exit 143' TERM
        scale_run "$one"
    ) >"$logs/$one.log" 2>&1 &
    lanes+=($!)
    sleep 1 # the sessions start one after another
done
wait "${lanes[@]}"
for one in "${runs[@]}"; do
    grep -v '^xsession: ' "$logs/$one.log"
    passed=$((passed + $(grep -c '^ok   - ' "$logs/$one.log")))
    failed=$((failed + $(grep -c '^FAIL - ' "$logs/$one.log")))
done
echo "$passed passed, $failed failed"
((failed == 0 && passed > 0))
