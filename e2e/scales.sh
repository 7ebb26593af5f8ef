#!/usr/bin/env bash
# The whole chain on scaled desktops, driven as a user would, on every
# platform (e2e/lib/driver.sh; E2E_PLATFORM=wine for the Windows build under
# Wine):
#
#   100, 125, 150, 200   one monitor of 1920x1080 device-independent pixels,
#                        the scale set as the desktop sets it: on X11 Xvfb
#                        under openbox (1920x1080 to 3840x2160 device pixels)
#                        with Xft.dpi 96 to 192 in the X resources; under
#                        Wine the system DPI, LogPixels 120 to 192
#   mixed                where a scale per monitor exists (X11: Xorg's dummy
#                        outputs, QT_SCREEN_SCALE_FACTORS as KDE sets it): a
#                        200 % primary, a 100 % monitor left of it and a
#                        150 % one above it, which is unplugged and plugged
#                        back in while the confirmation window waits
#
#   e2e/scales.sh PROGRAM [SHOTS_DIR] [RUN...]
#
# PROGRAM is the Linux binary, or under Wine the Windows build folder (built
# there first). The runs are 100, 125, 150, 200 and mixed on X11, side by
# side, each on a display of its own (about 2 minutes in all); 125, 150 and
# 200 under Wine, one after another on the shared prefix (every other run
# there is at 100 %).
#
# Along the chain (language, confirmation, progress, partition, the warning
# box, the revealed backdrop, Quit) every window of ours lies wholly on a
# monitor, the installer windows are as large as their twips at the scale
# and those the program centres are centred on the primary, each in front
# when it comes; every monitor has one backdrop; a drag of the partition
# window's title bar leaves it in place; each step is a real click where the
# window draws its button. Where the platform reads what a control draws
# (the inspector under Wine), the language window's prompt is read from the
# screen as at 100 % (one sentence a line, none cut off) and Quit is centred
# to a pixel. The reveal comes 76.55 s after the partition window's OK:
# every run waits for it and presses Quit when the runs go side by side,
# only the last otherwise; E2E_RUNS=short ends every run with Shift+Esc
# instead. A picture of each step goes to SHOTS_DIR as RUN-NN-step.png.
#
# Exit status 0 when every check passed, 1 when one failed, 77 when a tool is
# missing.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/driver.sh
source "$here/lib/driver.sh"
# shellcheck source=lib/monitor-changes.sh
source "$here/lib/monitor-changes.sh"

if (($# < 1)); then
    echo "usage: $0 PROGRAM [SHOTS_DIR] [RUN...]" >&2
    exit 2
fi
runs=("${@:3}")
if ((${#runs[@]} == 0)); then
    runs=(125 150 200)
    drv_can side_by_side && runs=(100 "${runs[@]}")
    drv_can per_monitor_scale && runs+=(mixed)
fi
for one in "${runs[@]}"; do
    case $one in
    mixed) drv_can per_monitor_scale || { echo "scales: no scale per monitor on $(drv_platform)" >&2; exit 2; } ;;
    [1-9][0-9] | [1-9][0-9][0-9]) ;;
    *) echo "scales: a run is a percentage or mixed, not '$one'" >&2; exit 2 ;;
    esac
done
capabilities=(scale)
[[ " ${runs[*]} " == *' mixed '* ]] && capabilities+=(per_monitor_scale)
drv_need_tools scales "${capabilities[@]}"
trap 'exit 130' INT
trap 'exit 143' TERM
drv_program "$1" || { fail "the program can be had"; finish; }
if [[ -n ${2:-} ]]; then
    shots=$2
elif [[ -d $1 ]]; then
    shots=$1/scales-shots
else
    shots=$(dirname "$1")/scales-shots
fi
mkdir -p "$shots" && shots=$(cd "$shots" && pwd)
rm -f "$shots"/*.png
# shellcheck disable=SC2034 # drv_shot's folder
DRV_SHOTS=$shots

# The language window's client area is this high at any scale, in twips.
LanguageHeightTwips=3270
# The resumed script's last step, the reveal, comes this long after the
# partition window's OK.
RevealAfterMs=76550
# The prompt's lines at 100 %, the layout's own: a line of the default font
# is 13 px high, and each sentence's ink reaches this far into the 289 px of
# the label (MS Sans Serif under Wine).
LineHeight100=13
PromptWidth100=289
SentenceInk100=(185 224 213 237 243)

run=''
shot() { drv_shot "$run-$1"; }

near() { (($1 >= $2 - 1 && $1 <= $2 + 1)); }

# The client area of the window with that title is as wide as the installer
# windows at SCALE (a percentage), and as high as HEIGHT_TWIPS when given,
# within a pixel of rounding.
as_large_at_scale() {
    local w h ew=$((CLIENT_WIDTH_TWIPS * $2 / 1500)) eh=''
    [[ -n ${3:-} ]] && eh=$(($3 * $2 / 1500))
    read -r w h < <(drv_client_size "$1") || return 1
    note "client area ${w}x$h, $ew${eh:+x$eh} expected"
    near "$w" "$ew" && { [[ -z $eh ]] || near "$h" "$eh"; }
}

# A window that the program centres: on a monitor, centred on the primary,
# as large as at 100 %, only scaled.
placed_and_centred() {
    local key=$1 scale=$2 title
    title=$(title_of "$key")
    check "the $key window: lies on a monitor" drv_on_a_monitor "$title"
    check "the $key window: is centred on the primary" drv_centred_on_primary "$title"
    check "the $key window: is as large as at 100 %, scaled" as_large_at_scale "$title" "$scale" "${3:-}"
}

# The prompt as the screen shows it at SCALE, one line a sentence: each
# line's ink starts at the label's left edge (no run of spaces before it)
# and reaches as far, for the label's width, as at 100 %: from 4 % less to
# 8 % more, since the face drawn at other scales is not the bitmap one,
# while a sentence broken or run on moves by a word, a tenth or more;
# nothing cut off at the label's last row. A row inked across the whole
# label is the edge of the list box, which lies over its bottom. Notes each
# line's extent.
prompt_reads_as_at_100() {
    local rows
    rows=$(drv_ink "$TITLE_LANGUAGE") || { note "no ink read"; return 1; }
    grep -qP '^ +0x[^\t]*\tStatic\tEN\. ' <<<"$rows" || { note "no prompt"; return 1; }
    awk -F'\t' -v pitch=$(((LineHeight100 * $1 + 50) / 100)) -v ref="${SentenceInk100[*]}" \
        -v refwidth="$PromptWidth100" -v dpi=$((96 * $1 / 100)) '
        /^ +0x/ {
            inside = ($2 == "Static" && $3 ~ /^EN\. /)
            if (inside) { split($4, r, ","); w = r[3]; h = r[4] }
            next
        }
        inside && $1 ~ /ink$/ && !($3 == 0 && $4 == w) { # not the list box'"'"'s edge over it
            line = int($2 / pitch)
            if (!(line in left) || $3 < left[line]) left[line] = $3
            if ($4 > right[line]) right[line] = $4
            if ($2 > last) last = $2
        }
        END {
            n = split(ref, wanted, " ")
            lines = 0; for (l in left) lines++
            ok = (lines == n)
            for (l = 0; l < lines; l++) {
                share = right[l] / w; want = wanted[l + 1] / refwidth
                good = (l in left) && left[l] <= dpi / 48 && share > want - 0.04 && share < want + 0.08
                printf "     line %d: ink %d..%d of %d px (%.2f of the width, %.2f at 100 %%)%s\n", \
                    l + 1, left[l], right[l], w, share, want, good ? "" : " <-"
                if (!good) ok = 0
            }
            printf "     %d lines, %d px apart; last inked row %d of %d\n", lines, pitch, last, h
            if (last >= h - 1) ok = 0
            exit !ok
        }' <<<"$rows"
}

# Quit's centre is the primary's, each half rounded down to a pixel.
quit_centred() {
    local x y w h mx my mw mh
    read -r x y w h < <(drv_button_rect backdrop/Quit) || { note "Quit not read"; return 1; }
    read -r mx my mw mh _ < <(monitors_now | awk '$5')
    note "Quit at $x,$y, $w x $h"
    local dx=$((2 * (x - mx) + w - mw)) dy=$((2 * (y - my) + h - mh))
    ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2))
}

# The monitor above (Xorg's DUMMY2, 150 %) goes and comes back, as when a
# laptop is undocked and docked again, while the confirmation window waits.
unplug_and_replug() {
    xrandr --output DUMMY2 --off
    after_change "the 150 % monitor unplugged" "$TITLE_CONFIRMATION"
    xrandr --output DUMMY2 --mode "$(xs_output_mode DUMMY2 2880x1350)" --pos 1280x0 \
        --output DUMMY0 --pos 1280x1350 --output DUMMY1 --pos 0x1350
    after_change "the 150 % monitor plugged back in" "$TITLE_CONFIRMATION"
}

# One run: RUN is a scale in percent on one monitor, or "mixed"; REVEAL 1
# waits for the reveal and presses Quit.
scale_run() {
    run=$1
    local reveal=$2 scale=$1
    echo "# $run"
    if [[ $run == mixed ]]; then
        # The primary's scale decides the twips a pixel: 200 %.
        scale=200
        { drv_scale 200 100 150 && drv_start three; } || { fail "the session starts"; return; }
    else
        { drv_scale "$run" && drv_start one; } || { fail "the session starts"; return; }
    fi
    note "monitors: $(describe_monitors)"
    drv_launch

    check "the language window appears" drv_window "$TITLE_LANGUAGE" 30 || return
    sleep 0.5
    shot 01-language
    placed_and_centred language "$scale" "$LanguageHeightTwips"
    check "the language window: is in front" drv_in_front "$TITLE_LANGUAGE"
    if drv_can read_controls; then
        check "the language window: its prompt shows one sentence a line, none cut off" \
            prompt_reads_as_at_100 "$scale"
    fi

    drv_press language/OK
    check "a click on OK leads to the confirmation window" drv_window "$TITLE_CONFIRMATION" 10 ||
        { shot 99-no-confirmation; return; }
    sleep 0.5
    shot 02-confirmation
    placed_and_centred confirmation "$scale"
    check "the confirmation window: is in front" drv_in_front "$TITLE_CONFIRMATION"
    check "every monitor has exactly one backdrop, the main one on the primary" drv_covered_once
    check "every window of ours lies on a monitor" drv_each_on_a_monitor
    [[ $run == mixed ]] && unplug_and_replug

    drv_press confirmation/Install
    check "a click on Install leads to the progress window" drv_window "$TITLE_PROGRESS" 10 ||
        { shot 99-no-progress; return; }
    sleep 0.5
    shot 03-progress
    placed_and_centred progress "$scale"
    check "every window of ours lies on a monitor" drv_each_on_a_monitor

    check "the partition window appears" drv_window "$TITLE_PARTITION" 20 || { shot 99-no-partition; return; }
    sleep 0.5
    shot 04-partition
    # Where a new window goes: the window manager places it.
    check "the partition window: lies on a monitor" drv_on_a_monitor "$TITLE_PARTITION"
    check "the partition window: is as large as at 100 %, scaled" as_large_at_scale "$TITLE_PARTITION" "$scale"
    check "the partition window: is in front" drv_in_front "$TITLE_PARTITION"
    check "every window of ours lies on a monitor" drv_each_on_a_monitor
    local ok_ms
    check "the partition window: a drag of its title bar leaves it in place" \
        drv_drag_leaves_in_place "$TITLE_PARTITION"
    drv_press partition/OK
    ok_ms=$(now_ms)
    check "a click on the partition window's OK closes it" drv_gone "$TITLE_PARTITION" 3

    drv_key "$TITLE_PROGRESS" super
    if check "the left Windows key shows the warning box" drv_window "$TITLE_WARNING" 5; then
        sleep 0.5
        shot 05-warning-box
        check "the warning box: lies on a monitor" drv_on_a_monitor "$TITLE_WARNING"
        drv_can boxes_centred &&
            check "the warning box: is centred on the primary" drv_centred_on_primary "$TITLE_WARNING"
        check "every window of ours lies on a monitor" drv_each_on_a_monitor
        drv_key "$TITLE_WARNING" Return
        check "Return closes the warning box" drv_gone "$TITLE_WARNING" 3
    fi
    check "the progress window still lies on a monitor" drv_on_a_monitor "$TITLE_PROGRESS"
    shot 06-installing

    if ((reveal)); then
        sleep_until_ms $((ok_ms + RevealAfterMs))
        local i
        for ((i = 0; i < 40; i++)); do
            drv_quit_shown && break
            sleep 0.5
        done
        check "after the reveal, Quit shows on the backdrop" drv_quit_shown
        shot 07-revealed
        drv_can read_controls && check "Quit is centred on the primary, to a pixel" quit_centred
        drv_press_quit
        check "Quit ends the program with status 0" drv_ends_with_status_0 10
    else
        drv_key "$TITLE_PROGRESS" shift+Escape
        check "Shift+Esc ends the program with status 0" drv_ends_with_status_0 10
    fi
}

echo "scales: pictures in $shots"
logs=$(mktemp -d "${TMPDIR:-/tmp}/zelor-scales.XXXXXX")
trap 'rm -rf "$logs"' EXIT
lane() {
    (
        trap drv_cleanup EXIT
        trap 'exit 143' TERM
        scale_run "$@"
    ) >"$logs/$1.log" 2>&1
}
report_lane() {
    grep -v '^xsession: \|^winesession: ' "$logs/$1.log"
    passed=$((passed + $(grep -c '^ok   - ' "$logs/$1.log")))
    failed=$((failed + $(grep -c '^FAIL - ' "$logs/$1.log")))
}
last=${runs[-1]}
if drv_can side_by_side; then
    lanes=()
    for one in "${runs[@]}"; do
        lane "$one" "$([[ ${E2E_RUNS:-all} == short ]] && echo 0 || echo 1)" &
        lanes+=($!)
        sleep 1 # the sessions start one after another
    done
    wait "${lanes[@]}"
    for one in "${runs[@]}"; do report_lane "$one"; done
else
    for one in "${runs[@]}"; do
        lane "$one" "$([[ ${E2E_RUNS:-all} != short && $one == "$last" ]] && echo 1 || echo 0)"
        report_lane "$one"
    done
fi
finish
