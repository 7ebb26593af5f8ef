#!/usr/bin/env bash
# zelor-os.exe under Wine while the display changes. Wine 8 passes no RandR
# change of the X server on to its programs (neither Xvfb's monitors nor
# Xorg's dummy outputs: user32 keeps the layout it started with), so the
# change is made through user32 itself: in a Wine virtual desktop, whose
# resolution a program can change as the system's display settings would
# (ChangeDisplaySettingsEx, here the inspector's --display-mode), every window
# gets WM_DISPLAYCHANGE and the monitor is the new size. After each change,
# once the layout has settled: the monitor is covered by exactly one backdrop,
# and the window in front (the confirmation window, then the left Windows
# key's message box over the progress window, then that window) lies wholly on the monitor,
# moved back to its centre when it no longer did, and is the foreground
# window. Shift+Esc then ends the program with status 0.
#
#   e2e/wine-monitors.sh [WINDOWS_BUILD_DIR] [SHOTS_DIR]
#
# Builds zelor-os.exe and zelor-inspect.exe in WINDOWS_BUILD_DIR (default
# build/windows) first. About 30 s once built. Exit status 0 when every check
# passed, 1 when one failed, 77 when a tool it needs (Wine, the MinGW-w64
# cross compiler, the X tools) is missing.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
# shellcheck source=lib/wine-session.sh
source "$here/lib/wine-session.sh"

build=${1:-$root/build/windows}
shots=${2:-$build/e2e-shots}
for tool in wine wineserver x86_64-w64-mingw32-g++-posix cmake flock Xvfb xdotool xrandr xwininfo import; do
    command -v "$tool" >/dev/null || { echo "wine-monitors: $tool is missing: skipped" >&2; exit 77; }
done

trap ws_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# shellcheck source=lib/wine-program.sh
source "$here/lib/wine-program.sh"
shot() { ws_screenshot "$shots/wine-monitors-$1.png" && note "screenshot $shots/wine-monitors-$1.png"; }

ws_build "$build" wine-monitors || { fail "the Windows programs build"; finish; }
mkdir -p "$shots" && shots=$(cd "$shots" && pwd)
rm -f "$shots"/wine-monitors-*.png

monitors_now() { ws_inspect --monitors | cut -f2,4 | tr ',\t' '  '; } # X Y W H PRIMARY
describe_monitors() { monitors_now | awk '{ printf "%s%dx%d%+d%+d ", ($5 ? "*" : ""), $3, $4, $1, $2 }'; }
rects_titled() { ws_inspect --title "$1" --visible --no-children | while IFS= read -r l; do rect_of "$l" rect; done; }

# Every monitor has exactly one backdrop whose rectangle is the monitor, the
# main one on the primary, and no backdrop besides.
covered_once() {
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

on_a_monitor() {
    local fx fy fw fh x y w h p
    read -r fx fy fw fh < <(rect_of "$(ws_wait_title "$1" 1)" rect)
    while read -r x y w h p; do
        ((fx >= x && fy >= y && fx + fw <= x + w && fy + fh <= y + h)) && return 0
    done < <(monitors_now)
    [[ -n ${QUIET:-} ]] || note "'$1' at $fx,$fy ${fw}x$fh lies on no monitor"
    return 1
}

# Waits up to about 5 s for the layout to settle with front (or next, once
# shown) in front.
settle() {
    local i
    for ((i = 0; i < 25; i++)); do
        [[ -n $next ]] && is_shown "$next" && front=$next
        QUIET=1 covered_once && QUIET=1 on_a_monitor "$front" && QUIET=1 is_foreground "$front" && return 0
        sleep 0.2
    done
    return 1
}

# after_change WHAT FRONT [NEXT]: checks the layout once it has settled, with
# FRONT in front, or NEXT once it is there (the window the program goes on
# to meanwhile); the window found in front is left in $front. NEXT may come
# while the layout is being judged: then it is judged again with NEXT, so
# each judgement is of one moment's layout.
after_change() {
    local what=$1 next=${3:-} t0 covered placed foreground
    front=$2
    t0=$(now_ms)
    while :; do
        settle
        covered=$(covered_once) && covered=ok${covered:+:$covered}
        placed=$(on_a_monitor "$front") && placed=ok${placed:+:$placed}
        foreground=$(is_foreground "$front") && foreground=ok${foreground:+:$foreground}
        [[ -n $next && $front != "$next" ]] && is_shown "$next" || break
    done
    note "$what: user32 has $(describe_monitors); settled after $(($(now_ms) - t0)) ms"
    shot "${what//[^a-z0-9]/-}"
    check "$what: every monitor has exactly one backdrop, the main one on the primary" judged "$covered"
    check "$what: '$front' lies on a monitor" judged "$placed"
    check "$what: '$front' is the foreground window" judged "$foreground"
}

# judged RESULT: RESULT is what a judgement printed, "ok" before it when it
# passed; prints the rest and returns the verdict.
judged() {
    local rest=${1#ok}
    rest=${rest#:}
    [[ -n $rest ]] && echo "$rest"
    [[ $1 == ok* ]]
}

# The virtual desktop's window, where the keys go.
desktop_window() { xdotool search --name '^Default - Wine desktop$' 2>/dev/null | head -n1; }
key() { xdotool windowfocus --sync "$(desktop_window)" 2>/dev/null; ws_key "$@"; }

ws_start one || { fail "the Wine session starts"; finish; }
ws_virtual_desktop 1920x1080 || { fail "Wine starts in a virtual desktop"; finish; }
note "user32 has $(describe_monitors)"
ws_spawn "$WS_PROGRAM"
pid=$XS_LAST_PID
ws_wait_title "$TITLE_LANGUAGE" 30 >/dev/null || { fail "the language window shows"; finish; }
ws_inspect --click OK --title "$TITLE_LANGUAGE" >/dev/null
ws_wait_title "$TITLE_CONFIRMATION" 10 >/dev/null || { fail "OK leads to the confirmation window"; finish; }
sleep 1
check "at the start the monitor has exactly one backdrop" covered_once

for mode in 1280x1024 800x600 1920x1080; do
    ws_inspect --display-mode "$mode"
    check "the display set to $mode" test $? = 0
    after_change "the display at $mode, confirming" "$TITLE_CONFIRMATION"
done

ws_inspect --click Install --title "$TITLE_CONFIRMATION" >/dev/null
ws_wait_title "$TITLE_PROGRESS" 10 >/dev/null && pass "Install leads to the progress window" ||
    fail "Install leads to the progress window"
sleep 0.5
key Super_L
ws_wait_title "$TITLE_WARNING" 5 >/dev/null && pass "the left Windows key shows the message box" ||
    fail "the left Windows key shows the message box"
ws_inspect --display-mode 800x600
after_change "the display at 800x600, the message box up" "$TITLE_WARNING"
ws_inspect --click OK --title "$TITLE_WARNING" >/dev/null
ws_gone "$TITLE_WARNING" 5 && pass "its OK closes the message box" || fail "its OK closes the message box"
ws_inspect --display-mode 1920x1080
# On a slow machine the installation may reach the partition window (about
# 6.5 s in) before the display settles: that window is then the one in
# front, and its OK leads back to the progress window.
after_change "the display at 1920x1080, installing" "$TITLE_PROGRESS" "$TITLE_PARTITION"
if is_shown "$TITLE_PARTITION"; then
    # Its visible OK is the second; the first lies below the client area.
    read -r x y w h < <(ws_inspect --title "$TITLE_PARTITION" | awk -F'\t' '$3 == "&OK" { print $4 }' | tail -n1 | tr ',' ' ')
    ws_click $((x + w / 2)) $((y + h / 2))
    ws_gone "$TITLE_PARTITION" 5 || fail "the partition window's OK closes it"
fi

key shift+Escape
xs_wait_exit "$pid" 5
check "Shift+Esc ends the program with status 0" test "${XS_EXIT_STATUS:-none}" = 0
finish
