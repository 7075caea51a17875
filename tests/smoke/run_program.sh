#!/usr/bin/env bash
# Runs the real program in a private X server with a window manager: the
# splash shows, the count prompt and the names window come up after it, each
# centred on the screen with its frame, the program holds none of the reports'
# libraries, and closing the names window (the main window) ends the process
# with code 0.
#   run_program.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/x_session.sh"
start_x_session
trap end_x_session EXIT

"$program" &
pid=$!
wait_for "^Form5$" 30 || fail "no splash window"
wait_for "Отрасли экономики" 30 || fail "no count prompt after the splash"
# The splash stays up while the count prompt is open, so seeing the prompt and
# then the splash holds whenever a reading comes. That the prompt waits for the
# splash's time is start_up_test's to check against the splash's timer: a
# reading here may come seconds late under load.
window_shown "^Form5$" || fail "the count prompt came without the splash"
wait_centred "^Отрасли экономики$" || fail "the count prompt is not centred with its frame"
press_keys "^Отрасли экономики$" Return || fail "could not answer the count prompt"
wait_for "^Отрасли$" 30 || fail "no names window"
wait_centred "^Отрасли$" || fail "the names window is not centred with its frame"
# The reports' libraries come only when used: Qt Print Support with the first
# report printed, libxlsxwriter and OpenSSL's libcrypto with the first workbook.
loaded=$( (grep -o -e 'libQt.PrintSupport[^/]*' -e 'libxlsxwriter[^/]*' -e 'libcrypto[^/]*' \
    "/proc/$pid/maps" || true) | sort -u | tr '\n' ' ')
[ -z "$loaded" ] || fail "the program started with $loaded"
wmctrl -c "Отрасли" || fail "could not close the names window"
for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end when its main window closed"
wait "$pid" || fail "the program ended with code $?"
echo "smoke: splash, count prompt, names window, clean end"
