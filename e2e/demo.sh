#!/usr/bin/env bash
# Shows the program at work on a machine without a screen: runs it on a
# private virtual X display (Xvfb with openbox) with three monitors, a primary
# with one monitor left of it and one above it, and walks through it as a user
# would: OK on the language window, Install on the confirmation window, OK on
# the partition window, then waits for the end of the installation (about
# 85 s in all), clicks the backdrop so that it comes to the front and presses
# Quit. A picture of the whole virtual screen is saved at each phase, and a
# contact sheet of them all.
#
#   e2e/demo.sh PATH/TO/zelor-os [FOLDER]
#
#   FOLDER  where the pictures go: a new folder (default: a fresh one under
#           ${TMPDIR:-/tmp}); its path is printed
#
# Exit status: the program's own (0 after Quit); 1 when a step could not be
# done or the program did not end by itself (it says which); 2 for bad usage;
# 77 when a tool it needs is missing. Ctrl+C stops everything it started.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/x11-session.sh
source "$here/lib/x11-session.sh"
# shellcheck source=lib/x11-windows.sh
source "$here/lib/x11-windows.sh"

if (($# < 1 || $# > 2)) || [[ ! -x $1 ]]; then
    echo "usage: $0 PATH/TO/zelor-os [FOLDER]" >&2
    exit 2
fi
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
for tool in Xvfb openbox xdotool xwininfo xprop xrandr import compare montage; do
    command -v "$tool" >/dev/null || { echo "demo: $tool is missing: skipped" >&2; exit 77; }
done

# The folder is made before the session replaces TMPDIR, so that it outlives it.
folder=${2:-}
if [[ -n $folder ]]; then
    [[ -e $folder ]] && { echo "demo: $folder exists already" >&2; exit 2; }
    mkdir -p "$folder" || exit 2
else
    folder=$(mktemp -d "${TMPDIR:-/tmp}/zelor-demo.XXXXXX") || exit 2
fi
folder=$(cd "$folder" && pwd)

trap xs_cleanup EXIT
stopped() { echo "demo: stopped; the pictures so far are in $folder"; exit "$1"; }
trap 'stopped 130' INT
trap 'stopped 143' TERM

# --- Reporting ---------------------------------------------------------------

started=$SECONDS
say() { printf 'demo: [%3d s] %s\n' $((SECONDS - started)) "$*"; }

# Each phase: file name and the label under it on the contact sheet.
phases=(
    "1-language.png|1. Language window"
    "2-confirmation.png|2. Confirmation, a backdrop on each monitor"
    "3-progress.png|3. Progress window, checking hardware"
    "4-partition.png|4. Partition window"
    "5-installing.png|5. Installing, after the partition's OK"
    "6-reveal.png|6. The last text: an April Fools joke"
    "7-quit.png|7. The backdrop in front, with Quit"
)
picture() {
    local entry
    for entry in "${phases[@]}"; do
        [[ $entry == "$1"-* ]] && { echo "$folder/${entry%%|*}"; return; }
    done
}
shoot() { xs_screenshot "$(picture "$1")" && say "picture: $(basename "$(picture "$1")")"; }

# Says which step could not be done and why, keeps a picture of the screen as
# it was, and ends the program.
give_up() {
    say "could not be done: $1"
    if xs_alive "$pid"; then
        xs_screenshot "$folder/failed.png" && say "the screen at that moment: $folder/failed.png"
        xs_stop "$pid" 5
    else
        xs_wait_exit "$pid" 1
        say "the program had ended already, with status ${XS_EXIT_STATUS:-unknown}"
    fi
    say "pictures in $folder"
    exit 1
}


# --- The windows, as a user sees them ----------------------------------------

# Each further monitor has a backdrop of its own.
wait_other_backdrops() {
    local i
    for ((i = 0; i < 100; i++)); do
        (($(xs_find_windows "$TITLE_OTHER_BACKDROP" "$pid" | grep -c .) >= $1)) && return 0
        sleep 0.1
    done
    return 1
}

# Whether the picture of a window changes from the one in FILE.
window_differs_from() {
    local diff
    import -window "$1" "$XS_DIR/now.png" 2>/dev/null || return 1
    diff=$(compare -metric AE "$2" "$XS_DIR/now.png" null: 2>&1)
    [[ ${diff%% *} != 0 ]]
}

# Sleeps until a moment (ms), saying every 15 s how long the script has left,
# and gives up if the program ends meanwhile.
wait_installing_until_ms() {
    local said=$SECONDS
    while (($(now_ms) < $1)); do
        xs_alive "$pid" || give_up "installing: the program ended on its own"
        if ((SECONDS - said >= 15)); then
            say "installing... (the last step is due in about $(((ok_ms + 76550 - $(now_ms)) / 1000)) s)"
            said=$SECONDS
        fi
        sleep 0.25
    done
}

# The backdrop covers the progress window, seen at a point of the progress
# window away from the Quit button at the centre.
backdrop_in_front() {
    local x y i
    read -r x y _ < <(xs_geometry "$2") || return 1
    for ((i = 0; i < 30; i++)); do
        xs_on_top_at "$1" $((x + 20)) $((y + 20)) && return 0
        sleep 0.1
    done
    return 1
}

# --- The run -------------------------------------------------------------------

say "pictures go to $folder"
xs_start '*MAIN=1920x1080+1280+900' LEFT=1280x1024+0+900 ABOVE=1920x900+1280+0 ||
    { echo "demo: the virtual display could not be started" >&2; exit 1; }
say "virtual display $DISPLAY: a 1920x1080 primary monitor, a 1280x1024 one left of it" \
    "and a 1920x900 one above it (not your screen)"
xs_spawn "$program"
pid=$XS_LAST_PID
say "started $program"

XS_LANGUAGE_SHOT=$(picture 1)
xs_reach_confirmation "$pid" language 2>"$XS_DIR/why" || give_up "reaching the confirmation window: $(<"$XS_DIR/why")"
say "picture: $(basename "$(picture 1)")"
say "language window: OK pressed"
confirmation=$XS_CONFIRMATION_WID
backdrop=$(xs_find_windows "$TITLE_BACKDROP" "$pid" | head -n1)
[[ -n $backdrop ]] || give_up "finding the main backdrop"
wait_other_backdrops 2 || give_up "finding a backdrop on each of the two further monitors"
say "confirmation window shown, with a backdrop on each of the three monitors"
sleep 0.3
shoot 2

xs_click_button confirmation/Install "$confirmation"
progress=$(xs_wait_window "$TITLE_PROGRESS" 10 "$pid") || give_up "opening the progress window with Install"
say "confirmation window: Install pressed; the progress window checks the hardware"
sleep 3
shoot 3

partition=$(xs_wait_window "$TITLE_PARTITION" 20 "$pid") || give_up "waiting for the partition window"
say "partition window shown"
sleep 0.5
shoot 4
xs_click_button partition/OK "$partition"
ok_ms=$(now_ms)
xs_wait_gone "$partition" 3 || give_up "closing the partition window with OK"
say "partition window: OK pressed; the installation goes on (the last step is due in about 77 s)"

wait_installing_until_ms $((ok_ms + 20000))
shoot 5

# The script's last step comes 76.55 s after the OK and adds the joke to the
# progress window; the step before it comes 8 s earlier. Between the two the
# window stays still, so the next change of its picture is the last step.
wait_installing_until_ms $((ok_ms + 72500))
import -window "$progress" "$XS_DIR/before-last.png" 2>/dev/null || give_up "taking a picture of the progress window"
while ! window_differs_from "$progress" "$XS_DIR/before-last.png"; do
    xs_alive "$pid" || give_up "waiting for the last step: the program ended on its own"
    (($(now_ms) < ok_ms + 100000)) || give_up "waiting for the last step: nothing 100 s after the OK"
    sleep 0.25
done
say "the progress window tells the joke; the Quit button is ready behind it" \
    "($(($(now_ms) - ok_ms)) ms after the partition's OK)"
sleep 0.5
shoot 6

xs_click "$backdrop" 30 $(($(xs_geometry "$backdrop" | cut -d' ' -f4) - 30))
backdrop_in_front "$backdrop" "$progress" ||
    give_up "bringing the backdrop to the front with a click: the progress window stays in front of it"
say "backdrop clicked: it comes to the front, with Quit at the centre"
# The pointer goes aside, so that the button's tool tip stays out of the picture.
read -r px py pw ph < <(xs_primary)
xdotool mousemove $((px + 30)) $((py + 30))
sleep 0.3
shoot 7

xs_click "$backdrop" $((pw / 2)) $((ph / 2))
xs_wait_exit "$pid" 5 || give_up "ending the program with Quit: it is still running"
status=$XS_EXIT_STATUS
if ((status == 0)); then
    say "Quit pressed: the program ended with status 0"
else
    say "Quit pressed: the program did not end cleanly, status $status"
fi
xs_cleanup

args=()
for entry in "${phases[@]}"; do
    [[ -f $folder/${entry%%|*} ]] && args+=(-label "${entry#*|}" "$folder/${entry%%|*}")
done
montage "${args[@]}" -tile 4x -geometry 640x396+10+10 -pointsize 28 -background '#222222' \
    -fill '#eeeeee' -depth 8 "$folder/contact-sheet.png" ||
    { say "could not be done: the contact sheet"; exit 1; }
say "picture: contact-sheet.png"
say "pictures in $folder"
exit "$status"
