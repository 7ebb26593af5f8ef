# shellcheck shell=bash
# A private Wine session for driving Windows programs as a user would: a
# private Xvfb (through x11-session.sh) with one monitor or three, no X window
# manager (Wine places and activates its own windows, as user32 does on
# Windows), the project's shared Wine prefix (tools/wine-prefix.sh) with its
# own wineserver, and helpers around the window inspector (zelor-inspect.exe),
# xdotool, wineboot and taskkill.
#
# Source it from bash, then:
#
#   trap ws_cleanup EXIT; trap 'exit 130' INT; trap 'exit 143' TERM
#   WS_INSPECTOR=build/windows-cross/tools/zelor-inspect.exe
#   ws_start three
#   ws_spawn build/.../bare-language.exe; pid=$XS_LAST_PID
#   line=$(ws_wait_title 'Z.E.L.O.R. os installation.' 20) || exit 1
#   ws_taskkill "$(ws_field "$line" pid)"
#
# Layouts, in Wine's (Windows') coordinates, whose origin is the primary's
# top-left corner:
#   one    the primary, 1920 x 1080
#   three  the primary 1920 x 1080; one 1280 x 1024 left of it (-1280, 0);
#          one 1920 x 1080 above it (0, -1080): the layout of the monitor
#          set's user32 tests. X has no negative coordinates: there the
#          primary lies at +1280+1080.
#
# The session takes the prefix's lock (other runs wait; it waits for them)
# and stops the prefix's wineserver, so that Wine reads the new layout.
# Everything started is stopped by ws_cleanup, which also removes the session
# folder $XS_DIR and gives the lock back. The library sets no traps itself.
#
# Functions (Windows coordinates unless said otherwise; a "line" is one line
# of the inspector's output, see tools/win32-inspect.cpp):
#   ws_start one|three|MONITOR...  start X, the wineserver and Wine's services
#                               (MONITOR: NAME=WxH+X+Y as xs_start takes it)
#   ws_dpi DPI                  the system DPI of the programs started from
#                               now on (96, Windows' default, unless set);
#                               a marker beside the prefix remembers another
#                               DPI until ws_cleanup or the next ws_start
#                               puts 96 back
#   ws_virtual_desktop WxH|off  the programs started from now on run in
#                               one Wine virtual desktop of that size, whose
#                               resolution a program can change (a marker
#                               beside the prefix remembers it until
#                               ws_cleanup or the next ws_start turns it off)
#   ws_spawn EXE [ARG...]       start EXE under Wine in the background; the
#                               wine process's pid in XS_LAST_PID, its
#                               standard output in the file WS_LAST_OUT
#   ws_wine CMD [ARG...]        run a Wine command to its end (wine CMD ...)
#   ws_inspect [ARG...]         run the inspector with these options
#   ws_wait_title TITLE [TIMEOUT_S]   the line of a visible top-level window
#                               with that title, once there is one
#   ws_field LINE NAME          one field of a line: handle class text rect
#                               client enabled visible style exstyle pid combo
#                               z
#   ws_gone TITLE [TIMEOUT_S]   until no visible window has that title
#   ws_to_root X Y              the X root pixel of a Windows screen pixel
#   ws_click X Y [BUTTON]       click at a Windows screen pixel (xdotool)
#   ws_focus TITLE              give the X input focus to that window
#   ws_key KEY...               xdotool key, to whatever has the focus
#   ws_end_session              wineboot --end-session (WM_QUERYENDSESSION,
#                               WM_ENDSESSION to every window)
#   ws_taskkill WINPID          taskkill without /F: a bare WM_CLOSE
#   ws_screenshot FILE          PNG of the whole X screen
#   ws_cleanup                  stop everything, remove $XS_DIR, unlock

_ws_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=x11-session.sh
source "$_ws_here/x11-session.sh"
# shellcheck source=../../tools/wine-prefix.sh
source "$_ws_here/../../tools/wine-prefix.sh"

WS_INSPECTOR=${WS_INSPECTOR:-}
WS_LAST_OUT=''
WS_WINE_STARTED=''
_ws_spawned=0

ws_log() { printf 'winesession: %s\n' "$*" >&2; }

# Wine's processes, the wineserver among them, must not hold the prefix's
# lock: a wineserver left behind would keep it for ever.
_ws_unlocked() {
    if [[ -n $WINE_PREFIX_LOCK_FD ]]; then
        "$@" {WINE_PREFIX_LOCK_FD}>&-
    else
        "$@"
    fi
}

ws_start() {
    local -a monitors
    case ${1:-} in
    one) monitors=('*MAIN=1920x1080+0+0') ;;
    three) monitors=('*MAIN=1920x1080+1280+1080' LEFT=1280x1024+0+1080 ABOVE=1920x1080+1280+0) ;;
    *=*) monitors=("$@") ;; # monitors as xs_start takes them (the benchmarks' layouts)
    *) ws_log "ws_start: layout must be one, three or monitors NAME=WxH+X+Y"; return 1 ;;
    esac
    # Before xs_start moves HOME into the session folder: the prefix is the
    # user's, shared by every run.
    wine_prefix_env
    wine_prefix_lock 900 || { ws_log "the Wine prefix stayed locked by another run"; return 1; }
    XS_WM=none XS_SERVER=xvfb xs_start "${monitors[@]}" || return 1

    WS_WINE_STARTED=1
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    _ws_unlocked wine_prefix_prepare "$XS_DIR/wine-prefix.log" || return 1
    # One persistent wineserver and one set of Wine's services (explorer
    # holds the desktop) for the session, started away from the caller's
    # output pipes, which a service would otherwise keep open.
    _ws_start_services || return 1
    # A run cut short may have left another DPI or a virtual desktop behind.
    # The registry itself says so, whatever became of the marker: the
    # stopped wineserver has written it out.
    if [[ -e $WINEPREFIX.dpi ]] || _ws_reg_has 'Control Panel\\Desktop' LogPixels; then ws_dpi 96; fi
    if [[ -e $WINEPREFIX.desktop ]] || _ws_reg_has 'Software\\Wine\\Explorer' Desktop; then
        ws_virtual_desktop off
    fi
    ws_log "Wine on $DISPLAY ($1 monitor$([[ $1 == one ]] || echo s), prefix $WINEPREFIX)"
}

_ws_start_services() {
    _ws_unlocked wineserver -p </dev/null >/dev/null 2>&1
    _ws_unlocked wine cmd /c exit </dev/null >"$XS_DIR/wine-services.log" 2>&1 ||
        { ws_log "Wine did not start:"; cat "$XS_DIR/wine-services.log" >&2; return 1; }
}

# _ws_reg_has SECTION VALUE: the prefix's user registry, as the stopped
# wineserver wrote it out, holds VALUE in SECTION (as user.reg spells it,
# e.g. 'Control Panel\\\\Desktop').
_ws_reg_has() {
    # Through the environment: awk -v would take the backslashes for escapes.
    SECTION="[$1]" VALUE="\"$2\"=" awk '/^\[/ { inside = (index($0, ENVIRON["SECTION"]) == 1) }
        inside && index($0, ENVIRON["VALUE"]) == 1 { found = 1 } END { exit !found }' "$WINEPREFIX/user.reg" 2>/dev/null
}

ws_dpi() {
    local key='HKCU\Control Panel\Desktop'
    if [[ $1 == 96 ]]; then
        ws_wine reg delete "$key" /v LogPixels /f >/dev/null 2>&1
        # The marker goes only once the value has: a delete that failed (a
        # wineserver on its way out) would leave the next runs at this DPI.
        ws_wine reg query "$key" /v LogPixels >/dev/null 2>&1 || rm -f "$WINEPREFIX.dpi"
    else
        : >"$WINEPREFIX.dpi"
        ws_wine reg add "$key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
    fi
}

ws_virtual_desktop() {
    local key='HKCU\Software\Wine\Explorer'
    if [[ $1 == off ]]; then
        ws_wine reg delete "$key" /v Desktop /f >/dev/null 2>&1
        ws_wine reg delete "$key\Desktops" /v Default /f >/dev/null 2>&1
        ws_wine reg query "$key" /v Desktop >/dev/null 2>&1 || rm -f "$WINEPREFIX.desktop"
    else
        : >"$WINEPREFIX.desktop"
        ws_wine reg add "$key" /v Desktop /t REG_SZ /d Default /f >/dev/null
        ws_wine reg add "$key\Desktops" /v Default /t REG_SZ /d "$1" /f >/dev/null
    fi
    # Wine's services hold the desktop they started with.
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    [[ -z $WS_WINE_STARTED ]] || _ws_start_services
}

ws_spawn() {
    _ws_spawned=$((_ws_spawned + 1))
    WS_LAST_OUT=$XS_DIR/spawn-$_ws_spawned.out
    _ws_unlocked xs_spawn wine "$@" </dev/null >"$WS_LAST_OUT" 2>"$XS_DIR/spawn-$_ws_spawned.err"
}

ws_wine() { _ws_unlocked wine "$@" </dev/null 2>>"$XS_DIR/wine-commands.log"; }

ws_inspect() {
    [[ -n $WS_INSPECTOR ]] || { ws_log "WS_INSPECTOR names no zelor-inspect.exe"; return 2; }
    ws_wine "$WS_INSPECTOR" "$@"
}

ws_wait_title() {
    ws_inspect --wait-title "$1" "${2:-10}" --no-children | head -n1 | grep .
}

ws_field() {
    local line=$1 index
    case $2 in
    handle) index=1 ;; class) index=2 ;; text) index=3 ;; rect) index=4 ;; client) index=5 ;;
    enabled) index=6 ;; visible) index=7 ;; style) index=8 ;; exstyle) index=9 ;; pid) index=10 ;;
    combo) index=11 ;; z) index=12 ;;
    *) ws_log "ws_field: no field '$2'"; return 1 ;;
    esac
    # The indentation of a child belongs to no field.
    sed 's/^ *//' <<<"$line" | cut -f"$index"
}

ws_gone() {
    local title=$1 timeout=${2:-10} i
    for ((i = 0; i < timeout * 5; i++)); do
        ws_inspect --title "$title" --visible --no-children >/dev/null || return 0
        sleep 0.2
    done
    return 1
}

ws_to_root() {
    local px py
    read -r px py _ < <(xs_primary)
    echo "$(($1 + px)) $(($2 + py))"
}

ws_click() {
    local x y
    read -r x y < <(ws_to_root "$1" "$2")
    xs_pointer_to "$x" "$y" && sleep 0.1 && xdotool click "${3:-1}"
}

# Wine gives each top-level window an X window named after its caption.
ws_focus() {
    local w
    w=$(xs_wait_window "$1" 5) || return 1
    xdotool windowfocus --sync "$w" >/dev/null 2>&1
}

ws_key() { xdotool key --clearmodifiers "$@"; }

ws_end_session() { ws_wine wineboot --end-session >/dev/null; }

ws_taskkill() { ws_wine taskkill /PID "$1" >/dev/null; }

ws_screenshot() { xs_screenshot "$1"; }

ws_cleanup() {
    if [[ -n $WS_WINE_STARTED ]]; then
        [[ -e $WINEPREFIX.dpi ]] && ws_dpi 96
        [[ -e $WINEPREFIX.desktop ]] && ws_virtual_desktop off
        wineserver -k 2>/dev/null
        wineserver -w 2>/dev/null
        WS_WINE_STARTED=''
    fi
    xs_cleanup
    wine_prefix_unlock
}
