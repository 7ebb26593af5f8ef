#!/usr/bin/env bash
# The whole chain, driven as a user would drive it, on either platform of the
# driver (lib/driver.sh): one real-time run on three monitors (a primary, one
# left of it and one above it; about 100 s) and short runs for the other
# endings, each from a new start, in the same session (on one monitor when
# they run alone).
#
# The long run: the language window centred and in front; OK, then every
# monitor covered by exactly one backdrop and the confirmation window centred
# and in front, also after a click on the backdrop; Install, then the progress
# window, which refuses Alt+F4 and its close box; the partition window about
# 7.5 s later, which refuses them too and stays in place; OK, and the script
# goes on; the Windows keys; the reveal of Quit in real time, a click that
# brings the backdrop to the front, and Quit, which ends the program with
# status 0. The other endings: Continue, the warning box and Shift+Esc; the
# confirmation window's close box; being asked to close as a task manager
# does, and the end of the session, while confirming and while installing.
# What only one platform can read is asked of the driver first (drv_can): the
# traced system calls, signals, descriptors and folders of the Linux
# process; the controls the inspector reads under Wine.
#
#   e2e/chain.sh PATH/TO/zelor-os [SHOTS_DIR]
#   E2E_PLATFORM=wine e2e/chain.sh WINDOWS_BUILD_DIR [SHOTS_DIR]
#
# Under Wine, zelor-os.exe and the inspector are built in WINDOWS_BUILD_DIR
# first. Pictures of key moments, chain-*.png, go to SHOTS_DIR (or
# $E2E_SHOTS, or e2e-shots beside the program); its path is printed. Exit
# status 0 when every check passed, 1 when one failed, 77 when a tool it needs
# is missing.
#
# Environment:
#   E2E_PLATFORM  x11 (default) or wine
#   E2E_RUNS      all (default), long (the real-time run) or short (the other
#                 endings)
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/driver.sh
source "$here/lib/driver.sh"

if (($# < 1)); then
    echo "usage: $0 PROGRAM [SHOTS_DIR] (the Linux binary, or with E2E_PLATFORM=wine the Windows build folder)" >&2
    exit 2
fi
runs=${E2E_RUNS:-all}
case $runs in all | long | short) ;; *) echo "E2E_RUNS must be all, long or short" >&2; exit 2 ;; esac
drv_need_tools chain
drv_can strace && need_tools chain strace
drv_can process && need_tools chain ss

work=$(mktemp -d "${TMPDIR:-/tmp}/zelor-chain.XXXXXX")
trap 'drv_cleanup; rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

drv_program "$1" || { fail "the program is there to run ($1)"; finish; }
beside=$1
[[ -d $beside ]] || beside=$(dirname "$beside")
shots=${2:-${E2E_SHOTS:-$beside/e2e-shots}}
mkdir -p "$shots" && shots=$(cd "$shots" && pwd)
rm -f "$shots"/chain-*.png
# shellcheck disable=SC2034 # drv_shot's folder
DRV_SHOTS=$shots
echo "chain on $(drv_platform): pictures in $shots"

# --- Helpers over the driver ---------------------------------------------------

is() { [[ $1 == "$2" ]] || { note "found '$1', expected '$2'"; return 1; }; }

# KEYS pressed in the window with that title change nothing: the program
# still runs and the window is still there.
key_changes_nothing() {
    local title=$1
    shift
    drv_key "$title" "$@"
    sleep 0.7
    drv_running && drv_shown "$title"
}

# KEY in the window with that title brings the warning box, which Enter
# closes. With a NAME, the box is photographed first.
warning_box_on_key() {
    drv_key "$1" "$2"
    drv_window "$TITLE_WARNING" 3 || return 1
    [[ -n ${3:-} ]] && drv_shot "$3"
    drv_key "$TITLE_WARNING" Return
    drv_gone "$TITLE_WARNING" 3
}
no_warning_box_on_key() {
    drv_key "$1" "$2"
    if drv_window "$TITLE_WARNING" 1; then
        drv_key "$TITLE_WARNING" Return
        return 1
    fi
    drv_running
}

# Gives each window the focus again (Shift alone does nothing), so that the
# run can go on after a check found it covered.
raise_again() {
    local title
    for title in "$@"; do drv_key "$title" shift; done
    sleep 0.3
}

# A click on the main backdrop, 30 px in from its bottom-left corner, away
# from the dialogs; or at its centre, where Quit comes at the end.
click_backdrop() {
    local w h
    read -r w h < <(drv_client_size "$TITLE_BACKDROP") || return 1
    case ${1:-corner} in
    corner) drv_click "$TITLE_BACKDROP" 30 $((h - 30)) ;;
    centre) drv_click "$TITLE_BACKDROP" $((w / 2)) $((h / 2)) ;;
    esac
}

# Pictures as the screen shows them: the client area of a window with that
# title, or W x H pixels at its centre. drv_picture takes twips, the window's
# client width being CLIENT_WIDTH_TWIPS.
picture() {
    local title=$1 file=$2 w h pw ph
    read -r w h < <(drv_client_size "$title") || return 1
    pw=${3:-$w} ph=${4:-$h}
    drv_picture "$title" $(((w - pw) * CLIENT_WIDTH_TWIPS / 2 / w)) $(((h - ph) * CLIENT_WIDTH_TWIPS / 2 / w)) \
        $((pw * CLIENT_WIDTH_TWIPS / w)) $((ph * CLIENT_WIDTH_TWIPS / w)) "$file"
}
differ() {
    local diff
    diff=$(compare -metric AE "$1" "$2" null: 2>&1)
    [[ ${diff%% *} != 0 ]]
}
# The window's picture changes within TIMEOUT_S.
changes_within() {
    local i
    picture "$1" "$work/before.png" || return 1
    for ((i = 0; i < $2 * 4; i++)); do
        sleep 0.25
        picture "$1" "$work/after.png" && differ "$work/before.png" "$work/after.png" && return 0
    done
    return 1
}
stays_still_for() {
    picture "$1" "$work/before.png" || return 1
    sleep "$2"
    picture "$1" "$work/after.png" && ! differ "$work/before.png" "$work/after.png"
}

# After a click on the backdrop the dialog is still seen in front; TITLE the
# window in front, OTHERS those it keeps above the backdrops. If not, a
# picture as NAME, and the windows get the focus again so that the run goes
# on.
backdrop_click_leaves_in_front() {
    local name=$1 title=$2 other ok=1
    shift 2
    click_backdrop corner
    sleep 0.5
    drv_seen_in_front "$title" || ok=0
    for other in "$@"; do drv_above "$other" "$TITLE_BACKDROP" "$TITLE_OTHER_BACKDROP" || ok=0; done
    ((ok)) && return 0
    drv_shot "$name"
    raise_again "$@" "$title"
    return 1
}

# From a new start, to the confirmation window or on to the progress window.
reach() {
    drv_window "$TITLE_LANGUAGE" 30 || { note "no language window"; return 1; }
    sleep 0.3
    drv_press language/OK
    drv_window "$TITLE_CONFIRMATION" 10 || { note "no confirmation window"; return 1; }
    sleep 0.5
    [[ $1 == confirmation ]] && return 0
    drv_press confirmation/Install
    drv_window "$TITLE_PROGRESS" 10 || { note "no progress window"; return 1; }
    sleep 0.5
}

# The program ends with status 0, and the window with that title, which
# would come next, never showed meanwhile.
ends_with_no_new_window() {
    local i
    for ((i = 0; i < 50; i++)); do
        drv_running || break
        drv_shown "$1" && { note "'$1' showed"; return 1; }
        sleep 0.2
    done
    drv_ends_with_status_0 5
}

# --- The whole chain, in real time ----------------------------------------------

# The session's layout: the other endings go on in the long run's session
# (unless it broke off), which saves a Wine run a second wait for the shared
# prefix.
layout=''
long_run() {
    echo "# the whole chain, in real time, on three monitors (about 100 s)"
    layout=three
    drv_start three || { fail "the session starts"; return 1; }
    drv_launch

    if ! check "the language window shows" drv_window "$TITLE_LANGUAGE" 30; then
        drv_shot chain-99-no-language
        return 1
    fi
    sleep 0.3
    drv_shot chain-00-language
    check "its client area is 4560 x 3270 twips (304 x 218 px)" is "$(drv_client_size "$TITLE_LANGUAGE")" "304 218"
    check "the language window is centred on the primary monitor" drv_centred_on_primary "$TITLE_LANGUAGE"
    check "the language window is in front" drv_in_front "$TITLE_LANGUAGE"
    if drv_can read_controls; then
        check "149 languages, English (UK) selected" is "$(drv_list_state "$TITLE_LANGUAGE")" 149,37
    fi

    drv_press language/OK
    if ! check "OK leads to the confirmation window" drv_window "$TITLE_CONFIRMATION" 10; then
        drv_shot chain-99-no-confirmation
        return 1
    fi
    check "the language window is gone" drv_gone "$TITLE_LANGUAGE" 3
    sleep 0.5
    drv_shot chain-01-confirmation
    check "exactly one main backdrop" is "$(drv_count "$TITLE_BACKDROP")" 1
    check "a backdrop for each further monitor" is "$(drv_count "$TITLE_OTHER_BACKDROP")" 2
    check "every monitor is covered by exactly one backdrop, the main one on the primary" drv_covered_once
    check "the confirmation window is centred on the primary monitor" drv_centred_on_primary "$TITLE_CONFIRMATION"
    check "the confirmation window is in front" drv_in_front "$TITLE_CONFIRMATION"
    check "a click on the backdrop leaves the confirmation window in front" \
        backdrop_click_leaves_in_front chain-02-backdrop-clicked-over-confirmation "$TITLE_CONFIRMATION"

    drv_press confirmation/Install
    local install_ms watcher
    install_ms=$(now_ms)
    # The partition window's time is taken while the progress window is
    # being checked.
    (
        trap - EXIT INT TERM
        drv_window "$TITLE_PARTITION" 20 && now_ms >"$work/partition-ms"
    ) &
    watcher=$!
    if ! check "Install leads to the progress window" drv_window "$TITLE_PROGRESS" 10; then
        drv_shot chain-99-no-progress
        return 1
    fi
    sleep 0.5
    check "exactly one progress window" is "$(drv_count "$TITLE_PROGRESS")" 1
    # Before the partition window (7.5 s after Install).
    check "Alt+F4 on the progress window is refused" key_changes_nothing "$TITLE_PROGRESS" alt+F4
    check "Esc alone does nothing" key_changes_nothing "$TITLE_PROGRESS" Escape
    drv_close_box "$TITLE_PROGRESS"
    sleep 0.5
    check "the close box is refused on the progress window" drv_shown "$TITLE_PROGRESS"
    # A box still open when the partition window comes would take the run off
    # its path: the key waits for later when that is near.
    if ! drv_can windows-key; then
        note "the left Windows key: the desktop takes it"
    elif (($(now_ms) < install_ms + 5000)); then
        check "the left Windows key shows the warning box" \
            warning_box_on_key "$TITLE_PROGRESS" super chain-04-warning-box
    else
        note "the left Windows key: not tried before the partition window, too little time left"
    fi
    check "the confirmation window is gone" drv_gone "$TITLE_CONFIRMATION" 2
    check "the progress window is centred on the primary monitor" drv_centred_on_primary "$TITLE_PROGRESS"
    drv_shot chain-03-progress

    wait "$watcher"
    if ! check "the partition window shows" test -s "$work/partition-ms"; then
        drv_shot chain-99-no-partition
        return 1
    fi
    local after=$(($(<"$work/partition-ms") - install_ms)) before
    note "the partition window came $after ms after Install (due at 7500)"
    check "about 7.5 s after Install" test "$after" -ge 7000 -a "$after" -le 9000
    sleep 0.5
    drv_shot chain-05-partition
    check "only one partition window" is "$(drv_count "$TITLE_PARTITION")" 1
    check "the partition window is in front" drv_in_front "$TITLE_PARTITION"
    check "the script waits while the partition window is open" stays_still_for "$TITLE_PROGRESS" 1.5
    check "Shift+Esc in the disabled progress window does nothing" \
        key_changes_nothing "$TITLE_PROGRESS" shift+Escape
    check "Alt+F4 on the partition window is refused" key_changes_nothing "$TITLE_PARTITION" alt+F4
    drv_close_box "$TITLE_PARTITION"
    sleep 0.5
    check "the close box is refused on the partition window" drv_shown "$TITLE_PARTITION"
    before=$(drv_rect "$TITLE_PARTITION")
    drv_drag_title "$TITLE_PARTITION" 150 90
    check "a drag of the partition window's title bar leaves it in place" is "$(drv_rect "$TITLE_PARTITION")" "$before"
    check "a click on the backdrop leaves the partition window in front, the progress window above the backdrops" \
        backdrop_click_leaves_in_front chain-06-backdrop-clicked-over-partition "$TITLE_PARTITION" "$TITLE_PROGRESS"

    drv_press partition/OK
    local ok_ms
    ok_ms=$(now_ms)
    check "OK closes the partition window" drv_gone "$TITLE_PARTITION" 3
    check "OK lets the script go on" changes_within "$TITLE_PROGRESS" 3
    if drv_can process; then
        check "the program holds one socket, the X server's" drv_one_socket_to_display
    fi

    # The resumed script takes 76.55 s from the OK to its last step.
    if drv_can windows-key; then
        check "the left Windows key shows the box again" warning_box_on_key "$TITLE_PROGRESS" super
        check "and again" warning_box_on_key "$TITLE_PROGRESS" super
    fi
    if drv_can right-windows-key; then
        check "the right Windows key shows no box" no_warning_box_on_key "$TITLE_PROGRESS" super_r
    elif no_warning_box_on_key "$TITLE_PROGRESS" super_r; then
        note "the right Windows key showed no box, though the platform does not tell it from the left"
    else
        note "the right Windows key comes as the left one here (its box showed): not checked"
    fi
    check "Shift+Ctrl+Esc does nothing" key_changes_nothing "$TITLE_PROGRESS" shift+ctrl+Escape
    before=$(drv_rect "$TITLE_PROGRESS")
    drv_drag_title "$TITLE_PROGRESS" 150 90
    check "the progress window can be dragged by its title bar" test "$(drv_rect "$TITLE_PROGRESS")" != "$before"
    sleep_until_ms $((ok_ms + 20000))
    drv_shot chain-07-installing

    # Between the second-last step (68.55 s) and the last (76.55 s): the
    # progress window goes aside, off the centre of the primary, where Quit
    # will be; it is not there yet.
    sleep_until_ms $((ok_ms + 70000))
    drv_drag_title "$TITLE_PROGRESS" -600 -300
    sleep 0.5
    click_backdrop centre
    sleep 0.5
    check "before the end a click where Quit will be does nothing" drv_running
    picture "$TITLE_BACKDROP" "$work/centre-before.png" 120 60
    drv_shot chain-08-before-reveal
    local revealed=0
    while (($(now_ms) < ok_ms + 100000)); do
        picture "$TITLE_BACKDROP" "$work/centre-now.png" 120 60 &&
            differ "$work/centre-before.png" "$work/centre-now.png" && { revealed=1; break; }
        sleep 0.25
    done
    note "the centre changed $(($(now_ms) - ok_ms)) ms after OK (last step due at 76550)"
    check "the Quit button appears at the centre of the primary monitor" test "$revealed" = 1
    if drv_can read_controls; then
        check "Quit is shown and enabled on the main backdrop" drv_quit_shown
    fi
    sleep 0.3
    drv_shot chain-09-revealed
    check "the progress window is still there" drv_shown "$TITLE_PROGRESS"
    click_backdrop corner
    sleep 0.5
    check "a click brings the main backdrop to the front" drv_in_front "$TITLE_BACKDROP"
    drv_shot chain-10-quit

    drv_press_quit
    check "Quit ends the program with status 0" drv_ends_with_status_0 10
    if drv_can process; then
        check "HOME is still empty" drv_folder_empty home
        check "XDG_RUNTIME_DIR is still empty" drv_folder_empty runtime
        check "TMPDIR is still empty" drv_folder_empty tmp
    fi
    # A start while it runs would end at once (one prank a session).
    drv_stop
}

# --- The other endings ------------------------------------------------------------

short_runs() {
    echo "# the other endings, each from a new start"
    if [[ -z $layout ]]; then
        layout=one
        drv_start one || { fail "the session starts"; return 1; }
    fi

    # Continue, the warning box, then Shift+Esc; under strace where the
    # platform traces, for what the program touches.
    if drv_can strace; then drv_launch_traced; else drv_launch; fi
    if reach confirmation; then
        drv_press confirmation/Continue
        if check "Continue leads to the progress window" drv_window "$TITLE_PROGRESS" 10; then
            sleep 0.5
            check "exactly one progress window after Continue" is "$(drv_count "$TITLE_PROGRESS")" 1
            if drv_can windows-key; then
                drv_key "$TITLE_PROGRESS" super
                if check "the left Windows key shows the box" drv_window "$TITLE_WARNING" 5; then
                    drv_shot chain-11-windows-key
                    drv_key "$TITLE_WARNING" Return
                    check "Enter closes the box" drv_gone "$TITLE_WARNING" 3
                fi
            fi
            drv_key "$TITLE_PROGRESS" shift+Escape
            check "Shift+Esc in the progress window ends the program with status 0" drv_ends_with_status_0 5
            if drv_can strace; then
                check "the program wrote nothing and connected only to the display" drv_traced_only_display
            fi
        else
            drv_shot chain-99-continue
        fi
    else
        fail "the confirmation window shows (Continue run)"
    fi
    drv_stop

    # The confirmation window's close box, then SIGINT where signals reach
    # the program.
    drv_launch
    if reach confirmation; then
        drv_close_box "$TITLE_CONFIRMATION"
        if check "the close box of the confirmation window leads to the progress window" \
            drv_window "$TITLE_PROGRESS" 10; then
            sleep 0.5
            check "exactly one progress window after the close box" is "$(drv_count "$TITLE_PROGRESS")" 1
            if drv_can signals; then
                drv_signal INT
                check "SIGINT during the progress window ends the program with status 0" drv_ends_with_status_0 5
            fi
        else
            drv_shot chain-99-close-box
        fi
    else
        fail "the confirmation window shows (close box run)"
    fi
    drv_stop

    # Asked to close as a task manager does (SIGTERM; a bare WM_CLOSE under
    # Wine), then the end of the session, while confirming and installing.
    local ending phase what next
    for ending in ask_to_close end_session; do
        for phase in confirmation progress; do
            what="asked to close as a task manager does"
            [[ $ending == end_session ]] && what="the end of the session"
            next=$TITLE_PROGRESS
            [[ $phase == progress ]] && next=$TITLE_PARTITION
            drv_launch
            if reach "$phase"; then
                "drv_$ending"
                check "$what at the $phase window ends the program with status 0, no new window" \
                    ends_with_no_new_window "$next"
            else
                fail "the $phase window shows ($what)"
            fi
            drv_stop
            if [[ $ending == end_session && $phase != progress ]] && drv_can display_ends_with_session; then
                drv_cleanup
                drv_start "$layout" || { fail "a new session starts"; return 1; }
            fi
        done
    done
}

case $runs in
all) long_run || { drv_cleanup; layout=''; }; short_runs ;;
long) long_run ;;
short) short_runs ;;
esac
drv_cleanup
finish
