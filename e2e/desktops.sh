#!/usr/bin/env bash
# Drives the program under the window managers of the common desktops (openbox,
# xfwm4, mutter, KWin) on Xorg with the dummy video driver, whose RandR outputs
# they all see as real monitors, with a desktop panel (a 32 px dock with a
# strut) along the bottom of the primary monitor.
#
#   e2e/desktops.sh PATH/TO/zelor-os [SHOTS_DIR]
#
# For each window manager and each layout (three monitors: a primary with one
# left of it and one above it; one monitor alone) it takes the short path from
# the language window to the partition window's OK and checks that:
#   - every monitor is covered by exactly one backdrop, none minimised, and the
#     backdrop covers the panel;
#   - the confirmation window is in front at its centre and at the corners of
#     its frame, and a click on any backdrop changes nothing (the window stays
#     in front and focused, nothing moves or is minimised);
#   - a drag of its title bar, and an Alt+drag and a Super+drag of its body,
#     leave it where it was (it may be put back within a moment);
#   - Install brings the progress window in front; the partition window comes
#     about 7.5 s later, in front, and no click on the disabled progress window
#     or on a backdrop covers it;
#   - the partition window's OK lets the progress window's text go on.
# Then the whole chain in real time (chain.sh's long run) under KWin; the
# run on Xvfb (e2e/chain.sh) covers openbox. Under mutter the left Windows
# key is the desktop's own (it opens the overview), so the program never gets
# it there.
#
# Prints ok/FAIL lines, with the stacking order and window states when a
# check about stacking fails, and a closing "N passed, N failed". Screenshots
# go to SHOTS_DIR (default: desktops-shots next to the binary). Exit status 0
# when every check passed, 1 when one failed, 77 when a tool is missing.
#
# Environment:
#   E2E_DOCK      the panel program (default: e2e/zelor-e2e-dock next to the
#                 binary); without it the panel checks are skipped
#   E2E_WMS       window managers to try (default "openbox xfwm4 mutter kwin")
#   E2E_LAYOUTS   layouts to try (default "three one")
#   E2E_CHAIN_WM  the window manager of the whole-chain run (default kwin;
#                 "none" leaves that run out)
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/x11-session.sh
source "$here/lib/x11-session.sh"
# shellcheck source=lib/x11-windows.sh
source "$here/lib/x11-windows.sh"
# shellcheck source=lib/x11-stacking.sh
source "$here/lib/x11-stacking.sh"

if (($# < 1)) || [[ ! -x $1 ]]; then
    echo "usage: $0 PATH/TO/zelor-os [SHOTS_DIR]" >&2
    exit 2
fi
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shots=${2:-$(dirname "$program")/desktops-shots}
dock=${E2E_DOCK:-$(dirname "$program")/e2e/zelor-e2e-dock}
wms=${E2E_WMS:-openbox xfwm4 mutter kwin}
layouts=${E2E_LAYOUTS:-three one}
chain_wm=${E2E_CHAIN_WM:-kwin}

declare -A wm_binary=([openbox]=openbox [xfwm4]=xfwm4 [mutter]=mutter [kwin]=kwin_x11)
for tool in Xorg dbus-daemon xdotool xwininfo xprop xrandr import convert compare; do
    command -v "$tool" >/dev/null || { echo "desktops: $tool is missing: skipped" >&2; exit 77; }
done
for wm in $wms; do
    [[ -n ${wm_binary[$wm]:-} ]] || { echo "desktops: unknown window manager $wm" >&2; exit 2; }
    command -v "${wm_binary[$wm]}" >/dev/null || { echo "desktops: $wm is missing: skipped" >&2; exit 77; }
done
[[ -f /usr/lib/xorg/modules/drivers/dummy_drv.so ]] ||
    { echo "desktops: Xorg's dummy driver is missing: skipped" >&2; exit 77; }
# Xorg takes a configuration file of our own only from root.
(($(id -u) == 0)) || { echo "desktops: Xorg with our own configuration needs root: skipped" >&2; exit 77; }
[[ -x $dock ]] || { echo "desktops: no panel program at $dock: the panel checks are skipped" >&2; dock=''; }

mkdir -p "$shots" && shots=$(cd "$shots" && pwd)
rm -rf "$shots"/*.png "$shots"/chain

trap xs_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# --- Reporting ---------------------------------------------------------------

# shellcheck source=lib/report.sh
source "$here/lib/report.sh"
shot_no=0
shot() {
    shot_no=$((shot_no + 1))
    local name
    name=$(printf '%02d-%s-%s-%s' "$shot_no" "$wm" "$layout" "$1")
    xs_screenshot "$shots/$name.png" && note "screenshot $name.png"
}

# --- The program's windows ---------------------------------------------------

pid=''
launch() {
    local run_dir=$XS_DIR/run
    mkdir -p "$run_dir/home" "$run_dir/runtime" "$run_dir/tmp"
    chmod 0700 "$run_dir/runtime"
    xs_spawn env HOME="$run_dir/home" XDG_RUNTIME_DIR="$run_dir/runtime" TMPDIR="$run_dir/tmp" "$program"
    pid=$XS_LAST_PID
}

# One line per window: id, geometry, mapped, hidden. Two of them compare
# equal when nothing moved, vanished or was minimised.
snapshot() {
    local w hidden
    for w in "$@"; do
        hidden=0
        [[ $(xs_net_state "$w") == *_NET_WM_STATE_HIDDEN* ]] && hidden=1
        echo "$(label_of "$w") $w $(xs_geometry "$w") mapped=$(xs_is_mapped "$w" && echo 1 || echo 0) hidden=$hidden"
    done
}
same_snapshot() {
    local now
    now=$(snapshot "${@:2}")
    [[ $now == "$1" ]] && return 0
    note "changed: $(diff <(echo "$1") <(echo "$now") | sed -n 's/^> //p' | tr '\n' ';')"
    return 1
}

none_hidden() {
    local w bad=''
    for w in "$@"; do
        if ! xs_is_mapped "$w" || [[ $(xs_net_state "$w") == *_NET_WM_STATE_HIDDEN* ]]; then
            bad+=" $(label_of "$w")"
        fi
    done
    [[ -z $bad ]] && return 0
    note "minimised or unmapped:$bad"
    return 1
}

# --- Checks ------------------------------------------------------------------

# Every monitor has exactly one backdrop whose client area is the monitor,
# and there are no backdrops besides.
each_monitor_one_backdrop() {
    local name m w count ok=0 bad=''
    for name in "${monitor_names[@]}"; do
        m=$(xs_monitor "$name")
        count=0
        for w in "${backdrops[@]}"; do
            [[ $(xs_geometry "$w") == "$m" ]] && count=$((count + 1))
        done
        ((count == 1)) && ok=$((ok + 1)) || bad+=" $name:$count"
    done
    ((ok == ${#monitor_names[@]} && ${#backdrops[@]} == ${#monitor_names[@]})) && return 0
    note "backdrops per monitor:${bad:- all one}; ${#backdrops[@]} backdrop(s):" \
        "$(for w in "${backdrops[@]}"; do printf '[%s] ' "$(xs_geometry "$w")"; done)"
    return 1
}

# The panel's strip shows the backdrop: the backdrop is the window under it
# and not one pixel has the panel's colour.
backdrop_covers_panel() {
    local x y w h px py n
    read -r x y w h < <(xs_geometry "$XS_DOCK_WID")
    px=$((x + 40)) py=$((y + h / 2))
    xs_on_top_at "$main_backdrop" "$px" "$py" ||
        note "at the panel, $(label_at "$px" "$py") is seen"
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$XS_DIR/panel.png" 2>/dev/null
    n=$(convert "$XS_DIR/panel.png" -fuzz 3% -fill black +opaque '#20e020' -fill white -opaque '#20e020' \
        -format '%[fx:round(mean*w*h)]' info: 2>/dev/null)
    note "${n:-?} of $((w * h)) pixels of the panel's strip show the panel"
    [[ $n == 0 ]] && xs_on_top_at "$main_backdrop" "$px" "$py"
}

# Clicks each backdrop far from the dialogs; after each click DIALOG must still
# be in front and focused, and no window moved or was minimised.
backdrop_clicks_change_nothing() {
    local dialog=$1 b before ok=1 bw bh
    shift
    if ! focused "$dialog"; then
        note "$(label_of "$dialog") had lost the focus to $(label_of "$(xdotool getwindowfocus)") before: activated"
        xs_activate "$dialog"
    fi
    before=$(snapshot "$dialog" "$@")
    for b in "${backdrops[@]}"; do
        read -r _ _ bw bh < <(xs_geometry "$b")
        xs_click "$b" $((bw - 60)) 60
        sleep 0.5
        local bad=''
        in_front_at_centre "$dialog" || bad+=" not-in-front"
        focused "$dialog" || bad+=" not-focused"
        above_in_stacking "$dialog" "${backdrops[@]}" >/dev/null || bad+=" below-a-backdrop"
        same_snapshot "$before" "$dialog" "$@" || bad+=" windows-changed"
        if [[ -n $bad ]]; then
            note "after a click on $(label_of "$b") $(xs_geometry "$b"):$bad"
            ok=0
        fi
    done
    ((ok)) && return 0
    show_stacking
    return 1
}

# Puts WID where it was and in front again after a failed check, so that the
# next checks start from the state they expect.
restore() {
    local wid=$1 geometry=$2 fx fy
    read -r fx fy _ _ < <(echo "$geometry")
    [[ $(xs_geometry "$wid") == "$geometry" ]] || xdotool windowmove "$wid" "$fx" "$fy" 2>/dev/null
    xs_activate "$wid"
    sleep 0.3
}

# True when WID is (back) at GEOMETRY within 2 s.
back_at() {
    local i
    for ((i = 0; i < 20; i++)); do
        [[ $(xs_geometry "$1") == "$2" ]] && return 0
        sleep 0.1
    done
    note "now at $(xs_geometry "$1"), was at $2"
    return 1
}

title_drag_leaves_in_place() {
    local wid=$1 before x y w h l r t b
    before=$(xs_geometry "$wid")
    read -r x y w h <<<"$before"
    read -r l r t b < <(xs_frame_extents "$wid")
    if ((t == 0)); then note "no title bar"; return 0; fi
    xs_drag $((x + w / 3)) $((y - t / 2)) $((x + w / 3 + 150)) $((y - t / 2 + 90))
    back_at "$wid" "$before" && return 0
    restore "$wid" "$before"
    return 1
}

# Holds MODIFIER and drags the window by a point of its top label, which is
# what a window manager's move-by-modifier grabs.
modifier_drag_leaves_in_place() {
    local wid=$1 modifier=$2 before x y w h px py
    before=$(xs_geometry "$wid")
    read -r x y w h <<<"$before"
    read -r px py < <(xs_centre_of 120 120 4335 735)
    xs_activate "$wid"
    xdotool keydown "$modifier"
    xs_drag $((x + px)) $((y + py)) $((x + px + 150)) $((y + py + 90))
    xdotool keyup "$modifier"
    back_at "$wid" "$before" && return 0
    restore "$wid" "$before"
    return 1
}

# A crop of a window's label area, as the screen shows it.
label_area_image() {
    local x y w h lx ly
    read -r x y w h < <(xs_geometry "$1")
    read -r lx ly < <(echo "$(xs_px 240) $(xs_px 360)")
    import -window root -crop "$(xs_px 4095)x$(xs_px 2415)+$((x + lx))+$((y + ly))" +repage "$2" 2>/dev/null
}
label_changes_within() {
    local wid=$1 timeout_ms=$2 start=$3 diff
    label_area_image "$wid" "$XS_DIR/label-before.png"
    while (($(now_ms) - start < timeout_ms)); do
        sleep 0.1
        label_area_image "$wid" "$XS_DIR/label-now.png"
        diff=$(compare -metric AE "$XS_DIR/label-before.png" "$XS_DIR/label-now.png" null: 2>&1)
        if [[ ${diff%% *} != 0 ]]; then
            note "the label changed $(($(now_ms) - start)) ms after the OK"
            return 0
        fi
    done
    return 1
}


# Clicks the disabled progress window at a point the partition window does not
# cover, in its client area (AREA client) or on its title bar (AREA title).
# Whether a point is free is asked of the X server (what the pointer is over
# there), not worked out from the frames: a window manager's frame reaches
# beyond what it draws (mutter's invisible resize borders), and where it puts
# the partition window is its own choice. Fails, saying so, when no point
# tried is the progress window's.
click_progress_beside_partition() {
    local progress=$1 area=$2 x y w h l r t b px py i frame
    read -r x y w h < <(xs_geometry "$progress")
    read -r l r t b < <(xs_frame_extents "$progress")
    local -a points=()
    if [[ $area == title ]]; then
        ((t > 0)) || { note "the progress window has no title bar"; return 1; }
        # Rows of the bar from its top (a window kept in front of it may lie
        # over the rest: mutter centres it on this one), each along the
        # middle, away from the ends, where the icon opens the window menu
        # and the buttons are.
        local row
        for row in 1 3 5 7; do
            for ((i = 2; i <= 14; i++)); do points+=("$((x + w * i / 16)) $((y - t + t * row / 8))"); done
        done
    else
        points=("$((x + 10)) $((y + 10))" "$((x + w - 10)) $((y + 10))" "$((x + 10)) $((y + h - 10))"
            "$((x + w - 10)) $((y + h - 10))" "$((x + w / 2)) $((y + 10))" "$((x + w / 2)) $((y + h - 10))")
    fi
    local p
    frame=$(xs_toplevel_of "$progress") || return 1
    for p in "${points[@]}"; do
        read -r px py <<<"$p"
        [[ $(xs_toplevel_of "$(xs_window_under "$px" "$py")") == "$frame" ]] || continue
        note "clicked at $px,$py"
        xdotool click 1
        return 0
    done
    note "at each of the ${#points[@]} points tried another window is seen, e.g. $(
        for p in "${points[0]}" "${points[-1]}"; do read -r px py <<<"$p"; printf '%s,%s:%s ' "$px" "$py" "$(label_at "$px" "$py")"; done)"
    return 1
}

# The partition window is in front at its centre for SECONDS, looked at every
# quarter of a second.
stays_in_front() {
    local wid=$1 until_ms=$(($(now_ms) + $2 * 1000))
    while (($(now_ms) < until_ms)); do
        in_front_at_centre "$wid" || return 1
        sleep 0.25
    done
}

partition_stays_on_top_after() {
    local partition=$1 progress=$2 what=$3
    sleep 0.5
    note "after $what the focus is on the $(label_of "$(xdotool getwindowfocus)") window"
    local ok=1
    in_front_everywhere "$partition" || ok=0
    # The stacking order says it too, even where the windows do not overlap.
    above_in_stacking "$partition" "$progress" || ok=0
    ((ok)) && return 0
    show_stacking
    shot "partition-covered-after-${what// /-}"
    xs_activate "$partition"
    return 1
}

# WID is above each of the other windows in the window manager's stacking order.
above_in_stacking() {
    local order mine other i
    order=$(xs_stacking)
    mine=$(grep -nx "$1" <<<"$order" | cut -d: -f1)
    [[ -n $mine ]] || { note "$(label_of "$1") is not in the stacking order"; return 1; }
    shift
    for other in "$@"; do
        i=$(grep -nx "$other" <<<"$order" | cut -d: -f1)
        [[ -n $i ]] && ((i > mine)) && { note "$(label_of "$other") is above"; return 1; }
    done
    return 0
}

# --- One short path under one window manager and one layout ------------------

monitor_names=() backdrops=() main_backdrop=''

short_path() {
    local t0=$SECONDS
    local started=0
    case $layout in
    three)
        xs_start '*MAIN=1920x1080+1280+900' LEFT=1280x1024+0+900 ABOVE=1920x900+1280+0 && started=1
        monitor_names=(MAIN LEFT ABOVE)
        ;;
    one)
        XS_SCREEN=1920x1080 xs_start && started=1
        monitor_names=(SCREEN)
        ;;
    esac
    check "the session starts (Xorg, $wm${dock:+, the panel})" test "$started" = 1 || return 1
    note "$(xs_wm_name) on Xorg, $(xrandr --listmonitors | sed -n 's/^ *[0-9]*: [+*]*\([A-Z0-9]*\) \([0-9]*\)\/[0-9]*x\([0-9]*\)\/[0-9]*\(+[0-9]*+[0-9]*\).*/\1 \2x\3\4/p' | tr '\n' ' ')"
    launch
    if ! xs_reach_confirmation "$pid" language 2>"$XS_DIR/why"; then
        note "$(<"$XS_DIR/why")"
        fail "the language window's OK leads to the confirmation window"
        shot no-confirmation
        return 1
    fi
    pass "the language window's OK leads to the confirmation window"
    local confirmation=$XS_CONFIRMATION_WID
    # Backdrops for further monitors may still be coming.
    sleep 1
    mapfile -t backdrops < <(xs_find_windows "$TITLE_BACKDROP" "$pid"; xs_find_windows "$TITLE_OTHER_BACKDROP" "$pid")
    main_backdrop=$(xs_find_windows "$TITLE_BACKDROP" "$pid" | head -n1)
    # A minimised window is unmapped: look for those too.
    local w
    for w in $(xdotool search --pid "$pid" --name "^($(_xs_regex_quote "$TITLE_BACKDROP")|$(_xs_regex_quote "$TITLE_OTHER_BACKDROP"))\$" 2>/dev/null); do
        [[ " ${backdrops[*]} " == *" $w "* ]] && continue
        [[ $(xs_net_state "$w") == *HIDDEN* ]] && { backdrops+=("$w"); [[ -n $main_backdrop ]] || main_backdrop=$w; }
    done
    shot confirmation

    check "no backdrop is minimised" none_hidden "${backdrops[@]}" || show_stacking
    check "every monitor is covered by exactly one backdrop" each_monitor_one_backdrop
    if ! check "the confirmation window is in front, at its centre and its frame's corners" \
        in_front_everywhere "$confirmation"; then
        show_stacking
    fi
    check "the confirmation window has the focus" focused "$confirmation"
    if [[ -n $XS_DOCK_WID && -n $main_backdrop ]]; then
        check "the backdrop covers the panel" backdrop_covers_panel || { show_stacking; shot panel-seen; }
    fi
    check "a click on each backdrop changes nothing" \
        backdrop_clicks_change_nothing "$confirmation" "${backdrops[@]}" || {
        shot backdrop-clicked; restore "$confirmation" "$(xs_geometry "$confirmation")"; }

    check "a drag of the confirmation window's title bar leaves it in place" \
        title_drag_leaves_in_place "$confirmation"
    check "an Alt+drag of the confirmation window leaves it in place" \
        modifier_drag_leaves_in_place "$confirmation" alt
    check "a Super+drag of the confirmation window leaves it in place" \
        modifier_drag_leaves_in_place "$confirmation" super

    local progress partition
    in_front_at_centre "$confirmation" || restore "$confirmation" "$(xs_geometry "$confirmation")"
    xs_click_button confirmation/Install "$confirmation"
    if ! progress=$(xs_wait_window "$TITLE_PROGRESS" 10 "$pid"); then
        fail "Install leads to the progress window"; shot no-progress; return 1
    fi
    local progress_ms
    progress_ms=$(now_ms)
    pass "Install leads to the progress window"
    sleep 0.5
    check "the confirmation window is gone" xs_wait_gone "$confirmation" 2
    check "the progress window is in front, at its centre and its frame's corners" \
        in_front_everywhere "$progress" || show_stacking
    check "no backdrop is minimised behind the progress window" none_hidden "${backdrops[@]}" || show_stacking
    shot progress

    if ! partition=$(xs_wait_window "$TITLE_PARTITION" 15 "$pid"); then
        fail "the partition window appears"; shot no-partition; return 1
    fi
    local waited=$(($(now_ms) - progress_ms))
    note "the partition window came $waited ms after the progress window"
    check "the partition window appears about 7.5 s after the progress window" \
        test $((waited > 6500 && waited < 9500)) = 1
    sleep 0.3
    shot partition
    check "the partition window is in front, at its centre and its frame's corners" \
        in_front_everywhere "$partition" || show_stacking
    check "the partition window stays in front for 2 s" stays_in_front "$partition" 2 ||
        { show_stacking; shot partition-covered; xs_activate "$partition"; }
    check "the partition window has the focus" focused "$partition" || show_stacking

    if click_progress_beside_partition "$progress" client; then
        check "a click in the disabled progress window leaves the partition window on top" \
            partition_stays_on_top_after "$partition" "$progress" "a click in the progress window"
    else
        fail "the test found no point of the progress window's client area to click (the test, not the program)"
    fi
    if click_progress_beside_partition "$progress" title; then
        check "a click on the disabled progress window's title bar leaves the partition window on top" \
            partition_stays_on_top_after "$partition" "$progress" "a click on the progress title bar"
    else
        fail "the test found no point of the progress window's title bar to click (the test, not the program)"
    fi
    check "a click on each backdrop leaves the partition window in front and focused" \
        backdrop_clicks_change_nothing "$partition" "$progress" "${backdrops[@]}" || {
        shot partition-backdrop-clicked; xs_activate "$partition"; }
    check "a drag of the partition window's title bar leaves it in place" \
        title_drag_leaves_in_place "$partition"
    check "the progress window stays above the backdrops" above_in_stacking "$progress" "${backdrops[@]}" ||
        show_stacking

    in_front_at_centre "$partition" || xs_activate "$partition"
    label_area_image "$progress" "$XS_DIR/label-before.png"
    xs_click_button partition/OK "$partition"
    local ok_ms
    ok_ms=$(now_ms)
    check "OK closes the partition window" xs_wait_gone "$partition" 3
    check "the progress window's text goes on within 2.5 s of the OK" label_changes_within "$progress" 2500 "$ok_ms"
    sleep 0.3
    shot after-partition
    check "the progress window is in front after the partition window" in_front_at_centre "$progress" ||
        show_stacking
    xs_stop "$pid" 3
    note "took $((SECONDS - t0)) s"
}

# --- Main --------------------------------------------------------------------

echo "desktops: screenshots in $shots"
for wm in $wms; do
    for layout in $layouts; do
        case $layout in three | one) ;; *) echo "desktops: unknown layout $layout" >&2; exit 2 ;; esac
        echo "# $wm, $layout monitor(s)"
        REPORT_PREFIX="$wm/$layout: "
        XS_SERVER=xorg XS_WM=$wm XS_DOCK=$dock short_path || true
        xs_cleanup
    done
done
REPORT_PREFIX=''

if [[ $chain_wm != none ]]; then
    echo "# the whole chain in real time under $chain_wm on Xorg"
    wm=$chain_wm layout=three
    XS_SERVER=xorg XS_WM=$chain_wm E2E_RUNS=long bash "$here/chain.sh" "$program" "$shots/chain" 2>&1 |
        sed 's/^/   | /'
    status=${PIPESTATUS[0]}
    if ((status == 0)); then pass "the whole chain under $chain_wm (chain.sh)"
    else fail "the whole chain under $chain_wm (chain.sh, status $status)"; fi
fi

if ((failed > 0)); then
    echo "failed:"
    printf '  %s\n' "${failures[@]}"
fi
echo "$passed passed, $failed failed"
((failed == 0 && passed > 0))
