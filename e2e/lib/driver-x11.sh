# shellcheck shell=bash
# The driver's words (driver.sh) for the Linux build on a private X session
# (x11-session.sh: Xvfb or Xorg's dummy outputs, a window manager), driven
# with xdotool and read with xwininfo and xprop. Sourced by driver.sh.

# shellcheck source=x11-session.sh
source "$_drv_here/x11-session.sh"
# shellcheck source=x11-windows.sh
source "$_drv_here/x11-windows.sh"
# shellcheck source=x11-stacking.sh
source "$_drv_here/x11-stacking.sh"
# shellcheck source=x11-placement.sh
source "$_drv_here/x11-placement.sh"

DRV_PROGRAM='' DRV_RUN_DIR=''
[[ -v DRV_WRAPPER ]] || DRV_WRAPPER=()

drv_need_tools() {
    need_tools "$1" Xvfb xdotool xwininfo xprop xrandr xmodmap import compare
    [[ ${XS_WM:-openbox} == none ]] || need_tools "$1" "${XS_WM:-openbox}"
}

drv_program() {
    [[ -x $1 ]] || { echo "no program at $1" >&2; return 1; }
    DRV_PROGRAM=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
}

# X has no negative coordinates: the primary lies right of the left monitor
# and below the one above.
drv_start() {
    case $1 in
    one) xs_start ;;
    three) xs_start '*MAIN=1920x1080+1280+900' LEFT=1280x1024+0+900 ABOVE=1920x900+1280+0 ;;
    *) xs_start "$@" ;; # monitors as xs_start takes them
    esac
}

# Starts the program with a fresh, empty HOME, XDG_RUNTIME_DIR and TMPDIR of
# its own, so that anything it wrote would show (DRV_RUN_DIR holds them).
# With DRV_WRAPPER set (an array: strace and its options), under it.
drv_launch() {
    DRV_RUN_DIR=$(mktemp -d "$XS_DIR/run-XXXX")
    mkdir -p "$DRV_RUN_DIR/home" "$DRV_RUN_DIR/runtime" "$DRV_RUN_DIR/tmp"
    chmod 0700 "$DRV_RUN_DIR/runtime"
    xs_spawn env HOME="$DRV_RUN_DIR/home" XDG_RUNTIME_DIR="$DRV_RUN_DIR/runtime" TMPDIR="$DRV_RUN_DIR/tmp" \
        "${DRV_WRAPPER[@]}" "$DRV_PROGRAM" "$@"
    DRV_PID=$XS_LAST_PID
    # shellcheck disable=SC2034 # the pid x11-placement.sh reads
    pid=$DRV_PID
}

# The X window of a shown window with that title (the first, for backdrops).
drv_wid() { xs_find_windows "$1" "$DRV_PID" | head -n1 | grep .; }

drv_window() { xs_wait_window "$1" "${2:-10}" "$DRV_PID" >/dev/null; }
drv_gone() {
    local i
    for ((i = 0; i < ${2:-3} * 10; i++)); do
        drv_shown "$1" || return 0
        sleep 0.1
    done
    return 1
}
drv_shown() { drv_wid "$1" >/dev/null; }
drv_count() { xs_find_windows "$1" "$DRV_PID" | grep -c .; }
drv_titles() {
    local title
    for title in "$TITLE_LANGUAGE" "$TITLE_CONFIRMATION" "$TITLE_PROGRESS" "$TITLE_PARTITION" \
        "$TITLE_WARNING" "$TITLE_BACKDROP" "$TITLE_OTHER_BACKDROP"; do
        xs_find_windows "$title" "$DRV_PID" | sed "s/.*/$title/"
    done | sort
}

drv_press() {
    local wid
    wid=$(drv_wid "$(title_of "${1%%/*}")") || { note "no ${1%%/*} window"; return 1; }
    xs_click_button "$1" "$wid"
}

drv_key() {
    local wid key
    local -a keys=()
    wid=$(drv_wid "$1") || { note "no window '$1'"; return 1; }
    shift
    # xdotool's "super" may be either Windows key: the left one is meant.
    for key in "$@"; do
        [[ $key == super ]] && key=$(xs_keycode_of Super_L)
        keys+=("$key")
    done
    xs_key "$wid" "${keys[@]}"
}

# The close box is the rightmost button of the title bar (openbox's layout).
drv_close_box() {
    local wid x y w h l r t b
    wid=$(drv_wid "$1") || { note "no window '$1'"; return 1; }
    read -r x y w h < <(xs_geometry "$wid")
    read -r l r t b < <(xs_frame_extents "$wid")
    xdotool mousemove --sync $((x + w + r - 4 - (t - 4) / 2)) $((y - t / 2)) && sleep 0.1 && xdotool click 1
}

drv_in_front() {
    local wid
    wid=$(drv_wid "$1") || { note "no window '$1'"; return 1; }
    in_front_everywhere "$wid" && focused "$wid"
}
drv_centred_on_primary() {
    local wid
    wid=$(drv_wid "$1") || { note "no window '$1'"; return 1; }
    centred_on_primary "$wid"
}
drv_covered_once() { covered_once; }

drv_ask_to_close() { kill -TERM "$DRV_PID"; }

drv_ends_with_status_0() {
    xs_wait_exit "$DRV_PID" "${1:-5}" || { note "still running"; return 1; }
    [[ $XS_EXIT_STATUS == 0 ]] || { note "exit status $XS_EXIT_STATUS"; return 1; }
}

_drv_screenshot() { xs_screenshot "$1"; }
drv_stop() { xs_stop "$DRV_PID"; }
drv_cleanup() { xs_cleanup; }
drv_on_a_monitor() {
    local wid
    wid=$(drv_wid "$1") || { note "no window '$1'"; return 1; }
    on_a_monitor "$wid"
}
