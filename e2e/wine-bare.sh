#!/usr/bin/env bash
# The bare Win32 language window (bench/bare_language_window.cpp) under Wine
# on three monitors, seen from outside with the window inspector
# (tools/win32-inspect.cpp) and driven with xdotool: its caption, size and
# place (centred on the primary monitor), its controls where the twips put
# them, the 149 languages with "English (UK)" selected, and its endings: OK
# by a mouse click, by the Space key and by BM_CLICK from outside, a bare
# WM_CLOSE (taskkill without /F) and the end of the session (wineboot
# --end-session).
#
# It stays a Wine scenario of its own, outside the driver: the bare window is
# a Win32 program built straight on user32 (the floor of the start-up
# benchmark), from its own target in the cross build, with no Linux
# counterpart to drive the same way; the program's own windows are
# window-details.sh's, on every platform.
#
#   e2e/wine-bare.sh [CROSS_BUILD_DIR] [SHOTS_DIR]
#
# Builds zelor-inspect.exe and bare-language.exe in CROSS_BUILD_DIR (default
# build/windows-cross) with the windows-cross preset first. A
# screenshot goes to SHOTS_DIR (default: e2e-shots in the cross build). Exit
# status 0 when every check passed, 1 when one failed, 77 when a tool it
# needs (Wine, the MinGW-w64 cross compiler, the X tools) is missing.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
# shellcheck source=lib/wine-session.sh
source "$here/lib/wine-session.sh"

build=${1:-$root/build/windows-cross}
shots=${2:-$build/e2e-shots}
for tool in wine wineserver x86_64-w64-mingw32-g++-posix cmake flock Xvfb xdotool xrandr xwininfo import; do
    command -v "$tool" >/dev/null || { echo "wine-bare: $tool is missing: skipped" >&2; exit 77; }
done

trap ws_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# shellcheck source=lib/wine-program.sh
source "$here/lib/wine-program.sh"

# --- Build -------------------------------------------------------------------

echo "== building the Windows programs in $build" >&2
mkdir -p "$build"
if ! (cd "$root" && cmake --preset windows-cross -B "$build" >"$build/wine-bare-configure.log" 2>&1 &&
    cmake --build "$build" -j2 --target zelor-inspect bare-language >"$build/wine-bare-build.log" 2>&1); then
    cat "$build/wine-bare-configure.log" "$build/wine-bare-build.log" >&2
    fail "the Windows programs build"
    finish
fi
# shellcheck disable=SC2034 # read by lib/wine-session.sh
WS_INSPECTOR=$build/tools/zelor-inspect.exe
bare=$build/bench/bare-language.exe
mkdir -p "$shots" && shots=$(cd "$shots" && pwd)

# --- The window as the program shows it -----------------------------------------

Title='Z.E.L.O.R. os installation.'
pid='' window=''

# Starts the bare window; window holds its inspector line.
launch() {
    ws_spawn "$bare" "$@"
    pid=$XS_LAST_PID
    window=$(ws_wait_title "$Title" 30)
}

# Title bar and close box; no sizing border, no minimise or maximise box.
fixed_dialog_style() {
    local style
    style=$(ws_field "$window" style)
    (((style & 0x00C80000) == 0x00C80000 && (style & 0x00070000) == 0)) || { note "style $style"; return 1; }
}

# Each child as "class text x y w h enabled" relative to the client area,
# front to back (the inspector lists children in their stacking order).
children_table() {
    local cx cy line x y w h
    read -r cx cy _ < <(rect_of "$window" client)
    while IFS= read -r line; do
        [[ $line == '  0x'* ]] || continue
        read -r x y w h < <(rect_of "$line" rect)
        printf '%s|%s|%d,%d,%d,%d|%s\n' "$(ws_field "$line" class)" "$(ws_field "$line" text)" \
            $((x - cx)) $((y - cy)) "$w" "$h" "$(ws_field "$line" enabled)"
    done < <(ws_inspect --title "$Title")
}

# Pixels of 15 twips: OK 2880,2760 1575x375; list 120,2400 4335x315; labels
# 2760,120 1335x255, 120,480 4335x735, 120,120 4335x255, 120,1320 4335x1095.
Prompt='EN. Please select installation language.                               FR. Veuillez sélectionner la langue d'"'"'installation.                      GR. Bitte wählen Sie die Installationssprache.                          IT. Si prega di selezionare la lingua di installazione.                  MT. Jekk joghgbok aghzel il-lingwa tal-installazzjoni.'
expected_children() {
    cat <<EOF
Button|&OK|192,184,105,25|1
ComboBox|English (UK)|8,160,289,21|1
Static|P.R. version 1.00|184,8,89,17|1
Static|Please do not turn off your PC until you have finished installing this operating system.|8,32,289,49|1
Static|$Title|8,8,289,17|1
Static|$Prompt|8,88,289,73|1
EOF
}
controls_as_designed() {
    local got
    got=$(children_table)
    [[ $got == "$(expected_children)" ]] && return 0
    diff <(expected_children) <(echo "$got") | sed 's/^/     /'
    return 1
}

combo_line() { ws_inspect --title "$Title" --items | grep -P '^  0x[0-9a-f]+\tComboBox\t'; }

# COUNT,SELECTED of the list.
list_state_is() { [[ $(ws_field "$(combo_line)" combo) == "$1" ]]; }

# Items by index, through CB_GETLBTEXT and the UTF-8 output.
items_are() {
    local items
    items=$(ws_inspect --title "$Title" --items | awk -F'\t' '$1 ~ /^ *item$/ { print $2 "=" $3 }')
    local pair
    for pair in "$@"; do
        grep -qxF "$pair" <<<"$items" || { note "no item $pair"; return 1; }
    done
}

is_foreground() {
    [[ $(ws_field "$(ws_inspect --foreground --no-children)" handle) == "$(ws_field "$window" handle)" ]]
}

# OK disables the list and the button at once; the window goes 800 ms later.
# The first look may come after the pause: then the pause is not seen.
pausing_then_closed() {
    local state
    state=$(ws_inspect --title "$Title" | awk -F'\t' '$2 == "Button" || $2 == "ComboBox" { print $2 $6 }' | sort |
        tr -d '\n')
    if [[ -n $state && $state != Button0ComboBox0 ]]; then
        note "after OK: $state"
        return 1
    fi
    [[ -z $state ]] && note "the window was gone before the first look"
    closed
}

# No visible window with the title, and the program ended by itself.
closed() {
    ws_gone "$Title" 5 || { note "the window is still shown"; return 1; }
    xs_wait_exit "$pid" 10 || { note "the window went, the process did not"; return 1; }
    [[ $XS_EXIT_STATUS == 0 ]] || { note "exit status $XS_EXIT_STATUS"; return 1; }
}

ws_start three || { fail "the Wine session starts"; finish; }

echo "== the window, and OK by a mouse click"
started=$EPOCHREALTIME
launch --report-paint
check "the window shows with its caption" test -n "$window"
[[ -n $window ]] || finish
painted=$(tr -d '\r' <"$WS_LAST_OUT" | awk '$1 == "first-paint" { print $2 }')
[[ -n $painted ]] && note "exec to first paint: $(((painted - ${started/./}) / 1000)) ms"
check "client area 4560 x 3270 twips" client_size_is "$window" "304 x 218"
check "centred on the primary monitor" centred_on_primary "$window"
check "fixed border, title bar, close box, no minimise or maximise box" fixed_dialog_style
check "controls front to back, where the twips put them" controls_as_designed
check "149 languages, English (UK) selected" list_state_is 149,37
check "items in order, Unicode intact" items_are 0=Afrikaans 36=Dutch "37=English (UK)" "38=English (US)" \
    "41=Éwé" "68=K’iche’" 93=Nahuatl 148=Zulu
check "the window is the foreground window" is_foreground
xs_screenshot "$shots/wine-bare-three-monitors.png" && note "screenshot $shots/wine-bare-three-monitors.png"
read -r x y w h < <(rect_of "$window" client)
ws_click $((x + 192 + 52)) $((y + 184 + 12))
check "a click on OK pauses, then the window closes" pausing_then_closed

echo "== OK by the Space key"
launch
if [[ -n $window ]]; then
    ws_focus "$Title" && ws_key space
    check "Space on the focused OK closes the window" closed
else
    fail "the window shows again"
fi

echo "== OK by BM_CLICK from outside (the inspector's --click)"
launch
if [[ -n $window ]]; then
    check "the inspector finds OK by its text and clicks it" ws_inspect --title "$Title" --click OK
    check "the click closes the window" closed
else
    fail "the window shows again"
fi

echo "== a bare WM_CLOSE (taskkill without /F)"
launch
if [[ -n $window ]]; then
    ws_taskkill "$(ws_field "$window" pid)"
    check "taskkill closes the window and ends the program" closed
else
    fail "the window shows again"
fi

echo "== the end of the session (wineboot --end-session)"
launch
if [[ -n $window ]]; then
    ws_end_session
    check "the end of the session closes the window and ends the program" closed
else
    fail "the window shows again"
fi

finish
