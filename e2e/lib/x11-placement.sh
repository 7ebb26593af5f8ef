# shellcheck shell=bash
# Where the program's windows lie on the monitors of a real X session: the
# monitors as the server has them now, whether each is covered by exactly one
# backdrop, and whether a window lies on a monitor or is centred on the
# primary. Sourced after x11-session.sh, x11-windows.sh, x11-stacking.sh and
# report.sh; the program's pid is $pid. A failed check says why with note()
# unless QUIET is set.

# The monitors as the server has them now, one "X Y W H PRIMARY" a line:
# outputs (xorg), and monitors set with xrandr --setmonitor (xvfb).
monitors_now() {
    xrandr --listmonitors | sed -n 's/^ *[0-9]*: +\?\(\*\?\)[A-Za-z0-9_-]* \([0-9]*\)\/[0-9]*x\([0-9]*\)\/[0-9]*+\([0-9]*\)+\([0-9]*\).*/\4 \5 \2 \3 \1/p' |
        sed 's/ \*$/ 1/; s/ $/ 0/'
}
describe_monitors() { monitors_now | awk '{ printf "%s%dx%d+%d+%d ", ($5 ? "*" : ""), $3, $4, $1, $2 }'; }

backdrops_now() { xs_find_windows "$TITLE_BACKDROP" "$pid"; xs_find_windows "$TITLE_OTHER_BACKDROP" "$pid"; }

# Every monitor has exactly one backdrop whose client area is the monitor,
# the main one on the primary, and there are no backdrops besides. Says what
# is wrong when QUIET is not set.
covered_once() {
    local x y w h primary b count total=0 bad=''
    local -a backdrops
    mapfile -t backdrops < <(backdrops_now)
    while read -r x y w h primary; do
        total=$((total + 1))
        count=0
        for b in "${backdrops[@]}"; do [[ $(xs_geometry "$b") == "$x $y $w $h" ]] && count=$((count + 1)); done
        ((count == 1)) || bad+=" ${w}x${h}+$x+$y:$count"
        if ((primary)); then
            b=$(xs_find_windows "$TITLE_BACKDROP" "$pid" | head -n1)
            [[ -n $b && $(xs_geometry "$b") == "$x $y $w $h" ]] || bad+=" main-backdrop-not-on-the-primary"
        fi
    done < <(monitors_now)
    ((${#backdrops[@]} == total)) || bad+=" ${#backdrops[@]}-backdrops-for-$total-monitors"
    [[ -z $bad ]] && return 0
    [[ -n ${QUIET:-} ]] || note "wrong:$bad; backdrops at: $(for b in "${backdrops[@]}"; do printf '[%s] ' "$(xs_geometry "$b")"; done)"
    return 1
}

# The frame of WID lies wholly on one monitor.
on_a_monitor() {
    local fx fy fw fh x y w h _p
    read -r fx fy fw fh < <(frame_rect "$1")
    while read -r x y w h _p; do
        ((fx >= x && fy >= y && fx + fw <= x + w && fy + fh <= y + h)) && return 0
    done < <(monitors_now)
    [[ -n ${QUIET:-} ]] || note "$(label_of "$1") at $fx $fy ${fw}x$fh lies on no monitor"
    return 1
}

# A point in the title bar of WID, a third of the way along.
title_point() {
    local x y w h l r t b
    read -r x y w h < <(xs_geometry "$1")
    read -r l r t b < <(xs_frame_extents "$1")
    echo "$((x + w / 3)) $((y - t / 2))"
}

same_geometry() { [[ $(xs_geometry "$1") == "$2" ]]; }

# Frame of WID centred on the primary monitor, within 2 pixels.
centred_on_primary() {
    local x y w h l r t b mx my mw mh
    read -r x y w h < <(xs_geometry "$1")
    read -r l r t b < <(xs_frame_extents "$1")
    read -r mx my mw mh < <(xs_primary)
    local dx=$(((x - l) - mx - (mw - (w + l + r)) / 2)) dy=$(((y - t) - my - (mh - (h + t + b)) / 2))
    note "frame off the centre by ($dx, $dy) px"
    ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2))
}
