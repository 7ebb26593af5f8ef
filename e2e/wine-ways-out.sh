#!/usr/bin/env bash
# Every way out in every phase, under Wine: zelor-os.exe on one monitor of a
# private Wine session (e2e/lib/wine-session.sh), the table of e2e/ways-out.sh with
# Windows' ways: the close box, Alt+F4, the system menu's Close (Alt+Space,
# C), a bare WM_CLOSE to every window (taskkill without /F, as the task
# manager's End task), the end of the session (WM_QUERYENDSESSION and
# WM_ENDSESSION, wineboot --end-session) and the display going away (Wine's X
# server killed).
#
#   e2e/wine-ways-out.sh BUILD_DIR [ROW... | ROW@PHASE...]
#
# BUILD_DIR is a Windows build tree (windows preset); zelor-os.exe and the
# window inspector are built there. Cells run one after the other, each from
# a fresh start (the Wine prefix is shared), about 10 s each, 85 s after the
# reveal. Without arguments: every row in the language, partition and
# message box phases (the display's row only in the first), about 2 minutes;
# with E2E_LONG=1 the whole table, about half an hour. Exit status 0 when every
# cell did what it should, 1 when one did not, 77 when a tool is missing.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/wine-session.sh
source "$here/lib/wine-session.sh"

if (($# < 1)); then
    echo "usage: $0 BUILD_DIR [ROW... | ROW@PHASE...]" >&2
    exit 2
fi
build=$1
shift
for tool in wine wineserver x86_64-w64-mingw32-g++-posix Xvfb xdotool xwininfo xprop xev; do
    command -v "$tool" >/dev/null || { echo "wine-ways-out: $tool is missing: skipped" >&2; exit 77; }
done

trap ws_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# shellcheck source=lib/wine-program.sh
source "$here/lib/wine-program.sh"
# shellcheck source=lib/program.sh
source "$here/lib/program.sh"

ws_build "$build" wine-ways-out || { fail "the Windows programs build"; finish; }
program=$WS_PROGRAM

PHASES=(language pausing confirming progress partition msgbox resumed revealed backdrop)
ROWS=(closebox altf4 menu taskkill endsession display)
declare -A ROW_NAME=(
    [closebox]='the close box' [altf4]='Alt+F4' [menu]="the system menu's Close"
    [taskkill]='a bare WM_CLOSE to every window (taskkill)' [endsession]='end of the session (WM_QUERYENDSESSION, WM_ENDSESSION)'
    [display]='the display goes away')
is_ending_row() { [[ $1 == taskkill || $1 == endsession || $1 == display ]]; }

# --- One cell --------------------------------------------------------------------

pid='' winpid='' front='' ok_ms=0
session_up=0
xev_log=''

session() {
    ((session_up)) && return 0
    ws_start one >/dev/null 2>&1 || return 1
    xev_log=$XS_DIR/xev.log
    xev -root -event substructure >"$xev_log" 2>/dev/null &
    XS_PIDS+=($!)
    session_up=1
}

end_session_of_wine() { ws_cleanup; session_up=0; }

visible() { ws_inspect --title "$1" --visible --no-children 2>/dev/null | head -n1 | grep .; }
# The visible top-level windows of the program, by title.
titles() { ws_inspect --pid "$winpid" --visible --no-children 2>/dev/null | cut -f3 | sort; }
enabled_backdrop() { [[ $(ws_field "$(visible "$TITLE_BACKDROP")" enabled) == 1 ]]; }

reach() {
    local phase=$1 line
    line=$(ws_wait_title "$TITLE_LANGUAGE" 30) || { note "no language window"; return 1; }
    winpid=$(ws_field "$line" pid)
    front=$TITLE_LANGUAGE
    sleep 0.5
    [[ $phase == language ]] && return 0
    ws_inspect --click OK --title "$TITLE_LANGUAGE" >/dev/null
    [[ $phase == pausing ]] && return 0
    ws_wait_title "$TITLE_CONFIRMATION" 10 >/dev/null || { note "no confirmation window"; return 1; }
    front=$TITLE_CONFIRMATION
    sleep 0.5
    [[ $phase == confirming ]] && return 0
    ws_inspect --click Install --title "$TITLE_CONFIRMATION" >/dev/null
    ws_wait_title "$TITLE_PROGRESS" 10 >/dev/null || { note "no progress window"; return 1; }
    front=$TITLE_PROGRESS
    sleep 0.5
    [[ $phase == progress ]] && return 0
    ws_wait_title "$TITLE_PARTITION" 20 >/dev/null || { note "no partition window"; return 1; }
    front=$TITLE_PARTITION
    sleep 0.5
    [[ $phase == partition ]] && return 0
    # Its visible OK is the second; the first lies below the client area.
    local ox oy ow oh
    read -r ox oy ow oh < <(ws_inspect --title "$TITLE_PARTITION" | awk -F'\t' '$3 == "&OK" { print $4 }' | tail -n1 | tr ',' ' ')
    ws_click $((ox + ow / 2)) $((oy + oh / 2))
    ok_ms=$(now_ms)
    ws_gone "$TITLE_PARTITION" 5 || { note "the partition window stays"; return 1; }
    front=$TITLE_PROGRESS
    sleep 0.3
    if [[ $phase == msgbox ]]; then
        ws_focus "$TITLE_PROGRESS" && ws_key super
        ws_wait_title "$TITLE_WARNING" 5 >/dev/null || { note "no message box"; return 1; }
        front=$TITLE_WARNING
        sleep 0.3
        return 0
    fi
    [[ $phase == resumed ]] && return 0
    # The last step comes 76.55 s after the partition window's OK, and
    # enables the backdrop.
    local left=$((ok_ms + 76000 - $(now_ms))) i
    ((left > 0)) && sleep "$((left / 1000)).$(printf '%03d' $((left % 1000)))"
    for ((i = 0; i < 30; i++)); do
        enabled_backdrop && break
        sleep 0.3
    done
    enabled_backdrop || { note "no reveal"; return 1; }
    sleep 0.3
    [[ $phase == revealed ]] && return 0
    ws_click 30 30
    sleep 0.5
    front=$TITLE_BACKDROP
    is_foreground "$TITLE_BACKDROP" || { note "the backdrop did not come to the front"; return 1; }
}

# The close box lies at the right end of Wine's own title bar.
click_close_box() {
    local line x y w h cy
    line=$(visible "$1") || return 1
    read -r x y w h < <(rect_of "$line" rect)
    read -r _ cy _ _ < <(rect_of "$line" client)
    ((cy > y)) || return 1
    ws_click $((x + w - (cy - y) / 2 - 2)) $((y + (cy - y) / 2))
}

act() {
    case $1 in
    closebox) click_close_box "$front" ;;
    altf4) ws_focus "$front" && ws_key alt+F4 ;;
    menu)
        # The language window's tick may come first while it pauses; then
        # the C would press the confirmation window's Continue.
        ws_focus "$front" && ws_key alt+space && sleep 0.3 || return 1
        [[ $(ws_inspect --visible --no-children | awk -F'\t' '$2 == "#32768"' | head -n1) ]] || {
            [[ $front == "$TITLE_BACKDROP" ]] && return 1
            return 2
        }
        ws_key c
        ;;
    taskkill) ws_taskkill "$winpid" ;;
    endsession) ws_end_session ;;
    display) kill -KILL "$XS_XVFB_PID" ;;
    esac
}

maps_since() { tail -c +"$(($1 + 1))" "$xev_log" | grep -c '^MapNotify'; }

# Prints "RESULT ok|FAIL ms what".
try_cell() {
    local row=$1 phase=$2 before after mark t0 ms='' status
    session || { echo "RESULT FAIL - no Wine session"; return 0; }
    ws_spawn "$program"
    pid=$XS_LAST_PID
    reach "$phase" || { echo "RESULT FAIL - phase not reached"; return 0; }
    before=$(titles)
    mark=$(stat -c %s "$xev_log")
    t0=$(now_ms)
    act "$row"
    status=$?
    ((status == 2)) && return 2
    if ((status != 0)); then
        [[ $row == closebox || $row == menu ]] && [[ $phase == backdrop ]] &&
            { echo "RESULT ok - no close box or system menu"; return 0; }
        echo "RESULT FAIL - the command could not be given"; return 0
    fi
    local expect
    if is_ending_row "$row"; then
        expect=ends
    else
        expect=$(expected_on_close "$phase")
    fi
    local ok=1 why=''
    case $expect in
    ends)
        if xs_wait_exit "$pid" 10; then
            ms=$(($(now_ms) - t0))
            # Wine ends its processes itself when its X server goes (status
            # 1); Windows has no such event for the program to answer.
            if [[ $row == display ]]; then
                ((XS_EXIT_STATUS < 128)) || { ok=0 why="status $XS_EXIT_STATUS"; }
                expect="ends (Wine's status $XS_EXIT_STATUS)"
            else
                [[ $XS_EXIT_STATUS == 0 ]] || { ok=0 why="status $XS_EXIT_STATUS"; }
            fi
        else
            ok=0 why='still running'
        fi
        if [[ $row != display ]] && (($(maps_since "$mark") > 0)); then
            ok=0 why="${why:+$why, }a window mapped on the way out"
        fi
        ;;
    'hands over')
        local next
        if [[ $phase == confirming ]]; then next=$TITLE_PROGRESS; else next=$TITLE_CONFIRMATION; fi
        if ws_wait_title "$next" 5 >/dev/null; then
            ms=$(($(now_ms) - t0))
            sleep 1
            ws_gone "$front" 2 || { ok=0 why='the closed window stays'; }
            after=$(titles)
            (($(grep -cxF "$next" <<<"$after") == 1)) || { ok=0 why="${why:+$why, }not one '$next'"; }
            (($(grep -cxF "$TITLE_BACKDROP" <<<"$after") == 1)) || { ok=0 why="${why:+$why, }not one backdrop"; }
            is_foreground "$next" || { ok=0 why="${why:+$why, }the next window is not in front"; }
        else
            ok=0 why='no next window'
        fi
        xs_alive "$pid" || { ok=0 why="${why:+$why, }the program ended"; }
        ;;
    refused)
        sleep 1
        after=$(titles)
        xs_alive "$pid" || { ok=0 why='the program ended'; }
        [[ $after == "$before" ]] || { ok=0 why="${why:+$why, }$(windows_changed "$before" "$after")"; }
        is_foreground "$front" || { ok=0 why="${why:+$why, }not in front"; }
        ;;
    'box closes')
        if ws_gone "$TITLE_WARNING" 3; then ms=$(($(now_ms) - t0)); else ok=0 why='the box stays'; fi
        sleep 0.5
        xs_alive "$pid" || { ok=0 why="${why:+$why, }the program ended"; }
        is_foreground "$TITLE_PROGRESS" || { ok=0 why="${why:+$why, }the progress window is not in front"; }
        ;;
    'backdrop unloads')
        if ws_gone "$TITLE_BACKDROP" 3; then ms=$(($(now_ms) - t0)); else ok=0 why='the backdrop stays'; fi
        sleep 0.5
        xs_alive "$pid" || { ok=0 why="${why:+$why, }the program ended"; }
        is_foreground "$TITLE_PROGRESS" || { ok=0 why="${why:+$why, }the progress window is not in front"; }
        ws_focus "$TITLE_PROGRESS" && ws_key shift+Escape
        xs_wait_exit "$pid" 5 && [[ $XS_EXIT_STATUS == 0 ]] || { ok=0 why="${why:+$why, }Shift+Esc did not end it"; }
        ;;
    esac
    if ((ok)); then echo "RESULT ok ${ms:--} $expect"; else echo "RESULT FAIL ${ms:--} $expect: $why"; fi
}

cell() {
    local status
    for _ in 1 2 3; do
        try_cell "$@"
        status=$?
        # Nothing of a cell may stay for the next one.
        xs_alive "$pid" && { xs_stop "$pid" 2; wait "$pid" 2>/dev/null; }
        [[ $1 == display ]] && end_session_of_wine
        ((status == 2)) || return 0
        note "the phase was over before the command: again"
    done
    echo "RESULT FAIL - the phase was over each time before the command"
}

# --- The table ----------------------------------------------------------------------

cells=()
if (($# == 0)); then
    for row in "${ROWS[@]}"; do
        for phase in "${PHASES[@]}"; do
            if [[ ${E2E_LONG:-0} == 1 ]]; then
                cells+=("$row@$phase")
            elif [[ $phase == language || ($row != display && ($phase == partition || $phase == msgbox)) ]]; then
                cells+=("$row@$phase")
            fi
        done
    done
else
    for arg in "$@"; do
        if [[ $arg == *@* ]]; then cells+=("$arg"); else for phase in "${PHASES[@]}"; do cells+=("$arg@$phase"); done; fi
    done
fi
# The display's cells end the Wine session: they come last.
mapfile -t cells < <(printf '%s\n' "${cells[@]}" | grep -v '^display@'; printf '%s\n' "${cells[@]}" | grep '^display@')

started=$(now_ms)
echo "wine-ways-out: ${#cells[@]} cells"
declare -A result=()
cell_log=$(mktemp "${TMPDIR:-/tmp}/zelor-wine-cell.XXXXXX")
for c in "${cells[@]}"; do
    cell "${c%@*}" "${c#*@}" >"$cell_log" 2>&1
    line=$(grep '^RESULT ' "$cell_log" | tail -n1)
    [[ -n $line ]] || line="RESULT FAIL - no result"
    read -r _ verdict ms what <<<"$line"
    [[ $ms == - ]] && ms=''
    if [[ $verdict == ok ]]; then
        pass "${ROW_NAME[${c%@*}]} in phase ${c#*@}: $what${ms:+ (${ms} ms)}"
        result[$c]=$what
    else
        fail "${ROW_NAME[${c%@*}]} in phase ${c#*@}" "$what${ms:+, $ms ms}"
        result[$c]=FAIL
        grep -v '^RESULT' "$cell_log" | tail -n 5
    fi
    [[ $ms =~ ^[0-9]+$ ]] && result[$c]+=" $ms"
done
rm -f "$cell_log"

echo
echo "| | $(printf '%s | ' "${PHASES[@]}")"
echo "|---$(printf '|---%.0s' "${PHASES[@]}")|"
for row in "${ROWS[@]}"; do
    line="| ${ROW_NAME[$row]} |"
    for phase in "${PHASES[@]}"; do line+=" ${result[$row@$phase]:-} |"; done
    echo "$line"
done
echo
echo "the table took $((($(now_ms) - started) / 1000)) s"
finish
