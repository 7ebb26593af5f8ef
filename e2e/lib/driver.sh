# shellcheck shell=bash
# What a scenario does to the program and reads from it, in the same words on
# every platform: a scenario is written once over these functions, and each
# platform implements them in its own file (driver-x11.sh: the Linux build on
# a private X session, driven with xdotool and read with xwininfo;
# driver-wine.sh: the Windows build under Wine, read with the window
# inspector). E2E_PLATFORM (x11, the default, or wine) picks the file. Source
# it from bash; it sources report.sh and program.sh.
#
# Windows are named by their titles (program.sh's TITLE_*); a backdrop title
# may name several windows, the others one each. Layouts are one (a 1920 x
# 1080 primary) or three (that primary, a 1280 x 1024 monitor left of it and
# one above it).
#
#   drv_platform                   x11 or wine
#   drv_need_tools SCRIPT [CAPABILITY...]  exit 77 when a tool the platform
#                                  needs is missing, or one it needs for the
#                                  capabilities named that it has
#   drv_can CAPABILITY             the platform has it (one list, one
#                                  definition a platform):
#                                    per_monitor_scale  a scale per monitor
#                                    boxes_centred  the system centres a
#                                        message box (user32), no window
#                                        manager places it
#                                    side_by_side  sessions run at the same
#                                        time, each on a display of its own
#                                    read_controls  each control's rectangle,
#                                        state and the ink of its text are read
#                                        from the screen (the inspector)
#                                    strace  the program's system calls are
#                                        traced (drv_written,
#                                        drv_launch_traced)
#                                    answer_display_loss  the program itself
#                                        ends when its display goes (under
#                                        Wine Wine ends it)
#                                    signals  POSIX signals reach the program
#                                        (drv_signal)
#                                    process  its descriptors and the folders
#                                        it was given are read
#                                        (drv_one_socket_to_display,
#                                        drv_folder_empty)
#                                    display_ends_with_session  after
#                                        drv_end_session the display is gone:
#                                        drv_cleanup and drv_start again
#                                    primary_moves  a change of the monitors
#                                        may move the primary, and the main
#                                        backdrop with its Quit (X11's
#                                        outputs; not a Wine virtual
#                                        desktop's resolution)
#                                    window-managers  the desktops' window
#                                        managers on real outputs
#                                        (drv_desktop: X11)
#                                    panel  this session has a desktop panel
#                                    modifier-drags  a window manager moves
#                                        windows by Alt+drag and Super+drag
#                                    windows-key  the program gets the left
#                                        Windows key (not under mutter,
#                                        whose overview takes it)
#                                    close-key  Alt+F4 asks the window in
#                                        front to close (KWin takes its
#                                        keys from a daemon that a bare
#                                        session lacks)
#                                    right-windows-key  the right Windows
#                                        key reaches the program as itself
#                                        (under Wine on Xvfb it comes as the
#                                        left one: xdotool's Super_R shows
#                                        the left key's box)
#                                    inspector  controls, menus and the
#                                        system DPI read and set with the
#                                        inspector (Wine)
#                                    no_display  the program can be started
#                                        with no display at all (X11)
#                                    console  it writes to the console of
#                                        the program that started it, else
#                                        in a message box (drv_run_console,
#                                        drv_launch_bare, drv_texts: Wine)
#   drv_program PATH               the program to run: the Linux binary, or
#                                  the Windows build folder (built there
#                                  first); false when it cannot be had
#   drv_start LAYOUT               start a private session with that layout
#   drv_start changeable DESKTOP   start one whose monitors drv_change
#                                  changes: on X11 Xorg's dummy outputs in
#                                  the layout three under the window manager
#                                  DESKTOP; under Wine one 1920 x 1080
#                                  monitor in a Wine virtual desktop
#   drv_desktops [DEFAULT...]      the desktops to start it under, one a
#                                  line: on X11 the window managers in
#                                  E2E_WMS, else DEFAULT; under Wine "wine"
#   drv_need_changes SCRIPT DESKTOP...  exit 77 when the platform cannot
#                                  start changeable ones under them
#   drv_changes PHASE              the changes the platform makes in that
#                                  phase of a scenario, one "NAME WHAT..." a
#                                  line, WHAT for the report
#   drv_change NAME                make it (an X output unplugged, plugged
#                                  in, another mode, made the primary; the
#                                  virtual desktop's resolution); false when
#                                  it was refused
#   drv_monitors                   the monitors now, for the report
#   drv_scale PERCENT...           the desktop's scale in the session that
#                                  drv_start starts next, as the desktop sets
#                                  it: one for every monitor, or one a monitor
#                                  of the layout (primary, left, above) where
#                                  drv_can per_monitor_scale; the layouts'
#                                  sizes are then device-independent pixels
#   drv_launch [ARG...]            start the program; DRV_PID is its pid
#   drv_run PREFIX [ARG...]        run the program to its end (at most 10 s,
#                                  30 s under Wine), with no input: what it
#                                  wrote in PREFIX.out and PREFIX.err (no
#                                  carriage returns, no messages of Wine's
#                                  own), its status in DRV_STATUS
#   drv_run_console terminal|start PREFIX [ARG...]  (console) the same from
#                                  cmd in a terminal, or started by cmd's
#                                  start: the console's text in PREFIX.out
#   drv_launch_bare [ARG...]       (console) drv_launch with neither an
#                                  output nor a console
#   drv_texts TITLE                (console) the texts of that window and of
#                                  its controls, one a line
#   drv_stderr                     the file that holds what the program
#                                  wrote on its standard error
#   drv_window TITLE [TIMEOUT_S]   wait until a window with that title is
#                                  shown (10 s); false when none came
#   drv_gone TITLE [TIMEOUT_S]     wait until none is shown (3 s)
#   drv_shown TITLE                one is shown now
#   drv_count TITLE                how many are shown now
#   drv_count_all TITLE            how many any program of the session shows
#                                  now (a second start's too)
#   drv_titles                     the titles of the program's shown
#                                  windows, one a line, sorted
#   drv_xwindows [TITLE]           the X windows that show the program's
#                                  windows (those with that title), one id a
#                                  line: Wine shows each top-level window as
#                                  an X window named after its caption
#   drv_press WINDOW/LABEL         click a button of program.sh's table
#                                  (language/OK, confirmation/Install, ...)
#   drv_key TITLE KEY...           give that window the focus, then press the
#                                  keys (xdotool's names; super is the left
#                                  Windows key, super_r the right one)
#   drv_close_box TITLE            click the close box of its title bar
#   drv_in_front TITLE             it is the window in front and has the
#                                  focus
#   drv_seen_in_front TITLE        nothing covers it at its centre or at the
#                                  corners of its frame
#   drv_centred_on_primary TITLE   its frame is centred on the primary
#   drv_on_a_monitor TITLE         its frame lies wholly on one monitor
#   drv_each_on_a_monitor          every shown window of the program lies
#                                  wholly on one monitor
#   drv_client_size TITLE          "W H" of its client area, in pixels
#   drv_rect TITLE                 "X Y W H" of its frame
#   drv_drag_title TITLE DX DY     drag its title bar by (DX, DY) pixels
#   drv_button_rect WINDOW/LABEL   "X Y W H" of a button as drawn (Quit on
#                                  the backdrop only where drv_can
#                                  read_controls)
#   drv_ink TITLE                  where drv_can read_controls: the window's
#                                  labels, each followed by its inked rows
#                                  (the inspector's --ink lines)
#   drv_covered_once               every monitor has exactly one backdrop,
#                                  the main one on the primary
#   drv_quit_shown                 the main backdrop shows its Quit button
#   drv_press_quit                 click it
#   drv_ask_to_close               ask the program to close as a task manager
#                                  does (SIGTERM; a bare WM_CLOSE under Wine)
#   drv_end_session                end the desktop session under it (X11:
#                                  the X server goes away; Wine: wineboot
#                                  --end-session)
#   drv_ways_out                   the platform's ways out of the program, one
#                                  "ROW KIND TOOLS WHAT..." a line: KIND close
#                                  (it tells the window in front to close),
#                                  ends (the program must end) or minimize;
#                                  TOOLS the commands it needs, comma-
#                                  separated, or -; WHAT for the report. Rows
#                                  that mean the same share a name: closebox,
#                                  altf4, menu, session, display
#   drv_prepare_way_out ROW        what a row needs before drv_launch (the
#                                  session manager the program joins, ...)
#   drv_take_way_out ROW TITLE [hurry]  take it, on the window with that
#                                  title where it needs one (hurry: that
#                                  window has the focus and is about to go,
#                                  it is not activated again). Status 0 done,
#                                  1 it could not be done, 2 the window went
#                                  first, 3 the window has no such control
#   drv_written                    files the program wrote, one a line, when
#                                  drv_prepare_way_out ran it under strace
#   drv_running                    the program still runs
#   drv_wait_end [TIMEOUT_S]       wait for the program's end (5 s); its
#                                  status in DRV_STATUS; false while it runs
#   drv_enabled TITLE              that window takes input (not disabled)
#   drv_click TITLE X Y            click that pixel of its client area
#   drv_on_top TITLE               nothing covers it where a user looks at it
#                                  (its centre, a backdrop near its top-left
#                                  corner, away from the Quit button); under
#                                  Wine it is the foreground window
#   drv_watch_maps                 from now on count the windows mapped on
#                                  the session's display
#   drv_maps_seen                  how many were mapped since drv_watch_maps
#   drv_ends_with_status_0 [TIMEOUT_S]  wait for the program's end (5 s);
#                                  false unless it ended with status 0
#   drv_back_at TITLE RECT         it is at RECT, or back there within 2 s
#   drv_drag_leaves_in_place TITLE  a drag of its title bar leaves it where
#                                  it was
#   drv_shot NAME                  a picture of the screen, NAME.png in
#                                  DRV_SHOTS (when set)
#   drv_desktop WM                 the next drv_start runs Xorg's dummy
#                                  outputs under WM (openbox, xfwm4, mutter,
#                                  kwin) with the test's panel (E2E_DOCK);
#                                  exit 77 when a tool is missing
#   drv_focused TITLE              it has the keyboard focus (under Wine: it
#                                  is the foreground window)
#   drv_above TITLE OTHER...       it lies above every window titled OTHER in
#                                  the stacking order (the z-order)
#   drv_modifier_drag TITLE KEY    (modifier-drags) hold KEY (alt, super)
#                                  and drag the window by its top label
#   drv_click_backdrop N           click backdrop N (1: the main one) near
#                                  its top-right corner, away from dialogs
#   drv_click_seen TITLE client|title  click a point of its client area or
#                                  its title bar where it is seen, not
#                                  covered; false, saying so, when none is
#   drv_none_minimised             no backdrop is minimised or hidden
#   drv_snapshot                   the program's windows, a line each: title,
#                                  place, shown or minimised; two equal ones
#                                  mean nothing moved, vanished or was
#                                  minimised
#   drv_picture TITLE L T W H FILE a picture of a part of its client area,
#                                  given in twips, as the screen shows it
#   drv_note_stacking              note the stacking order and the focus
#                                  (after a failed check about stacking)
#   drv_list_state TITLE           (read_controls) "ENTRIES,SELECTED" of the
#                                  list in that window, the first entry 0
#   drv_signal NAME                (signals) send the program that signal
#                                  (INT, TERM, ...)
#   drv_launch_traced [ARG...]     (strace) drv_launch under strace, which
#                                  follows its files, sockets and IPC
#   drv_traced_only_display        (strace) from that trace: it opened
#                                  nothing for writing outside /dev, made,
#                                  renamed or removed nothing, and made no
#                                  socket or connection but to the display
#   drv_one_socket_to_display      (process) it holds one socket, whose peer
#                                  is the X server
#   drv_folder_empty home|runtime|tmp  (process) the HOME, XDG_RUNTIME_DIR or
#                                  TMPDIR it was started with, empty then,
#                                  is empty still
#   drv_stop                       end the program if it still runs
#   drv_cleanup                    end everything the session started

_drv_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=report.sh
source "$_drv_here/report.sh"
# shellcheck source=program.sh
source "$_drv_here/program.sh"

DRV_PID='' DRV_SHOTS=${DRV_SHOTS:-}
drv_platform() { echo "${E2E_PLATFORM:-x11}"; }

case $(drv_platform) in
x11)
    # shellcheck source=driver-x11.sh
    source "$_drv_here/driver-x11.sh"
    ;;
wine)
    # shellcheck source=driver-wine.sh
    source "$_drv_here/driver-wine.sh"
    ;;
*)
    echo "E2E_PLATFORM must be x11 or wine" >&2
    exit 2
    ;;
esac

drv_shot() {
    [[ -n $DRV_SHOTS ]] || return 0
    mkdir -p "$DRV_SHOTS" && _drv_screenshot "$DRV_SHOTS/$1.png" && note "screenshot $1.png"
}

# drv_back_at TITLE RECT: the window is at RECT (drv_rect's), or back there
# within 2 s: a window manager may let a drag begin and the program put the
# window back.
drv_back_at() {
    local i
    for ((i = 0; i < 20; i++)); do
        [[ $(drv_rect "$1") == "$2" ]] && return 0
        sleep 0.1
    done
    note "now at $(drv_rect "$1"), was at $2"
    return 1
}

# drv_drag_leaves_in_place TITLE: a drag of its title bar leaves the window
# where it was.
drv_drag_leaves_in_place() {
    local before
    before=$(drv_rect "$1")
    drv_drag_title "$1" 150 90 && drv_back_at "$1" "$before"
}
