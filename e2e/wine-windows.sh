#!/usr/bin/env bash
# The windows of zelor-os.exe under Wine on one monitor, as user32 handles
# them: the language window centred, its prompt on five lines; after OK (here
# Alt+F4, the user's close command, which hands over the same way) one
# backdrop covering the monitor exactly and the confirmation window centred in
# front of it. Dragging the title bar leaves the language and partition
# windows where they are and moves the progress window; the system menu of an
# unmovable window is one item (Move) shorter. Alt+F4 is refused by the
# progress and partition windows. The left Windows key's message box is the
# foreground window and lies above the topmost backdrop in the z-order, and
# stays there when the backdrop is clicked. At 144 DPI the language window's
# client area is 4560 x 3270 twips at 10 twips a pixel, centred, and the
# backdrop still covers the monitor exactly.
#
#   e2e/wine-windows.sh [WINDOWS_BUILD_DIR] [SHOTS_DIR]
#
# Builds zelor-os.exe and zelor-inspect.exe in WINDOWS_BUILD_DIR (default
# build/windows) with the windows preset first. Screenshots go to SHOTS_DIR
# (default: e2e-shots in the Windows build). About 25 s once built.
# Exit status 0 when every check passed, 1 when one failed, 77 when a tool it
# needs (Wine, the MinGW-w64 cross compiler, the X tools) is missing.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
# shellcheck source=lib/wine-session.sh
source "$here/lib/wine-session.sh"

build=${1:-$root/build/windows}
shots=${2:-$build/e2e-shots}
for tool in wine wineserver x86_64-w64-mingw32-g++-posix cmake flock Xvfb xdotool xrandr xwininfo import convert; do
    command -v "$tool" >/dev/null || { echo "wine-windows: $tool is missing: skipped" >&2; exit 77; }
done

trap ws_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# shellcheck source=lib/wine-program.sh
source "$here/lib/wine-program.sh"
shot() { ws_screenshot "$shots/one-monitor-$1.png" && note "screenshot $shots/one-monitor-$1.png"; }

ws_build "$build" wine-windows || { fail "the Windows programs build"; finish; }
program=$WS_PROGRAM
mkdir -p "$shots" && shots=$(cd "$shots" && pwd)
rm -f "$shots"/one-monitor-*.png

Monitor='0,0,1920,1080'
# The default font, MS Sans Serif 8 pt at 96 DPI: a line of a label.
LineHeight=13

line_of() { ws_inspect --title "$1" --visible --no-children | head -n1; }



# The first window lies above the second in the z-order.
above() {
    local top bottom
    top=$(ws_field "$(line_of "$1")" z) bottom=$(ws_field "$(line_of "$2")" z)
    note "z-order: '$1' at $top, '$2' at $bottom (0 is the top)"
    [[ -n $top && -n $bottom ]] && ((top < bottom))
}

# The lines of text a label shows, read from the screen: the rows that hold
# dark pixels, in bands of one line each.
label_lines() {
    local x y w h picture=$XS_DIR/label.png
    read -r x y w h < <(rect_of "$1" rect)
    ws_screenshot "$picture" || return 1
    convert "$picture" -crop "${w}x${h}+$x+$y" +repage -colorspace gray -threshold 50% -negate \
        -scale "1x$h!" -depth 8 txt:- |
        awk -F'[,:]' -v pitch="$LineHeight" '/^[0-9]/ && $0 !~ /#000000/ { bands[int($2 / pitch)] = 1 }
            END { n = 0; for (b in bands) n++; print n }'
}

prompt_on_five_lines() {
    local prompt lines
    prompt=$(ws_inspect --title "$TITLE_LANGUAGE" | awk -F'\t' '$2 == "Static" && $3 ~ /^EN\. / { sub(/^ +/, ""); print }')
    [[ -n $prompt ]] || { note "no prompt"; return 1; }
    lines=$(label_lines "$prompt")
    note "the prompt shows $lines lines"
    [[ $lines == 5 ]]
}

# Drags the window's title bar by (DX, DY) as a user would; the rect after.
drag_title() {
    local line x y w h cy
    line=$(line_of "$1")
    read -r x y w h < <(rect_of "$line" rect)
    read -r _ cy _ < <(rect_of "$line" client)
    local tx=$((x + w / 3)) ty=$((y + (cy - y) / 2))
    read -r tx ty < <(ws_to_root "$tx" "$ty")
    xs_drag "$tx" "$ty" $((tx + $2)) $((ty + $3))
    ws_field "$(line_of "$1")" rect
}

# Status 0 when a drag of the title bar moved the window, 1 when it stayed,
# 2 when it could not be read.
drag_moves() {
    local before after
    before=$(ws_field "$(line_of "$1")" rect)
    after=$(drag_title "$1" 150 100)
    note "before $before, after the drag $after"
    [[ -n $before && -n $after ]] || return 2
    [[ $before != "$after" ]]
}

stays_put() {
    drag_moves "$1"
    [[ $? == 1 ]]
}

# The height of the window's system menu (Alt+Space), which is closed again.
system_menu_height() {
    local menu
    ws_focus "$1" && ws_key alt+space
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        menu=$(ws_inspect --visible --no-children | awk -F'\t' '$2 == "#32768" { print $4 }' | head -n1)
        [[ -n $menu ]] && break
        sleep 0.2
    done
    ws_key Escape
    [[ -n $menu ]] && cut -d, -f4 <<<"$menu"
}

alt_f4() { ws_focus "$1" && ws_key alt+F4; }

ws_start one || { fail "the Wine session starts"; finish; }

echo "== the language window"
ws_spawn "$program"
pid=$XS_LAST_PID
language=$(ws_wait_title "$TITLE_LANGUAGE" 30)
check "the language window shows" test -n "$language"
[[ -n $language ]] || finish
check "centred on the monitor" centred_on_primary "$language"
check "the prompt takes five lines" prompt_on_five_lines
shot 01-language
check "a drag of the title bar leaves it where it is" stays_put "$TITLE_LANGUAGE"
unmovable_menu=$(system_menu_height "$TITLE_LANGUAGE")

echo "== Alt+F4 on the language window: the same hand-over as OK"
alt_f4 "$TITLE_LANGUAGE"
confirmation=$(ws_wait_title "$TITLE_CONFIRMATION" 10)
check "the confirmation window shows" test -n "$confirmation"
[[ -n $confirmation ]] || finish
check "the language window is gone" ws_gone "$TITLE_LANGUAGE" 3
backdrops=$(ws_inspect --visible --no-children | awk -F'\t' -v a="$TITLE_BACKDROP" '$3 == a { print $4 }')
note "backdrops: $(tr '\n' ' ' <<<"$backdrops")"
check "one backdrop covers the monitor exactly" test "$backdrops" = "$Monitor"
check "the confirmation window is centred" centred_on_primary "$confirmation"
check "the confirmation window is the foreground window" is_foreground "$TITLE_CONFIRMATION"
check "the confirmation window lies above the backdrop" above "$TITLE_CONFIRMATION" "$TITLE_BACKDROP"
shot 02-confirmation

echo "== the progress window"
ws_inspect --click Install --title "$TITLE_CONFIRMATION" >/dev/null
progress=$(ws_wait_title "$TITLE_PROGRESS" 10)
check "the progress window shows" test -n "$progress"
[[ -n $progress ]] || finish
ws_focus "$TITLE_PROGRESS" && ws_key super
box=$(ws_wait_title "$TITLE_WARNING" 5)
check "the left Windows key shows the message box" test -n "$box"
if [[ -n $box ]]; then
    check "the box is the foreground window" is_foreground "$TITLE_WARNING"
    check "the box lies above the topmost backdrop" above "$TITLE_WARNING" "$TITLE_BACKDROP"
    ws_click 100 100
    sleep 0.3
    check "after a click on the backdrop the box is still the foreground window" is_foreground "$TITLE_WARNING"
    check "and still above the backdrop" above "$TITLE_WARNING" "$TITLE_BACKDROP"
    shot 03-message-box
    ws_focus "$TITLE_WARNING" && ws_key Return
    check "Enter closes the box" ws_gone "$TITLE_WARNING" 3
fi
alt_f4 "$TITLE_PROGRESS"
sleep 0.5
check "Alt+F4 is refused on the progress window" still_shown "$TITLE_PROGRESS"
movable_menu=$(system_menu_height "$TITLE_PROGRESS")
note "system menu: $unmovable_menu px high on the language window, $movable_menu px on the progress window"
check "the unmovable window's system menu lacks an item (Move)" \
    test -n "$unmovable_menu" -a -n "$movable_menu" -a "${unmovable_menu:-0}" -lt "${movable_menu:-0}"
check "a drag of its title bar moves the progress window" drag_moves "$TITLE_PROGRESS"

echo "== the partition window"
partition=$(ws_wait_title "$TITLE_PARTITION" 15)
check "the partition window shows" test -n "$partition"
[[ -n $partition ]] || finish
alt_f4 "$TITLE_PARTITION"
sleep 0.5
check "Alt+F4 is refused on the partition window" still_shown "$TITLE_PARTITION"
check "a drag of the title bar leaves it where it is" stays_put "$TITLE_PARTITION"
shot 04-partition
ws_taskkill "$(ws_field "$partition" pid)"
xs_wait_exit "$pid" 10 || xs_stop "$pid"

# At 144 DPI a twip is a tenth of a pixel: the windows grow by half, and the
# backdrop, sized in twips from the monitor's pixels, still covers the
# monitor exactly.
echo "== at 144 DPI"
ws_dpi 144
ws_spawn "$program"
pid=$XS_LAST_PID
language=$(ws_wait_title "$TITLE_LANGUAGE" 30)
check "the language window shows" test -n "$language"
[[ -n $language ]] || finish
check "client area 4560 x 3270 twips, at 10 twips a pixel" client_size_is "$language" "456 x 327"
check "centred on the monitor" centred_on_primary "$language"
shot 05-language-144-dpi
alt_f4 "$TITLE_LANGUAGE"
confirmation=$(ws_wait_title "$TITLE_CONFIRMATION" 10)
check "the confirmation window shows" test -n "$confirmation"
[[ -n $confirmation ]] || finish
backdrops=$(ws_inspect --visible --no-children | awk -F'\t' -v a="$TITLE_BACKDROP" '$3 == a { print $4 }')
note "backdrops: $(tr '\n' ' ' <<<"$backdrops")"
check "one backdrop covers the monitor exactly" test "$backdrops" = "$Monitor"
check "the confirmation window is centred" centred_on_primary "$confirmation"
shot 06-confirmation-144-dpi
ws_taskkill "$(ws_field "$confirmation" pid)"
xs_wait_exit "$pid" 10 || xs_stop "$pid"
ws_dpi 96
finish
