#!/usr/bin/env bash
# Monitors that change while the program runs, as a desktop changes them when
# a monitor is unplugged, plugged in or set up anew; on X11 Xorg's dummy
# outputs, which xrandr turns off, on and changes, under openbox and KWin
# (three monitors: a primary, one left of it, one above it); under Wine the
# resolution of a Wine virtual desktop (one monitor), changed through user32.
#
#   e2e/monitors.sh PROGRAM [SHOTS_DIR]
#
# PROGRAM is the Linux binary, or with E2E_PLATFORM=wine the Windows build
# folder (built there first). The platform's changes (the driver's
# drv_changes) come along the chain, each phase with its window in front:
#   confirming   the confirmation window
#   warning      the left Windows key's message box over the progress window
#                (walked only where the platform makes a change in it)
#   installing   the progress window
#   partition    the partition window
#   finishing    the progress window again, once the partition window's OK
#                has closed it
# After each change, once the layout has settled (up to 10 s): every monitor
# has exactly one backdrop, the main one on the primary, and none besides;
# the window in front lies wholly on a monitor, is seen in front at its
# centre and its frame's corners, and has the focus. The real clicks and keys
# that go on land on it; then, where a change can move the primary (X11),
# the script runs to its end in real time and Quit, at the centre of the
# main backdrop, ends the program with status 0; elsewhere (Wine) Shift+Esc
# in the progress window does.
#
# About 2 minutes a desktop on X11 (4 in all), 40 s under Wine. Prints ok/FAIL lines
# and a closing "N passed, N failed". Exit status 0 when every check passed,
# 1 when one failed, 77 when a tool is missing.
#
# Environment:
#   E2E_PLATFORM  x11 (default) or wine
#   E2E_WMS       on X11, the window managers to try (default "openbox kwin")
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/driver.sh
source "$here/lib/driver.sh"
# shellcheck source=lib/monitor-changes.sh
source "$here/lib/monitor-changes.sh"

if (($# < 1)); then
    echo "usage: $0 PROGRAM [SHOTS_DIR]" >&2
    exit 2
fi
mapfile -t desktops < <(drv_desktops openbox kwin)
drv_need_tools monitors
drv_need_changes monitors "${desktops[@]}"
drv_program "$1" || { fail "the program can be had"; finish; }
shots=${2:-$(dirname "$1")/monitors-shots}
mkdir -p "$shots" && shots=$(cd "$shots" && pwd)
rm -f "$shots"/*/*.png

trap drv_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# changes_in PHASE TITLE: makes the platform's changes of that phase, each
# judged with TITLE's window in front.
changes_in() {
    local phase=$1 front=$2 name what
    while read -r name what; do
        check "$phase: $what" drv_change "$name"
        after_change "$phase: $what" "$front"
    done < <(drv_changes "$phase")
}

one_run() {
    local t0=$SECONDS ok_ms
    check "the session starts ($desktop)" drv_start changeable "$desktop" || return 1
    note "monitors: $(drv_monitors)"
    drv_launch
    drv_window "$TITLE_LANGUAGE" 30 || { fail "the language window appears"; return 1; }
    sleep 0.5
    drv_press language/OK
    check "the language window's OK leads to the confirmation window" drv_window "$TITLE_CONFIRMATION" || return 1
    sleep 1
    check "at the start every monitor has exactly one backdrop" drv_covered_once
    changes_in confirming "$TITLE_CONFIRMATION"

    drv_press confirmation/Install
    check "a real click on Install leads to the progress window" drv_window "$TITLE_PROGRESS" ||
        { drv_shot no-progress; return 1; }
    sleep 0.5
    if [[ -n $(drv_changes warning) ]]; then
        drv_key "$TITLE_PROGRESS" super
        check "the left Windows key shows the message box" drv_window "$TITLE_WARNING" 5
        changes_in warning "$TITLE_WARNING"
        drv_key "$TITLE_WARNING" Return
        check "Enter closes the message box" drv_gone "$TITLE_WARNING" 5
    fi
    changes_in installing "$TITLE_PROGRESS"

    drv_window "$TITLE_PARTITION" 15 || { fail "the partition window appears"; drv_shot no-partition; return 1; }
    sleep 0.5
    changes_in partition "$TITLE_PARTITION"
    drv_press partition/OK
    ok_ms=$(now_ms)
    check "a real click on the partition window's OK closes it" drv_gone "$TITLE_PARTITION" 3
    sleep 0.5
    changes_in finishing "$TITLE_PROGRESS"

    # Where the changes cannot have moved the primary, the reveal is the
    # chain's: Shift+Esc ends the run.
    if ! drv_can primary_moves; then
        drv_key "$TITLE_PROGRESS" shift+Escape
        check "Shift+Esc ends the program with status 0" drv_ends_with_status_0 5
        note "took $((SECONDS - t0)) s"
        return
    fi
    # The last step comes 76.55 s after the OK; then the main backdrop,
    # clicked, comes to the front with Quit at its centre. With its monitor
    # gone the X server may name no primary; the main backdrop's monitor is
    # the program's primary.
    local w h
    sleep_until_ms $((ok_ms + 78000))
    drv_click_backdrop 1
    sleep 0.5
    check "the main backdrop shows Quit" drv_quit_shown
    drv_shot revealed
    read -r w h < <(drv_client_size "$TITLE_BACKDROP")
    drv_click "$TITLE_BACKDROP" $((w / 2)) $((h / 2))
    check "Quit at the centre of the main backdrop ends the program with status 0" drv_ends_with_status_0 5
    note "took $((SECONDS - t0)) s"
}

for desktop in "${desktops[@]}"; do
    echo "# $desktop"
    DRV_SHOTS=$shots/$desktop
    one_run || true
    drv_stop
    drv_cleanup
done
finish
