#!/usr/bin/env bash
# What a screen reader finds of the real program, on a private Xvfb with
# openbox, a private session bus and the accessibility bus, read over AT-SPI
# (python3-pyatspi, through a11y_tree.py) while xdotool and AT-SPI actions
# drive the chain:
#   - each installer window in turn is in the tree, named by its caption, with
#     its labels, drop-down lists (items, the chosen one) and buttons (names,
#     access keys); the progress label follows the script past the partition
#     window;
#   - a bus found only as a socket at $XDG_RUNTIME_DIR/bus is used too;
#   - without any session bus the program starts none and writes nothing.
#
#   e2e/a11y.sh PATH/TO/zelor-os
#
# Exit status 0 when every check passed, 1 when one failed, 77 when a tool it
# needs is missing. A11Y_PYTHON names the Python with pyatspi (default
# /usr/bin/python3, Debian's, which the package installs into). The session
# is lib/x11-session.sh's (XS_SERVER, XS_WM), on one monitor, or with A11Y_LAYOUT
# three on three: a primary, one left of it and one above it. A11Y_SCALE (a
# percentage, default 100) scales the one monitor's desktop as the desktops
# do, with Xft.dpi, on a monitor as much larger: a screen reader must find
# each thing where it is drawn at any scale.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/x11-session.sh
source "$here/lib/x11-session.sh"
# shellcheck source=lib/x11-windows.sh
source "$here/lib/x11-windows.sh"

if (($# < 1)) || [[ ! -x $1 ]]; then
    echo "usage: $0 PATH/TO/zelor-os" >&2
    exit 2
fi
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
python=${A11Y_PYTHON:-/usr/bin/python3}
bus_launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb openbox xdotool xwininfo xprop xrdb dbus-daemon dbus-send strace "$bus_launcher"; do
    command -v "$tool" >/dev/null || { echo "a11y: $tool is missing: skipped" >&2; exit 77; }
done
"$python" -c 'import pyatspi' 2>/dev/null || { echo "a11y: $python has no pyatspi: skipped" >&2; exit 77; }
if [[ ${XS_SERVER:-xvfb} == xorg ]]; then
    [[ -f /usr/lib/xorg/modules/drivers/dummy_drv.so ]] || { echo "a11y: Xorg's dummy driver is missing: skipped" >&2; exit 77; }
    (($(id -u) == 0)) || { echo "a11y: Xorg with our own configuration needs root: skipped" >&2; exit 77; }
fi

trap xs_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# --- Reporting ---------------------------------------------------------------

# shellcheck source=lib/report.sh
source "$here/lib/report.sh"

# --- The program ------------------------------------------------------------

pid=''
run_dir=''

# Starts the program with a fresh, empty HOME, XDG_RUNTIME_DIR and TMPDIR of
# its own and no bus address; ENV=VALUE words before the command override.
launch() {
    run_dir=$XS_DIR/run-$1
    mkdir -p "$run_dir/home" "$run_dir/runtime" "$run_dir/tmp"
    chmod 0700 "$run_dir/runtime"
    shift
    xs_spawn env -u DBUS_SESSION_BUS_ADDRESS HOME="$run_dir/home" XDG_RUNTIME_DIR="$run_dir/runtime" \
        TMPDIR="$run_dir/tmp" "$@" "$program"
    pid=$XS_LAST_PID
}

program_pid() { xs_process_named "$pid" zelor-os; }

ends_with_status_0() {
    xs_wait_exit "$pid" 5 || { note "still running"; return 1; }
    note "exit status $XS_EXIT_STATUS"
    [[ $XS_EXIT_STATUS == 0 ]]
}

# No running process has TEXT in its environment (within 3 s, for the ones
# that end on their own as their bus goes).
none_left() {
    local p left i
    for ((i = 0; i < 30; i++)); do
        left=''
        for p in /proc/[0-9]*; do
            { tr '\0' '\n' <"$p/environ"; } 2>/dev/null | grep -qF -- "$1" && left+=" ${p#/proc/}"
        done
        [[ -z $left ]] && return 0
        sleep 0.1
    done
    note "still running:$left"
    return 1
}

empty_dir() { [[ -z $(ls -A "$1") ]] || { note "$1 holds: $(ls -A "$1" | tr '\n' ' ')"; return 1; }; }

# --- The tree as a screen reader reads it -----------------------------------

# Lines of depth, role, name, states, key binding and child count, tab
# separated (a11y_tree.py); names carry line breaks as \n.
tree=''
read_tree() {
    local i rc
    for ((i = 0; i < 5; i++)); do
        tree=$("$python" "$here/a11y_tree.py" dump zelor-os 2>"$XS_DIR/tree.err")
        rc=$?
        ((rc == 3)) || return "$rc"
        sleep 0.1
    done
    return 1
}

# The subtree of the first object with ROLE and NAME (its own line first),
# read from stdin; ROLE '*' matches any.
subtree() {
    R=$1 N=$2 awk -F'\t' '
        d != "" && $1 <= d { exit }
        d != "" { print; next }
        ($2 == ENVIRON["R"] || ENVIRON["R"] == "*") && $3 == ENVIRON["N"] { d = $1; print }'
}
window_of() { subtree '*' "$1" <<<"$tree"; }
# A field of the lines with ROLE and NAME in the tree given on stdin.
field_of() { R=$1 N=$2 F=$3 awk -F'\t' '$2 == ENVIRON["R"] && $3 == ENVIRON["N"] { print $(ENVIRON["F"]) }'; }
names_of() { R=$1 awk -F'\t' '$2 == ENVIRON["R"] { print $3 }'; }
top_level_names() { awk -F'\t' '$1 == 1 { print $3 }' <<<"$tree"; }

has_window() { top_level_names | grep -qxF -- "$1"; }

# Polls the tree until a top-level window named NAME is there (or, with
# "gone", is not).
wait_window() {
    local name=$1 timeout=$2 want=${3:-there} i
    for ((i = 0; i < timeout * 4; i++)); do
        if read_tree; then
            if [[ $want == there ]] && has_window "$name"; then return 0; fi
            if [[ $want == gone ]] && ! has_window "$name"; then return 0; fi
        fi
        sleep 0.25
    done
    return 1
}

# The window NAME (saved in $win) is in the tree; its role is noted.
window_named() {
    win=$(window_of "$1")
    [[ -n $win ]] || { note "top-level names: $(top_level_names | tr '\n' '|')"; return 1; }
    note "role '$(head -n1 <<<"$win" | cut -f2)', states $(head -n1 <<<"$win" | cut -f4)"
}

labels_named() {
    local caption ok=0 labels
    labels=$(names_of label <<<"$win")
    for caption in "$@"; do
        grep -qxF -- "$caption" <<<"$labels" || { note "no label '$caption'"; ok=1; }
    done
    return $ok
}

# A push button NAME whose action has the key binding KEY.
button_with_key() {
    local keys
    keys=$(field_of 'push button' "$1" 5 <<<"$win")
    note "'$1': key binding(s) $(tr '\n' ' ' <<<"$keys")"
    grep -qxF -- "$2" <<<"$keys"
}

# The drop-down list named CHOSEN (the chosen item is its name) holds COUNT
# items, and the item at each POSITION is NAME.
items_are() {
    local items count position
    items=$(subtree 'combo box' "$1" <<<"$win" | names_of 'list item')
    count=$(grep -c . <<<"$items")
    note "$count items: $(head -n3 <<<"$items" | tr '\n' '|')...|$(tail -n1 <<<"$items")"
    [[ $count == "$2" ]] || return 1
    shift 2
    while (($# >= 2)); do
        position=$1
        [[ $(sed -n "${position}p" <<<"$items") == "$2" ]] || { note "item $position is not '$2'"; return 1; }
        shift 2
    done
}

# A label of $win whose name runs from START to END.
label_from_to() {
    local label
    while IFS= read -r label; do
        [[ $label == "$1"* && $label == *"$2" ]] && return 0
    done < <(names_of label <<<"$win")
    return 1
}

frame_named() { names_of panel <<<"$win" | grep -qxF -- "$1"; }

# The progress label matches PATTERN (a shell pattern).
progress_label_is() {
    local label
    label=$(progress_label)
    note "progress label: '$label'"
    # shellcheck disable=SC2053 # a pattern on purpose
    [[ $label == $1 ]]
}

not_sensitive() {
    local states
    states=$(window_of "$1" | head -n1 | cut -f4)
    note "states $states"
    [[ ,$states, != *,sensitive,* ]]
}

# --- Without a session bus ---------------------------------------------------

no_bus_run() {
    echo "# without a session bus"
    launch no-bus strace -f -qq -o "$XS_DIR/strace.log" -e trace=execve,connect
    local w
    if w=$(xs_wait_window "$TITLE_LANGUAGE" 20); then
        sleep 0.5
        xs_click_button language/OK "$w"
        xs_wait_window "$TITLE_CONFIRMATION" 10 >/dev/null || note "no confirmation window"
        sleep 0.5
        kill -TERM "$(program_pid)"
        check "without a bus the program runs and ends with status 0" ends_with_status_0
    else
        fail "without a bus the language window appears"
    fi
    xs_stop "$pid"
    check "HOME is still empty" empty_dir "$run_dir/home"
    check "XDG_RUNTIME_DIR is still empty" empty_dir "$run_dir/runtime"
    check "TMPDIR is still empty" empty_dir "$run_dir/tmp"
    local execs others
    execs=$(grep -E '^[0-9]+ +execve\(' "$XS_DIR/strace.log" | grep -vF "execve(\"$program\"")
    check "the program started no other program (no bus of its own)" test -z "$execs"
    [[ -z $execs ]] || note "$(head -n3 <<<"$execs")"
    others=$(grep -E '^[0-9]+ +connect\(' "$XS_DIR/strace.log" | grep -vE 'sun_path=@?"/tmp/\.X11-unix/X[0-9]+"')
    check "the program connected to nothing but the display" test -z "$others"
    [[ -z $others ]] || note "$(head -n3 <<<"$others")"
    # A bus started on its behalf would carry its HOME and outlive it.
    check "no process of the run is left" none_left "HOME=$run_dir/home"
}

# --- The buses ----------------------------------------------------------------

# A session bus that activates nothing: whatever runs on it was started here.
start_buses() {
    local config=$XS_DIR/session-bus.conf i
    session_bus=$XDG_RUNTIME_DIR/bus
    cat >"$config" <<'EOF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    xs_spawn dbus-daemon --config-file="$config" --nofork --nosyslog --address="unix:path=$session_bus" \
        >"$XS_DIR/session-bus.log" 2>&1
    for ((i = 0; i < 100; i++)); do
        [[ -S $session_bus ]] && break
        sleep 0.05
    done
    [[ -S $session_bus ]] || { note "the session bus did not start"; return 1; }
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$session_bus

    # The accessibility bus, and its registry, which that bus starts. The
    # memory backend keeps the launcher's settings out of $HOME.
    xs_spawn env GSETTINGS_BACKEND=memory "$bus_launcher" --launch-immediately >"$XS_DIR/launcher.log" 2>&1
    for ((i = 0; i < 100; i++)); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
            string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true' && break
        sleep 0.1
    done
    # What a screen reader does on start: Qt turns its bridge on for it.
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null 2>&1
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Get \
        string:org.a11y.Status string:IsEnabled 2>/dev/null | grep -q 'boolean true' ||
        { note "accessibility is not enabled on the bus"; return 1; }
}

# The Nth object ROLE named NAME says it is on the screen where window WID (a
# window of its own) places it: at LEFT TOP (twips) of its client area, to
# 2 px.
where_drawn() {
    local wid=$1 role=$2 name=$3 nth=$4 x y w h ax ay aw ah ex ey
    read -r x y w h < <(xs_geometry "$wid")
    ex=$((x + $(xs_px "$5"))) ey=$((y + $(xs_px "$6")))
    read -r ax ay aw ah < <("$python" "$here/a11y_tree.py" extents zelor-os "$role" "$name" "$nth" 2>/dev/null)
    note "drawn at $ex,$ey; the screen reader has it at ${ax:-?},${ay:-?} (${aw:-?} x ${ah:-?})"
    [[ -n $ax ]] && ((ax - ex <= 2 && ex - ax <= 2 && ay - ey <= 2 && ey - ay <= 2))
}

# The window, the unseen OK below its client area, and the one seen.
partition_where_drawn() {
    local ok=0
    where_drawn "$1" '*' "$TITLE_PARTITION" 1 0 0 || ok=1
    where_drawn "$1" 'push button' OK 1 2520 2520 || ok=1
    where_drawn "$1" 'push button' OK 2 2880 1680 || ok=1
    return $ok
}

# --- The chain, read by a screen reader --------------------------------------

script_after_partition=(
    'Checking default language, keyboard and time zone.'
    'Default language set to; English (UK)\nKeyboard layout set to; English (UK) with extended number keypad.\nDate and time zone set to; Europe London GMT/BST'
    'Cheching monitor display type.'
    'Formatting hard drive.\n\nInstall in partation 1 replacing old o.s. 682GB'
)
progress_label() { window_of "$TITLE_PROGRESS" | names_of label | head -n1 | sed 's/\\r//g'; }

# Polls the progress label after the partition OK until it reads the last
# text above; every text seen on the way must come in the script's order.
label_follows_script() {
    local seen=() label last=-1 k i found
    for ((i = 0; i < 40; i++)); do
        read_tree || { sleep 0.25; continue; }
        label=$(progress_label)
        if [[ -n $label && (${#seen[@]} -eq 0 || $label != "${seen[-1]}") ]]; then
            seen+=("$label")
            found=-1
            for k in "${!script_after_partition[@]}"; do
                [[ $label == "${script_after_partition[k]}"* ]] && found=$k
            done
            ((found >= last)) || { note "out of order: '$label'"; return 1; }
            ((found >= 0)) || { note "not in the script here: '$label'"; return 1; }
            last=$found
            ((last == ${#script_after_partition[@]} - 1)) && break
        fi
        sleep 0.25
    done
    note "seen: $(printf "'%s' " "${seen[@]}")"
    ((last == ${#script_after_partition[@]} - 1)) || return 1
    window_of "$TITLE_PROGRESS" | names_of panel | grep -qxF ' Formatting hard drive partition: '
}

bus_run() {
    echo "# with a session bus and the accessibility bus"
    start_buses || { fail "the buses start"; return 1; }
    launch bus DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS"

    # The language window.
    if ! wait_window "$TITLE_LANGUAGE" 20; then
        fail "the language window is in the tree, named by its caption"
        note "$(cat "$XS_DIR/tree.err")"
        return 1
    fi
    sleep 0.3
    read_tree
    check "the language window is in the tree, named by its caption" window_named "$TITLE_LANGUAGE"
    check "its labels are named by their captions" labels_named "$TITLE_LANGUAGE" "P.R. version 1.00" \
        'Please do not turn off your PC until you have finished installing this operating system.'
    check "the prompt label holds the five languages' sentences, English first and Maltese last" \
        label_from_to 'EN. Please select installation language. ' \
        ' MT. Jekk joghgbok aghzel il-lingwa tal-installazzjoni.'
    check "the drop-down list is named by its chosen item, English (UK)" \
        test "$(names_of 'combo box' <<<"$win")" = 'English (UK)'
    check "the drop-down list holds the 149 languages, Afrikaans to Zulu, English (UK) the 38th" \
        items_are 'English (UK)' 149 1 Afrikaans 38 'English (UK)' 149 Zulu
    check "the OK button is named OK, with the access key Alt+O" button_with_key OK Alt+O

    # The confirmation window, after OK.
    local w
    w=$(xs_wait_window "$TITLE_LANGUAGE" 5) && xs_click_button language/OK "$w"
    check "the confirmation window comes into the tree after OK" wait_window "$TITLE_CONFIRMATION" 10
    # Its client area is 4560 twips wide: the scale for the clicks below.
    xs_measure_scale "$(xs_wait_window "$TITLE_CONFIRMATION" 5)"
    check "and the language window leaves it" wait_window "$TITLE_LANGUAGE" 5 gone
    read_tree
    check "the confirmation window is named by its caption" window_named "$TITLE_CONFIRMATION"
    check "its labels are named by their captions" labels_named \
        'Do you wish to install ZELOR o.s. or abort this operation?' \
        'Please do not turn off your PC until you have finished installing this operating system.'
    check "the Install button is named Install, with the access key Alt+I" button_with_key Install Alt+I
    check "the Continue button is named Continue, with the access key Alt+C" button_with_key Continue Alt+C

    # The progress window, after Install pressed as a screen reader does.
    check "Install can be pressed through its accessible action" \
        "$python" "$here/a11y_tree.py" press zelor-os 'push button' Install
    if ! wait_window "$TITLE_PROGRESS" 10; then fail "the progress window comes into the tree after Install"; return 1; fi
    pass "the progress window comes into the tree after Install"
    check "and the confirmation window leaves it" wait_window "$TITLE_CONFIRMATION" 5 gone
    read_tree
    check "the progress window is named by its caption" window_named "$TITLE_PROGRESS"
    check "its frame is named ' Checking hardware: '" frame_named ' Checking hardware: '
    check "its label reads a check of the hardware" progress_label_is 'Checking*'

    # The partition window, at script step 7 (7.5 s after the progress window).
    if ! wait_window "$TITLE_PARTITION" 15; then fail "the partition window comes into the tree"; return 1; fi
    pass "the partition window comes into the tree"
    sleep 0.3
    read_tree
    check "the partition window is named by its caption" window_named "$TITLE_PARTITION"
    check "its label is named by its caption" labels_named \
        'Please select the hard drive partition from the following:  This is where ZELOR o.s. will be installed to.'
    local chosen='Install in partation 1 replacing old o.s. 682GB'
    check "its drop-down list is named by the chosen partition and holds the six" \
        items_are "$chosen" 6 1 'Install on main hard drive replacing all partations 2728GB' 2 "$chosen" \
        6 'Install in partation 5 341GB'
    check "its OK button is named OK, with the access key Alt+O" button_with_key OK Alt+O
    check "the progress label asks for the partition" \
        progress_label_is 'PLEASE SELECT HARD DRIVE PARTITION IN THE INSTALL TO WINDOW.'
    check "the progress window reads as disabled meanwhile" not_sensitive "$TITLE_PROGRESS"

    local partition_wid progress_wid
    partition_wid=$(xs_wait_window "$TITLE_PARTITION" 5)
    check "it and its OK buttons are where a screen magnifier would look for them: where they are drawn" \
        partition_where_drawn "$partition_wid"
    xs_click_button partition/OK "$partition_wid"
    check "the partition window leaves the tree after OK" wait_window "$TITLE_PARTITION" 5 gone
    check "the progress label follows the script, quoting the partition" label_follows_script

    progress_wid=$(xs_wait_window "$TITLE_PROGRESS" 2)
    xs_key "$progress_wid" shift+Escape
    check "Shift+Esc ends the program with status 0" ends_with_status_0
    check "HOME is still empty" empty_dir "$run_dir/home"
    check "XDG_RUNTIME_DIR is still empty" empty_dir "$run_dir/runtime"
    check "TMPDIR is still empty" empty_dir "$run_dir/tmp"
}

# The same chain from the keyboard alone, as a new user takes it: Space on
# the language window's OK, which has the focus, and Alt+F4 on the
# confirmation window, which hands over to the progress window. Nothing is
# clicked or activated from outside, so the windows come and go as the window
# manager alone handles them. The partition window that comes later stays
# where it came to rest, and tells a screen reader where it is drawn, at once
# and seconds later.
keyboard_run() {
    echo "# from the keyboard alone: Space on the language window's OK, Alt+F4 on the confirmation window"
    [[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || { fail "the keyboard run has a session bus"; return 1; }
    launch keys DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS"
    keyboard_path
    xs_stop "$frames_pid"
    xs_stop "$pid"
}

keyboard_path() {
    local w
    if ! w=$(xs_wait_window "$TITLE_LANGUAGE" 20) || ! wait_window "$TITLE_LANGUAGE" 10; then
        fail "the language window comes"; return 1
    fi
    sleep 0.5
    check "the language window has the focus" focused_is "$w"
    xdotool key space
    if ! w=$(xs_wait_window "$TITLE_CONFIRMATION" 10); then fail "Space on OK leads to the confirmation window"; return 1; fi
    pass "Space on OK leads to the confirmation window"
    sleep 0.5
    check "the confirmation window has the focus" focused_is "$w"
    xdotool key alt+F4
    if ! xs_wait_window "$TITLE_PROGRESS" 10 >/dev/null; then fail "Alt+F4 leads to the progress window"; return 1; fi
    pass "Alt+F4 leads to the progress window"
    watch_frames
    if ! w=$(xs_wait_window "$TITLE_PARTITION" 15) || ! wait_window "$TITLE_PARTITION" 5; then
        fail "the partition window comes into the tree"; return 1
    fi
    pass "the partition window comes into the tree"
    check "it and its OK buttons are where they are drawn" partition_where_drawn "$w"
    sleep 3
    check "and 3 s later too" partition_where_drawn "$w"
    check "it stayed where it came to rest" stays_where_it_came_to_rest "$w"
    xs_click_button partition/OK "$w"
    check "its OK closes it" wait_window "$TITLE_PARTITION" 5 gone
}

# The X input focus is in window WID.
focused_is() {
    local f
    f=$(xdotool getwindowfocus 2>/dev/null)
    [[ $f == "$1" ]] && return 0
    note "the focus is in window ${f:-none}, not $1"
    return 1
}

# From now on, what happens to the children of the root (the window manager's
# frames), each line of xev's prefixed with when it was seen (microseconds).
frames_pid=''
watch_frames() {
    # shellcheck disable=SC2016 # expanded by the inner shell
    xs_spawn bash -c 'stdbuf -oL xev -root -event substructure |
        while IFS= read -r line; do echo "${EPOCHREALTIME/./} $line"; done' >"$XS_DIR/frames.log" 2>/dev/null
    frames_pid=$XS_LAST_PID
    sleep 0.2
}

# The frame that holds WID left no place that it had held for 100 ms: a
# window manager may move a new window on its way to its place, but a
# magnifier that found it at rest finds it there later. Notes the places.
stays_where_it_came_to_rest() {
    local frame places
    frame=$(printf '0x%x' "$(xs_toplevel_of "$1")")
    places=$(F=$frame NOW=${EPOCHREALTIME/./} awk '
        prev ~ /ConfigureNotify event/ && index($0, "window " ENVIRON["F"] ", (") {
            match($0, /\(-?[0-9]+,-?[0-9]+\)/)
            p = substr($0, RSTART, RLENGTH)
            if (p != last) { n++; t[n] = $1; at[n] = p; last = p }
        }
        { prev = $0 }
        END {
            t[n + 1] = ENVIRON["NOW"]
            for (i = 1; i <= n; i++) {
                printf "%s at %d ms%s", at[i], (t[i] - t[1]) / 1000, i < n ? ", " : "\n"
                if (rested) moved = 1
                if (t[i + 1] - t[i] >= 100000) rested = 1
            }
            exit moved
        }' "$XS_DIR/frames.log")
    local status=$?
    note "its frame went to ${places:-no place seen}"
    [[ -n $places ]] && ((status == 0))
}

# A desktop session that gives no address but has its bus at
# $XDG_RUNTIME_DIR/bus.
socket_run() {
    echo "# with the session bus found only at \$XDG_RUNTIME_DIR/bus"
    launch socket XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR"
    check "the language window is in the tree" wait_window "$TITLE_LANGUAGE" 20
    kill -TERM "$pid"
    check "the program ends with status 0" ends_with_status_0
    check "HOME is still empty" empty_dir "$run_dir/home"
    check "TMPDIR is still empty" empty_dir "$run_dir/tmp"
}

if [[ ${A11Y_LAYOUT:-one} == three ]]; then
    xs_start '*MAIN=1920x1080+1280+900' LEFT=1280x1024+0+900 ABOVE=1920x900+1280+0 || exit 1
else
    scale=${A11Y_SCALE:-100}
    XS_SCREEN=$((1920 * scale / 100))x$((1080 * scale / 100)) xs_start || exit 1
    echo "Xft.dpi: $((96 * scale / 100))" | xrdb -merge
fi
# First, while nothing on the display advertises an accessibility bus.
no_bus_run
bus_run
keyboard_run
socket_run
session=$XS_DIR
xs_cleanup
check "every process started for the runs has stopped" none_left "$session"

echo "$passed passed, $failed failed"
((failed == 0 && passed > 0))
