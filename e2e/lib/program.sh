# shellcheck shell=bash
# The program as a user meets it, the same on every platform: its windows'
# titles, where their buttons lie (in twips, as the windows are laid out),
# and what closing the window in front does in each phase of a run. Source
# it from bash; the drivers and the scenarios read it.

TITLE_LANGUAGE='Z.E.L.O.R. os installation.'
TITLE_CONFIRMATION='Z.E.L.O.R. English UK installation.'
TITLE_PROGRESS='ZELOR os checking hardware and installing.'
TITLE_PARTITION='ZELOR os installation to...'
TITLE_WARNING='ZELOR install interepted.'
TITLE_BACKDROP='Form1'
TITLE_OTHER_BACKDROP='Background wondow for other screens.'

# Every installer window's client area is this wide, at any scale: a driver
# measures the scale a window is drawn at against it.
CLIENT_WIDTH_TWIPS=4560

# Buttons as "WINDOW-KEY LABEL: LEFT TOP WIDTH HEIGHT" in twips; the label is
# the button's text without its access-key ampersand.
declare -A BUTTON_TWIPS=(
    [language/OK]='2880 2760 1575 375'
    [confirmation/Install]='120 1800 1695 375'
    [confirmation/Continue]='2760 1800 1695 375'
    [partition/OK]='2880 1680 1575 375'
)

# The short name of a window title (language, confirmation, progress,
# partition, warning, backdrop, other-backdrop), or nothing.
window_key() {
    case $1 in
    "$TITLE_LANGUAGE") echo language ;;
    "$TITLE_CONFIRMATION") echo confirmation ;;
    "$TITLE_PROGRESS") echo progress ;;
    "$TITLE_PARTITION") echo partition ;;
    "$TITLE_WARNING") echo warning ;;
    "$TITLE_BACKDROP") echo backdrop ;;
    "$TITLE_OTHER_BACKDROP") echo other-backdrop ;;
    esac
}

# windows_changed BEFORE AFTER: the report of a list of titles that changed.
windows_changed() { echo "windows changed from [$(paste -sd'|' <<<"$1")] to [$(paste -sd'|' <<<"$2")]"; }

# expected_on_close PHASE: what telling the window in front to close does.
expected_on_close() {
    case $1 in
    language | pausing | confirming) echo 'hands over' ;; # to the next window
    msgbox) echo 'box closes' ;;
    backdrop) echo 'backdrop unloads' ;; # the revealed main backdrop, clicked in front
    *) echo refused ;;                   # the installation's windows stay
    esac
}

# The title of a window by its short name (the other way round).
title_of() {
    case $1 in
    language) echo "$TITLE_LANGUAGE" ;;
    confirmation) echo "$TITLE_CONFIRMATION" ;;
    progress) echo "$TITLE_PROGRESS" ;;
    partition) echo "$TITLE_PARTITION" ;;
    warning) echo "$TITLE_WARNING" ;;
    backdrop) echo "$TITLE_BACKDROP" ;;
    other-backdrop) echo "$TITLE_OTHER_BACKDROP" ;;
    *) return 1 ;;
    esac
}
