#!/usr/bin/env bash
# Runs the real program in a private X server with a window manager: the
# splash shows, the count prompt and the names window come up after it, and
# closing the names window (the main window) ends the process with code 0.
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
