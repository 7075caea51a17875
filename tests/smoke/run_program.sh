#!/usr/bin/env bash
# Runs the real program in a private X server with a window manager: the
# splash shows, the count prompt and the names window come up after it, and
# closing the names window (the main window) ends the process with code 0.
#   run_program.sh PROGRAM
set -euo pipefail
program=$1
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r display <"$fifo"
rm -f "$fifo"
export DISPLAY=":$display"
unset QT_QPA_PLATFORM
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
sleep 1

fail() { echo "smoke: $*" >&2; kill "$pid" 2>/dev/null || true; exit 1; }
window_shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
wait_for() { # title, seconds
    for _ in $(seq $(($2 * 10))); do window_shown "$1" && return 0; sleep 0.1; done
    return 1
}

"$program" &
pid=$!
wait_for "^Form5$" 10 || fail "no splash window"
window_shown "Отрасли экономики" && fail "the count prompt came with the splash"
wait_for "Отрасли экономики" 15 || fail "no count prompt after the splash"
xdotool search --onlyvisible --name "^Отрасли экономики$" windowactivate --sync key --clearmodifiers Return
wait_for "^Отрасли$" 10 || fail "no names window"
wmctrl -c "Отрасли" || fail "could not close the names window"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end when its main window closed"
wait "$pid" || fail "the program ended with code $?"
echo "smoke: splash, count prompt, names window, clean end"
