#!/usr/bin/env bash
# usage: draws_and_closes.sh [--without-sound] [--check SCRIPT]... [EMULATOR...] PROGRAM
#
# Runs an example on a display and a sound server of its own, lets it draw for a while, has it take a screenshot with
# F12 and closes it with Escape. Fails unless it ended with status 0, logged no error, and drew more than one colour.
# The display is private because every window that opens takes the keyboard focus, and the keys must reach this one.
# With --without-sound there is no sound server, and the one error allowed is the sound device's failure to open.
# Each --check SCRIPT is then run on the screenshot, and must pass too.
set -uo pipefail
sound=true checks=()
while [[ ${1:-} == --* ]]; do
    case $1 in
        --without-sound) sound=false && shift ;;
        --check) checks+=("$2") && shift 2 ;;
        *) echo "Unknown option $1" >&2 && exit 2 ;;
    esac
done
scratch=$(mktemp -d)
display_server='' sound_server='' example=''
trap 'kill $example $sound_server $display_server 2>/dev/null; rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1

fail() {
    echo "$1" >&2
    [[ ! -s log ]] || { echo "Its log:" && cat log; } >&2
    exit 1
}

# wait_for SECONDS COMMAND... runs the command until it succeeds; fails when the time runs out first.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

has_ended() { ! kill -0 "$1" 2>/dev/null; }

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>number >/dev/null 2>&1 &
display_server=$!
wait_for 30 test -s number || fail "Xvfb gave no display"
DISPLAY=":$(tr -d '[:space:]' <number)"
export DISPLAY

# The sound client library is pointed at a socket in this folder, so that it never spawns a server of its own;
# unless there is to be no sound, a private server with a silent sink listens there.
mkdir sound
export PULSE_SERVER="unix:$scratch/sound/socket" PULSE_COOKIE="$scratch/sound/cookie"
if $sound; then
    HOME=$scratch/sound XDG_RUNTIME_DIR=$scratch/sound XDG_CONFIG_HOME=$scratch/sound \
        pulseaudio -n --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes -L 'module-null-sink sink_name=out' \
        -L "module-native-protocol-unix socket=$scratch/sound/socket auth-anonymous=1" >sound/server.log 2>&1 &
    sound_server=$!
    wait_for 30 pactl info >/dev/null 2>&1 || fail "The sound server did not start."
fi

"$@" >log 2>&1 &
example=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$example" | head -n 1)
[[ -n $window ]] || fail "The example opened no window."

# The mouse rests in the window, for the examples that draw something under it.
xdotool mousemove --window "$window" 200 150
sleep 2
xdotool windowfocus --sync "$window" key F12
wait_for 60 test -s screenshot000.png || fail "The example wrote no screenshot."
xdotool key Escape
wait_for 60 has_ended "$example" || fail "The example did not close on Escape."
wait "$example"
status=$?
example=''

((status == 0)) || fail "The example ended with status $status."
errors=$(grep ERROR log)
$sound || errors=$(grep -v '^ERROR: AUDIO: Failed to initialize playback device$' <<<"$errors")
[[ -z $errors ]] || fail "The example logged an error."
colours=$(identify -format %k screenshot000.png)
((colours > 1)) || fail "The example's screenshot is blank: one colour."
for check in "${checks[@]}"; do
    "$check" screenshot000.png || fail "The example's screenshot fails $(basename "$check")."
done
echo "Drew $colours colours, and closed cleanly."
