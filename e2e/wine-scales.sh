#!/usr/bin/env bash
# zelor-os.exe under Wine on one 1920 x 1080 monitor at Windows' display
# scales, the system DPI set through LogPixels: 120, 144 and 192 DPI (125 %,
# 150 %, 200 %) unless named. At each, the whole chain as a user clicks it:
# the language window, its size the twips' at that DPI, centred, its prompt
# read back from the screen through the inspector (one sentence a line, as
# at 96 DPI, none cut off); OK, then the backdrop covering the monitor once
# and the confirmation window centred and in front; Install, then the
# progress window; the partition window and its OK; the left Windows key's
# message box and Enter; at the last scale the reveal and Quit (80 s in real
# time; E2E_RUNS=short ends there with Shift+Esc instead). After each step
# every window of the program lies wholly on the monitor. A picture of the
# language window at each scale goes to SHOTS_DIR.
#
#   e2e/wine-scales.sh [WINDOWS_BUILD_DIR [SHOTS_DIR [DPI...]]]
#
# Builds zelor-os.exe and zelor-inspect.exe in WINDOWS_BUILD_DIR (default
# build/windows) with the windows preset first. About 40 s once built, and
# the 80 s of the reveal. Exit status 0 when every check passed, 1 when one
# failed, 77 when a tool it needs is missing.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
# shellcheck source=lib/wine-session.sh
source "$here/lib/wine-session.sh"

build=${1:-$root/build/windows}
shots=${2:-$build/e2e-shots}
scales=("${@:3}")
((${#scales[@]})) || scales=(120 144 192)
runs=${E2E_RUNS:-all}
for tool in wine wineserver x86_64-w64-mingw32-g++-posix cmake flock Xvfb xdotool xrandr xwininfo import convert; do
    command -v "$tool" >/dev/null || { echo "wine-scales: $tool is missing: skipped" >&2; exit 77; }
done

trap ws_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# shellcheck source=lib/wine-program.sh
source "$here/lib/wine-program.sh"

ws_build "$build" wine-scales || { fail "the Windows programs build"; finish; }
program=$WS_PROGRAM
mkdir -p "$shots" && shots=$(cd "$shots" && pwd)

Monitor='0,0,1920,1080'
# The language window's client area and prompt, in twips.
ClientWidth=4560 ClientHeight=3270
# The prompt's lines at 96 DPI, the layout's own: a line of the default font
# is 13 px high, and each sentence's ink reaches this far into the 289 px of
# the label (MS Sans Serif under Wine).
LineHeight96=13
PromptWidth96=289
SentenceInk96=(185 224 213 237 243)
PromptSentences=${#SentenceInk96[@]}

px() { echo $(($1 * dpi / 1440)); }

line_of() { ws_inspect --title "$1" --visible --no-children | head -n1; }

# Every visible window of the program lies wholly on the monitor.
all_on_the_monitor() {
    local rect x y w h bad=''
    while IFS=$'\t' read -r rect; do
        IFS=', ' read -r x y w h <<<"$rect"
        ((x >= 0 && y >= 0 && x + w <= 1920 && y + h <= 1080)) || bad+=" $rect"
    done < <(ws_inspect --pid "$(ws_field "$language" pid)" --visible --no-children | cut -f4)
    [[ -z $bad ]] || { note "off the monitor:$bad"; return 1; }
}

backdrop_covers_once() {
    local rects
    rects=$(ws_inspect --visible --no-children | awk -F'\t' -v a="$TITLE_BACKDROP" '$3 == a { print $4 }')
    note "backdrops: $(tr '\n' ' ' <<<"$rects")"
    [[ $rects == "$Monitor" ]]
}

# The prompt as the screen shows it, one line a sentence: each line's ink
# starts at the label's left edge (no run of spaces before it) and reaches
# as far, for the label's width, as at 96 DPI: from 4 % less to 8 % more,
# since the face drawn at other scales is not the bitmap one, while a
# sentence broken or run on moves by a word, a tenth or more; nothing cut off
# at the label's last row. A row inked across the whole label is the edge of
# the list box, which lies over its bottom. Notes each line's extent.
prompt_reads_as_at_96() {
    local rows label w h pitch
    rows=$(ws_inspect --title "$TITLE_LANGUAGE" --ink)
    label=$(awk -F'\t' '$2 == "Static" && $3 ~ /^EN\. /' <<<"$rows")
    [[ -n $label ]] || { note "no prompt"; return 1; }
    read -r _ _ w h < <(rect_of "$label" rect)
    pitch=$(((LineHeight96 * dpi + 48) / 96))
    awk -F'\t' -v w="$w" -v h="$h" -v pitch="$pitch" -v n="$PromptSentences" -v ref="${SentenceInk96[*]}" \
        -v refwidth="$PromptWidth96" -v dpi="$dpi" '
        /^ +0x/ { inside = ($2 == "Static" && $3 ~ /^EN\. /); next }
        inside && $1 ~ /ink$/ && !($3 == 0 && $4 == w) { # not the list box'"'"'s edge over it
            line = int($2 / pitch)
            if (!(line in left) || $3 < left[line]) left[line] = $3
            if ($4 > right[line]) right[line] = $4
            if ($2 > last) last = $2
        }
        END {
            split(ref, wanted, " ")
            lines = 0; for (l in left) lines++
            ok = (lines == n)
            for (l = 0; l < lines; l++) {
                share = right[l] / w; want = wanted[l + 1] / refwidth
                good = (l in left) && left[l] <= dpi / 48 && share > want - 0.04 && share < want + 0.08
                printf "     line %d: ink %d..%d of %d px (%.2f of the width, %.2f at 96 DPI)%s\n", \
                    l + 1, left[l], right[l], w, share, want, good ? "" : " <-"
                if (!good) ok = 0
            }
            printf "     %d lines, %d px apart; last inked row %d of %d\n", lines, pitch, last, h
            if (last >= h - 1) ok = 0
            exit !ok
        }' <<<"$rows"
}

shot_language() {
    local x y w h
    read -r x y w h < <(rect_of "$language" rect)
    ws_screenshot "$XS_DIR/screen.png" &&
        convert "$XS_DIR/screen.png" -crop "$((w + 40))x$((h + 40))+$((x - 20))+$((y - 20))" +repage \
            "$shots/wine-scale-$dpi.png" && note "screenshot $shots/wine-scale-$dpi.png"
}

ws_start one || { fail "the Wine session starts"; finish; }

last=${scales[-1]}
for dpi in "${scales[@]}"; do
    echo "== at $dpi DPI"
    ws_dpi "$dpi"
    ws_spawn "$program"
    pid=$XS_LAST_PID
    language=$(ws_wait_title "$TITLE_LANGUAGE" 30)
    check "the language window shows" test -n "$language" || continue
    check "client area $ClientWidth x $ClientHeight twips at $dpi DPI" \
        client_size_is "$language" "$(px $ClientWidth) x $(px $ClientHeight)"
    check "centred on the monitor" centred_on_primary "$language"
    check "the prompt shows one sentence a line, none cut off" prompt_reads_as_at_96
    check "it is the foreground window" is_foreground "$TITLE_LANGUAGE"
    shot_language

    click_child "$TITLE_LANGUAGE" '&OK'
    confirmation=$(ws_wait_title "$TITLE_CONFIRMATION" 10)
    check "OK: the confirmation window shows" test -n "$confirmation" || { xs_stop "$pid"; continue; }
    check "the backdrop covers the monitor once" backdrop_covers_once
    check "the confirmation window is centred" centred_on_primary "$confirmation"
    check "and in front" is_foreground "$TITLE_CONFIRMATION"
    check "every window lies on the monitor" all_on_the_monitor

    click_child "$TITLE_CONFIRMATION" '&Install'
    progress=$(ws_wait_title "$TITLE_PROGRESS" 10)
    check "Install: the progress window shows" test -n "$progress" || { xs_stop "$pid"; continue; }
    check "every window lies on the monitor" all_on_the_monitor
    partition=$(ws_wait_title "$TITLE_PARTITION" 15)
    check "the partition window shows" test -n "$partition" || { xs_stop "$pid"; continue; }
    check "it is in front" is_foreground "$TITLE_PARTITION"
    check "every window lies on the monitor" all_on_the_monitor
    # Its visible OK is the second; the first lies below the client area.
    read -r ox oy ow oh < <(ws_inspect --title "$TITLE_PARTITION" | awk -F'\t' '$3 == "&OK" { print $4 }' | tail -n1 | tr ',' ' ')
    ws_click $((ox + ow / 2)) $((oy + oh / 2))
    check "its OK closes it" ws_gone "$TITLE_PARTITION" 3

    ws_focus "$TITLE_PROGRESS" && ws_key super
    box=$(ws_wait_title "$TITLE_WARNING" 5)
    check "the left Windows key shows the message box" test -n "$box"
    if [[ -n $box ]]; then
        check "the box is centred" centred_on_primary "$box"
        check "every window lies on the monitor" all_on_the_monitor
        ws_focus "$TITLE_WARNING" && ws_key Return
        check "Enter closes the box" ws_gone "$TITLE_WARNING" 3
    fi

    if [[ $dpi == "$last" && $runs != short ]]; then
        quit=''
        for ((i = 0; i < 100; i++)); do
            quit=$(ws_inspect --title "$TITLE_BACKDROP" | awk -F'\t' '$3 == "&Quit" && $6 == 1 && $7 == 1')
            [[ -n $quit ]] && break
            sleep 1
        done
        check "Quit appears on the backdrop" test -n "$quit"
        if [[ -n $quit ]]; then
            read -r x y w h < <(rect_of "$quit" rect)
            note "Quit at $x,$y, $w x $h"
            # Centred in twips, each half rounded down to a pixel.
            check "Quit is centred on the monitor, to a pixel" test $((2 * x + w - 1920)) -ge -2 \
                -a $((2 * x + w - 1920)) -le 2 -a $((2 * y + h - 1080)) -ge -2 -a $((2 * y + h - 1080)) -le 2
            ws_click 100 100
            sleep 0.5
            ws_click $((x + w / 2)) $((y + h / 2))
        fi
    else
        ws_focus "$TITLE_PROGRESS" && ws_key shift+Escape
    fi
    check "the program ends with status 0" xs_wait_exit "$pid" 10
    [[ ${XS_EXIT_STATUS:-} == 0 ]] || note "exit status ${XS_EXIT_STATUS:-none}"
    xs_alive "$pid" && xs_stop "$pid"
done
ws_dpi 96
finish
