#!/usr/bin/env bash
# The whole program, zelor-os.exe over the Win32 toolkit, under Wine on three
# monitors (a primary, one left of it and one above it), driven with xdotool
# as a user would and read from outside with the window inspector
# (tools/win32-inspect.cpp): the language window centred on the primary; OK,
# then every monitor covered by exactly one backdrop and the confirmation
# window centred; Install, then the progress window, whose close box is
# refused; the partition window about 7.5 s later, whose OK lets the script
# go on; then, in real time, the reveal of Quit, a click on the backdrop that
# brings it to the front, and Quit, which ends the program with status 0.
# Then the other endings, each from a new start: a bare WM_CLOSE (taskkill
# without /F) and the end of the session (wineboot --end-session) while
# confirming and while installing, with no new window; the left Windows
# key's box and Shift+Esc in the progress window. (What the file itself
# carries is tests/exe/exe_file.sh's.)
#
#   e2e/wine-chain.sh [WINDOWS_BUILD_DIR] [SHOTS_DIR]
#
# Builds zelor-os.exe and zelor-inspect.exe in WINDOWS_BUILD_DIR (default
# build/windows) with the windows preset first. Screenshots go to SHOTS_DIR
# (default: e2e-shots in the Windows build). E2E_RUNS=short leaves out the
# real-time wait for the end of the installation (80 s).
# Exit status 0 when every check passed, 1 when one failed, 77 when a tool it
# needs (Wine, the MinGW-w64 cross compiler, the X tools) is missing.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
# shellcheck source=lib/wine-session.sh
source "$here/lib/wine-session.sh"

build=${1:-$root/build/windows}
shots=${2:-$build/e2e-shots}
runs=${E2E_RUNS:-all}
for tool in wine wineserver x86_64-w64-mingw32-g++-posix cmake flock Xvfb xdotool xrandr xwininfo import; do
    command -v "$tool" >/dev/null || { echo "wine-chain: $tool is missing: skipped" >&2; exit 77; }
done

trap ws_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# shellcheck source=lib/wine-program.sh
source "$here/lib/wine-program.sh"
shot() { ws_screenshot "$shots/wine-$1.png" && note "screenshot $shots/wine-$1.png"; }

ws_build "$build" wine-chain || { fail "the Windows programs build"; finish; }
program=$WS_PROGRAM
mkdir -p "$shots" && shots=$(cd "$shots" && pwd)
rm -f "$shots"/wine-*.png

# --- What the windows look like from outside ------------------------------------

# The monitors in Windows' coordinates, as ws_start three lays them out.
Monitors=('0,0,1920,1080' '-1280,0,1280,1024' '0,-1080,1920,1080')

pid=''

# The rects of the program's visible backdrops, one per line.
backdrop_rects() {
    ws_inspect --pid "$(ws_field "$language" pid)" --visible --no-children |
        awk -F'\t' -v a="$TITLE_BACKDROP" -v b="$TITLE_OTHER_BACKDROP" '$3 == a || $3 == b { print $4 }' | sort
}

every_monitor_covered_once() {
    local rects monitor
    rects=$(backdrop_rects)
    note "backdrops: $(tr '\n' ' ' <<<"$rects")"
    [[ $(wc -l <<<"$rects") == "${#Monitors[@]}" ]] || return 1
    for monitor in "${Monitors[@]}"; do
        [[ $(grep -cxF -- "$monitor" <<<"$rects") == 1 ]] || { note "monitor $monitor"; return 1; }
    done
}

ends_with_status_0() {
    xs_wait_exit "$pid" "${1:-10}" || { note "still running"; return 1; }
    [[ $XS_EXIT_STATUS == 0 ]] || { note "exit status $XS_EXIT_STATUS"; return 1; }
}

ws_start three || { fail "the Wine session starts"; finish; }

echo "== the language window"
ws_spawn "$program"
pid=$XS_LAST_PID
language=$(ws_wait_title "$TITLE_LANGUAGE" 30)
check "the language window shows" test -n "$language"
[[ -n $language ]] || finish
check "client area 4560 x 3270 twips" client_size_is "$language" "304 x 218"
check "centred on the primary monitor" centred_on_primary "$language"
check "149 languages, English (UK) selected" \
    test "$(ws_inspect --title "$TITLE_LANGUAGE" | awk -F'\t' '$2 == "ComboBox" { print $11 }')" = 149,37
check "it is the foreground window" is_foreground "$TITLE_LANGUAGE"
shot 01-language

echo "== OK: backdrops and the confirmation window"
click_child "$TITLE_LANGUAGE" '&OK'
confirmation=$(ws_wait_title "$TITLE_CONFIRMATION" 10)
check "the confirmation window shows" test -n "$confirmation"
[[ -n $confirmation ]] || finish
check "the language window is gone" ws_gone "$TITLE_LANGUAGE" 3
check "every monitor is covered by exactly one backdrop" every_monitor_covered_once
check "the confirmation window is centred on the primary" centred_on_primary "$confirmation"
check "the confirmation window is in front" is_foreground "$TITLE_CONFIRMATION"
shot 02-confirmation

echo "== Install: the progress window, then the partition window"
click_child "$TITLE_CONFIRMATION" '&Install'
install_ms=$(now_ms)
progress=$(ws_wait_title "$TITLE_PROGRESS" 10)
check "the progress window shows" test -n "$progress"
[[ -n $progress ]] || finish
check "the confirmation window is gone" ws_gone "$TITLE_CONFIRMATION" 3
# The close box lies at the right end of Wine's own title bar.
read -r x y w h < <(rect_of "$progress" rect)
read -r cx cy cw ch < <(rect_of "$progress" client)
ws_click $((x + w - (cy - y) / 2 - 2)) $((y + (cy - y) / 2))
sleep 0.5
check "the close box is refused on the progress window" still_shown "$TITLE_PROGRESS"
shot 03-progress
partition=$(ws_wait_title "$TITLE_PARTITION" 15)
partition_ms=$(now_ms)
check "the partition window shows" test -n "$partition"
[[ -n $partition ]] || finish
note "the partition window came $((partition_ms - install_ms)) ms after Install (due at 7500)"
check "about 7.5 s after Install" test $((partition_ms - install_ms)) -ge 7000 -a $((partition_ms - install_ms)) -le 9000
check "the partition window is in front" is_foreground "$TITLE_PARTITION"
read -r x y w h < <(rect_of "$partition" rect)
read -r cx cy cw ch < <(rect_of "$partition" client)
ws_click $((x + w - (cy - y) / 2 - 2)) $((y + (cy - y) / 2))
sleep 0.5
check "the close box is refused on the partition window" still_shown "$TITLE_PARTITION"
shot 04-partition
# The partition window's visible OK is the second; the first lies below the
# client area.
read -r ox oy ow oh < <(ws_inspect --title "$TITLE_PARTITION" | awk -F'\t' '$3 == "&OK" { print $4 }' | tail -n1 | tr ',' ' ')
ws_click $((ox + ow / 2)) $((oy + oh / 2))
ok_ms=$(now_ms)
check "OK closes the partition window" ws_gone "$TITLE_PARTITION" 3

if [[ $runs == short ]]; then
    ws_taskkill "$(ws_field "$progress" pid)"
    check "taskkill while installing ends the program with status 0" ends_with_status_0 10
else
echo "== the installation to its end, in real time"
# The resumed script takes 76.55 s from the OK to its last step, which shows
# the Quit button on the main backdrop.
quit=''
for ((i = 0; i < 100; i++)); do
    quit=$(ws_inspect --title "$TITLE_BACKDROP" | awk -F'\t' '$3 == "&Quit" && $6 == 1 && $7 == 1')
    [[ -n $quit ]] && break
    [[ $i == 40 ]] && shot 05-installing
    sleep 1
done
note "Quit was shown $(($(now_ms) - ok_ms)) ms after OK (last step due at 76550)"
check "Quit appears on the main backdrop" test -n "$quit"
[[ -n $quit ]] || finish
shot 06-revealed
check "the progress window is still there" still_shown "$TITLE_PROGRESS"
# A click on the backdrop, away from the progress window, brings it to the front.
ws_click 100 100
sleep 0.5
check "a click brings the main backdrop to the front" is_foreground "$TITLE_BACKDROP"
shot 07-quit
read -r x y w h < <(rect_of "$quit" rect)
note "Quit at $x,$y, $w x $h"
ws_click $((x + w / 2)) $((y + h / 2))
check "Quit ends the program with status 0" ends_with_status_0 10
fi

# --- The other endings -----------------------------------------------------------

# Starts the program anew and walks it to the confirmation window (and, with
# "progress", on to the progress window); false when a window does not come.
start_to() {
    ws_spawn "$program"
    pid=$XS_LAST_PID
    language=$(ws_wait_title "$TITLE_LANGUAGE" 30) || return 1
    click_child "$TITLE_LANGUAGE" '&OK'
    ws_wait_title "$TITLE_CONFIRMATION" 10 >/dev/null || return 1
    [[ $1 == confirmation ]] && return 0
    click_child "$TITLE_CONFIRMATION" '&Install'
    progress=$(ws_wait_title "$TITLE_PROGRESS" 10)
}

# The program ends with status 0, and no window of it showed meanwhile.
ends_with_no_new_window() {
    local i
    for ((i = 0; i < 50; i++)); do
        xs_alive "$pid" || break
        if is_shown "$1"; then
            note "'$1' showed"
            return 1
        fi
        sleep 0.2
    done
    ends_with_status_0 5
}

for phase in confirmation progress; do
    next=$TITLE_PROGRESS
    [[ $phase == progress ]] && next=$TITLE_PARTITION
    echo "== taskkill while at the $phase window"
    if start_to "$phase"; then
        ws_taskkill "$(ws_field "$language" pid)"
        check "a bare WM_CLOSE ends the program, no new window" ends_with_no_new_window "$next"
    else
        fail "the program reaches the $phase window"
    fi
    echo "== the end of the session while at the $phase window"
    if start_to "$phase"; then
        ws_end_session
        check "the end of the session ends the program, no new window" ends_with_no_new_window "$next"
    else
        fail "the program reaches the $phase window"
    fi
done

echo "== keys in the progress window"
if start_to progress; then
    ws_focus "$TITLE_PROGRESS" && ws_key super
    box=$(ws_wait_title "$TITLE_WARNING" 5)
    check "the left Windows key shows the box" test -n "$box"
    if [[ -n $box ]]; then
        shot 08-windows-key
        ws_focus "$TITLE_WARNING" && ws_key Return
        check "Enter closes the box" ws_gone "$TITLE_WARNING" 3
    fi
    ws_focus "$TITLE_PROGRESS" && ws_key shift+Escape
    check "Shift+Esc ends the program with status 0" ends_with_status_0 5
else
    fail "the program reaches the progress window"
fi
finish
