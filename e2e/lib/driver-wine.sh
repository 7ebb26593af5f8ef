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

# One list for every scenario: a second definition would silently replace
# the first. Not side_by_side: one Wine session at a time, the prefix is
# shared; not answer_display_loss: Wine ends its processes itself when its
# display goes.
drv_can() {
    case $1 in
    read_controls | inspector | windows-key | close-key | boxes_centred) return 0 ;;
    console) return 0 ;;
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

drv_start() {
    case $1 in
    changeable) ws_start one && ws_virtual_desktop 1920x1080 ;;
    *) ws_start "$@" ;;
    esac && { ((_drv_dpi == 96)) || ws_dpi "$_drv_dpi"; }
}

# Windows scales the whole desktop: the system DPI (LogPixels).
_drv_dpi=96
drv_scale() {
    (($# == 1)) || { note "one scale for every monitor under Wine"; return 1; }
    _drv_dpi=$((96 * $1 / 100))
}

# Wine is its own window manager. Wine 8 passes no change of the X server's
# monitors on to its programs (user32 keeps the layout it started with), so
# the change goes through user32 itself: a program may change a virtual
# desktop's resolution as the system's display settings would
# (ChangeDisplaySettingsEx), and every window gets WM_DISPLAYCHANGE.
drv_desktops() { echo wine; }
drv_need_changes() { :; }
drv_changes() {
    case $1 in
    confirming) printf '%s\n' '1280x1024 the display at 1280x1024' '800x600 the display at 800x600' \
        '1920x1080 the display at 1920x1080' ;;
    warning) echo '800x600 the display at 800x600' ;;
    finishing) echo '1920x1080 the display at 1920x1080' ;;
    esac
}
drv_change() { ws_inspect --display-mode "$1"; }
drv_monitors() { describe_monitors; }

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
    # While it waits to start, its only window is the toolkit's hidden one.
    DRV_WINPID=$(ws_inspect --no-children 2>/dev/null | awk -F'\t' '$2 == "ZelorToolkitMessages" { print $10; exit }')
    [[ -n $DRV_WINPID ]] && echo "$DRV_WINPID"
}

# A window of its own tells the program's process where none of the main
# ones does (the message box of --help).
drv_window() {
    local line
    line=$(ws_wait_title "$1" "${2:-10}") || return 1
    _drv_winpid >/dev/null || DRV_WINPID=$(ws_field "$line" pid)
}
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
drv_count_all() { drv_count "$1"; }

drv_run() {
    local prefix=$1
    shift
    _ws_unlocked timeout 30 wine "$DRV_PROGRAM" "$@" </dev/null >"$prefix.raw-out" 2>"$prefix.raw-err"
    DRV_STATUS=$?
    tr -d '\r' <"$prefix.raw-out" >"$prefix.out"
    tr -d '\r' <"$prefix.raw-err" | grep -v '^[0-9a-f]\{4\}:\(err\|fixme\|warn\):' >"$prefix.err"
}
# cmd in a terminal (script gives it one) hands its console down; started by
# cmd's start, the program gets no handles and borrows the console of the
# process that started it.
drv_run_console() {
    local how=$1 prefix=$2 line
    shift 2
    line="'$(winepath -w "$DRV_PROGRAM" 2>/dev/null)' $*"
    [[ $how == start ]] && line="start /wait '' $line"
    _ws_unlocked timeout 30 script -qec "wine cmd /c $line" /dev/null </dev/null >"$prefix.raw-out" 2>&1
    DRV_STATUS=$?
    # The terminal's own controls and carriage returns are not the program's.
    sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g' "$prefix.raw-out" | tr -d '\r' >"$prefix.out"
}
drv_launch_bare() {
    _ws_unlocked xs_spawn wine "$DRV_PROGRAM" "$@" </dev/null >&- 2>&-
    DRV_PID=$XS_LAST_PID DRV_WINPID=''
}
drv_texts() { ws_inspect --title "$1" --visible | cut -f3; }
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

# In a virtual desktop Wine draws every window inside one X window, which
# takes the keys for the foreground window.
drv_key() {
    local title=$1
    shift
    if [[ -e $WINEPREFIX.desktop ]]; then
        xdotool windowfocus --sync "$(xdotool search --name '^Default - Wine desktop$' 2>/dev/null | head -n1)" 2>/dev/null
    else
        ws_focus "$title"
    fi && ws_key "${@/#super_r/Super_R}"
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
# No visible top-level window above it in the z-order holds its client
# area's centre or a corner of its frame, 3 px in.
drv_seen_in_front() {
    local line x y w h cx cy cw ch z covered
    line=$(drv_line "$1") || { note "no window '$1'"; return 1; }
    read -r x y w h < <(rect_of "$line" rect)
    read -r cx cy cw ch < <(rect_of "$line" client)
    z=$(ws_field "$line" z)
    covered=$(ws_inspect --visible --no-children 2>/dev/null | awk -F'\t' -v z="$z" -v pts="centre $((cx + cw / 2)) $((cy + ch / 2)) top-left $((x + 3)) $((y + 3)) top-right $((x + w - 4)) $((y + 3)) bottom-left $((x + 3)) $((y + h - 4)) bottom-right $((x + w - 4)) $((y + h - 4))" '
        BEGIN { n = split(pts, p, " ") }
        $12 != "-" && $12 + 0 < z + 0 {
            split($4, r, ",")
            for (i = 1; i <= n; i += 3)
                if (p[i+1] >= r[1] && p[i+1] < r[1] + r[3] && p[i+2] >= r[2] && p[i+2] < r[2] + r[4])
                    printf " %s(%s)", p[i], $3
        }')
    [[ -z $covered ]] && return 0
    [[ -n ${QUIET:-} ]] || note "covered at:$covered"
    return 1
}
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

drv_list_state() { ws_inspect --title "$1" | awk -F'\t' '$2 == "ComboBox" { print $11 }' | grep .; }
# What only a native Linux process gives (driver.sh: drv_can).
drv_signal() { note "no POSIX signals reach a Windows program"; return 1; }
drv_launch_traced() { note "no strace under Wine"; return 1; }
drv_traced_only_display() { note "no strace under Wine"; return 1; }
drv_one_socket_to_display() { note "a Windows program's descriptors are Wine's"; return 1; }
drv_folder_empty() { note "a Windows program's folders are the prefix's"; return 1; }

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

# The ways out of a Windows program, as user32 gives them.
drv_ways_out() {
    cat <<'ROWS'
closebox close - the close box
altf4 close - Alt+F4
menu close - the system menu's Close
taskkill ends - a bare WM_CLOSE to every window (taskkill)
session ends - end of the session (WM_QUERYENDSESSION, WM_ENDSESSION)
display ends - the display goes away
ROWS
}
drv_prepare_way_out() { :; }

drv_take_way_out() {
    local line x y cy
    case $1 in
    taskkill) ws_taskkill "$(_drv_winpid)"; return ;;
    session) ws_end_session; return ;;
    display) kill -KILL "$XS_XVFB_PID"; return ;;
    esac
    line=$(drv_line "$2") || return 2
    read -r x y _ _ < <(rect_of "$line" rect)
    read -r _ cy _ _ < <(rect_of "$line" client)
    case $1 in
    closebox)
        ((cy > y)) || return 3
        drv_close_box "$2"
        ;;
    altf4) ws_focus "$2" && ws_key alt+F4 ;;
    menu)
        ws_focus "$2" && ws_key alt+space && sleep 0.3 || return 1
        # No menu: a window without a caption has none; else the window
        # went meanwhile (the language window's tick while it pauses).
        if [[ -z $(ws_inspect --visible --no-children | awk -F'\t' '$2 == "#32768"' | head -n1) ]]; then
            ((cy > y)) || return 3
            return 2
        fi
        ws_key c
        ;;
    *) note "no way out '$1'"; return 1 ;;
    esac
}

drv_written() { note "what the program writes is not watched under Wine"; return 1; }

drv_running() { xs_alive "$DRV_PID"; }
drv_wait_end() {
    xs_wait_exit "$DRV_PID" "${1:-5}" || return 1
    # shellcheck disable=SC2034 # the scenario's
    DRV_STATUS=$XS_EXIT_STATUS
}

drv_enabled() { [[ $(ws_field "$(drv_line "$1")" enabled) == 1 ]]; }

drv_click() {
    local line cx cy
    line=$(drv_line "$1") || { note "no window '$1'"; return 1; }
    read -r cx cy _ _ < <(rect_of "$line" client)
    ws_click $((cx + $2)) $((cy + $3))
}

drv_on_top() { is_foreground "$1"; }

drv_watch_maps() { xs_watch_maps; }
drv_maps_seen() { xs_maps_seen; }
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

# --- The windows' details as user32 handles them -------------------------------

drv_desktop() { echo "no window managers under Wine" >&2; exit 2; }

# The foreground window is the one whose thread gets the keys.
drv_focused() { is_foreground "$1"; }

drv_above() {
    local top other z
    top=$(ws_field "$(drv_line "$1")" z)
    [[ -n $top ]] || { note "no window '$1'"; return 1; }
    shift
    for other in "$@"; do
        for z in $(ws_inspect --title "$other" --visible --no-children 2>/dev/null | while IFS= read -r l; do ws_field "$l" z; done); do
            ((z > top)) || { note "'$other' at $z lies above, at $top (0 is the top)"; return 1; }
        done
    done
}

drv_modifier_drag() { note "no window manager moves windows by a modifier under Wine"; return 2; }

drv_click_backdrop() {
    local x y w h
    read -r x y w h < <({ rects_titled "$TITLE_BACKDROP"; rects_titled "$TITLE_OTHER_BACKDROP"; } | sed -n "${1}p")
    [[ -n $w ]] || { note "no backdrop $1"; return 1; }
    ws_click $((x + w - 60)) $((y + 60))
}

# A point is seen where the window is the topmost visible top-level window
# holding it (the lowest z); the title seen there is printed. The listing
# is read once (_drv_listing) for all the points tried.
_drv_seen_at() {
    awk -F'\t' -v px="$2" -v py="$3" -v t="$1" '
        { split($4, r, ","); if (px >= r[1] && py >= r[2] && px < r[1] + r[3] && py < r[2] + r[4] && (best == "" || $12 + 0 < best)) { best = $12 + 0; seen = $3 } }
        END { print seen; exit seen != t }' <<<"$_drv_listing"
}

drv_click_seen() {
    local line x y w h cx cy cw ch i row p px py
    local -a points=()
    line=$(drv_line "$1") || { note "no window '$1'"; return 1; }
    read -r x y w h < <(rect_of "$line" rect)
    read -r cx cy cw ch < <(rect_of "$line" client)
    if [[ $2 == title ]]; then
        ((cy > y)) || { note "'$1' has no title bar"; return 1; }
        for row in 3 5; do
            for ((i = 2; i <= 14; i++)); do points+=("$((x + w * i / 16)) $((y + (cy - y) * row / 8))"); done
        done
    else
        points=("$((cx + 10)) $((cy + 10))" "$((cx + cw - 10)) $((cy + 10))" "$((cx + 10)) $((cy + ch - 10))"
            "$((cx + cw - 10)) $((cy + ch - 10))" "$((cx + cw / 2)) $((cy + 10))" "$((cx + cw / 2)) $((cy + ch - 10))")
    fi
    local _drv_listing
    _drv_listing=$(ws_inspect --visible --no-children 2>/dev/null)
    for p in "${points[@]}"; do
        read -r px py <<<"$p"
        _drv_seen_at "$1" "$px" "$py" >/dev/null || continue
        note "clicked at $px,$py"
        ws_click "$px" "$py"
        return 0
    done
    read -r px py <<<"${points[0]}"
    note "at each of the ${#points[@]} points tried another window is seen, e.g. at $px,$py '$(_drv_seen_at "$1" "$px" "$py")'"
    return 1
}

# WS_MINIMIZE in the style.
_drv_minimised() { (($1 & 0x20000000)) && echo 1 || echo 0; }

drv_none_minimised() {
    local line bad=''
    while IFS=$'\t' read -r _ _ text rect _ _ visible style _; do
        [[ $text == "$TITLE_BACKDROP" || $text == "$TITLE_OTHER_BACKDROP" ]] || continue
        [[ $visible == 1 && $(_drv_minimised "$style") == 0 ]] || bad+=" [$rect]"
    done < <(ws_inspect --no-children 2>/dev/null)
    [[ -z $bad ]] && return 0
    note "minimised or hidden backdrops at:$bad"
    return 1
}

drv_snapshot() {
    local winpid
    winpid=$(_drv_winpid) || return 1
    while IFS=$'\t' read -r handle _ text rect _ _ visible style _; do
        echo "$text $handle $rect visible=$visible minimised=$(_drv_minimised "$style")"
    done < <(ws_inspect --pid "$winpid" --no-children 2>/dev/null) | sort # not the z-order
}

drv_picture() {
    local cx cy cw ch x y
    read -r cx cy cw ch < <(rect_of "$(drv_line "$1")" client)
    [[ -n $cw ]] || return 1
    read -r x y < <(ws_to_root "$((cx + $2 * cw / CLIENT_WIDTH_TWIPS))" "$((cy + $3 * cw / CLIENT_WIDTH_TWIPS))")
    import -window root -crop "$(($4 * cw / CLIENT_WIDTH_TWIPS))x$(($5 * cw / CLIENT_WIDTH_TWIPS))+$x+$y" +repage "$6" 2>/dev/null
}

drv_note_stacking() {
    note "z-order, top first: $(ws_inspect --visible --no-children 2>/dev/null | sort -t$'\t' -k12,12n | cut -f3 | paste -sd'<')"
    note "foreground: $(ws_field "$(ws_inspect --foreground --no-children)" text)"
}
