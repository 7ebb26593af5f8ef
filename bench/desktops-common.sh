# shellcheck shell=bash
# What the big-desktop benchmarks (bench/desktops.sh, bench/wine-desktops.sh)
# share: where each monitor is watched for the backdrop's picture, and how
# the runs of a layout are made and summed up. Source it from bash.

# Where each monitor is watched, in the picture's 640 x 480 pixels: a flat
# grey patch near its bottom-left corner, which no window covers.
readonly SpotX=20 SpotY=455 PictureW=640 PictureH=480 Grey=484848

# The watched points of the monitors given (NAME=WxH+X+Y), one "X,Y,RRGGBB" a line.
spots() {
    local spec geometry w h x y
    for spec in "$@"; do
        geometry=${spec#*=}
        w=${geometry%%x*} geometry=${geometry#*x}
        h=${geometry%%+*} geometry=${geometry#*+}
        x=${geometry%%+*} y=${geometry#*+}
        echo "$((x + SpotX * w / PictureW)),$((y + SpotY * h / PictureH)),$Grey"
    done
}

median() { sort -n | awk '{ a[NR] = $1 } END { if (NR) print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2) }'; }
rss_mib() { awk '$1 == "VmRSS:" { printf "%.0f", $2 / 1024 }' "/proc/$1/status"; }

points=() # the watched points of the layout being measured

# layout_row LAYOUT START STOP: measures LAYOUT (the caller's layout_monitors
# gives its monitors) and prints its row of the table. START starts a session
# on the monitors given (xs_start, ws_start), STOP ends it; between them the
# caller's measure makes one run of "program" or "bare", watching $points,
# and prints "MS MIB". Reads runs and Pause.
# shellcheck disable=SC2154
layout_row() {
    local layout=$1 start=$2 stop=$3 i ms mib tp tb mp mb
    local -a monitors t_program=() t_bare=() m_program=() m_bare=()
    read -ra monitors <<<"$(layout_monitors "$layout")"
    mapfile -t points < <(spots "${monitors[@]}")
    "$start" "${monitors[@]}" 2>/dev/null || { echo "$layout: no session" >&2; return 1; }
    for ((i = 0; i < runs; i++)); do
        # In turns, so that the machine's moods fall on both alike. Each run
        # to its end (its program stopped) before the next starts.
        measure program >"$XS_DIR/figures" && read -r ms mib <"$XS_DIR/figures" && t_program+=("$ms") m_program+=("$mib")
        measure bare >"$XS_DIR/figures" && read -r ms mib <"$XS_DIR/figures" && t_bare+=("$ms") m_bare+=("$mib")
    done
    "$stop"
    tp=$(printf '%s\n' "${t_program[@]}" | median) tb=$(printf '%s\n' "${t_bare[@]}" | median)
    mp=$(printf '%s\n' "${m_program[@]}" | median) mb=$(printf '%s\n' "${m_bare[@]}" | median)
    printf '| %s (%d monitors) | %s ms (%s ms) | %s ms | %s | %s MiB | %s MiB |\n' "$layout" "${#monitors[@]}" \
        "$tp" "$(awk -v t="$tp" -v p="$Pause" 'BEGIN { print t - p }')" "$tb" \
        "$(awk -v t="$tp" -v p="$Pause" -v b="$tb" 'BEGIN { if (b > 0) printf "%.2fx", (t - p) / b }')" "$mp" "$mb"
}
