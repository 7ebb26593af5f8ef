# shellcheck shell=bash
# The program's windows as a user finds them on an X session: where their
# buttons are, clicked at the scale a window is drawn at, and the way from
# the start window to the confirmation window. Source it from bash after
# x11-session.sh; it sources report.sh and program.sh.

_xs_windows_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=report.sh
source "$_xs_windows_here/report.sh"
# shellcheck source=program.sh
source "$_xs_windows_here/program.sh"

# Layouts are in twips. Pixels per twip are measured on a window of ours:
# every installer window's client area is 4560 twips wide, at any scale. A
# click measures the window it clicks; until a window has been measured, 96
# dpi (15 twips a pixel) is assumed.
xs_px_num=1 xs_px_den=15
xs_px() { echo $(($1 * xs_px_num / xs_px_den)); }
# The centre of a control given as left top width height, in twips.
xs_centre_of() { echo "$(xs_px $(($1 + $3 / 2))) $(xs_px $(($2 + $4 / 2)))"; }
xs_measure_scale() {
    local x y w h
    read -r x y w h < <(xs_geometry "$1") && ((w > 0)) && xs_px_num=$w xs_px_den=$CLIENT_WIDTH_TWIPS
    return 0
}

# xs_click_at WID LEFT TOP WIDTH HEIGHT: clicks the centre of a control of
# WID given in twips, at the scale WID is drawn at.
xs_click_at() {
    xs_measure_scale "$1"
    xs_click "$1" $(xs_centre_of "$2" "$3" "$4" "$5")
}
# xs_click_button WINDOW/LABEL WID: clicks a button of program.sh's table,
# such as language/OK, in the window WID.
xs_click_button() {
    local twips
    twips=${BUTTON_TWIPS[$1]:?no button $1}
    # shellcheck disable=SC2086 # left top width height
    xs_click_at "$2" $twips
}

# Waits for the start window of the program PID (up to 30 s) and presses the
# language window's OK if that comes first. MODE is auto, language (it must
# come first) or confirmation (it must not). Sets XS_CONFIRMATION_WID and
# XS_CAME_FROM_LANGUAGE; on failure says why on stderr. With XS_LANGUAGE_SHOT
# set to a file name, the language window is photographed there first.
xs_reach_confirmation() {
    local pid=$1 mode=${2:-auto} i w=''
    XS_CONFIRMATION_WID='' XS_CAME_FROM_LANGUAGE=0
    for ((i = 0; i < 300; i++)); do
        w=$(xs_find_windows "$TITLE_LANGUAGE" | head -n1)
        if [[ -n $w ]]; then
            XS_CAME_FROM_LANGUAGE=1
            [[ $mode == confirmation ]] && { echo "the language window came first" >&2; return 1; }
            sleep 0.3
            [[ -n ${XS_LANGUAGE_SHOT:-} ]] && xs_screenshot "$XS_LANGUAGE_SHOT"
            xs_click_button language/OK "$w"
            break
        fi
        w=$(xs_find_windows "$TITLE_CONFIRMATION" | head -n1)
        if [[ -n $w ]]; then
            [[ $mode == language ]] && { echo "the confirmation window came first" >&2; return 1; }
            break
        fi
        xs_alive "$pid" || { echo "the program ended at start" >&2; return 1; }
        sleep 0.1
    done
    XS_CONFIRMATION_WID=$(xs_wait_window "$TITLE_CONFIRMATION" 10) ||
        { echo "no confirmation window" >&2; return 1; }
    sleep 0.5 # let it paint and take the focus
    xs_measure_scale "$XS_CONFIRMATION_WID"
}
