# shellcheck shell=bash
# What the user sees of the program's windows on a real X session: a short
# name for each window, what lies in front where, and who has the focus.
# Sourced after x11-session.sh and x11-windows.sh; prints its notes with note().

# A short name for a window (a client, or a frame and what it holds), for the notes.
label_of() {
    local name
    while IFS= read -r name; do
        case $name in
        "$TITLE_BACKDROP") echo backdrop; return ;;
        "$TITLE_OTHER_BACKDROP") echo other-backdrop; return ;;
        "$TITLE_LANGUAGE") echo language; return ;;
        "$TITLE_CONFIRMATION") echo confirmation; return ;;
        "$TITLE_PROGRESS") echo progress; return ;;
        "$TITLE_PARTITION") echo partition; return ;;
        "$TITLE_WARNING") echo warning; return ;;
        zelor-e2e-dock) echo panel; return ;;
        esac
    done < <(xwininfo -tree -id "$1" 2>/dev/null | sed -n 's/^[^"]*"\([^"]*\)".*$/\1/p')
    echo "other($1)"
}
# What the user sees at a root pixel.
label_at() { label_of "$(xs_toplevel_of "$(xs_window_under "$1" "$2")")"; }

# The stacking order as the window manager keeps it, bottom to top, with the
# states: what a failed check about stacking needs to be understood.
show_stacking() {
    local w states line=''
    for w in $(xs_stacking); do
        states=$(xs_net_state "$w" | sed 's/_NET_WM_STATE_//g' | tr ' ' '+')
        xs_is_mapped "$w" || states="${states:+$states+}unmapped"
        line+=" $(label_of "$w")${states:+[$states]} <"
    done
    note "stacking, bottom to top:${line% <}"
    note "focus: $(label_of "$(xdotool getwindowfocus 2>/dev/null)")"
}

frame_rect() {
    local x y w h l r t b
    read -r x y w h < <(xs_geometry "$1")
    read -r l r t b < <(xs_frame_extents "$1")
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# The centre of the client area and the four corners of the frame, 3 px in.
probe_points() {
    local x y w h fx fy fw fh
    read -r x y w h < <(xs_geometry "$1")
    read -r fx fy fw fh < <(frame_rect "$1")
    echo "centre $((x + w / 2)) $((y + h / 2))"
    echo "top-left $((fx + 3)) $((fy + 3))"
    echo "top-right $((fx + fw - 4)) $((fy + 3))"
    echo "bottom-left $((fx + 3)) $((fy + fh - 4))"
    echo "bottom-right $((fx + fw - 4)) $((fy + fh - 4))"
}

# WID is seen at its centre and at every corner of its frame.
in_front_everywhere() {
    local wid=$1 where px py covered=''
    while read -r where px py; do
        xs_on_top_at "$wid" "$px" "$py" || covered+=" $where($(label_at "$px" "$py"))"
    done < <(probe_points "$wid")
    [[ -z $covered ]] && return 0
    note "covered at:$covered"
    return 1
}

in_front_at_centre() {
    local x y w h
    read -r x y w h < <(xs_geometry "$1") || return 1
    xs_on_top_at "$1" $((x + w / 2)) $((y + h / 2))
}

focused() {
    local f
    f=$(xdotool getwindowfocus 2>/dev/null) || return 1
    [[ $(xs_toplevel_of "$f" 2>/dev/null) == "$(xs_toplevel_of "$1")" ]]
}
