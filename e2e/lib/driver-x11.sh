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
    local capability
    need_tools "$1" Xvfb xdotool xwininfo xprop xrandr xmodmap import compare
    [[ ${XS_WM:-openbox} == none ]] || need_tools "$1" "${XS_WM:-openbox}"
    for capability in "${@:2}"; do
        case $capability in
        per_monitor_scale) drv_need_changes "$1" "${XS_WM:-openbox}" ;; # Xorg's dummy outputs
        esac
    done
}

drv_can() {
    case $1 in
    per_monitor_scale | side_by_side) return 0 ;;
    # read_controls: Qt draws its controls itself; boxes_centred: the window
    # manager places a message box.
    *) return 1 ;;
    esac
}

drv_program() {
    [[ -x $1 ]] || { echo "no program at $1" >&2; return 1; }
    DRV_PROGRAM=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
}

# X has no negative coordinates: the primary lies right of the left monitor
# and below the one above.
drv_start() {
    case $1 in
    one | three) if ((${#DRV_SCALES[@]})); then _drv_start_scaled "$1"; return; fi ;;&
    one) xs_start ;;
    three) xs_start '*MAIN=1920x1080+1280+900' LEFT=1280x1024+0+900 ABOVE=1920x900+1280+0 ;;
    *) xs_start "$@" ;; # monitors as xs_start takes them
    esac
}

# A desktop scaled as a whole sets the X resource Xft.dpi, which Qt follows;
# a scale per monitor is QT_SCREEN_SCALE_FACTORS (as KDE sets it) on Xorg's
# dummy outputs, DUMMY0 the primary, DUMMY1 the left monitor, DUMMY2 the one
# above.
DRV_SCALES=() _drv_scale_env=()
drv_scale() { DRV_SCALES=("$@"); }
_drv_start_scaled() {
    local m=${DRV_SCALES[0]} l=${DRV_SCALES[1]:-${DRV_SCALES[0]}} a=${DRV_SCALES[2]:-${DRV_SCALES[0]}}
    _drv_scale_env=()
    if [[ $1 == one ]]; then
        xs_start "*MAIN=$((1920 * m / 100))x$((1080 * m / 100))+0+0" || return 1
    else
        local lw=$((1280 * l / 100)) ah=$((900 * a / 100))
        local -a layout=("*MAIN=$((1920 * m / 100))x$((1080 * m / 100))+$lw+$ah"
            "LEFT=${lw}x$((1024 * l / 100))+0+$ah" "ABOVE=$((1920 * a / 100))x$ah+$lw+0")
        if [[ $m == "$l" && $m == "$a" ]]; then
            xs_start "${layout[@]}" || return 1
        else
            XS_SERVER=xorg xs_start "${layout[@]}" || return 1
            _drv_scale_env=("QT_SCREEN_SCALE_FACTORS=$(awk -v m="$m" -v l="$l" -v a="$a" \
                'BEGIN { printf "DUMMY0=%g;DUMMY1=%g;DUMMY2=%g", m / 100, l / 100, a / 100 }')")
            return 0
        fi
    fi
    echo "Xft.dpi: $((96 * m / 100))" | xrdb -merge
}

# Starts the program with a fresh, empty HOME, XDG_RUNTIME_DIR and TMPDIR of
# its own, so that anything it wrote would show (DRV_RUN_DIR holds them).
# With DRV_WRAPPER set (an array: strace and its options), under it.
drv_launch() {
    DRV_RUN_DIR=$(mktemp -d "$XS_DIR/run-XXXX")
    mkdir -p "$DRV_RUN_DIR/home" "$DRV_RUN_DIR/runtime" "$DRV_RUN_DIR/tmp"
    chmod 0700 "$DRV_RUN_DIR/runtime"
    xs_spawn env HOME="$DRV_RUN_DIR/home" XDG_RUNTIME_DIR="$DRV_RUN_DIR/runtime" TMPDIR="$DRV_RUN_DIR/tmp" \
        "${_drv_scale_env[@]}" "${DRV_WRAPPER[@]}" "$DRV_PROGRAM" "$@" 2> >(tee "$DRV_RUN_DIR/stderr" >&2)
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
drv_stderr() { echo "$DRV_RUN_DIR/stderr"; }
drv_xwindows() {
    if (($#)); then
        xs_find_windows "$1" "$DRV_PID"
    else
        xdotool search --onlyvisible --pid "$DRV_PID" 2>/dev/null
    fi
}
drv_count() { xs_find_windows "$1" "$DRV_PID" | grep -c .; }
drv_titles() {
    local title
    for title in "$TITLE_LANGUAGE" "$TITLE_CONFIRMATION" "$TITLE_PROGRESS" "$TITLE_PARTITION" \
        "$TITLE_WARNING" "$TITLE_BACKDROP" "$TITLE_OTHER_BACKDROP"; do
        xs_find_windows "$title" "$DRV_PID" | sed "s/.*/$title/"
    done | sort
}

drv_press() {
    local wid x y w h
    wid=$(drv_wid "$(title_of "${1%%/*}")") || { note "no ${1%%/*} window"; return 1; }
    if [[ $1 == backdrop/Quit ]]; then # drawn at the backdrop's centre, in no table
        read -r x y w h < <(xs_geometry "$wid")
        xs_click "$wid" $((w / 2)) $((h / 2))
        return
    fi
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

# Quit is drawn at the centre of the main backdrop, where the progress window
# lies until the reveal: only then does a click on the bare backdrop bring it
# to the front there. The main backdrop covers the primary, or, once the
# monitors changed, the monitor the program took for it (the X server may
# name none).
drv_quit_shown() {
    local wid mx my mw mh
    wid=$(drv_wid "$TITLE_BACKDROP") || return 1
    read -r mx my mw mh < <(xs_geometry "$wid")
    xs_click "$wid" 30 30 && sleep 0.5
    xs_on_top_at "$wid" $((mx + mw / 2)) $((my + mh / 2))
}
drv_press_quit() {
    drv_quit_shown || { note "the backdrop does not come to the front"; return 1; }
    drv_press backdrop/Quit
}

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
drv_each_on_a_monitor() {
    local wid bad=0
    for wid in $(drv_xwindows); do on_a_monitor "$wid" || bad=1; done
    return $bad
}
drv_client_size() {
    local wid x y w h
    wid=$(drv_wid "$1") || { note "no window '$1'"; return 1; }
    read -r x y w h < <(xs_geometry "$wid") && echo "$w $h"
}
drv_rect() {
    local wid
    wid=$(drv_wid "$1") || { note "no window '$1'"; return 1; }
    frame_rect "$wid"
}
drv_drag_title() {
    local wid tx ty
    wid=$(drv_wid "$1") || { note "no window '$1'"; return 1; }
    read -r tx ty < <(title_point "$wid")
    xs_drag "$tx" "$ty" $((tx + $2)) $((ty + $3))
}
# From program.sh's table at the scale the window is drawn at; Quit is drawn
# by the backdrop itself and lies in no table.
drv_button_rect() {
    local wid twips l t w h x y
    twips=${BUTTON_TWIPS[$1]:-}
    [[ -n $twips ]] || return 1
    wid=$(drv_wid "$(title_of "${1%%/*}")") || return 1
    xs_measure_scale "$wid"
    read -r l t w h <<<"$twips"
    read -r x y _ _ < <(xs_geometry "$wid")
    echo "$((x + $(xs_px "$l"))) $((y + $(xs_px "$t"))) $(xs_px "$w") $(xs_px "$h")"
}
drv_ink() { return 1; }
