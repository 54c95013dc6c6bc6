#!/usr/bin/env bash
# usage: is_in_colour.sh PICTURE
#
# Fails unless a twentieth of the picture or more is of a clear colour, not a grey: a model drawn in white or in
# shades of one grey, as when its textures did not load, leaves almost none.
set -euo pipefail
# Saturation in the HSL sense: 0 for greys, 1 for the purest colours.
coloured=$(convert "$1" -colorspace HSL -channel G -separate +channel -threshold 30% -format '%[fx:mean]' info:)
if ! awk -v part="$coloured" 'BEGIN { exit !(part >= 0.05) }'; then
    echo "Only a part of $coloured of $1 is in colour." >&2
    exit 1
fi
