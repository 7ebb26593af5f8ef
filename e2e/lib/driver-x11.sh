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
    case ${XS_WM:-openbox} in
    none) ;;
    kwin) need_tools "$1" kwin_x11 ;;
    *) need_tools "$1" "${XS_WM:-openbox}" ;;
    esac
    for capability in "${@:2}"; do
        case $capability in
        per_monitor_scale) drv_need_changes "$1" "${XS_WM:-openbox}" ;; # Xorg's dummy outputs
        esac
    done
}

# One list for every scenario: a second definition would silently replace
# the first.
drv_can() {
    case $1 in
    per_monitor_scale | side_by_side | strace | answer_display_loss | signals | process | display_ends_with_session | \
        window-managers | primary_moves) return 0 ;;
    no_display) return 0 ;;
    panel) [[ -n $XS_DOCK_WID ]] ;;
    modifier-drags) [[ ${XS_WM:-openbox} != none ]] ;;
    windows-key | right-windows-key) [[ ${XS_WM:-openbox} != mutter ]] ;;
    close-key) [[ ${XS_WM:-openbox} != kwin && ${XS_WM:-openbox} != none ]] ;;
    # read_controls, inspector: Qt draws its controls itself; boxes_centred:
    # the window manager places a message box.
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
    changeable)
        XS_SERVER=xorg XS_WM=$2 xs_start '*MAIN=1920x1080+1280+900' LEFT=1280x1024+0+900 ABOVE=1920x900+1280+0 &&
            note "$(xs_wm_name) on Xorg's dummy outputs"
        ;;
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

drv_desktops() { printf '%s\n' ${E2E_WMS:-$*}; }

drv_need_changes() {
    local script=$1 wm
    shift
    need_tools "$script" Xorg
    for wm in "$@"; do
        case $wm in kwin) need_tools "$script" kwin_x11 ;; *) need_tools "$script" "$wm" ;; esac
    done
    [[ -f /usr/lib/xorg/modules/drivers/dummy_drv.so ]] ||
        { echo "$script: Xorg's dummy driver is missing: skipped" >&2; exit 77; }
    (($(id -u) == 0)) || { echo "$script: Xorg with our own configuration needs root: skipped" >&2; exit 77; }
}

# DUMMY0 is the primary, DUMMY1 the left monitor, DUMMY2 the one above; each
# change starts from the layout the ones before it left.
drv_changes() {
    case $1 in
    confirming) printf '%s\n' 'above-off the monitor above unplugged' 'above-on the monitor above plugged back in' ;;
    installing) echo "primary-mode the primary's mode changed" ;;
    partition) echo 'left-primary the left monitor made the primary' ;;
    finishing) echo 'left-off the primary unplugged' ;;
    esac
}
drv_change() {
    case $1 in
    above-off) xrandr --output DUMMY2 --off ;;
    above-on)
        xrandr --output DUMMY2 --mode "$(xs_output_mode DUMMY2 1920x900)" --pos 1280x0 \
            --output DUMMY0 --pos 1280x900 --output DUMMY1 --pos 0x900
        ;;
    primary-mode) xrandr --output DUMMY0 --mode "$(xs_output_mode DUMMY0 1280x1024)" ;;
    left-primary) xrandr --output DUMMY1 --primary ;;
    left-off) xrandr --output DUMMY1 --off ;;
    *) note "no change '$1'"; return 1 ;;
    esac
}
drv_monitors() { describe_monitors; }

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
drv_wid() { xs_find_windows "$1" "$(_drv_program_pid)" | head -n1 | grep .; }
# The program's own process, which owns its windows: under a wrapper
# (strace) a child of DRV_PID.
# Without one, no process is started to find it: a window about to go (the
# language window pausing) gives little time.
_drv_program_pid() {
    local comm=''
    read -r comm 2>/dev/null <"/proc/$DRV_PID/comm"
    [[ $comm == "${DRV_PROGRAM##*/}" ]] && { echo "$DRV_PID"; return 0; }
    xs_process_named "$DRV_PID" "${DRV_PROGRAM##*/}" || echo "$DRV_PID"
}

# Looks the program's process up at each try: a wrapper starts it a moment
# later.
drv_window() {
    local i
    for ((i = 0; i < ${2:-10} * 10; i++)); do
        drv_shown "$1" && return 0
        sleep 0.1
    done
    return 1
}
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
        xs_find_windows "$1" "$(_drv_program_pid)"
    else
        xdotool search --onlyvisible --pid "$(_drv_program_pid)" 2>/dev/null
    fi
}
drv_count() { xs_find_windows "$1" "$(_drv_program_pid)" | grep -c .; }
drv_count_all() { xs_find_windows "$1" | grep -c .; }

drv_run() {
    local prefix=$1
    shift
    timeout 10 "$DRV_PROGRAM" "$@" </dev/null >"$prefix.out" 2>"$prefix.err"
    DRV_STATUS=$?
}
drv_run_console() { note "no console on X11 (drv_can console)"; return 1; }
drv_launch_bare() { note "no console on X11 (drv_can console)"; return 1; }
drv_texts() { note "no texts read on X11 (drv_can console)"; return 1; }
drv_titles() {
    local title pid
    pid=$(_drv_program_pid)
    for title in "$TITLE_LANGUAGE" "$TITLE_CONFIRMATION" "$TITLE_PROGRESS" "$TITLE_PARTITION" \
        "$TITLE_WARNING" "$TITLE_BACKDROP" "$TITLE_OTHER_BACKDROP"; do
        xs_find_windows "$title" "$pid" | sed "s/.*/$title/"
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
        [[ $key == super_r ]] && key=$(xs_keycode_of Super_R)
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
# What a failure needs explained is the stacking.
drv_seen_in_front() {
    local wid
    wid=$(drv_wid "$1") || { note "no window '$1'"; return 1; }
    in_front_everywhere "$wid" && return 0
    [[ -n ${QUIET:-} ]] || show_stacking
    return 1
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
# The session of an X desktop is its display: the server goes away.
drv_end_session() { kill -KILL "$XS_XVFB_PID"; }
drv_signal() { kill -"$1" "$(_drv_program_pid)"; }

drv_list_state() { note "the list is not read on X11 (drv_can read_controls)"; return 1; }

drv_launch_traced() {
    local -a DRV_WRAPPER=(strace -f -qq -o "$XS_DIR/chain-strace.log" -e trace=%file,%network,%ipc,memfd_create,mq_open)
    drv_launch "$@"
}

# Attempts count too, failed ones included, for the connections.
drv_traced_only_display() {
    local log=$XS_DIR/chain-strace.log bad
    [[ -f $log ]] || { note "the program ran under no strace"; return 1; }
    bad=$(grep -vE '= -1 E' "$log" |
        grep -E '^[0-9]+ +((open|openat|openat2)\(.*O_(WRONLY|RDWR|CREAT)|(creat|mkdir|mknod|rename|unlink|rmdir|link|symlink|truncate)(at|at2)?\()' |
        grep -vE '"/dev/' | head -n5)
    [[ -z $bad ]] || { note "writes: $bad"; return 1; }
    bad=$(grep -E '^[0-9]+ +(socket|socketpair|connect|bind|sendto|sendmsg)\(' "$log" |
        grep -vE '^[0-9]+ +socket\(AF_UNIX, SOCK_STREAM' |
        grep -vE 'connect\([0-9]+, \{sa_family=AF_UNIX, sun_path=@?"/tmp/\.X11-unix/X[0-9]+"\}' |
        grep -vE '^[0-9]+ +(sendmsg\([0-9]+, \{msg_name=NULL|sendto\(.*, NULL, 0\) )' | head -n5)
    [[ -z $bad ]] || { note "connections: $bad"; return 1; }
    grep -qE 'connect\(.*/tmp/\.X11-unix/X[0-9]+.*= 0' "$log" || { note "no connection to the display"; return 1; }
}

drv_one_socket_to_display() {
    local p fd sockets inode peer owner
    p=$(_drv_program_pid) || return 1
    sockets=$(for fd in /proc/"$p"/fd/*; do readlink "$fd"; done | grep -c '^socket:')
    note "$sockets socket(s) among the descriptors"
    ((sockets == 1)) || return 1
    inode=$(for fd in /proc/"$p"/fd/*; do readlink "$fd"; done | sed -n 's/^socket:\[\([0-9]*\)\]$/\1/p')
    peer=$(ss -xapH | awk -v ino="$inode" '$6 == ino { print $8; exit }')
    owner=$(ss -xapH | awk -v ino="$peer" '$6 == ino { print; exit }')
    note "peer: ${owner:-unknown}"
    [[ $owner == *"pid=$XS_XVFB_PID,"* ]]
}

drv_folder_empty() {
    local dir=$DRV_RUN_DIR/$1
    [[ -d $dir ]] || { note "no folder $1"; return 1; }
    [[ -z $(ls -A "$dir") ]] || { note "$1 holds: $(ls -A "$dir" | tr '\n' ' ')"; return 1; }
}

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

# The ways out of the program on an X desktop. The session's row joins the
# program to a session manager, xsm, whose end ends the session.
drv_ways_out() {
    cat <<'ROWS'
closebox close - the close box
altf4 close - Alt+F4
menu close - the window menu's Close
wmctrl close wmctrl WM_DELETE_WINDOW from another program (wmctrl -c)
sigterm ends - SIGTERM
sigint ends - SIGINT
sighup ends - SIGHUP
session ends xsm,strace end of the session (xsm)
display ends - the display goes away
minimize minimize - the window manager's Iconify
ROWS
}

# xsm starts what .xsmstartup names with the session's address. The program
# runs under strace there, which shows whatever it writes on its way out.
_drv_xsm_pid=''
drv_prepare_way_out() {
    DRV_WRAPPER=()
    [[ $1 == session ]] || return 0
    local address=$XS_DIR/session-address i
    printf '%s\n' "sh -c 'echo \$SESSION_MANAGER >$address'" >"$HOME/.xsmstartup"
    xs_spawn xsm
    _drv_xsm_pid=$XS_LAST_PID
    for ((i = 0; i < 100; i++)); do
        [[ -s $address ]] && break
        sleep 0.1
    done
    [[ -s $address ]] || { note "xsm gave no session address"; return 1; }
    # The program's runtime folder is not the session's: the session
    # manager's key is named.
    DRV_WRAPPER=(env SESSION_MANAGER="$(<"$address")" ICEAUTHORITY="$XDG_RUNTIME_DIR/ICEauthority"
        strace -f -qq -o "$XS_DIR/way-out-strace.log" -e trace=%file)
}

drv_take_way_out() {
    local wid
    case $1 in
    sigterm | sigint | sighup) kill -"${1#sig}" "$(_drv_program_pid)"; return ;;
    session) kill -TERM "$_drv_xsm_pid"; return ;;
    display) kill -KILL "$XS_XVFB_PID"; return ;;
    esac
    wid=$(drv_wid "$2") || return 2
    case $1 in
    closebox)
        local x y w h r t
        read -r x y w h < <(xs_geometry "$wid")
        read -r _ r t _ < <(xs_frame_extents "$wid")
        if ((t == 0)); then xs_is_mapped "$wid" && return 3; return 2; fi
        # openbox's close box: the rightmost button of the title bar.
        xdotool mousemove --sync $((x + w + r - 4 - (t - 4) / 2)) $((y - t / 2)) && sleep 0.1 && xdotool click 1
        ;;
    altf4)
        # Keys go to the window with the focus: to the next one if this one
        # went meanwhile. A window in a hurry (the language window pausing)
        # has just taken a click; activating it again can outlast the pause.
        [[ ${3:-} == hurry ]] || xs_activate "$wid"
        xs_is_mapped "$wid" || return 2
        xdotool key --clearmodifiers alt+F4
        ;;
    menu)
        # In a hurry, likewise; and the C would press the next window's
        # Continue.
        if [[ ${3:-} == hurry ]]; then
            xdotool key --clearmodifiers alt+space && sleep 0.15 || return 1
        else
            xs_key "$wid" alt+space && sleep 0.25 || return 1
        fi
        xs_is_mapped "$wid" || return 2
        xdotool key c
        ;;
    wmctrl) wmctrl -i -c "$wid" ;;
    minimize) xdotool windowminimize "$wid" ;;
    *) note "no way out '$1'"; return 1 ;;
    esac
}

# Files opened to write, made, renamed or removed, outside /dev.
drv_written() {
    [[ -f $XS_DIR/way-out-strace.log ]] || { note "the program ran under no strace"; return 1; }
    grep -vE '= -1 E' "$XS_DIR/way-out-strace.log" |
        grep -E '((open|openat)\(.*O_(WRONLY|RDWR|CREAT)|(creat|mkdir|rename|unlink|rmdir)(at)?\()' |
        grep -vE '"/dev/'
    return 0
}

drv_running() { xs_alive "$DRV_PID"; }
drv_wait_end() {
    xs_wait_exit "$DRV_PID" "${1:-5}" || return 1
    # shellcheck disable=SC2034 # the scenario's
    DRV_STATUS=$XS_EXIT_STATUS
}

drv_enabled() {
    local wid
    wid=$(drv_wid "$1") || return 1
    xprop -id "$wid" WM_HINTS 2>/dev/null | grep -q 'accepts input or input focus: True'
}

drv_click() {
    local wid
    wid=$(drv_wid "$1") || { note "no window '$1'"; return 1; }
    xs_click "$wid" "$2" "$3"
}

# Looking moves the pointer there: a backdrop is looked at away from its
# centre, the Quit button, whose tooltip would come and go meanwhile.
drv_on_top() {
    local wid x y w h px py
    wid=$(drv_wid "$1") || { note "no window '$1'"; return 1; }
    read -r x y w h < <(xs_geometry "$wid")
    if [[ $1 == "$TITLE_BACKDROP" || $1 == "$TITLE_OTHER_BACKDROP" ]]; then
        px=$((x + 30)) py=$((y + 30))
    else
        px=$((x + w / 2)) py=$((y + h / 2))
    fi
    xs_on_top_at "$wid" "$px" "$py" && return 0
    [[ -n ${QUIET:-} ]] || note "'$1' is not on top: '$(xs_seen_at "$px" "$py")' is seen there"
    return 1
}

drv_watch_maps() { xs_watch_maps; }
drv_maps_seen() { xs_maps_seen; }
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

# --- The windows' details under the desktops' window managers -----------------

# Xorg's dummy outputs are what the window managers see as real monitors.
drv_desktop() {
    local dock=${E2E_DOCK:-$(dirname "$DRV_PROGRAM")/e2e/zelor-e2e-dock}
    case $1 in openbox | xfwm4 | mutter | kwin) ;; *) echo "unknown window manager $1" >&2; exit 2 ;; esac
    drv_need_changes "$(basename "$0" .sh)" "$1"
    need_tools "$(basename "$0" .sh)" dbus-daemon
    [[ -x $dock ]] || { echo "no panel program at $dock: the panel checks are left out" >&2; dock=''; }
    XS_SERVER=xorg XS_WM=$1 XS_DOCK=$dock
}

drv_focused() {
    local wid
    wid=$(drv_wid "$1") || { note "no window '$1'"; return 1; }
    focused "$wid" && return 0
    [[ -n ${QUIET:-} ]] || note "the focus is on $(label_of "$(xdotool getwindowfocus 2>/dev/null)")"
    return 1
}

drv_above() {
    local order mine other i title
    order=$(xs_stacking)
    mine=$(grep -nx "$(drv_wid "$1")" <<<"$order" | cut -d: -f1)
    [[ -n $mine ]] || { note "'$1' is not in the stacking order"; return 1; }
    shift
    for title in "$@"; do
        for other in $(xs_find_windows "$title" "$(_drv_program_pid)"); do
            i=$(grep -nx "$other" <<<"$order" | cut -d: -f1)
            [[ -n $i ]] && ((i > mine)) && { note "$(label_of "$other") is above"; return 1; }
        done
    done
    return 0
}

# The top label is what a window manager's move-by-modifier grabs.
drv_modifier_drag() {
    local wid x y w h px py
    wid=$(drv_wid "$1") || { note "no window '$1'"; return 1; }
    read -r x y w h < <(xs_geometry "$wid")
    xs_measure_scale "$wid"
    read -r px py < <(xs_centre_of 120 120 4335 735)
    xs_activate "$wid"
    xdotool keydown "$2"
    xs_drag $((x + px)) $((y + py)) $((x + px + 150)) $((y + py + 90))
    xdotool keyup "$2"
}

_drv_backdrops() { xs_find_windows "$TITLE_BACKDROP" "$(_drv_program_pid)"; xs_find_windows "$TITLE_OTHER_BACKDROP" "$(_drv_program_pid)"; }

drv_click_backdrop() {
    local wid bw bh
    wid=$(_drv_backdrops | sed -n "${1}p" | grep .) || { note "no backdrop $1"; return 1; }
    read -r _ _ bw bh < <(xs_geometry "$wid")
    xs_click "$wid" $((bw - 60)) 60
}

# Whether a point is seen is asked of the X server (what the pointer is over
# there), not worked out from the frames: a window manager's frame reaches
# beyond what it draws (mutter's invisible resize borders), and where it puts
# a window kept in front is its own choice.
drv_click_seen() {
    local wid x y w h l r t b px py i frame p row
    local -a points=()
    wid=$(drv_wid "$1") || { note "no window '$1'"; return 1; }
    read -r x y w h < <(xs_geometry "$wid")
    read -r l r t b < <(xs_frame_extents "$wid")
    if [[ $2 == title ]]; then
        ((t > 0)) || { note "'$1' has no title bar"; return 1; }
        # Rows of the bar from its top (a window kept in front may lie over
        # the rest: mutter centres it on its parent), each along the middle,
        # away from the ends, where the icon opens the window menu and the
        # buttons are.
        for row in 1 3 5 7; do
            for ((i = 2; i <= 14; i++)); do points+=("$((x + w * i / 16)) $((y - t + t * row / 8))"); done
        done
    else
        points=("$((x + 10)) $((y + 10))" "$((x + w - 10)) $((y + 10))" "$((x + 10)) $((y + h - 10))"
            "$((x + w - 10)) $((y + h - 10))" "$((x + w / 2)) $((y + 10))" "$((x + w / 2)) $((y + h - 10))")
    fi
    frame=$(xs_toplevel_of "$wid") || return 1
    for p in "${points[@]}"; do
        read -r px py <<<"$p"
        [[ $(xs_toplevel_of "$(xs_window_under "$px" "$py")") == "$frame" ]] || continue
        note "clicked at $px,$py"
        xdotool click 1
        return 0
    done
    note "at each of the ${#points[@]} points tried another window is seen, e.g. $(
        for p in "${points[0]}" "${points[-1]}"; do read -r px py <<<"$p"; printf '%s,%s:%s ' "$px" "$py" "$(label_at "$px" "$py")"; done)"
    return 1
}

# A minimised window is unmapped: the search takes those too.
_drv_all_windows() {
    local title w
    for title in "$@"; do
        for w in $(xdotool search --pid "$(_drv_program_pid)" --name "^$(_xs_regex_quote "$title")\$" 2>/dev/null); do
            [[ $(xdotool getwindowname "$w" 2>/dev/null) == "$title" ]] && echo "$w"
        done
    done
}

drv_none_minimised() {
    local w bad=''
    for w in $(_drv_all_windows "$TITLE_BACKDROP" "$TITLE_OTHER_BACKDROP"); do
        [[ $(xs_net_state "$w") == *_NET_WM_STATE_HIDDEN* ]] && bad+=" $(label_of "$w")"
    done
    [[ -z $bad ]] && return 0
    note "minimised:$bad"
    return 1
}

drv_snapshot() {
    local w hidden
    for w in $(_drv_all_windows "$TITLE_LANGUAGE" "$TITLE_CONFIRMATION" "$TITLE_PROGRESS" "$TITLE_PARTITION" \
        "$TITLE_WARNING" "$TITLE_BACKDROP" "$TITLE_OTHER_BACKDROP"); do
        hidden=0
        [[ $(xs_net_state "$w") == *_NET_WM_STATE_HIDDEN* ]] && hidden=1
        echo "$(label_of "$w") $w $(xs_geometry "$w") mapped=$(xs_is_mapped "$w" && echo 1 || echo 0) hidden=$hidden"
    done | sort # the search follows the stacking order, which a click on a backdrop may change
}

drv_picture() {
    local wid x y w h
    wid=$(drv_wid "$1") || return 1
    read -r x y w h < <(xs_geometry "$wid")
    xs_measure_scale "$wid"
    import -window root -crop "$(xs_px "$4")x$(xs_px "$5")+$((x + $(xs_px "$2")))+$((y + $(xs_px "$3")))" +repage "$6" 2>/dev/null
}

drv_note_stacking() { show_stacking; }
