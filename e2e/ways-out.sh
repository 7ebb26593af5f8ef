#!/usr/bin/env bash
# Every way out in every phase: the real program on one monitor of private
# sessions (e2e/lib/driver.sh; E2E_PLATFORM picks the platform). Each cell of
# the table is one way out (drv_ways_out: on X11 the close box, Alt+F4, the
# window menu's Close, wmctrl -c, SIGTERM, SIGINT, SIGHUP, the end of an xsm
# session, the display going away and the window manager's Iconify; under
# Wine the close box, Alt+F4, the system menu's Close, taskkill, the end of
# the session and the display going away) taken in one phase of a run; the
# script checks what follows and prints the table.
#
#   e2e/ways-out.sh PROGRAM [ROW... | ROW@PHASE...]
#
# PROGRAM is the Linux binary, or under Wine the Windows build folder (the
# program and the window inspector are built there). A cell is ROW@PHASE (for
# example altf4@partition); a row alone means that row in every phase
# (endsession is the session's row). Without arguments: the whole table where
# the platform runs cells side by side (X11, about 2.5 minutes); where cells
# run one after another (Wine: its prefix is shared), every row in the
# language, partition and message box phases (the display's row only in the
# first), about 3 minutes, and with E2E_LONG=1 the whole table, about half an
# hour. Exit status 0 when every cell did what it should, 1 when one did not,
# 77 when a tool is missing.
#
# What each cell must do:
#   hand over  the language window (also while it pauses) gives way to the
#              confirmation window, the confirmation window to the progress
#              window: exactly one of the next window, in front
#   refused    nothing changes: the window stays, on top, no window is added
#              or taken away
#   box closes the message box goes as its OK does; the progress window stays
#   ends       the program ends with status 0, no window mapped on the way
#              out (X11's end of the session: and nothing written); when the
#              display goes under Wine, Wine ends it with a status of its own
#   backdrop   the revealed backdrop, which has no close of its own, unloads;
#              the progress window stays in front, and Shift+Esc ends the run
#   comes back a window the window manager minimizes is shown again at once
#
# Faults these cells found, fixed: with the Windows key's box up, a signal or
# the end of the session aborted the program (the box was freed with its
# window off the stack); the session's end never reached the program; the
# display going away ended it with status 1; a click on the revealed
# backdrop left the progress window over it (half the runs); a minimized
# window stayed hidden behind the backdrop.
#
# Each cell starts the program afresh. Side by side, each runs on a display
# of its own: the cells after the reveal (85 s into a run) all at once, the
# others E2E_LANES at a time (4 by default) meanwhile. One after another,
# they share a session, which the display's cells end: those come last.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/driver.sh
source "$here/lib/driver.sh"

if (($# < 1)); then
    echo "usage: $0 PROGRAM [ROW... | ROW@PHASE...]" >&2
    exit 2
fi
drv_need_tools ways-out
need_tools ways-out xev # the driver's count of mapped windows

PHASES=(language pausing confirming progress partition msgbox resumed revealed backdrop)
ROWS=()
declare -A ROW_KIND=() ROW_NAME=()
while read -r row kind tools what; do
    ROWS+=("$row") ROW_KIND[$row]=$kind ROW_NAME[$row]=$what
    # shellcheck disable=SC2086 # comma-separated names
    [[ $tools == - ]] || need_tools ways-out ${tools//,/ }
done < <(drv_ways_out)

out=$(mktemp -d "${TMPDIR:-/tmp}/zelor-ways-out.XXXXXX")
trap 'jobs -p | xargs -r kill 2>/dev/null; wait; drv_cleanup; rm -rf "$out"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

drv_program "$1" || { fail "the program can be had"; finish; }
shift

# --- One cell ---------------------------------------------------------------------

session='' launched=0 front=''

# Says what there is instead of the language window.
no_language_window() {
    note "no language window $(($(now_ms) - launched)) ms after the start"
    if drv_running; then
        note "the program runs, $(ps -o etimes=,time=,stat= -p "$DRV_PID" | tr -s ' ') (seconds, CPU time, state); windows: $(drv_titles | paste -sd, -)"
    else
        note "the program ended"
    fi
    note "load: $(cut -d' ' -f1-3 /proc/loadavg)"
}

# Sets front to the title of the window that takes the row in PHASE.
reach() {
    local phase=$1 ok_ms i
    drv_window "$TITLE_LANGUAGE" 30 || { no_language_window; return 1; }
    note "the language window after $(($(now_ms) - launched)) ms"
    front=$TITLE_LANGUAGE
    [[ $phase == language ]] && { sleep 0.5; return 0; }
    sleep 0.3
    drv_press language/OK
    [[ $phase == pausing ]] && return 0
    drv_window "$TITLE_CONFIRMATION" 10 || { note "no confirmation window"; return 1; }
    front=$TITLE_CONFIRMATION
    sleep 0.5
    [[ $phase == confirming ]] && return 0
    drv_press confirmation/Install
    drv_window "$TITLE_PROGRESS" 10 || { note "no progress window"; return 1; }
    front=$TITLE_PROGRESS
    sleep 0.5
    [[ $phase == progress ]] && return 0
    drv_window "$TITLE_PARTITION" 20 || { note "no partition window"; return 1; }
    front=$TITLE_PARTITION
    sleep 0.5
    [[ $phase == partition ]] && return 0
    drv_press partition/OK
    ok_ms=$(now_ms)
    drv_gone "$TITLE_PARTITION" 5 || { note "the partition window stays"; return 1; }
    front=$TITLE_PROGRESS
    sleep 0.3
    if [[ $phase == msgbox ]]; then
        drv_key "$TITLE_PROGRESS" super
        drv_window "$TITLE_WARNING" 5 || { note "no message box"; return 1; }
        front=$TITLE_WARNING
        sleep 0.3
        return 0
    fi
    [[ $phase == resumed ]] && return 0
    # The last step comes 76.55 s after the partition window's OK, and
    # enables the backdrop, which takes the focus from then on.
    sleep_until_ms $((ok_ms + 76000))
    for ((i = 0; i < 100; i++)); do
        drv_enabled "$TITLE_BACKDROP" && break
        sleep 0.1
    done
    drv_enabled "$TITLE_BACKDROP" || { note "no reveal"; return 1; }
    sleep 0.3
    [[ $phase == revealed ]] && return 0
    front=$TITLE_BACKDROP
    for ((i = 0; i < 3; i++)); do
        drv_click "$TITLE_BACKDROP" 30 30
        sleep 0.5
        QUIET=1 drv_on_top "$TITLE_BACKDROP" && return 0
    done
    note "the backdrop did not come to the front"
    return 1
}

# What must follow ROW in PHASE.
expected() {
    local row=$1 phase=$2
    case ${ROW_KIND[$row]} in
    ends) echo ends ;;
    # No window of ours can be minimized, but a window manager may offer it
    # on every one; a window minimized behind a backdrop, with no taskbar to
    # show it, stranded the user. While the language window pauses, its tick
    # hands over meanwhile.
    minimize) if [[ $phase == pausing ]]; then echo 'hands over'; else echo 'comes back'; fi ;;
    *) expected_on_close "$phase" ;;
    esac
}

# Prints "RESULT ok|FAIL ms what" for one try; status 2 when the phase was
# over before the row was taken or judged.
try_cell() {
    local row=$1 phase=$2 before='' after maps=0 t0 ms='' status expect
    drv_prepare_way_out "$row" || { echo "RESULT FAIL - the way out could not be prepared"; return 0; }
    launched=$(now_ms)
    drv_launch
    reach "$phase" || { echo "RESULT FAIL - phase not reached"; return 0; }
    # No judgement of the short pause compares the windows: it is not spent
    # on listing them.
    [[ $phase == pausing ]] || before=$(drv_titles)
    [[ ${ROW_KIND[$row]} == ends ]] && maps=$(drv_maps_seen)
    t0=$(now_ms)
    if [[ $phase == pausing ]]; then
        drv_take_way_out "$row" "$front" hurry
    else
        drv_take_way_out "$row" "$front"
    fi
    status=$?
    # The language window's tick may have come first while it paused.
    ((status == 1 || status == 3)) && [[ $phase == pausing ]] && ! drv_shown "$front" && status=2
    ((status == 2)) && return 2
    if ((status == 3)); then
        # The backdrop alone has no title bar, hence no close box and no
        # system menu.
        [[ $front == "$TITLE_BACKDROP" ]] && { echo "RESULT ok - the backdrop has none"; return 0; }
        echo "RESULT FAIL - the window has none"
        return 0
    fi
    ((status == 0)) || { echo "RESULT FAIL - the way out could not be taken"; return 0; }

    expect=$(expected "$row" "$phase")
    local ok=1 why='' writes
    case $expect in
    ends)
        if drv_wait_end 10; then
            ms=$(($(now_ms) - t0))
            if [[ $row == display ]] && ! drv_can answer_display_loss; then
                ((DRV_STATUS < 128)) || { ok=0 why="status $DRV_STATUS"; }
                expect="ends (the platform's status $DRV_STATUS)"
            else
                [[ $DRV_STATUS == 0 ]] || { ok=0 why="status $DRV_STATUS"; }
            fi
        else
            ok=0 why='still running'
        fi
        if [[ $row != display ]] && (($(drv_maps_seen) > maps)); then
            ok=0 why="${why:+$why, }a window mapped on the way out"
        fi
        if [[ $row == session ]] && drv_can strace; then
            writes=$(drv_written | head -n2)
            [[ -z $writes ]] || { ok=0 why="${why:+$why, }wrote: $writes"; }
        fi
        ;;
    'hands over')
        local next
        if [[ $phase == confirming ]]; then next=$TITLE_PROGRESS; else next=$TITLE_CONFIRMATION; fi
        if drv_window "$next" 5; then
            ms=$(($(now_ms) - t0))
            sleep 1
            drv_gone "$front" 2 || { ok=0 why='the closed window stays'; }
            (($(drv_count "$next") == 1)) || { ok=0 why="${why:+$why, }$(drv_count "$next") of the next window"; }
            (($(drv_count "$TITLE_BACKDROP") == 1)) || { ok=0 why="${why:+$why, }$(drv_count "$TITLE_BACKDROP") backdrops"; }
            drv_on_top "$next" || { ok=0 why="${why:+$why, }the next window is not in front"; }
        else
            ok=0 why='no next window'
        fi
        drv_running || { ok=0 why="${why:+$why, }the program ended"; }
        # A way out that came after the tick while the language window paused
        # closed the confirmation window instead; on a loaded machine the
        # confirmation window's hand-over can be judged after the partition
        # window came over the progress window.
        if ((!ok)); then
            [[ $phase == pausing ]] && drv_shown "$TITLE_PROGRESS" && return 2
            [[ $phase == confirming ]] && drv_shown "$TITLE_PARTITION" && return 2
        fi
        ;;
    refused | 'comes back')
        sleep 1
        after=$(drv_titles)
        drv_running || { ok=0 why='the program ended'; }
        [[ $after == "$before" ]] || { ok=0 why="${why:+$why, }$(windows_changed "$before" "$after")"; }
        drv_shown "$front" && drv_on_top "$front" || { ok=0 why="${why:+$why, }not in front"; }
        # The progress phase ends with the partition window, about 6.5 s in;
        # on a loaded machine the judgement can end after that, when it can
        # no longer tell a refusal from the run going on.
        ((ok)) || [[ $phase != progress ]] || (($(drv_count "$TITLE_PARTITION") == 0)) || return 2
        ;;
    'box closes')
        if drv_gone "$front" 3; then ms=$(($(now_ms) - t0)); else ok=0 why='the box stays'; fi
        sleep 0.5
        drv_running || { ok=0 why="${why:+$why, }the program ended"; }
        drv_on_top "$TITLE_PROGRESS" || { ok=0 why="${why:+$why, }the progress window is not in front"; }
        ;;
    'backdrop unloads')
        if drv_gone "$front" 5; then ms=$(($(now_ms) - t0)); else ok=0 why='the backdrop stays'; fi
        sleep 0.5
        drv_running || { ok=0 why="${why:+$why, }the program ended"; }
        drv_on_top "$TITLE_PROGRESS" || { ok=0 why="${why:+$why, }the progress window is not in front"; }
        drv_key "$TITLE_PROGRESS" shift+Escape
        drv_wait_end 5 && [[ $DRV_STATUS == 0 ]] || { ok=0 why="${why:+$why, }Shift+Esc did not end it"; }
        ;;
    esac
    if ((ok)); then echo "RESULT ok ${ms:--} $expect"; else echo "RESULT FAIL ${ms:--} $expect: $why"; fi
}

# Side by side, each try has a session of its own; one after another, the
# tries share one until a display's row takes it away.
cell() {
    local row=$1 phase=$2 status
    for _ in 1 2 3 4 5; do
        if [[ -z $session ]]; then
            drv_start one >/dev/null 2>&1 || { echo "RESULT FAIL - no session"; return; }
            drv_watch_maps
            session=1
        fi
        try_cell "$row" "$phase"
        status=$?
        if drv_can side_by_side || [[ $row == display ]]; then
            drv_cleanup
            session=''
        else
            drv_stop
        fi
        ((status == 2)) || return 0
        note "the phase was over before the way out or its judgement: again"
    done
    echo "RESULT FAIL - the phase was over each time before the way out or its judgement"
}

# --- The table ----------------------------------------------------------------------

cells=()
if (($# == 0)); then
    for row in "${ROWS[@]}"; do
        for phase in "${PHASES[@]}"; do
            if drv_can side_by_side || [[ ${E2E_LONG:-0} == 1 ]]; then
                cells+=("$row@$phase")
            elif [[ $phase == language || ($row != display && ($phase == partition || $phase == msgbox)) ]]; then
                cells+=("$row@$phase")
            fi
        done
    done
else
    for arg in "$@"; do
        [[ $arg == endsession* ]] && arg=session${arg#endsession}
        [[ -n ${ROW_KIND[${arg%@*}]:-} ]] || { echo "ways-out: no row '${arg%@*}' here: ${ROWS[*]}" >&2; exit 2; }
        if [[ $arg == *@* ]]; then
            [[ " ${PHASES[*]} " == *" ${arg#*@} "* ]] || { echo "ways-out: no phase '${arg#*@}': ${PHASES[*]}" >&2; exit 2; }
            cells+=("$arg")
        else
            for phase in "${PHASES[@]}"; do cells+=("$arg@$phase"); done
        fi
    done
fi

started=$(now_ms)
if drv_can side_by_side; then
    # The long cells first, so that the short ones fill the lanes meanwhile.
    mapfile -t cells < <(printf '%s\n' "${cells[@]}" | awk -F@ '
        { w = ($2 == "revealed" || $2 == "backdrop") ? 0 : ($2 == "msgbox" || $2 == "resumed") ? 1 : 2; print w " " $0 }' |
        sort -s -k1,1n | cut -d' ' -f2)
    lanes=${E2E_LANES:-4}
    echo "ways-out: ${#cells[@]} cells, $lanes at a time"
    # The cells after the reveal wait most of their 85 s: they all start at
    # once, beside the lanes of the others, a second apart, not as one burst
    # of eighteen sessions and programs on a machine of two CPUs.
    long=0
    for c in "${cells[@]}"; do
        if [[ $c == *@revealed || $c == *@backdrop ]]; then
            (trap drv_cleanup EXIT; cell "${c%@*}" "${c#*@}") >"$out/$c" 2>&1 &
            long=$((long + 1))
            sleep 1
            continue
        fi
        while (($(jobs -rp | wc -l) >= lanes + long)); do wait -n; done
        (trap drv_cleanup EXIT; cell "${c%@*}" "${c#*@}") >"$out/$c" 2>&1 &
    done
    wait
else
    mapfile -t cells < <(printf '%s\n' "${cells[@]}" | grep -v '^display@'; printf '%s\n' "${cells[@]}" | grep '^display@')
    echo "ways-out: ${#cells[@]} cells, one after another"
    for c in "${cells[@]}"; do cell "${c%@*}" "${c#*@}" >"$out/$c" 2>&1; done
fi

declare -A result=()
for row in "${ROWS[@]}"; do
    for phase in "${PHASES[@]}"; do
        c=$row@$phase
        [[ -f $out/$c ]] || continue
        line=$(grep '^RESULT ' "$out/$c" | tail -n1)
        [[ -n $line ]] || line="RESULT FAIL - no result"
        read -r _ verdict ms what <<<"$line"
        [[ $ms == - ]] && ms=''
        if [[ $verdict == ok ]]; then
            pass "${ROW_NAME[$row]} in phase $phase: $what${ms:+ (${ms} ms)}"
            result[$c]=$what
        else
            fail "${ROW_NAME[$row]} in phase $phase" "$what${ms:+, $ms ms}"
            result[$c]=FAIL
            grep -v '^RESULT ' "$out/$c" | sed 's/^/     | /' | tail -n 8
        fi
        [[ $ms =~ ^[0-9]+$ ]] && result[$c]+=" $ms"
    done
done

echo
echo "| | $(printf '%s | ' "${PHASES[@]}")"
echo "|---$(printf '|---%.0s' "${PHASES[@]}")|"
for row in "${ROWS[@]}"; do
    line="| ${ROW_NAME[$row]} |"
    for phase in "${PHASES[@]}"; do line+=" ${result[$row@$phase]:-} |"; done
    echo "$line"
done
echo
echo "the table took $((($(now_ms) - started) / 1000)) s; the language window came $(
    cat "$out"/* | sed -n 's/.*the language window after \([0-9]*\) ms.*/\1/p' | sort -n |
        awk '{ a[NR] = $1 } END { if (NR) printf "after %d ms (median), %d ms at most, of %d starts", a[int((NR + 1) / 2)], a[NR], NR }'
)"
finish
