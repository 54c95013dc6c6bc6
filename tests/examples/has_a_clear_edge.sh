#!/usr/bin/env bash
# usage: has_a_clear_edge.sh PICTURE
#
# Fails unless the picture's outermost rows and columns are all of one colour, the background's: nothing drawn
# reaches the window's edge, where it would be cut.
set -euo pipefail
read -r width height < <(identify -format '%w %h\n' "$1")
# The four edges, each turned into a column of its own, and put one under the other.
colours=$(convert "$1" \
    \( -clone 0 -crop "1x$height+0+0" \) \( -clone 0 -crop "1x$height+$((width - 1))+0" \) \
    \( -clone 0 -crop "${width}x1+0+0" -rotate 90 \) \( -clone 0 -crop "${width}x1+0+$((height - 1))" -rotate 90 \) \
    -delete 0 +repage -append -format %k info:)
if ((colours != 1)); then
    echo "The edges of $1 hold $colours colours: something drawn runs into them." >&2
    exit 1
fi
