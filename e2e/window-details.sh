#!/usr/bin/env bash
# The windows' details from the language window to the partition window's OK,
# as a user meets them: on X11 under the window managers of the common
# desktops (openbox, xfwm4, mutter, KWin) on Xorg's dummy outputs, whose RandR
# outputs they all see as real monitors, three monitors and one, with a desktop
# panel (a 32 px dock with a strut) along the bottom of the primary; under
# Wine on one monitor as user32 handles the windows, then at 144 DPI.
#
#   e2e/window-details.sh PROGRAM [SHOTS_DIR]
#
# PROGRAM is the Linux binary, or under E2E_PLATFORM=wine the Windows build
# folder (built there first). In each session it checks that:
#   - the language window is centred on the primary and a drag of its title
#     bar leaves it in place; its OK, or Alt+F4 (the user's close command,
#     which hands over the same way), leads to the confirmation window;
#   - every monitor is covered by exactly one backdrop, none minimised, and
#     the backdrop covers the panel;
#   - the confirmation window is centred, in front, focused and above the
#     backdrops, and a click on any backdrop changes nothing (the window stays
#     in front and focused, nothing moves or is minimised); a drag of its
#     title bar, and an Alt+drag and a Super+drag of its body where a window
#     manager moves windows so, leave it where it was (it may be put back
#     within a moment);
#   - Install brings the progress window in front; the partition window
#     comes about 7.5 s later, in front and focused; no click on the disabled
#     progress window or on a backdrop covers it, Alt+F4 is refused and a
#     drag of its title bar leaves it in place;
#   - the partition window's OK lets the progress window's text go on; then
#     the left Windows key's message box is in front, above the backdrops,
#     and stays so when a backdrop is clicked; Enter closes it; Alt+F4 is
#     refused on the progress window, and a drag of its title bar moves it.
# Where the inspector reads the controls (Wine), also: the prompt takes five
# lines, the unmovable window's system menu lacks an item (Move), and at 144
# DPI the language window's client area is 4560 x 3270 twips at 10 twips a
# pixel, centred, and the backdrop still covers the monitor. Under mutter the
# left Windows key is the desktop's own (it opens the overview), so the
# program never gets it there; KWin, without the daemon of its shortcuts in
# a bare session, binds no Alt+F4, and its language window is left by OK.
#
# About 6 min on X11 (45 s a session), 4 min under Wine once built.
# Screenshots go to SHOTS_DIR (default: window-details-shots next to the
# program). Exit status 0 when every check passed, 1 when one failed, 77 when
# a tool is missing.
#
# Environment:
#   E2E_PLATFORM  x11 (default) or wine
#   E2E_DOCK      the panel program (default: e2e/zelor-e2e-dock next to the
#                 binary); without it the panel checks are left out (X11)
#   E2E_WMS       window managers to try (default "openbox xfwm4 mutter kwin")
#   E2E_LAYOUTS   layouts to try (default "three one" on X11, "one" under
#                 Wine)
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/driver.sh
source "$here/lib/driver.sh"

if (($# < 1)); then
    echo "usage: $0 PROGRAM [SHOTS_DIR]" >&2
    exit 2
fi
drv_need_tools window-details
need_tools window-details convert compare
drv_program "$1" || { fail "the program can be had"; finish; }
DRV_SHOTS=${2:-$(dirname "$DRV_PROGRAM")/window-details-shots}
wms=$(drv_desktops openbox xfwm4 mutter kwin)
if drv_can window-managers; then
    layouts=${E2E_LAYOUTS:-three one}
    for wm in $wms; do drv_desktop "$wm"; done
else
    layouts=${E2E_LAYOUTS:-one}
fi
mkdir -p "$DRV_SHOTS" && rm -f "$DRV_SHOTS"/*.png

trap drv_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

shot_no=0
shot() {
    shot_no=$((shot_no + 1))
    drv_shot "$(printf '%02d-%s-%s-%s' "$shot_no" "$wm" "$layout" "$1")"
}

# --- Checks ------------------------------------------------------------------

title_drag_moves() {
    local before after i
    before=$(drv_rect "$1")
    drv_drag_title "$1" 150 90 || return 1
    for ((i = 0; i < 20; i++)); do
        after=$(drv_rect "$1")
        [[ -n $after && $after != "$before" ]] && { note "from $before to $after"; return 0; }
        sleep 0.1
    done
    note "still at $before"
    return 1
}

modifier_drag_leaves_in_place() {
    local before
    before=$(drv_rect "$1")
    drv_modifier_drag "$1" "$2" && drv_back_at "$1" "$before"
}

# The window manager gives the focus to a window shown a moment after it
# maps it: the focus is read once it has had up to 2 s to settle.
has_focus() {
    local i
    for ((i = 0; i < 20; i++)); do
        QUIET=1 drv_focused "$1" && return 0
        sleep 0.1
    done
    drv_focused "$1"
}

backdrop_count() { echo $(($(drv_count "$TITLE_BACKDROP") + $(drv_count "$TITLE_OTHER_BACKDROP"))); }

# Clicks each backdrop far from the dialogs; after each click DIALOG must
# still be in front, focused and above the backdrops, and no window moved or
# was minimised.
backdrop_clicks_change_nothing() {
    local dialog=$1 before now n i ok=1 bad
    has_focus "$dialog" >/dev/null || { note "'$dialog' had not the focus before: given it"; drv_key "$dialog" 2>/dev/null; }
    before=$(drv_snapshot)
    n=$(backdrop_count)
    for ((i = 1; i <= n; i++)); do
        drv_click_backdrop "$i" || { ok=0; continue; }
        sleep 0.5
        bad=''
        QUIET=1 drv_seen_in_front "$dialog" || bad+=" not-in-front"
        drv_focused "$dialog" || bad+=" not-focused"
        drv_above "$dialog" "$TITLE_BACKDROP" "$TITLE_OTHER_BACKDROP" || bad+=" below-a-backdrop"
        now=$(drv_snapshot)
        [[ $now == "$before" ]] ||
            bad+=" windows-changed: $(diff <(echo "$before") <(echo "$now") | sed -n 's/^> //p' | tr '\n' ';')"
        [[ -z $bad ]] || { note "after a click on backdrop $i:$bad"; ok=0; }
    done
    ((ok)) && return 0
    drv_note_stacking
    return 1
}

# The partition window is in front for SECONDS, looked at every quarter of a
# second.
stays_in_front() {
    local until_ms=$(($(now_ms) + $2 * 1000))
    while (($(now_ms) < until_ms)); do
        QUIET=1 drv_seen_in_front "$1" >/dev/null || { drv_seen_in_front "$1"; return 1; }
        sleep 0.25
    done
}

partition_stays_on_top() {
    sleep 0.5
    drv_seen_in_front "$TITLE_PARTITION" && drv_above "$TITLE_PARTITION" "$TITLE_PROGRESS" && return 0
    drv_note_stacking
    drv_key "$TITLE_PARTITION" 2>/dev/null
    return 1
}

# The progress window's label area, where its text goes on.
label_changes_within() {
    local timeout_ms=$1 start=$2 diff
    while (($(now_ms) - start < timeout_ms)); do
        sleep 0.1
        drv_picture "$TITLE_PROGRESS" 240 360 4095 2415 "$DRV_SHOTS/label-now.png"
        diff=$(compare -metric AE "$DRV_SHOTS/label-before.png" "$DRV_SHOTS/label-now.png" null: 2>&1)
        if [[ ${diff%% *} != 0 ]]; then
            note "the label changed $(($(now_ms) - start)) ms after the OK"
            return 0
        fi
    done
    return 1
}

alt_f4_refused() {
    drv_key "$1" alt+F4
    sleep 0.5
    drv_shown "$1"
}

# --- What only the inspector reads (Wine) ---------------------------------------

# The default font, MS Sans Serif 8 pt at 96 DPI: a line of a label.
LineHeight=13

# The lines of text the prompt shows, read from the screen: the rows of its
# label that hold dark pixels, in bands of one line each.
prompt_on_five_lines() {
    local prompt x y w h lines picture=$DRV_SHOTS/prompt.png
    prompt=$(ws_inspect --title "$TITLE_LANGUAGE" | awk -F'\t' '$2 == "Static" && $3 ~ /^EN\. / { sub(/^ +/, ""); print }')
    [[ -n $prompt ]] || { note "no prompt"; return 1; }
    read -r x y w h < <(rect_of "$prompt" rect)
    read -r x y < <(ws_to_root "$x" "$y")
    import -window root -crop "${w}x${h}+$x+$y" +repage "$picture" 2>/dev/null || return 1
    lines=$(convert "$picture" -colorspace gray -threshold 50% -negate -scale "1x$h!" -depth 8 txt:- |
        awk -F'[,:]' -v pitch="$LineHeight" '/^[0-9]/ && $0 !~ /#000000/ { bands[int($2 / pitch)] = 1 }
            END { n = 0; for (b in bands) n++; print n }')
    note "the prompt shows $lines lines"
    [[ $lines == 5 ]]
}

# The height of the window's system menu (Alt+Space), which is closed again.
system_menu_height() {
    local menu
    drv_key "$1" alt+space
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        menu=$(ws_inspect --visible --no-children | awk -F'\t' '$2 == "#32768" { print $4 }' | head -n1)
        [[ -n $menu ]] && break
        sleep 0.2
    done
    ws_key Escape
    [[ -n $menu ]] && cut -d, -f4 <<<"$menu"
}

# --- From the language window to the partition window's OK ---------------------

details() {
    local t0=$SECONDS unmovable_menu='' movable_menu=''
    check "the session starts${XS_WM:+ ($XS_WM${XS_DOCK:+, the panel})}" drv_start "$layout" || return 1
    drv_launch
    check "the language window shows" drv_window "$TITLE_LANGUAGE" 30 || { shot no-language; return 1; }
    sleep 0.3
    check "the language window is centred on the primary" drv_centred_on_primary "$TITLE_LANGUAGE"
    if drv_can inspector; then
        check "the prompt takes five lines" prompt_on_five_lines
    fi
    shot language
    check "a drag of the language window's title bar leaves it in place" \
        drv_drag_leaves_in_place "$TITLE_LANGUAGE"
    drv_can inspector && unmovable_menu=$(system_menu_height "$TITLE_LANGUAGE")

    # OK and Alt+F4 hand over alike: one layout takes each.
    local how='OK'
    if [[ $layout == one ]] && drv_can close-key; then
        how='Alt+F4'
        drv_key "$TITLE_LANGUAGE" alt+F4
    else
        drv_press language/OK
    fi
    check "the language window's $how leads to the confirmation window" drv_window "$TITLE_CONFIRMATION" ||
        { shot no-confirmation; return 1; }
    check "the language window is gone" drv_gone "$TITLE_LANGUAGE"
    # Backdrops for further monitors may still be coming.
    sleep 1
    shot confirmation
    check "no backdrop is minimised" drv_none_minimised || drv_note_stacking
    check "every monitor is covered by exactly one backdrop, the main one on the primary" drv_covered_once
    check "the confirmation window is centred on the primary" drv_centred_on_primary "$TITLE_CONFIRMATION"
    check "the confirmation window is in front, at its centre and its frame's corners" \
        drv_seen_in_front "$TITLE_CONFIRMATION"
    check "the confirmation window has the focus" has_focus "$TITLE_CONFIRMATION" || drv_note_stacking
    # The backdrops of the other monitors, shown after it, may stay above it
    # in the stacking order (xfwm4) until the next click: they do not overlap.
    check "the confirmation window lies above the main backdrop" drv_above "$TITLE_CONFIRMATION" "$TITLE_BACKDROP"
    if drv_can panel; then
        check "the backdrop covers the panel" backdrop_covers_panel || { drv_note_stacking; shot panel-seen; }
    fi
    check "a click on each backdrop changes nothing" \
        backdrop_clicks_change_nothing "$TITLE_CONFIRMATION" || shot backdrop-clicked
    check "a drag of the confirmation window's title bar leaves it in place" \
        drv_drag_leaves_in_place "$TITLE_CONFIRMATION"
    if drv_can modifier-drags; then
        check "an Alt+drag of the confirmation window leaves it in place" \
            modifier_drag_leaves_in_place "$TITLE_CONFIRMATION" alt
        check "a Super+drag of the confirmation window leaves it in place" \
            modifier_drag_leaves_in_place "$TITLE_CONFIRMATION" super
    fi

    drv_press confirmation/Install
    check "Install leads to the progress window" drv_window "$TITLE_PROGRESS" || { shot no-progress; return 1; }
    local progress_ms
    progress_ms=$(now_ms)
    sleep 0.5
    check "the confirmation window is gone" drv_gone "$TITLE_CONFIRMATION" 2
    check "the progress window is in front, at its centre and its frame's corners" \
        drv_seen_in_front "$TITLE_PROGRESS"
    check "no backdrop is minimised behind the progress window" drv_none_minimised || drv_note_stacking
    shot progress

    check "the partition window appears" drv_window "$TITLE_PARTITION" 15 || { shot no-partition; return 1; }
    local waited=$(($(now_ms) - progress_ms))
    note "the partition window came $waited ms after the progress window"
    check "the partition window appears about 7.5 s after the progress window" \
        test $((waited > 6500 && waited < 9500)) = 1
    sleep 0.3
    shot partition
    check "the partition window is in front, at its centre and its frame's corners" \
        drv_seen_in_front "$TITLE_PARTITION"
    check "the partition window stays in front for 2 s" stays_in_front "$TITLE_PARTITION" 2 ||
        { drv_note_stacking; shot partition-covered; drv_key "$TITLE_PARTITION" 2>/dev/null; }
    check "the partition window has the focus" has_focus "$TITLE_PARTITION" || drv_note_stacking

    if drv_click_seen "$TITLE_PROGRESS" client; then
        check "a click in the disabled progress window leaves the partition window on top" partition_stays_on_top
    else
        fail "the test found no point of the progress window's client area to click (the test, not the program)"
    fi
    if drv_click_seen "$TITLE_PROGRESS" title; then
        check "a click on the disabled progress window's title bar leaves the partition window on top" \
            partition_stays_on_top
    else
        fail "the test found no point of the progress window's title bar to click (the test, not the program)"
    fi
    check "a click on each backdrop leaves the partition window in front and focused" \
        backdrop_clicks_change_nothing "$TITLE_PARTITION" || { shot partition-backdrop-clicked; drv_key "$TITLE_PARTITION" 2>/dev/null; }
    if drv_can close-key; then
        check "Alt+F4 is refused on the partition window" alt_f4_refused "$TITLE_PARTITION"
    fi
    check "a drag of the partition window's title bar leaves it in place" \
        drv_drag_leaves_in_place "$TITLE_PARTITION"
    check "the progress window stays above the backdrops" \
        drv_above "$TITLE_PROGRESS" "$TITLE_BACKDROP" "$TITLE_OTHER_BACKDROP" || drv_note_stacking

    QUIET=1 drv_seen_in_front "$TITLE_PARTITION" >/dev/null || drv_key "$TITLE_PARTITION" 2>/dev/null
    drv_picture "$TITLE_PROGRESS" 240 360 4095 2415 "$DRV_SHOTS/label-before.png"
    drv_press partition/OK
    local ok_ms
    ok_ms=$(now_ms)
    check "OK closes the partition window" drv_gone "$TITLE_PARTITION" 3
    check "the progress window's text goes on within 2.5 s of the OK" label_changes_within 2500 "$ok_ms"
    sleep 0.3
    shot after-partition
    check "the progress window is in front after the partition window" drv_seen_in_front "$TITLE_PROGRESS"
    # Regression: xfwm4 gave the focus to no window when the partition
    # window went, and Shift+Esc reached nothing.
    check "the progress window has the focus after the partition window" has_focus "$TITLE_PROGRESS" ||
        drv_note_stacking
    # The script goes on for more than a minute now: time for the progress
    # window's own details (before the partition window they take longer
    # than its 7.5 s under Wine, and a box still open when it comes takes
    # the run off its path).
    if drv_can windows-key; then
        drv_key "$TITLE_PROGRESS" super
        if check "the left Windows key shows the message box" drv_window "$TITLE_WARNING" 5; then
            check "the box is in front" drv_in_front "$TITLE_WARNING" || drv_note_stacking
            check "the box lies above the backdrops" drv_above "$TITLE_WARNING" "$TITLE_BACKDROP" "$TITLE_OTHER_BACKDROP"
            drv_click_backdrop 1
            sleep 0.5
            check "after a click on the backdrop the box is still in front" drv_in_front "$TITLE_WARNING" ||
                drv_note_stacking
            check "and still above the backdrops" drv_above "$TITLE_WARNING" "$TITLE_BACKDROP" "$TITLE_OTHER_BACKDROP"
            shot message-box
            drv_key "$TITLE_WARNING" Return
            check "Enter closes the box" drv_gone "$TITLE_WARNING" 3
        fi
    fi
    if drv_can close-key; then
        check "Alt+F4 is refused on the progress window" alt_f4_refused "$TITLE_PROGRESS"
    fi
    if drv_can inspector; then
        movable_menu=$(system_menu_height "$TITLE_PROGRESS")
        note "system menu: $unmovable_menu px high on the language window, $movable_menu px on the progress window"
        check "the unmovable window's system menu lacks an item (Move)" \
            test -n "$unmovable_menu" -a -n "$movable_menu" -a "${unmovable_menu:-0}" -lt "${movable_menu:-0}"
    fi
    check "a drag of its title bar moves the progress window" title_drag_moves "$TITLE_PROGRESS"

    drv_stop
    note "took $((SECONDS - t0)) s"
}

# The panel's strip shows the backdrop: the backdrop is the window under it
# and not one pixel has the panel's colour (X11).
backdrop_covers_panel() {
    local x y w h px py n main
    main=$(drv_wid "$TITLE_BACKDROP") || return 1
    read -r x y w h < <(xs_geometry "$XS_DOCK_WID")
    px=$((x + 40)) py=$((y + h / 2))
    xs_on_top_at "$main" "$px" "$py" || note "at the panel, $(label_at "$px" "$py") is seen"
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$DRV_SHOTS/panel.png" 2>/dev/null
    n=$(convert "$DRV_SHOTS/panel.png" -fuzz 3% -fill black +opaque '#20e020' -fill white -opaque '#20e020' \
        -format '%[fx:round(mean*w*h)]' info: 2>/dev/null)
    note "${n:-?} of $((w * h)) pixels of the panel's strip show the panel"
    [[ $n == 0 ]] && xs_on_top_at "$main" "$px" "$py"
}

# At 144 DPI a twip is a tenth of a pixel: the windows grow by half, and the
# backdrop, sized in twips from the monitor's pixels, still covers the
# monitor exactly (the system DPI is the inspector's to set: Wine).
at_144_dpi() {
    ws_dpi 144
    drv_launch
    check "the language window shows" drv_window "$TITLE_LANGUAGE" 30 || return 1
    check "client area 4560 x 3270 twips, at 10 twips a pixel" client_size_is "$(drv_line "$TITLE_LANGUAGE")" "456 x 327"
    check "the language window is centred on the primary" drv_centred_on_primary "$TITLE_LANGUAGE"
    shot language-144-dpi
    drv_key "$TITLE_LANGUAGE" alt+F4
    check "the confirmation window shows" drv_window "$TITLE_CONFIRMATION" || return 1
    sleep 0.5
    check "every monitor is covered by exactly one backdrop, the main one on the primary" drv_covered_once
    check "the confirmation window is centred on the primary" drv_centred_on_primary "$TITLE_CONFIRMATION"
    shot confirmation-144-dpi
    drv_stop
    ws_dpi 96
}

# --- Main --------------------------------------------------------------------

echo "window-details: screenshots in $DRV_SHOTS"
for wm in $wms; do
    for layout in $layouts; do
        echo "# $wm, $layout monitor(s)"
        REPORT_PREFIX="$wm/$layout: "
        drv_can window-managers && drv_desktop "$wm"
        if details && drv_can inspector; then
            # In the same session: a Wine session waits for the shared prefix.
            echo "# $wm, $layout monitor(s), at 144 DPI"
            REPORT_PREFIX="$wm/$layout/144 dpi: "
            at_144_dpi || true
        fi
        drv_cleanup
    done
done
REPORT_PREFIX=''
((failed == 0)) || { echo "failed:"; printf '  %s\n' "${failures[@]}"; }
finish
