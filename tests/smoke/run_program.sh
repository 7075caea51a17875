#!/usr/bin/env bash
# Runs the real program in a private X server with a window manager: the
# splash shows, the count prompt and the names window come up after it, each
# centred on the screen with its frame, the program holds none of the reports'
# libraries, and closing the names window (the main window) ends the process
# with code 0.
#   run_program.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/session.sh"
start_run "smoke"

"$program" 2>"$log" &
pid=$!
wait_for "$form5" "the splash"
wait_for "$count_prompt" "the count prompt after the splash"
# The splash stays up while the count prompt is open, so seeing the prompt and
# then the splash holds whenever a reading comes. That the prompt waits for the
# splash's time is start_up_test's to check against the splash's timer: a
# reading here may come seconds late under load.
window_shown "$form5" || fail "the count prompt came without the splash"
wait_centred "$count_prompt"
keys "$count_prompt" Return
wait_for "$form2" "the names window"
wait_centred "$form2"
# The reports' libraries come only when used: Qt Print Support with the first
# report printed, libxlsxwriter and OpenSSL's libcrypto with the first workbook.
loaded=$( (grep -o -e 'libQt.PrintSupport[^/]*' -e 'libxlsxwriter[^/]*' -e 'libcrypto[^/]*' \
    "/proc/$pid/maps" || true) | sort -u | tr '\n' ' ')
[ -z "$loaded" ] || fail "the program started with $loaded"
close_window "$form2"
wait_for_end "$pid" "its main window closed"
echo "smoke: splash, count prompt, names window, clean end"
