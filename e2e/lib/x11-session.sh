# shellcheck shell=bash
# A private X session for driving the program as a user would: an X server
# (Xvfb, or Xorg with the dummy video driver) on a display number the server
# picks itself, optional RandR monitors, a window manager, an optional desktop
# panel, and helpers around xdotool, xwininfo and ImageMagick.
#
# Source it from bash, then:
#
#   trap xs_cleanup EXIT; trap 'exit 130' INT; trap 'exit 143' TERM
#   xs_start '*MAIN=1920x1080+1280+900' LEFT=1280x1024+0+900 ABOVE=1920x900+1280+0
#   xs_spawn ./zelor-os; pid=$XS_LAST_PID
#   w=$(xs_wait_window 'Z.E.L.O.R. English UK installation.' 10) || exit 1
#   xs_click "$w" 64 132
#   xs_screenshot shot.png
#
# Monitors are NAME=WxH+X+Y; a leading '*' marks the primary (exactly one
# needs it when monitors are given). X11 has no negative coordinates: a
# monitor left of or above the primary puts the primary at an offset. With no
# monitors the screen is one 1920x1080 monitor (XS_SCREEN=WxH changes it).
#
# The environment chooses the rest (read by xs_start):
#   XS_SERVER  xvfb (default): monitors are RandR 1.5 monitors, which only
#              openbox and Qt read; xorg: Xorg with the dummy driver, whose
#              RandR outputs (DUMMY0 the primary, DUMMY1... the others in the
#              order given) every window manager sees as real monitors
#   XS_WM      openbox (default), xfwm4, mutter, kwin, or none
#   XS_DOCK    a panel program (dock.cpp) to start on the primary monitor: a
#              32 px dock along its bottom edge with a strut
#
# xs_start exports DISPLAY, HOME, XDG_RUNTIME_DIR (mode 0700) and TMPDIR, all
# inside a fresh folder $XS_DIR, so that nothing started from the session
# writes into the user's own. Everything it starts, and everything started
# with xs_spawn, is stopped by xs_cleanup, which also removes $XS_DIR. The
# library sets no traps itself: the caller owns them.
#
# Functions (window ids are decimal X ids, as xdotool prints them):
#   xs_start [MONITOR...]           start the server (+monitors), the WM, the dock
#   xs_wm_name                      the running window manager's _NET_WM_NAME
#   xs_output_mode OUTPUT WxH       a mode of that size for a dummy output; prints its name
#   xs_net_state WID                its _NET_WM_STATE, e.g. "_NET_WM_STATE_HIDDEN"
#   xs_spawn CMD [ARG...]           start CMD in the background; pid in XS_LAST_PID
#   xs_alive PID                    running (an unreaped exited child is not)
#   xs_process_named PID NAME       PID, or the first descendant named NAME (under env, strace)
#   xs_wait_exit PID [TIMEOUT_S]    waits for a child to end; status in XS_EXIT_STATUS
#   xs_stop PID [GRACE_S]           SIGTERM, then SIGKILL after GRACE_S (default 5)
#   xs_cleanup                      stop everything, remove $XS_DIR
#   xs_monitor NAME                 "X Y W H" of a monitor given to xs_start
#   xs_primary                      "X Y W H" of the primary monitor
#   xs_find_windows NAME [PID]      ids of mapped windows titled exactly NAME
#   xs_wait_window NAME [TIMEOUT_S] [PID]   first such window, polled
#   xs_wait_gone WID [TIMEOUT_S]    until window WID is no longer mapped
#   xs_geometry WID                 "X Y W H" of its client area, absolute
#   xs_frame_extents WID            "LEFT RIGHT TOP BOTTOM" of the decoration
#   xs_pointer_to X Y               move the pointer there (root pixels), waits
#   xs_click WID X Y [BUTTON]       click at a pixel of the client area
#   xs_drag X0 Y0 X1 Y1             press, move in steps, release (root pixels)
#   xs_activate WID                 give it the focus (as the window manager does)
#   xs_key WID KEY...               focus WID, then xdotool key KEY...
#   xs_keycode_of KEYSYM            the keycode the server maps KEYSYM to
#   xs_stacking                     client windows, bottom to top
#   xs_window_under X Y             the top-level window (frame) under a root pixel
#   xs_toplevel_of WID              the frame that holds WID (WID if it has none)
#   xs_on_top_at WID X Y            WID is the window seen at that root pixel
#   xs_seen_at X Y                  the title of the window seen there (for reports)
#   xs_screenshot FILE [WID]        PNG of the whole screen, or of one window
#   xs_watch_maps                   count the windows mapped from now on (xev)
#   xs_maps_seen                    how many were mapped since xs_watch_maps

XS_DIR=''
XS_LAST_PID=''
# The X server's pid, whichever server it is.
XS_XVFB_PID=''
XS_DOCK_WID=''
XS_PIDS=()
XS_MONITORS=()
# What xs_start replaces, for xs_cleanup to put back.
XS_SAVED_ENV=$(declare -p DISPLAY HOME XDG_RUNTIME_DIR TMPDIR 2>/dev/null)

xs_log() { printf 'xsession: %s\n' "$*" >&2; }

# NAME=WxH+X+Y, optional leading '*': prints "PRIMARY NAME W H X Y".
_xs_parse_monitor() {
    local spec=$1 primary=0
    if [[ $spec == \** ]]; then primary=1; spec=${spec#\*}; fi
    if [[ ! $spec =~ ^([A-Za-z0-9_-]+)=([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]]; then
        xs_log "bad monitor '$1' (want NAME=WxH+X+Y, '*' before the primary's name)"
        return 1
    fi
    printf '%s %s %s %s %s %s\n' "$primary" "${BASH_REMATCH[@]:1:5}"
}

xs_start() {
    local -a parsed=()
    local spec line primary_count=0 fb_w=0 fb_h=0
    for spec in "$@"; do
        line=$(_xs_parse_monitor "$spec") || return 1
        parsed+=("$line")
        local p n w h x y
        read -r p n w h x y <<<"$line"
        primary_count=$((primary_count + p))
        ((x + w > fb_w)) && fb_w=$((x + w))
        ((y + h > fb_h)) && fb_h=$((y + h))
    done
    if (($# > 0 && primary_count != 1)); then
        xs_log "exactly one monitor must be marked primary with '*'"
        return 1
    fi
    if (($# == 0)); then
        local size=${XS_SCREEN:-1920x1080}
        fb_w=${size%x*} fb_h=${size#*x}
        parsed=("1 SCREEN $fb_w $fb_h 0 0")
    fi
    XS_MONITORS=("${parsed[@]}")

    [[ -z $XS_DIR ]] || { xs_log "a session runs already"; return 1; }
    XS_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zelor-xsession.XXXXXX") || return 1
    mkdir -p "$XS_DIR/home" "$XS_DIR/tmp" "$XS_DIR/runtime"
    chmod 0700 "$XS_DIR/runtime"

    local server=${XS_SERVER:-xvfb} wm=${XS_WM:-openbox}
    case $server in xvfb | xorg) ;; *) xs_log "XS_SERVER must be xvfb or xorg"; return 1 ;; esac
    case $wm in openbox | xfwm4 | mutter | kwin | none) ;;
    *) xs_log "XS_WM must be openbox, xfwm4, mutter, kwin or none"; return 1 ;; esac

    # The server writes the display number it chose to the descriptor once it
    # accepts clients; -noreset keeps the monitors when the last client leaves.
    local number_file=$XS_DIR/display-number
    : >"$number_file"
    if [[ $server == xorg ]]; then
        _xs_write_xorg_conf "$fb_w" "$fb_h" >"$XS_DIR/xorg.conf"
        setsid Xorg -displayfd 3 -config "$XS_DIR/xorg.conf" -noreset -nolisten tcp -novtswitch -sharevts \
            -logfile "$XS_DIR/xorg.log" 3>"$number_file" >"$XS_DIR/xorg.out" 2>&1 </dev/null &
    else
        setsid Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "${fb_w}x${fb_h}x24" \
            3>"$number_file" >"$XS_DIR/xvfb.log" 2>&1 </dev/null &
    fi
    XS_XVFB_PID=$!
    XS_PIDS+=($!)
    local number='' i
    for ((i = 0; i < 200; i++)); do
        if (($(wc -l <"$number_file") > 0)); then
            number=$(tr -dc 0-9 <"$number_file")
            break
        fi
        kill -0 "${XS_PIDS[0]}" 2>/dev/null || break
        sleep 0.05
    done
    if [[ -z $number ]]; then
        xs_log "$server did not start:"
        cat "$XS_DIR"/xvfb.log "$XS_DIR"/xorg.out "$XS_DIR"/xorg.log 2>/dev/null >&2
        return 1
    fi

    export DISPLAY=":$number"
    export HOME=$XS_DIR/home
    export XDG_RUNTIME_DIR=$XS_DIR/runtime
    export TMPDIR=$XS_DIR/tmp
    unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME SESSION_MANAGER \
        DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY XAUTHORITY

    if [[ $server == xorg ]]; then
        _xs_set_outputs "$fb_w" "$fb_h" || return 1
    elif (($# > 0)); then
        # The primary goes first and takes the output "screen", which removes
        # the automatic monitor spanning the whole framebuffer.
        local p n w h x y
        for line in "${XS_MONITORS[@]}"; do
            read -r p n w h x y <<<"$line"
            ((p == 1)) || continue
            xrandr --setmonitor "*$n" "$w/$((w * 254 / 960))x$h/$((h * 254 / 960))+$x+$y" screen >/dev/null || return 1
        done
        for line in "${XS_MONITORS[@]}"; do
            read -r p n w h x y <<<"$line"
            ((p == 0)) || continue
            xrandr --setmonitor "$n" "$w/$((w * 254 / 960))x$h/$((h * 254 / 960))+$x+$y" none >/dev/null || return 1
        done
    fi

    _xs_start_wm "$wm" || return 1
    # mutter lays the outputs out its own way when it starts.
    if [[ $server == xorg && $wm == mutter ]]; then
        _xs_set_outputs "$fb_w" "$fb_h" || return 1
        sleep 0.5
    fi
    # The dummy driver tells clients of the new layout only once one asks the
    # server to look at its outputs again; until then xfwm4 knows only the
    # primary monitor and moves every window onto it. A desktop's monitors
    # have long been known when a program starts.
    if [[ $server == xorg ]]; then
        xrandr --query >/dev/null
        sleep 0.3
    fi
    if [[ -n ${XS_DOCK:-} ]]; then
        _xs_start_dock || return 1
    fi
    xs_log "display $DISPLAY ($server ${fb_w}x${fb_h}, $wm$([[ -n $XS_DOCK_WID ]] && echo ", dock")), session folder $XS_DIR"
}

# Xorg's dummy driver: no input devices of its own (xdotool goes through
# XTEST), no VT switching, a framebuffer as big as the layout.
_xs_write_xorg_conf() {
    cat <<EOF
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual $1 $2
    EndSubSection
EndSection
EOF
}

# Gives each monitor an output of the dummy driver: DUMMY0 the primary, then
# DUMMY1... in the order given. Modes are made to measure; the dummy driver
# takes any timing within the config's ranges.
_xs_set_outputs() {
    local fb_w=$1 fb_h=$2 line p n w h x y index=1 output mode
    local -a args=(--fb "${fb_w}x${fb_h}")
    for line in "${XS_MONITORS[@]}"; do
        read -r p n w h x y <<<"$line"
        if ((p == 1)); then output=DUMMY0; else output=DUMMY$index; index=$((index + 1)); fi
        mode=$(xs_output_mode "$output" "${w}x${h}") || return 1
        args+=(--output "$output" --mode "$mode" --pos "${x}x${y}")
        ((p == 1)) && args+=(--primary)
    done
    xrandr "${args[@]}" || { xs_log "xrandr ${args[*]} failed"; return 1; }
}

# xs_output_mode OUTPUT WxH: makes a mode of that size for a dummy output
# (once) and prints its name, for xrandr --output OUTPUT --mode NAME.
xs_output_mode() {
    local output=$1 w=${2%x*} h=${2#*x} mode=zx-$2
    if ! xrandr | grep -q "^ *$mode "; then
        xrandr --newmode "$mode" $(((w + 160) * (h + 30) * 60 / 1000000 + 1)) \
            "$w" $((w + 48)) $((w + 80)) $((w + 160)) "$h" $((h + 3)) $((h + 8)) $((h + 30)) \
            +hsync +vsync 2>/dev/null || { xs_log "xrandr: cannot make mode $mode"; return 1; }
    fi
    xrandr --addmode "$output" "$mode" 2>/dev/null
    echo "$mode"
}

xs_wm_name() {
    local w
    w=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # *//p')
    [[ -n $w ]] || return 1
    xprop -id "$w" _NET_WM_NAME 2>/dev/null | sed -n 's/^[^=]*= *"\(.*\)"$/\1/p' | grep .
}

# Starts the window manager and waits until it answers for itself. xfwm4
# reads its settings over D-Bus: it gets a private session bus of its own,
# which the programs of the session do not see.
_xs_start_wm() {
    local wm=$1 i
    local -a cmd=()
    case $wm in
    none) return 0 ;;
    openbox) cmd=(openbox --sm-disable) ;;
    xfwm4)
        local bus_file=$XS_DIR/bus-address
        : >"$bus_file"
        setsid dbus-daemon --session --address="unix:path=$XS_DIR/bus" --nofork --print-address=3 \
            3>"$bus_file" >"$XS_DIR/dbus.log" 2>&1 </dev/null &
        XS_PIDS+=($!)
        for ((i = 0; i < 100; i++)); do
            [[ -s $bus_file ]] && break
            sleep 0.05
        done
        [[ -s $bus_file ]] || { xs_log "dbus-daemon did not start"; return 1; }
        cmd=(env DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$bus_file")" NO_AT_BRIDGE=1
            xfwm4 --replace --compositor=off --sm-client-disable)
        ;;
    mutter) cmd=(mutter --x11 --replace --sm-disable) ;;
    kwin) cmd=(env KWIN_COMPOSE=N kwin_x11 --replace) ;;
    esac
    setsid "${cmd[@]}" >"$XS_DIR/$wm.log" 2>&1 </dev/null &
    XS_PIDS+=($!)
    for ((i = 0; i < 300; i++)); do
        xs_wm_name >/dev/null && break
        sleep 0.05
    done
    if ((i == 300)); then
        xs_log "$wm did not start:"; cat "$XS_DIR/$wm.log" >&2
        return 1
    fi
    # The big ones answer before they have taken over the existing windows
    # and set their work areas.
    [[ $wm == openbox ]] || sleep 1
}

_xs_start_dock() {
    local i
    # shellcheck disable=SC2046 # the monitor is four words
    setsid "$XS_DOCK" $(xs_primary) >"$XS_DIR/dock.log" 2>&1 </dev/null &
    XS_PIDS+=($!)
    local dock_pid=$!
    for ((i = 0; i < 100; i++)); do
        XS_DOCK_WID=$(xs_find_windows zelor-e2e-dock | head -n1)
        [[ -n $XS_DOCK_WID ]] && break
        sleep 0.1
    done
    if [[ -z $XS_DOCK_WID ]]; then
        xs_log "the dock did not show (its process $(xs_alive "$dock_pid" && echo runs || echo ended)):"
        cat "$XS_DIR/dock.log" >&2
        xwininfo -root -tree | grep -i zelor-e2e-dock >&2
        return 1
    fi
    # Time for the window manager to take the strut into its work area.
    sleep 0.3
}

xs_net_state() {
    xprop -id "$1" _NET_WM_STATE 2>/dev/null | sed -n 's/^[^=]*= *//p' | tr -d ','
}

# Setsid keeps a terminal's Ctrl+C away from the children: only the caller
# sees it, and stops them in order.
xs_spawn() {
    setsid "$@" &
    XS_LAST_PID=$!
    XS_PIDS+=("$XS_LAST_PID")
}

# A process that has exited but not been reaped still answers kill -0.
xs_alive() {
    local state
    state=$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1) || return 1
    [[ -n $state && $state != Z ]]
}

# A program started under a wrapper (env, strace) is a child of it: follows
# the first children down from PID to the process called NAME.
xs_process_named() {
    local p=$1 child
    while [[ $(cat "/proc/$p/comm" 2>/dev/null) != "$2" ]]; do
        child=$(cat "/proc/$p/task/$p/children" 2>/dev/null | awk '{print $1}')
        [[ -n $child ]] || return 1
        p=$child
    done
    echo "$p"
}

# Waits up to TIMEOUT_S for PID (a child of this shell, so not from inside
# $(...)) to end and sets XS_EXIT_STATUS; fails if it is still running.
XS_EXIT_STATUS=''
xs_wait_exit() {
    local pid=$1 timeout=${2:-10} i
    XS_EXIT_STATUS=''
    for ((i = 0; i < timeout * 20; i++)); do
        if ! xs_alive "$pid"; then
            wait "$pid" 2>/dev/null
            XS_EXIT_STATUS=$?
            return 0
        fi
        sleep 0.05
    done
    return 1
}

# Signals the whole process group that xs_spawn gave PID, so that wrappers
# such as strace take their children with them.
xs_stop() {
    local pid=$1 grace=${2:-5} i
    xs_alive "$pid" || return 0
    kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null
    for ((i = 0; i < grace * 20; i++)); do
        xs_alive "$pid" || return 0
        sleep 0.05
    done
    kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null
}

xs_cleanup() {
    local i
    # Newest first: the programs, then openbox, then the server.
    for ((i = ${#XS_PIDS[@]} - 1; i >= 0; i--)); do
        xs_stop "${XS_PIDS[i]}" 3
        wait "${XS_PIDS[i]}" 2>/dev/null
    done
    XS_PIDS=()
    # Services that a bus started on a window manager's behalf are no
    # children of ours; they inherited the session's runtime folder.
    if [[ -n $XS_DIR ]]; then
        local env_file pid
        for env_file in /proc/[0-9]*/environ; do
            grep -qzx "XDG_RUNTIME_DIR=$XS_DIR/runtime" "$env_file" 2>/dev/null || continue
            pid=${env_file#/proc/}; pid=${pid%/environ}
            ((pid != $$ && pid != BASHPID)) && kill -KILL "$pid" 2>/dev/null
        done
    fi
    XS_DOCK_WID=''
    if [[ -n $XS_DIR && -d $XS_DIR ]]; then
        rm -rf -- "$XS_DIR"
    fi
    XS_DIR=''
    unset DISPLAY HOME XDG_RUNTIME_DIR TMPDIR
    # declare -p gives "declare -x NAME=..." or "declare -- NAME=...": make
    # them global, as they would be local inside this function.
    eval "$(sed -e 's/^declare --/declare -g/' -e 's/^declare -\([a-z]\)/declare -g\1/' <<<"$XS_SAVED_ENV")"
}

xs_monitor() {
    local line p n w h x y
    for line in "${XS_MONITORS[@]}"; do
        read -r p n w h x y <<<"$line"
        if [[ $n == "$1" ]]; then echo "$x $y $w $h"; return 0; fi
    done
    return 1
}

xs_primary() {
    local line p n w h x y
    for line in "${XS_MONITORS[@]}"; do
        read -r p n w h x y <<<"$line"
        if ((p == 1)); then echo "$x $y $w $h"; return 0; fi
    done
    return 1
}

_xs_regex_quote() { printf '%s' "$1" | sed 's/[][\.^$*+?(){}|]/\\&/g'; }

xs_find_windows() {
    local name=$1 pid=${2:-}
    local -a args=(search --onlyvisible --name "^$(_xs_regex_quote "$name")\$")
    [[ -n $pid ]] && args=(search --onlyvisible --pid "$pid" --name "^$(_xs_regex_quote "$name")\$")
    # The regex is tried against WM_NAME, WM_ICON_NAME and the class; keep
    # only the windows whose title is the name itself.
    local w
    for w in $(xdotool "${args[@]}" 2>/dev/null); do
        [[ $(xdotool getwindowname "$w" 2>/dev/null) == "$name" ]] && echo "$w"
    done
}

xs_wait_window() {
    local name=$1 timeout=${2:-10} pid=${3:-} w i
    for ((i = 0; i < timeout * 10; i++)); do
        w=$(xs_find_windows "$name" "$pid" | head -n1)
        if [[ -n $w ]]; then echo "$w"; return 0; fi
        sleep 0.1
    done
    return 1
}

xs_is_mapped() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

xs_wait_gone() {
    local w=$1 timeout=${2:-10} i
    for ((i = 0; i < timeout * 10; i++)); do
        xs_is_mapped "$w" || return 0
        sleep 0.1
    done
    return 1
}

xs_geometry() {
    # Without an id xwininfo would wait for the user to pick a window.
    [[ -n ${1:-} ]] || return 1
    xwininfo -id "$1" 2>/dev/null </dev/null | awk '
        /Absolute upper-left X:/ {x = $NF} /Absolute upper-left Y:/ {y = $NF}
        /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF}
        END { if (w == "") exit 1; print x, y, w, h }'
}

xs_frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',' | grep . || echo '0 0 0 0'
}

# mousemove --sync waits for the pointer to move, which takes it 15 s to give
# up on when the pointer is there already.
xs_pointer_to() {
    [[ $(xdotool getmouselocation 2>/dev/null | awk '{print $1, $2}') == "x:$1 y:$2" ]] && return 0
    xdotool mousemove --sync "$1" "$2" >/dev/null
}

xs_click() {
    local w=$1 cx=$2 cy=$3 button=${4:-1} x y ww wh
    read -r x y ww wh < <(xs_geometry "$w") || return 1
    xs_pointer_to $((x + cx)) $((y + cy)) && sleep 0.1 && xdotool click "$button"
}

xs_drag() {
    local x0=$1 y0=$2 x1=$3 y1=$4 i steps=10
    xs_pointer_to "$x0" "$y0" && sleep 0.1
    xdotool mousedown 1 && sleep 0.1
    for ((i = 1; i <= steps; i++)); do
        xdotool mousemove $((x0 + (x1 - x0) * i / steps)) $((y0 + (y1 - y0) * i / steps))
        sleep 0.03
    done
    sleep 0.1
    xdotool mouseup 1
    sleep 0.2
}

xs_activate() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1" >/dev/null 2>&1
    sleep 0.1
}

xs_key() {
    local w=$1; shift
    xs_activate "$w"
    xdotool key --clearmodifiers "$@"
}

xs_keycode_of() {
    xmodmap -pke | awk -v sym="$1" '{ for (i = 4; i <= NF; i++) if ($i == sym) { print $2; exit } }'
}

xs_stacking() {
    xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# *//p' | tr ',' '\n' | while read -r hex; do
        [[ -n $hex ]] && printf '%d\n' "$hex"
    done
}

xs_window_under() {
    xs_pointer_to "$1" "$2" && sleep 0.05
    xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p'
}

# The child of the root that holds WID: the window manager's frame around it.
xs_toplevel_of() {
    local w=$1 root parent
    root=$(($(xwininfo -root | awk '/Window id:/ {print $4}')))
    while :; do
        parent=$(xwininfo -tree -id "$w" 2>/dev/null | awk '/Parent window id:/ {print $4}')
        [[ -n $parent ]] || return 1
        parent=$((parent))
        if ((parent == root)); then echo "$w"; return 0; fi
        w=$parent
    done
}

# Whether WID is what the user sees at a root pixel (nothing covers it there).
xs_on_top_at() {
    local under mine
    under=$(xs_window_under "$2" "$3") || return 1
    mine=$(xs_toplevel_of "$1") || return 1
    [[ $(xs_toplevel_of "$under") == "$mine" ]]
}

# The title of what the user sees at a root pixel: the frame's or its
# client's, else the window's id.
xs_seen_at() {
    local under name
    under=$(xs_window_under "$1" "$2") || { echo nothing; return; }
    name=$(xdotool getwindowname "$under" 2>/dev/null)
    [[ -n $name ]] || name=$(xwininfo -children -id "$under" 2>/dev/null | awk -F'"' '/^ +0x/ && NF > 1 { print $2; exit }')
    echo "${name:-window $under}"
}

xs_screenshot() {
    local file=$1 w=${2:-root}
    mkdir -p "$(dirname "$file")"
    import -window "$w" "$file" 2>/dev/null
}

xs_watch_maps() {
    xev -root -event substructure >"$XS_DIR/maps.log" 2>/dev/null &
    XS_PIDS+=($!)
}
xs_maps_seen() {
    local n
    n=$(grep -c '^MapNotify' "$XS_DIR/maps.log" 2>/dev/null)
    echo "${n:-0}"
}
