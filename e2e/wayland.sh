#!/usr/bin/env bash
# The program in a Wayland session: mutter as a nested Wayland compositor with
# two 800x600 outputs side by side, inside a private Xvfb, with XWayland.
#
#   e2e/wayland.sh PATH/TO/zelor-os [SHOTS_DIR]
#
# Checks that
#   - with an X server beside the compositor (XWayland: DISPLAY and
#     WAYLAND_DISPLAY both set, as GNOME and KDE sessions have them) the
#     program uses X: its language window is an X window centred on the first
#     output; after OK the main backdrop covers the first output, a second
#     backdrop the second, and the confirmation window is in front;
#   - with Wayland alone (no DISPLAY) it runs as well as Wayland allows: its
#     windows show and, after OK, each output has its own backdrop (seen in a
#     screenshot: the compositor places the dialogs itself);
#   - both end with status 0 on SIGTERM, and HOME and TMPDIR stay empty.
# Screenshots go to SHOTS_DIR (default: wayland-shots next to the binary).
# Exit status 0 when every check passed, 1 when one failed, 77 when a tool is
# missing.
set -u

if (($# < 1)) || [[ ! -x $1 ]]; then
    echo "usage: $0 PATH/TO/zelor-os [SHOTS_DIR]" >&2
    exit 2
fi
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shots=${2:-$(dirname "$program")/wayland-shots}
for tool in Xvfb Xwayland mutter dbus-daemon xdotool xwininfo import convert; do
    command -v "$tool" >/dev/null || { echo "wayland: $tool is missing: skipped" >&2; exit 77; }
done
[[ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so ]] \
    || { echo "wayland: Qt's Wayland plugin (qt6-wayland) is missing: skipped" >&2; exit 77; }
mkdir -p "$shots" && shots=$(cd "$shots" && pwd)

readonly OutputWidth=800 OutputHeight=600
# Where the language window's OK lies inside it, as e2e/lib/x11-windows.sh has it.
readonly OkX=255 OkY=196

dir=$(mktemp -d /tmp/zelor-wayland.XXXXXX)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    [[ -n ${E2E_KEEP:-} ]] || rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# shellcheck source=lib/report.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/report.sh"
# shellcheck source=lib/program.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/program.sh"

# Polls COMMAND... every 0.1 s for up to SECONDS.
wait_for() {
    local seconds=$1 tries
    shift
    for ((tries = seconds * 10; tries > 0; tries--)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# --- The session ----------------------------------------------------------------

mkdir -p "$dir/home" "$dir/tmp" "$dir/runtime" && chmod 700 "$dir/runtime"
export HOME=$dir/home TMPDIR=$dir/tmp XDG_RUNTIME_DIR=$dir/runtime
unset SESSION_MANAGER QT_QPA_PLATFORM

mkfifo "$dir/displayfd"
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1920x1080x24 3>"$dir/displayfd" >"$dir/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 host_display <"$dir/displayfd" || { echo "wayland: Xvfb did not start" >&2; exit 1; }
host=:$host_display

# mutter wants a session bus; a private one, gone with the session.
dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/bus" >"$dir/dbus.log" 2>&1 &
pids+=($!)
export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
wait_for 5 test -S "$XDG_RUNTIME_DIR/bus" || { echo "wayland: no session bus" >&2; exit 1; }

DISPLAY=$host MUTTER_DEBUG_NUM_DUMMY_MONITORS=2 MUTTER_DEBUG_DUMMY_MODE_SPECS=${OutputWidth}x$OutputHeight \
    mutter --wayland --nested --wayland-display=zelor-e2e --sm-disable >"$dir/mutter.log" 2>&1 &
pids+=($!)
xwayland_display() { sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$dir/mutter.log"; }
has_xwayland() { [[ -n $(xwayland_display) ]]; }
wait_for 20 has_xwayland || { echo "wayland: mutter did not start:" >&2; tail -5 "$dir/mutter.log" >&2; exit 1; }
wait_for 10 test -S "$XDG_RUNTIME_DIR/zelor-e2e" || { echo "wayland: no Wayland socket" >&2; exit 1; }
xwayland=$(xwayland_display)
auth=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n1)
echo "wayland: host display $host, compositor zelor-e2e, XWayland $xwayland"
export WAYLAND_DISPLAY=zelor-e2e XDG_SESSION_TYPE=wayland
sleep 1 # mutter maps its outputs' window after it listens

on_xwayland() { DISPLAY=$xwayland XAUTHORITY=$auth "$@"; }
on_host() { DISPLAY=$host "$@"; }

# "X Y W H" of an X window on XWayland, frame excluded.
geometry_of() {
    [[ -n $1 ]] || return 1 # xwininfo without an id waits for a click
    on_xwayland xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}
# The first mapped X window on XWayland titled exactly NAME; fails if none.
find_x_window() {
    local found
    found=$(on_xwayland xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
    [[ -n $found ]] && echo "$found"
}
shot() { on_host import -window root -crop "$((2 * OutputWidth))x$OutputHeight+0+0" "$shots/$1.png"; }

# Stops the program with SIGTERM and tells whether it ended with status 0.
ends_with_status_0() {
    local pid=$1 status
    kill -TERM "$pid" 2>/dev/null
    wait "$pid"
    status=$?
    echo "     exit status $status"
    ((status == 0))
}

# Whether the two halves of a screenshot show the backdrop's navy-grey
# picture rather than the compositor's background, at a pixel where no dialog
# stands: far down each output.
each_output_shows_a_backdrop() {
    local file=$1 x colour
    for x in $((OutputWidth / 2)) $((OutputWidth + OutputWidth / 2)); do
        colour=$(convert "$file" -format "%[pixel:p{$x,$((OutputHeight - 100))}]" info:)
        # The picture is grey there; the compositor's background is blue or olive.
        [[ $colour =~ ^s?rgb\(([0-9]+),([0-9]+),([0-9]+)\)$ ]] || return 1
        local r=${BASH_REMATCH[1]} g=${BASH_REMATCH[2]} b=${BASH_REMATCH[3]}
        ((r == g && g == b)) || { echo "     at x=$x: $colour"; return 1; }
    done
}

# --- With XWayland ----------------------------------------------------------------

echo "# with XWayland beside the compositor"
DISPLAY=$xwayland XAUTHORITY=$auth "$program" >"$dir/program-x.log" 2>&1 &
pid=$!
if language=$(wait_for 10 find_x_window "$TITLE_LANGUAGE" && find_x_window "$TITLE_LANGUAGE"); then
    pass "the language window is an X window"
    sleep 0.5
    shot 10-xwayland-language
    read -r x y w h <<<"$(geometry_of "$language")"
    centre_x=$((x + w / 2)) centre_y=$((y + h / 2))
    echo "     client area at $x,$y ${w}x$h"
    # The frame's title bar moves the client area's centre down a little.
    check "it is centred on the first output" \
        test $((centre_x - OutputWidth / 2)) -ge -2 -a $((centre_x - OutputWidth / 2)) -le 2 \
        -a $((centre_y - OutputHeight / 2)) -ge -2 -a $((centre_y - OutputHeight / 2)) -le 40
    on_host xdotool mousemove $((x + OkX)) $((y + OkY)) click 1
    if confirmation=$(wait_for 10 find_x_window "$TITLE_CONFIRMATION" && find_x_window "$TITLE_CONFIRMATION"); then
        pass "OK leads to the confirmation window"
        wait_for 5 find_x_window "$TITLE_OTHER_BACKDROP" >/dev/null
        sleep 0.5
        shot 11-xwayland-confirmation
        backdrop=$(find_x_window "$TITLE_BACKDROP")
        other=$(find_x_window "$TITLE_OTHER_BACKDROP")
        check "the main backdrop covers the first output" \
            test "$(geometry_of "$backdrop")" = "0 0 $OutputWidth $OutputHeight"
        check "a second backdrop covers the second output" \
            test "$(geometry_of "$other")" = "$OutputWidth 0 $OutputWidth $OutputHeight"
        read -r x y w h <<<"$(geometry_of "$confirmation")"
        check "the confirmation window is in front of the backdrop" \
            test "$(on_host convert "$shots/11-xwayland-confirmation.png" \
                -format "%[pixel:p{$((x + w / 2)),$((y + h / 2))}]" info:)" != \
                 "$(on_host convert "$shots/11-xwayland-confirmation.png" -format "%[pixel:p{$((x + w / 2)),$((OutputHeight - 30))}]" info:)"
    else
        fail "OK leads to the confirmation window"
    fi
else
    fail "the language window is an X window"
fi
check "it ends with status 0 on SIGTERM" ends_with_status_0 "$pid"

# --- Wayland alone ----------------------------------------------------------------

echo "# Wayland alone"
env -u DISPLAY "$program" >"$dir/program-wl.log" 2>&1 &
pid=$!
sleep 3
shot 12-wayland-language
check "it runs" kill -0 "$pid"
check "its windows are no X windows" test -z "$(find_x_window "$TITLE_LANGUAGE")"
# The compositor puts the first window at a place of its own: OK is pressed
# with the keyboard, the button having the focus (Space presses it).
on_host xdotool mousemove 5 5
on_host xdotool key space
sleep 2.5
shot 13-wayland-confirmation
check "after OK each output has its own backdrop" each_output_shows_a_backdrop "$shots/13-wayland-confirmation.png"
check "it ends with status 0 on SIGTERM" ends_with_status_0 "$pid"

check "HOME is still empty" test -z "$(ls -A "$HOME")"
check "TMPDIR is still empty" test -z "$(ls -A "$TMPDIR")"

echo "     screenshots in $shots"
echo "$passed passed, $failed failed"
((failed == 0))
