#!/usr/bin/env bash
# Runs the real program in a private X server with a window manager: the
# splash shows, the count prompt and the names window come up after it, each
# centred on the screen with its frame, and closing the names window (the main
# window) ends the process with code 0.
#   run_program.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/x_session.sh"
start_x_session
trap end_x_session EXIT

fail() { echo "smoke: $*" >&2; kill "$pid" 2>/dev/null || true; exit 1; }
window_shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
wait_for() { # title, seconds
    for _ in $(seq $(($2 * 10))); do window_shown "$1" && return 0; sleep 0.1; done
    return 1
}

# The window's frame, from the window manager's frame extents, lies in the
# middle of the 1024 x 768 screen, give or take a pixel of rounding.
frame_centred() { # title
    local id x y width height left right top bottom
    id=$(xdotool search --onlyvisible --name "$1" | head -1)
    [ -n "$id" ] || return 1
    read -r x y width height < <(xwininfo -id "$id" |
        awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
             /^ *Width/ {w = $NF} /^ *Height/ {h = $NF} END {print x, y, w, h}')
    read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    [ -n "$bottom" ] || return 1
    local dx=$((x - left - (1024 - width - left - right) / 2))
    local dy=$((y - top - (768 - height - top - bottom) / 2))
    [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]
}
wait_centred() { # title
    for _ in $(seq 150); do frame_centred "$1" && return 0; sleep 0.1; done
    return 1
}

"$program" &
pid=$!
wait_for "^Form5$" 30 || fail "no splash window"
window_shown "Отрасли экономики" && fail "the count prompt came with the splash"
wait_for "Отрасли экономики" 30 || fail "no count prompt after the splash"
wait_centred "^Отрасли экономики$" || fail "the count prompt is not centred with its frame"
press_keys "^Отрасли экономики$" Return || fail "could not answer the count prompt"
wait_for "^Отрасли$" 30 || fail "no names window"
wait_centred "^Отрасли$" || fail "the names window is not centred with its frame"
wmctrl -c "Отрасли" || fail "could not close the names window"
for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end when its main window closed"
wait "$pid" || fail "the program ended with code $?"
echo "smoke: splash, count prompt, names window, clean end"
