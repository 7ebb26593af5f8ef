# shellcheck shell=bash
# What the big-desktop benchmarks (bench/desktops.sh, bench/wine-desktops.sh)
# share: where each monitor is watched for the backdrop's picture, and how
# their figures are summed up. Source it from bash.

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
