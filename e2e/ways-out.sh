#!/usr/bin/env bash
# Every way out in every phase, on Linux: the real program on private Xvfb
# sessions with openbox, one monitor. Each cell of the table below is one
# close command, close request, signal or end of the session given in one
# phase of a run; the script checks what follows and prints the table.
#
#   e2e/ways-out.sh PATH/TO/zelor-os [ROW... | CELL...]
#
# A cell is ROW@PHASE (for example altf4@partition); a row alone means that
# row in every phase. Without arguments, the whole table. Exit status 0 when
# every cell did what it should, 1 when one did not, 77 when a tool is
# missing.
#
# What each cell must do:
#   hand over  the language window (also while it pauses) gives way to the
#              confirmation window, the confirmation window to the progress
#              window: exactly one of the next window, in front
#   refused    nothing changes: the window stays, one of ours is in front, no
#              window is added
#   box closes the message box goes as its OK does; the progress window stays
#   ends       the program ends with status 0, no window of its own mapped on
#              the way out (the end-of-session cells: and nothing written)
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
# Each cell starts the program afresh and runs on a display of its own: the
# cells after the reveal (85 s into a run) all at once, the others E2E_LANES
# at a time (4 by default) meanwhile. The whole table takes about 2 minutes.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/x11-session.sh
source "$here/lib/x11-session.sh"
# shellcheck source=lib/x11-windows.sh
source "$here/lib/x11-windows.sh"
# shellcheck source=lib/report.sh
source "$here/lib/report.sh"
# shellcheck source=lib/program.sh
source "$here/lib/program.sh"

if (($# < 1)) || [[ ! -x $1 ]]; then
    echo "usage: $0 PATH/TO/zelor-os [ROW... | ROW@PHASE...]" >&2
    exit 2
fi
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
for tool in Xvfb openbox xdotool xwininfo xprop xev wmctrl xsm strace; do
    command -v "$tool" >/dev/null || { echo "ways-out: $tool is missing: skipped" >&2; exit 77; }
done

PHASES=(language pausing confirming progress partition msgbox resumed revealed backdrop)
ROWS=(closebox altf4 menu wmctrl sigterm sigint sighup session display minimize)
declare -A ROW_NAME=(
    [closebox]='the close box' [altf4]='Alt+F4' [menu]="the window menu's Close"
    [wmctrl]='WM_DELETE_WINDOW from another program (wmctrl -c)' [sigterm]=SIGTERM [sigint]=SIGINT
    [sighup]=SIGHUP [session]='end of the session (xsm)' [display]='the display goes away'
    [minimize]="the window manager's Iconify")
is_ending_row() { [[ $1 == sig* || $1 == session || $1 == display ]]; }


# --- One cell, on a display of its own ----------------------------------------

pid=''
backdrop=''
launched=0
xev_log=''
front=''

# The program, with a HOME, XDG_RUNTIME_DIR and TMPDIR of its own; in the
# session's cells joined to a session manager, under strace.
launch() {
    local row=$1 run=$XS_DIR/run
    mkdir -p "$run/home" "$run/runtime" "$run/tmp"
    chmod 0700 "$run/runtime"
    local -a env=(env HOME="$run/home" XDG_RUNTIME_DIR="$run/runtime" TMPDIR="$run/tmp")
    if [[ $row == session ]]; then
        # xsm starts what .xsmstartup names with the session's address.
        printf '%s\n' "sh -c 'echo \$SESSION_MANAGER >$XS_DIR/sm'" >"$HOME/.xsmstartup"
        xs_spawn xsm
        xsm_pid=$XS_LAST_PID
        local i
        for ((i = 0; i < 100; i++)); do
            [[ -s $XS_DIR/sm ]] && break
            sleep 0.1
        done
        [[ -s $XS_DIR/sm ]] || { note "xsm gave no session address"; return 1; }
        # The program's runtime folder is not the session's: the session
        # manager's key is named.
        env+=(SESSION_MANAGER="$(<"$XS_DIR/sm")" ICEAUTHORITY="$XDG_RUNTIME_DIR/ICEauthority" strace -f -qq -o "$XS_DIR/strace.log" -e trace=%file)
    fi
    launched=$(now_ms)
    xs_spawn "${env[@]}" "$program" >"$XS_DIR/program.log" 2>&1
    pid=$XS_LAST_PID
}

program_pid() { xs_process_named "$pid" zelor-os; }

ours() { xs_find_windows "$1" "$(program_pid)"; }
count() { ours "$1" | grep -c .; }
# Where a window is looked at, which moves the pointer there: its centre, but
# on the backdrop a spot near its corner. The backdrop's centre is its Quit
# button, whose tooltip, shown 700 ms later, would come and go in the middle
# of a cell.
spot() {
    local x y w h
    read -r x y w h < <(xs_geometry "$1")
    if [[ $1 == "$backdrop" ]]; then
        echo "$((x + BACKDROP_SPOT)) $((y + BACKDROP_SPOT))"
    else
        echo "$((x + w / 2)) $((y + h / 2))"
    fi
}
BACKDROP_SPOT=30
# shellcheck disable=SC2046 # a point is two words
in_front() { xs_on_top_at "$1" $(spot "$1"); }
# What the user sees where WID is looked at, instead of it.
# shellcheck disable=SC2046 # a point is two words
seen_instead() { xs_seen_at $(spot "$1"); }
alive() { xs_alive "$pid"; }

# Every window of ours that is mapped, by title. (With a pattern, even an
# empty one, xdotool's --pid also lets through every window without a
# _NET_WM_PID: the root window and the window manager's own.)
our_titles() {
    local p w
    p=$(program_pid) || return 0
    for w in $(xdotool search --onlyvisible --pid "$p" 2>/dev/null); do
        xdotool getwindowname "$w" 2>/dev/null
        echo
    done | grep . | sort
}

# Says what there is instead of the language window.
no_language_window() {
    local p
    note "no language window $(($(now_ms) - launched)) ms after the start"
    if ! alive; then
        note "the program ended: $(tail -n3 "$XS_DIR/program.log" | tr '\n' ' ')"
    elif p=$(program_pid); then
        note "the program runs, $(ps -o etimes=,time=,stat= -p "$p" | tr -s ' ') (seconds, CPU time, state); windows: $(our_titles | tr '\n' ',')"
    fi
    note "load: $(cut -d' ' -f1-3 /proc/loadavg)"
}

# Sets front to the window that takes the row's command in PHASE.
reach() {
    local phase=$1 w
    w=$(xs_wait_window "$TITLE_LANGUAGE" 20) || { no_language_window; return 1; }
    note "the language window after $(($(now_ms) - launched)) ms"
    front=$w
    [[ $phase == language ]] && { sleep 0.5; return 0; }
    sleep 0.3
    xs_click_button language/OK "$w"
    [[ $phase == pausing ]] && return 0
    front=$(xs_wait_window "$TITLE_CONFIRMATION" 10) || { note "no confirmation window"; return 1; }
    sleep 0.5
    xs_measure_scale "$front"
    [[ $phase == confirming ]] && return 0
    xs_click_button confirmation/Install "$front"
    progress=$(xs_wait_window "$TITLE_PROGRESS" 10) || { note "no progress window"; return 1; }
    front=$progress
    sleep 0.5
    [[ $phase == progress ]] && return 0
    front=$(xs_wait_window "$TITLE_PARTITION" 20) || { note "no partition window"; return 1; }
    sleep 0.5
    [[ $phase == partition ]] && return 0
    xs_click_button partition/OK "$front"
    ok_ms=$(now_ms)
    xs_wait_gone "$front" 5 || { note "the partition window stays"; return 1; }
    front=$progress
    sleep 0.3
    if [[ $phase == msgbox ]]; then
        xs_activate "$progress"
        xdotool key "$(xs_keycode_of Super_L)"
        front=$(xs_wait_window "$TITLE_WARNING" 5) || { note "no message box"; return 1; }
        sleep 0.3
        return 0
    fi
    [[ $phase == resumed ]] && return 0
    # The last step comes 76.55 s after the partition window's OK; the
    # backdrop takes the focus from then on.
    backdrop=$(ours "$TITLE_BACKDROP" | head -n1)
    local left=$((ok_ms + 76000 - $(now_ms)))
    ((left > 0)) && sleep "$((left / 1000)).$(printf '%03d' $((left % 1000)))"
    local i
    for ((i = 0; i < 100; i++)); do
        takes_focus "$backdrop" && break
        sleep 0.1
    done
    takes_focus "$backdrop" || { note "no reveal"; return 1; }
    sleep 0.3
    [[ $phase == revealed ]] && return 0
    front=$backdrop
    for ((i = 0; i < 3; i++)); do
        xs_click "$backdrop" "$BACKDROP_SPOT" "$BACKDROP_SPOT"
        sleep 0.5
        in_front "$backdrop" && return 0
    done
    note "the backdrop did not come to the front"
    return 1
}

takes_focus() { xprop -id "$1" WM_HINTS 2>/dev/null | grep -q 'accepts input or input focus: True'; }

# openbox's close box: the rightmost button of the title bar.
click_close_box() {
    local x y w h r t
    read -r x y w h < <(xs_geometry "$1")
    read -r _ r t _ < <(xs_frame_extents "$1")
    ((t > 0)) || return 1
    xdotool mousemove --sync $((x + w + r - 4 - (t - 4) / 2)) $((y - t / 2)) && sleep 0.1 && xdotool click 1
}

act() {
    local row=$1 phase=$2
    case $row in
    closebox) click_close_box "$front" ;;
    altf4) xs_key "$front" alt+F4 ;;
    menu)
        # While the language window pauses its tick may come first: then the
        # C would press the confirmation window's Continue. Too late is
        # tried again. The pausing window has just taken the OK's click, and
        # is not activated again: under load that alone can outlast the
        # pause.
        if [[ $phase == pausing ]]; then
            xdotool key --clearmodifiers alt+space && sleep 0.15 || return 1
        else
            xs_key "$front" alt+space && sleep 0.25 || return 1
        fi
        xs_is_mapped "$front" || return 2
        xdotool key c
        ;;
    wmctrl) wmctrl -i -c "$front" ;;
    sigterm) kill -TERM "$(program_pid)" ;;
    sigint) kill -INT "$(program_pid)" ;;
    sighup) kill -HUP "$(program_pid)" ;;
    session) kill -TERM "$xsm_pid" ;;
    display) kill -KILL "$XS_XVFB_PID" ;;
    minimize) xdotool windowminimize "$front" ;;
    esac
}

maps_since() { tail -c +"$(($1 + 1))" "$xev_log" | grep -c '^MapNotify'; }

# Prints "RESULT ok|FAIL ms what" for one cell.
# A short phase (the language window's 800 ms pause) can be over before a
# command given under load arrives: the cell starts again, up to five times.
cell() {
    local status
    trap xs_cleanup EXIT
    for _ in 1 2 3 4 5; do
        try_cell "$@"
        status=$?
        xs_cleanup
        ((status == 2)) || return 0
        note "the phase was over before the command or its judgement: again"
    done
    echo "RESULT FAIL - the phase was over each time before the command or its judgement"
}

try_cell() {
    local row=$1 phase=$2 before after mark t0 ms='' status
    xs_start >/dev/null 2>&1 || { echo "RESULT FAIL - no X session"; return; }
    # Maps of top-level windows, to see any window shown on the way out.
    xev_log=$XS_DIR/xev.log
    xev -root -event substructure >"$xev_log" 2>/dev/null &
    XS_PIDS+=($!)
    launch "$row" || { echo "RESULT FAIL - no start"; return; }
    reach "$phase" || { echo "RESULT FAIL - phase not reached"; return; }
    # No judgement of the short pause compares the windows: it is not
    # spent on listing them.
    [[ $phase == pausing ]] || before=$(our_titles)
    mark=$(stat -c %s "$xev_log")
    t0=$(now_ms)
    act "$row" "$phase"
    status=$?
    # The language window's tick may have come first while it paused.
    ((status == 1)) && [[ $phase == pausing ]] && ! xs_is_mapped "$front" && status=2
    ((status == 2)) && return 2
    if ((status != 0)); then
        [[ $row == closebox ]] && { echo "RESULT ok - no close box"; return; }
        echo "RESULT FAIL - the command could not be given"; return
    fi

    local expect
    if is_ending_row "$row"; then
        expect=ends
    elif [[ $row == minimize ]]; then
        # No window of ours can be minimized, but openbox offers it on every
        # one; a window minimized behind a backdrop, with no taskbar to show
        # it, stranded the user. While the language window pauses, its tick
        # hands over meanwhile.
        expect='comes back'
        [[ $phase == pausing ]] && expect='hands over'
    else
        expect=$(expected_on_close "$phase")
    fi

    local ok=1 why=''
    case $expect in
    ends)
        if xs_wait_exit "$pid" 5; then
            ms=$(($(now_ms) - t0))
            [[ $XS_EXIT_STATUS == 0 ]] || { ok=0 why="status $XS_EXIT_STATUS"; }
        else
            ok=0 why='still running'
        fi
        if [[ $row != display ]] && (($(maps_since "$mark") > 0)); then
            ok=0 why="${why:+$why, }a window mapped on the way out"
        fi
        if [[ $row == session ]]; then
            local writes
            writes=$(grep -vE '= -1 E' "$XS_DIR/strace.log" |
                grep -E '((open|openat)\(.*O_(WRONLY|RDWR|CREAT)|(creat|mkdir|rename|unlink|rmdir)(at)?\()' |
                grep -vE '"/dev/' | head -n2)
            [[ -z $writes ]] || { ok=0 why="${why:+$why, }wrote: $writes"; }
        fi
        ;;
    'hands over')
        local next
        if [[ $phase == confirming ]]; then next=$TITLE_PROGRESS; else next=$TITLE_CONFIRMATION; fi
        local w
        if w=$(xs_wait_window "$next" 5 "$(program_pid)"); then
            ms=$(($(now_ms) - t0))
            sleep 1
            xs_wait_gone "$front" 2 || { ok=0 why='the closed window stays'; }
            (($(count "$next") == 1)) || { ok=0 why="${why:+$why, }$(count "$next") of the next window"; }
            (($(count "$TITLE_BACKDROP") == 1)) || { ok=0 why="${why:+$why, }$(count "$TITLE_BACKDROP") backdrops"; }
            in_front "$w" || { ok=0 why="${why:+$why, }the next window is not in front"; }
        else
            ok=0 why='no next window'
        fi
        alive || { ok=0 why="${why:+$why, }the program ended"; }
        ;;
    refused)
        sleep 1
        after=$(our_titles)
        alive || { ok=0 why='the program ended'; }
        [[ $after == "$before" ]] || { ok=0 why="${why:+$why, }$(windows_changed "$before" "$after")"; }
        xs_is_mapped "$front" && in_front "$front" || { ok=0 why="${why:+$why, }not in front: $(seen_instead "$front") is"; }
        # The progress phase ends with the partition window, about 6.5 s in;
        # on a loaded machine the judgement can end after that, when it can
        # no longer tell a refusal from the script going on.
        ((ok)) || [[ $phase != progress ]] || (($(count "$TITLE_PARTITION") == 0)) || return 2
        ;;
    'comes back')
        sleep 1
        after=$(our_titles)
        alive || { ok=0 why='the program ended'; }
        [[ $after == "$before" ]] || { ok=0 why="${why:+$why, }$(windows_changed "$before" "$after")"; }
        xs_is_mapped "$front" && in_front "$front" || { ok=0 why="${why:+$why, }not back in front"; }
        ;;
    'box closes')
        if xs_wait_gone "$front" 3; then ms=$(($(now_ms) - t0)); else ok=0 why='the box stays'; fi
        sleep 0.5
        alive || { ok=0 why="${why:+$why, }the program ended"; }
        in_front "$progress" || { ok=0 why="${why:+$why, }the progress window is not in front"; }
        ;;
    'backdrop unloads')
        if xs_wait_gone "$front" 5; then ms=$(($(now_ms) - t0)); else ok=0 why='the backdrop stays'; fi
        sleep 0.5
        alive || { ok=0 why="${why:+$why, }the program ended"; }
        in_front "$progress" || { ok=0 why="${why:+$why, }the progress window is not in front"; }
        xs_key "$progress" shift+Escape
        xs_wait_exit "$pid" 5 && [[ $XS_EXIT_STATUS == 0 ]] || { ok=0 why="${why:+$why, }Shift+Esc did not end it"; }
        ;;
    esac
    if ((ok)); then echo "RESULT ok ${ms:--} $expect"; else echo "RESULT FAIL ${ms:--} $expect: $why"; fi
}

# --- The table ----------------------------------------------------------------

[[ -n ${WAYS_OUT_LIBRARY:-} ]] && return 0

cells=()
if (($# == 0)); then set -- "${ROWS[@]}"; fi
for arg in "$@"; do
    if [[ $arg == *@* ]]; then
        cells+=("$arg")
    else
        for phase in "${PHASES[@]}"; do cells+=("$arg@$phase"); done
    fi
done
# The long cells first, so that the short ones fill the lanes meanwhile.
mapfile -t cells < <(printf '%s\n' "${cells[@]}" | awk -F@ '
    { w = ($2 == "revealed" || $2 == "backdrop") ? 0 : ($2 == "msgbox" || $2 == "resumed") ? 1 : 2; print w " " $0 }' |
    sort -s -k1,1n | cut -d' ' -f2)

lanes=${E2E_LANES:-4}
out=$(mktemp -d "${TMPDIR:-/tmp}/zelor-ways-out.XXXXXX")
trap 'jobs -p | xargs -r kill 2>/dev/null; wait; rm -rf "$out"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
started=$(now_ms)
echo "ways-out: ${#cells[@]} cells, $lanes at a time"
# The cells after the reveal wait most of their 85 s: they all start at
# once, beside the lanes of the others.
long=0
# They start a second apart, not as one burst of eighteen X servers and
# programs on a machine of two CPUs.
for c in "${cells[@]}"; do
    if [[ $c == *@revealed || $c == *@backdrop ]]; then
        (cell "${c%@*}" "${c#*@}") >"$out/$c" 2>&1 &
        long=$((long + 1))
        sleep 1
        continue
    fi
    while (($(jobs -rp | wc -l) >= lanes + long)); do wait -n; done
    (cell "${c%@*}" "${c#*@}") >"$out/$c" 2>&1 &
done
wait

declare -A result=()
for c in "${cells[@]}"; do
    line=$(grep '^RESULT ' "$out/$c" | tail -n1)
    [[ -n $line ]] || line="RESULT FAIL - no result"
    read -r _ verdict ms what <<<"$line"
    [[ $ms == - ]] && ms=""
    if [[ $verdict == ok ]]; then
        pass "${ROW_NAME[${c%@*}]} in phase ${c#*@}: $what${ms:+ (${ms} ms)}"
        result[$c]="$what"
    else
        fail "${ROW_NAME[${c%@*}]} in phase ${c#*@}" "$what, ${ms} ms"
        result[$c]="FAIL"
        sed 's/^/     | /' "$out/$c" | grep -v RESULT | tail -n 8
    fi
    [[ $ms =~ ^[0-9]+$ ]] && result[$c]+=" ${ms}"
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
echo "$passed passed, $failed failed"
((failed == 0 && passed > 0))
