#!/usr/bin/env bash
# A seeded random user for the real program: clicks (mostly on its windows,
# often on their buttons), drags, and keys (Return, Escape, Tab, Space, the
# arrows, Alt+F4, Alt+Tab, both Windows keys, letters, access keys, now and
# then Shift+Esc), at a human pace and faster, through the whole chain, on a
# private X session (Xvfb with openbox by default; XS_SERVER=xorg XS_WM=xfwm4
# for a desktop's window manager on real RandR outputs), or with
# E2E_PLATFORM=wine (E2E_WINE=1 says the same) the Windows build under Wine
# (no X window manager, the shared prefix; the window inspector finds the
# buttons), through the driver (e2e/lib/driver.sh). Either way the windows
# are X windows, which the user clicks, drags and types into with xdotool.
#
#   e2e/random-user.sh PATH/TO/zelor-os SEED... [-- EVENTS [SECONDS]]
#   E2E_PLATFORM=wine e2e/random-user.sh PATH/TO/zelor-os.exe SEED... [-- EVENTS [SECONDS]]
#
# Under Wine zelor-os.exe and the inspector are built in the build folder
# that holds the zelor-os.exe given first.
#
# Each seed is one run of at most EVENTS events (300) and SECONDS (60). The
# same seed sends the same events again (the program's own timing may still
# differ). Checked all along, between bursts of events:
#   - no crash, abort or sanitizer report;
#   - never stranded: while a window of ours that takes input exists (the
#     language, confirmation, progress, partition window, the message box,
#     the backdrop once its Quit is there), one of them is seen in front at
#     its centre;
#   - at most one window of each kind;
#   - the program ends only with status 0 and only by Quit or Shift+Esc; a
#     run still going at its end is ended with SIGTERM (under Wine with a
#     bare WM_CLOSE, taskkill), which must give 0.
# A failing seed prints itself and the command that replays it. The last line
# gives the seeds, the events sent and the faults found. Exit status 0 when no
# seed failed, 1 when one did, 77 when a tool is missing.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[[ ${E2E_WINE:-0} == 1 ]] && export E2E_PLATFORM=wine
# shellcheck source=lib/driver.sh
source "$here/lib/driver.sh"

if (($# < 2)) || [[ ! -e $1 ]]; then
    echo "usage: $0 PATH/TO/zelor-os SEED... [-- EVENTS [SECONDS]]" >&2
    exit 2
fi
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
seeds=()
while (($# > 0)) && [[ $1 != -- ]]; do seeds+=("$1"); shift; done
[[ ${1:-} == -- ]] && shift
max_events=${1:-300}
max_seconds=${2:-60}
drv_need_tools random-user
drv_program "$program" || { echo "random-user: no program at $program" >&2; exit 2; }

shots=${E2E_SHOTS:-${TMPDIR:-/tmp}/zelor-random-user}
mkdir -p "$shots"
trap drv_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM


# --- The program's windows -----------------------------------------------------

pid=''
mine() { drv_xwindows "$1"; }
count() { mine "$1" | grep -c .; }
geometry_of() { xs_geometry "$1"; }

# Mapped windows of ours that take input. The backdrop counts once its Quit
# may be there.
input_windows() {
    local name
    for name in "$TITLE_WARNING" "$TITLE_PARTITION" "$TITLE_LANGUAGE" "$TITLE_CONFIRMATION" "$TITLE_PROGRESS"; do
        mine "$name"
    done
    ((revealed)) && mine "$TITLE_BACKDROP"
}

screen_w=0 screen_h=0
# The centre of WID, moved inside the screen; of a window rolled up into its
# title bar (openbox offers that), the middle of the title bar.
visible_centre() {
    local x y w h cx cy t
    read -r x y w h < <(geometry_of "$1") || return 1
    cx=$((x + w / 2)) cy=$((y + h / 2))
    if [[ $(xs_net_state "$1") == *_NET_WM_STATE_SHADED* ]]; then
        read -r _ _ t _ < <(xs_frame_extents "$1")
        cy=$((y - t / 2))
    fi
    ((cx < 2)) && cx=2
    ((cy < 2)) && cy=2
    ((cx > screen_w - 3)) && cx=$((screen_w - 3))
    ((cy > screen_h - 3)) && cy=$((screen_h - 3))
    echo "$cx $cy"
}

# --- Invariants -------------------------------------------------------------------

problem=''
progress_seen_ms=0
revealed=0

# The last step comes 84 s after the progress window opened at the earliest
# (7.5 s to the partition window, 76.55 s after its OK): from then on the
# backdrop may have its Quit, unless the partition window is still open.
track_phase() {
    ((progress_seen_ms == 0 && $(count "$TITLE_PROGRESS") > 0)) && progress_seen_ms=$(now_ms)
    revealed=0
    ((progress_seen_ms > 0 && $(now_ms) > progress_seen_ms + 83000)) && (($(count "$TITLE_PARTITION") == 0)) &&
        revealed=1
    return 0
}

sanitizer_report() { grep -qsE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: .*Sanitizer' "$log"; }

# Fails with $problem set; an ended program passes if it ended with status 0.
invariants_hold() {
    problem=''
    if sanitizer_report; then problem='sanitizer report'; return 1; fi
    if ! xs_alive "$pid"; then
        wait "$pid" 2>/dev/null
        local status=$?
        ended=1
        ((status == 0)) || { problem="the program ended with status $status"; return 1; }
        # Only Shift+Esc and Quit end a run.
        grep -q 'key shift+Escape' "$events_log" || ((revealed)) ||
            { problem='the program ended (status 0) without Shift+Esc or Quit'; return 1; }
        return 0
    fi
    track_phase
    local name n
    for name in "$TITLE_LANGUAGE" "$TITLE_CONFIRMATION" "$TITLE_PROGRESS" "$TITLE_PARTITION" "$TITLE_WARNING" "$TITLE_BACKDROP"; do
        n=$(count "$name")
        ((n <= 1)) || { problem="$n windows '$name'"; return 1; }
        ((n == 1)) && seen[$name]=1
    done
    n=$(count "$TITLE_OTHER_BACKDROP")
    ((n <= monitor_count - 1)) || { problem="$n backdrops of further monitors"; return 1; }
    local -a windows
    mapfile -t windows < <(input_windows)
    ((${#windows[@]} > 0)) || return 0
    local w c
    for w in "${windows[@]}"; do
        c=$(visible_centre "$w") || continue
        local u
        for u in "${windows[@]}"; do
            # shellcheck disable=SC2086 # the centre is two words
            xs_on_top_at "$u" $c && return 0
        done
    done
    # shellcheck disable=SC2086 # the centre is two words
    c=$(visible_centre "${windows[0]}") && c="seen there: $(xs_seen_at $c)"
    problem="stranded: none of ours that takes input is in front ($(for w in "${windows[@]}"; do xdotool getwindowname "$w"; done | tr '\n' '|'); $c)"
    return 1
}

# A stranded look right after a hand-over is only the next window on its way,
# or a menu of the window manager's (a click on a title bar's icon opens one)
# lies over the window: Escape closes such a menu, as a user would, and the
# windows are looked at again after a second.
sound() {
    invariants_hold && return 0
    [[ $problem == stranded* ]] || return 1
    sleep 0.5
    invariants_hold && return 0
    send key Escape
    sleep 1
    invariants_hold
}

# --- The random user ------------------------------------------------------------

# Every event draws the same six numbers from the seeded stream, whatever the
# windows are at the time, so that a seed always sends the same stream; the
# draws happen here, never in a subshell (bash reseeds RANDOM there).
D=()
draw() { D=("$RANDOM" "$RANDOM" "$RANDOM" "$RANDOM" "$RANDOM" "$RANDOM"); }
KEYS=(Return Escape Tab space Up Down Left Right alt+F4 alt+Tab super_l super_r alt+o alt+i alt+c alt+q
    a e n o q x y z)

# A point on the screen, moved inside it.
on_screen() {
    local x=$1 y=$2
    ((x < 0)) && x=0
    ((y < 0)) && y=0
    ((x >= screen_w)) && x=$((screen_w - 1))
    ((y >= screen_h)) && y=$((screen_h - 1))
    echo "$x $y"
}

# Each event goes to the run's log too: what the user did last is there.
send() {
    echo "$*" >>"$events_log"
    xdotool "$@"
}

# A window of ours, input windows more often (draws: which list, which one).
some_window() {
    local -a all=()
    if (($1 % 3 > 0)); then
        mapfile -t all < <(input_windows)
    fi
    ((${#all[@]})) || mapfile -t all < <(drv_xwindows)
    ((${#all[@]} > 0)) || return 1
    echo "${all[$(($2 % ${#all[@]}))]}"
}

# A button of the first window that has one, as a user finds it (draw:
# Install or Continue); the events' log names the button.
press() {
    echo "press $1" >>"$events_log"
    drv_press "$1" >/dev/null
}
click_a_button() {
    if [[ -n $(mine "$TITLE_LANGUAGE") ]]; then press language/OK
    elif [[ -n $(mine "$TITLE_CONFIRMATION") ]]; then
        if (($1 % 2)); then press confirmation/Install; else press confirmation/Continue; fi
    elif [[ -n $(mine "$TITLE_PARTITION") ]]; then press partition/OK
    elif ((revealed)) && [[ -n $(mine "$TITLE_BACKDROP") ]]; then press backdrop/Quit
    fi
    return 0
}

# shellcheck disable=SC2046 # a point is two words
one_event() {
    draw
    local dice=$((D[0] % 1000)) w x y ww wh
    if ((dice < 350)); then
        w=$(some_window "${D[1]}" "${D[2]}") && read -r x y ww wh < <(geometry_of "$w") && ((ww > 0 && wh > 0)) &&
            send mousemove $(on_screen $((x + D[3] % ww)) $((y + D[4] % wh))) click 1
    elif ((dice < 500)); then
        click_a_button "${D[1]}"
    elif ((dice < 550)); then
        send mousemove $((D[1] % screen_w)) $((D[2] % screen_h)) click 1
    elif ((dice < 600)); then
        # From a window's title bar (or inside it) to anywhere.
        if w=$(some_window "${D[1]}" "${D[2]}") && read -r x y ww wh < <(geometry_of "$w"); then
            send mousemove $(on_screen $((x + ww / 3)) $((y - 10 + D[3] % 2 * 20))) mousedown 1 \
                mousemove $((D[4] % screen_w)) $((D[5] % screen_h)) sleep 0.1 mouseup 1
        fi
    elif ((dice < 997)); then
        local key=${KEYS[$((D[1] % ${#KEYS[@]}))]}
        case $key in
        super_l) send key "$super_l" ;;
        super_r) send key "$super_r" ;;
        *) send key "$key" ;;
        esac
    else
        send key shift+Escape
    fi
    local pace=(0 0 0.02 0.05 0.1 0.2 0.4)
    local s=${pace[$((D[5] % ${#pace[@]}))]}
    [[ $s == 0 ]] || sleep "$s"
    return 0
}

# What the stacking was when a check failed.
note_windows() {
    local w
    for w in $(xs_stacking); do
        echo "     stacked (bottom first): $w '$(xdotool getwindowname "$w" 2>/dev/null)' $(xs_geometry "$w") $(xs_net_state "$w")"
    done
    echo "     active: $(xdotool getactivewindow getwindowname 2>/dev/null)"
}

# --- One seed ----------------------------------------------------------------------

total_events=0 faults=0 failed_seeds=() ended_runs=0
declare -A seen=()
# The windows a run has seen, in the order of the chain.
seen_windows() {
    local name out=''
    for name in language:"$TITLE_LANGUAGE" confirmation:"$TITLE_CONFIRMATION" progress:"$TITLE_PROGRESS" \
        partition:"$TITLE_PARTITION" box:"$TITLE_WARNING"; do
        [[ -n ${seen[${name#*:}]:-} ]] && out+="${out:+, }${name%%:*}"
    done
    echo "$out"
}

# A seed that could not run counts as a fault: nothing was checked.
unrun() {
    echo "FAIL - seed $1: $2"
    faults=$((faults + 1))
    failed_seeds+=("$1")
}

run_seed() {
    local seed=$1
    RANDOM=$seed
    local layout=one
    monitor_count=$((1 + RANDOM % 2 * 2))
    ((monitor_count == 3)) && layout=three
    drv_start "$layout" >/dev/null 2>&1 || { unrun "$seed" 'no session'; return 1; }
    read -r screen_w screen_h < <(xwininfo -root | awk '/^ *Width:/ {w = $NF} /^ *Height:/ {print w, $NF}')
    super_l=$(xs_keycode_of Super_L) super_r=$(xs_keycode_of Super_R)
    events_log=$XS_DIR/events.log
    : >"$events_log"
    drv_launch >/dev/null 2>&1
    log=$(drv_stderr)
    pid=$DRV_PID
    progress_seen_ms=0 revealed=0 ended=0
    seen=()
    drv_window "$TITLE_LANGUAGE" 30 || { unrun "$seed" 'no language window'; drv_cleanup; return 1; }
    local n=0 start deadline
    start=$(now_ms)
    deadline=$((start + max_seconds * 1000))
    local ok=1
    while ((n < max_events && $(now_ms) < deadline)); do
        one_event
        n=$((n + 1))
        if ((n % 8 == 0)); then
            sound || { ok=0; break; }
            ((ended)) && break
        fi
    done
    ((ok && !ended)) && { sound || ok=0; }
    # A run still going ends as a task manager would end it: status 0, and
    # the sanitizers have their say at the exit.
    if ((ok && !ended)); then
        drv_ask_to_close
        if ! xs_wait_exit "$pid" 10; then
            ok=0 problem='SIGTERM did not end the program'
        elif [[ $XS_EXIT_STATUS != 0 ]]; then
            ok=0 problem="SIGTERM ended the program with status $XS_EXIT_STATUS"
        fi
    fi
    ((ok)) && sanitizer_report && { ok=0 problem='sanitizer report'; }
    total_events=$((total_events + n))
    if ((ok)); then
        ((ended)) && ended_runs=$((ended_runs + 1))
        echo "ok   - seed $seed: $n events, $monitor_count monitor(s), saw $(seen_windows)$( ((revealed)) && echo ', revealed')$( ((ended)) && echo ", the program ended with status 0 after: $(tail -n1 "$events_log")")"
    else
        faults=$((faults + 1))
        failed_seeds+=("$seed")
        echo "FAIL - seed $seed after $n events ($(( ($(now_ms) - start) / 1000 )) s): $problem"
        echo "     replay: $([[ $(drv_platform) == wine ]] && echo 'E2E_PLATFORM=wine ')$0 $program $seed -- $max_events $max_seconds"
        xs_screenshot "$shots/random-user-$seed.png" 2>/dev/null && echo "     screen: $shots/random-user-$seed.png"
        note_windows
        sed 's/^/     | /' "$log" | tail -n 20
        echo "     the last events:"
        tail -n 8 "$events_log" | sed 's/^/     > /'
    fi
    [[ -n ${E2E_EVENTS:-} ]] && cp "$events_log" "$E2E_EVENTS-$seed"
    drv_cleanup
    ((ok))
}

started=$(now_ms)
for seed in "${seeds[@]}"; do run_seed "$seed"; done
echo "random-user: ${#seeds[@]} seeds, $total_events events, $ended_runs ended by the user, $faults faults$( ((faults)) && echo " (seeds ${failed_seeds[*]})") in $(( ($(now_ms) - started) / 1000 )) s"
((faults == 0))
