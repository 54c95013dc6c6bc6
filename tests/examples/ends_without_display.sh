#!/usr/bin/env bash
# usage: ends_without_display.sh [EMULATOR...] PROGRAM
#
# Runs an example without a display, in the copy that goes on with its frames after the failed start. Fails unless
# it warned of the display, ended with status 0, and logged less than a line a frame. The log is cut at 1000 lines,
# and a program that writes more then ends with a broken pipe.
set -uo pipefail

fail() {
    echo "$1 Its log:" >&2
    head -n 40 <<<"$log" >&2
    exit 1
}

log=$(env -u DISPLAY "$@" | head -n 1000)
status=$?
((status == 0)) || fail "The example ended with status $status."
grep -q '^WARNING: GLFW: Failed to initialize GLFW$' <<<"$log" || fail "The example gave no warning of the display."
lines=$(wc -l <<<"$log")
((lines < 100)) || fail "The example logged $lines lines in 100 frames."
echo "Ended after its frames, with $lines lines logged."
