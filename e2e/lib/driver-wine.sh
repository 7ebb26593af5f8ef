# shellcheck shell=bash
# The driver's words (driver.sh) for the Windows build under Wine: a private
# Wine session (wine-session.sh: no X window manager, Wine places and
# activates its own windows as user32 does), driven with xdotool at Windows'
# screen pixels and read with the window inspector (zelor-inspect.exe).
# Sourced by driver.sh.

# shellcheck source=wine-session.sh
source "$_drv_here/wine-session.sh"
# shellcheck source=wine-program.sh
source "$_drv_here/wine-program.sh"

DRV_PROGRAM='' DRV_WINPID=''

drv_need_tools() {
    need_tools "$1" wine wineserver x86_64-w64-mingw32-g++-posix cmake flock Xvfb xdotool xrandr xwininfo xprop import
}

drv_can() {
    case $1 in
    read_controls | boxes_centred) return 0 ;;
    *) return 1 ;;
    esac
}

# Builds zelor-os.exe and the inspector in the Windows build folder given, or
# in the one that holds the zelor-os.exe given.
drv_program() {
    local build=$1
    [[ $build == *.exe ]] && build=$(dirname "$build")
    ws_build "$build" "$(basename "$0" .sh)" || return 1
    DRV_PROGRAM=$WS_PROGRAM
}

drv_start() { ws_start "$@" && { ((_drv_dpi == 96)) || ws_dpi "$_drv_dpi"; }; }

# Windows scales the whole desktop: the system DPI (LogPixels).
_drv_dpi=96
drv_scale() {
    (($# == 1)) || { note "one scale for every monitor under Wine"; return 1; }
    _drv_dpi=$((96 * $1 / 100))
}

drv_launch() {
    ws_spawn "$DRV_PROGRAM" "$@"
    DRV_PID=$XS_LAST_PID DRV_WINPID=''
}

# The inspector's line of a shown top-level window with that title.
drv_line() { ws_inspect --title "$1" --visible --no-children 2>/dev/null | head -n1 | grep .; }

# The program's Windows process id, from any window of it.
_drv_winpid() {
    local title line
    [[ -n $DRV_WINPID ]] && { echo "$DRV_WINPID"; return 0; }
    for title in "$TITLE_LANGUAGE" "$TITLE_CONFIRMATION" "$TITLE_PROGRESS" "$TITLE_BACKDROP"; do
        line=$(drv_line "$title") && DRV_WINPID=$(ws_field "$line" pid) && { echo "$DRV_WINPID"; return 0; }
    done
    return 1
}

drv_window() { ws_wait_title "$1" "${2:-10}" >/dev/null && _drv_winpid >/dev/null; }
drv_gone() { ws_gone "$1" "${2:-3}"; }
drv_shown() { drv_line "$1" >/dev/null; }
drv_stderr() { echo "$XS_DIR/spawn-$_ws_spawned.err"; }
# The session's only windows are the program's: Wine's X windows carry no
# pid of the program.
drv_xwindows() {
    if (($#)); then
        xs_find_windows "$1"
    else
        xdotool search --onlyvisible --name . 2>/dev/null
    fi
}
drv_count() { ws_inspect --title "$1" --visible --no-children 2>/dev/null | grep -c .; }
drv_titles() {
    local winpid
    winpid=$(_drv_winpid) || return 0
    ws_inspect --pid "$winpid" --visible --no-children 2>/dev/null | cut -f3 | sort
}

# Clicks the middle of the button; where a window holds two with that text
# (the partition window's first OK lies below its client area), the last,
# which is the one seen.
drv_press() {
    local x y w h
    read -r x y w h < <(drv_button_rect "$1") || { note "no ${1#*/} in the ${1%%/*} window"; return 1; }
    ws_click $((x + w / 2)) $((y + h / 2))
}
_drv_button_line() {
    ws_inspect --title "$(title_of "${1%%/*}")" 2>/dev/null |
        awk -F'\t' -v a="&${1#*/}" -v b="${1#*/}" '$1 ~ /^  0x/ && ($3 == a || $3 == b) && $7 == 1' | tail -n1 | grep .
}
drv_button_rect() {
    local line
    line=$(_drv_button_line "$1") || return 1
    rect_of "$line" rect
}
drv_ink() { ws_inspect --title "$1" --ink; }

drv_quit_shown() { [[ $(ws_field "$(_drv_button_line backdrop/Quit)" enabled) == 1 ]]; }
# A click on the backdrop first, away from Quit, brings it to the front.
drv_press_quit() {
    drv_quit_shown || { note "no Quit shown"; return 1; }
    ws_click 100 100 && sleep 0.5 && drv_press backdrop/Quit
}

drv_key() {
    local title=$1
    shift
    ws_focus "$title" && ws_key "$@"
}

# The close box lies at the right end of Wine's own title bar.
drv_close_box() {
    local line x y w h cx cy cw ch
    line=$(drv_line "$1") || { note "no window '$1'"; return 1; }
    read -r x y w h < <(rect_of "$line" rect)
    read -r cx cy cw ch < <(rect_of "$line" client)
    ws_click $((x + w - (cy - y) / 2 - 2)) $((y + (cy - y) / 2))
}

drv_in_front() { is_foreground "$1"; }
drv_centred_on_primary() {
    local line
    line=$(drv_line "$1") || { note "no window '$1'"; return 1; }
    centred_on_primary "$line"
}

# The monitors as Wine has them now, one "X Y W H PRIMARY" a line.
monitors_now() { ws_inspect --monitors | cut -f2,4 | tr ',\t' '  '; }
describe_monitors() { monitors_now | awk '{ printf "%s%dx%d%+d%+d ", ($5 ? "*" : ""), $3, $4, $1, $2 }'; }
rects_titled() { ws_inspect --title "$1" --visible --no-children | while IFS= read -r l; do rect_of "$l" rect; done; }

# Every monitor has exactly one backdrop whose rectangle is the monitor, the
# main one on the primary, and no backdrop besides. Says what is wrong
# unless QUIET is set.
drv_covered_once() {
    local x y w h p r count total=0 bad=''
    local -a rects
    mapfile -t rects < <(rects_titled "$TITLE_BACKDROP"; rects_titled "$TITLE_OTHER_BACKDROP")
    while read -r x y w h p; do
        total=$((total + 1))
        count=0
        for r in "${rects[@]}"; do [[ $r == "$x $y $w $h" ]] && count=$((count + 1)); done
        ((count == 1)) || bad+=" ${w}x${h}$(printf '%+d%+d' "$x" "$y"):$count"
        ((p)) && [[ $(rects_titled "$TITLE_BACKDROP") != "$x $y $w $h" ]] && bad+=" main-backdrop-not-on-the-primary"
    done < <(monitors_now)
    ((${#rects[@]} == total)) || bad+=" ${#rects[@]}-backdrops-for-$total-monitors"
    [[ -z $bad ]] && return 0
    [[ -n ${QUIET:-} ]] || note "wrong:$bad; backdrops at: $(printf '[%s] ' "${rects[@]}")"
    return 1
}

# The frame of the window with that title lies wholly on one monitor.
drv_on_a_monitor() {
    local fx fy fw fh x y w h p
    read -r fx fy fw fh < <(rect_of "$(ws_wait_title "$1" 1)" rect)
    while read -r x y w h p; do
        ((fx >= x && fy >= y && fx + fw <= x + w && fy + fh <= y + h)) && return 0
    done < <(monitors_now)
    [[ -n ${QUIET:-} ]] || note "'$1' at $fx,$fy ${fw}x$fh lies on no monitor"
    return 1
}

drv_ask_to_close() { ws_taskkill "$(_drv_winpid)"; }
drv_end_session() { ws_end_session; }

drv_ends_with_status_0() {
    xs_wait_exit "$DRV_PID" "${1:-5}" || { note "still running"; return 1; }
    [[ $XS_EXIT_STATUS == 0 ]] || { note "exit status $XS_EXIT_STATUS"; return 1; }
}

_drv_screenshot() { ws_screenshot "$1"; }
drv_stop() {
    xs_alive "$DRV_PID" || return 0
    local winpid
    winpid=$(_drv_winpid) && ws_wine taskkill /F /PID "$winpid" >/dev/null
    xs_wait_exit "$DRV_PID" 5 || xs_stop "$DRV_PID"
}
drv_cleanup() { ws_cleanup; }
drv_each_on_a_monitor() {
    local winpid line fx fy fw fh x y w h p on bad=''
    winpid=$(_drv_winpid) || { note "no window of the program"; return 1; }
    while IFS= read -r line; do
        read -r fx fy fw fh < <(rect_of "$line" rect)
        on=0
        while read -r x y w h p; do
            ((fx >= x && fy >= y && fx + fw <= x + w && fy + fh <= y + h)) && on=1
        done < <(monitors_now)
        ((on)) || bad+=" '$(ws_field "$line" text)' at $fx,$fy ${fw}x$fh"
    done < <(ws_inspect --pid "$winpid" --visible --no-children 2>/dev/null)
    [[ -z $bad ]] || { note "on no monitor:$bad"; return 1; }
}
drv_client_size() {
    local line x y w h
    line=$(drv_line "$1") || { note "no window '$1'"; return 1; }
    read -r x y w h < <(rect_of "$line" client) && echo "$w $h"
}
drv_rect() {
    local line
    line=$(drv_line "$1") || { note "no window '$1'"; return 1; }
    rect_of "$line" rect
}
# A third of the way along the title bar, which is the frame above the
# client area.
drv_drag_title() {
    local line x y w h cy tx ty
    line=$(drv_line "$1") || { note "no window '$1'"; return 1; }
    read -r x y w h < <(rect_of "$line" rect)
    read -r _ cy _ < <(rect_of "$line" client)
    read -r tx ty < <(ws_to_root $((x + w / 3)) $((y + (cy - y) / 2)))
    xs_drag "$tx" "$ty" $((tx + $2)) $((ty + $3))
}
