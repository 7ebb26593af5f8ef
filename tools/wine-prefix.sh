# shellcheck shell=bash
# The Wine prefix that every Windows run of the project shares (the monitor
# set's tests, the end-to-end sessions), and its set-up. Source it from bash:
#
#   source tools/wine-prefix.sh
#   wine_prefix_env                 # WINEPREFIX, WINEDEBUG, WINEDLLOVERRIDES, WINEARCH
#   wine_prefix_lock                # waits for other runs on the prefix
#   wineserver -k; wineserver -w    # (a layout change needs a fresh wineserver)
#   wine_prefix_prepare LOG         # once per prefix: create it, set it up
#
# The prefix lives outside the source tree, in
# ${XDG_CACHE_HOME:-$HOME/.cache}/zelor-os-wine (about 700 MB, made once),
# unless WINEPREFIX names another. Runs that share it take its lock, since
# each one stops the prefix's wineserver to make Wine read its own monitor
# layout. The lock ends with the process that took it.
#
# Set-up: Wine's own fonts (fonts-wine), which Debian's Wine does not load
# from its data folder by itself: the prefix's Fonts folder links to them, so
# that Marlett draws the title bars' close box and "MS Sans Serif" is there.
# And, as user32 behaves on Windows with no window manager in between:
#   UseXRandR=N   Wine reports the X server's RandR 1.5 monitors, not its
#                 outputs (Xvfb's monitors are made with xrandr --setmonitor)
#   Managed=N     Wine places, stacks and activates its windows itself
#   Decorated=N   Wine draws the title bars and borders itself

# What the set-up gives; a prefix marked with another one gets it again (as
# when fonts-wine comes later).
WINE_PREFIX_SETUP="zelor-os prefix 3: UseXRandR=N Managed=N Decorated=N$([[ -d /usr/share/wine/fonts ]] && echo ', Wine fonts')"
WINE_PREFIX_LOCK_FD=''

wine_prefix_env() {
    export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zelor-os-wine}
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEARCH=win64
}

# wine_prefix_lock [TIMEOUT_S]: waits until no other run uses the prefix
# (default: as long as it takes).
wine_prefix_lock() {
    [[ -n $WINE_PREFIX_LOCK_FD ]] && return 0
    mkdir -p "$(dirname "$WINEPREFIX")" || return 1
    exec {WINE_PREFIX_LOCK_FD}>"$WINEPREFIX.lock" || return 1
    if [[ -n ${1:-} ]]; then
        flock -w "$1" "$WINE_PREFIX_LOCK_FD"
    else
        flock "$WINE_PREFIX_LOCK_FD"
    fi
}

wine_prefix_unlock() {
    [[ -n $WINE_PREFIX_LOCK_FD ]] || return 0
    exec {WINE_PREFIX_LOCK_FD}>&-
    WINE_PREFIX_LOCK_FD=''
}

# wine_prefix_prepare LOG: creates the prefix and sets it up when that has
# not been done; needs an X server in DISPLAY and the lock. Wine's output
# goes to LOG, which is shown on failure.
wine_prefix_prepare() {
    local log=$1 key
    [[ $(cat "$WINEPREFIX/.zelor-os-ready" 2>/dev/null) == "$WINE_PREFIX_SETUP" ]] && return 0
    if [[ ! -f $WINEPREFIX/system.reg ]]; then
        echo "wine-prefix: creating the Wine prefix $WINEPREFIX (once)" >&2
        wineboot --init >"$log" 2>&1 </dev/null || { cat "$log" >&2; return 1; }
    fi
    if [[ -d /usr/share/wine/fonts ]]; then
        ln -sf /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" || return 1
    fi
    for key in UseXRandR Managed Decorated; do
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v "$key" /t REG_SZ /d N /f >>"$log" 2>&1 </dev/null ||
            { cat "$log" >&2; return 1; }
    done
    wineserver -w
    printf '%s\n' "$WINE_PREFIX_SETUP" >"$WINEPREFIX/.zelor-os-ready"
}
