#!/usr/bin/env bash
# Makes the README's pictures from the folder that e2e/demo.sh (what
# `./project.sh run` runs without a display) fills: small versions, about
# 800 pixels wide (the contact sheet 1000), for the repository.
#
#   docs/make-pictures.sh DEMO_FOLDER
#
# The crops follow the demo's monitors: the primary is 1920x1080 at +1280+900
# of the 3200x1980 virtual screen. Exit status 77 when ImageMagick is missing.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if (($# != 1)) || [[ ! -f $1/contact-sheet.png ]]; then
    echo "usage: $0 DEMO_FOLDER (the folder e2e/demo.sh printed)" >&2
    exit 2
fi
command -v convert >/dev/null || { echo "make-pictures: convert is missing: skipped" >&2; exit 77; }
demo=$1

primary=1920x1080+1280+900
# The middle of the primary monitor, where the progress window and Quit are.
middle=960x540+1760+1170

# small SOURCE TARGET [CROP [WIDTH]]: a crop (or the whole picture) scaled to
# WIDTH pixels (default 800).
small() {
    local -a crop=()
    [[ -n ${3:-} ]] && crop=(-crop "$3" +repage)
    convert "$demo/$1" "${crop[@]}" -resize "${4:-800}x" -strip -quality 85 "$here/$2" || exit 1
    echo "$here/$2: $(identify -format '%wx%h' "$here/$2"), $(stat -c %s "$here/$2") bytes"
}

small contact-sheet.png demo-contact-sheet.jpg "" 1000
small 2-confirmation.png demo-confirmation.jpg
small 4-partition.png demo-partition.jpg "$primary"
small 6-reveal.png demo-reveal.png "$middle"
small 7-quit.png demo-quit.jpg "$primary"
