#!/usr/bin/env bash
# Runs the real program, built with AddressSanitizer, in a private X server
# through start-up, the names, a Calculate that fails on the empty table, and
# "Выход"; the program must end with code 0 and LeakSanitizer must report
# nothing but the system libraries' leaks listed in tests/lsan.supp.
#   run_to_exit.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/session.sh"
start_run "run to exit"

LSAN_OPTIONS="suppressions=$here/../lsan.supp:print_suppressions=0" \
    ASAN_OPTIONS="detect_leaks=1" "$program" 2>"$log" &
pid=$!
wait_for "$count_prompt"
keys "$count_prompt" Return
wait_for "$form2"
keys "$form2" S t e e l Tab C o a l Return
wait_for "$form1"
click "$form1" "${calculate_button[@]}"
wait_for "$error_message"
keys "$error_message" Return
wait_gone "$error_message"
click "$form1" "${exit_button[@]}"
wait_for_end "$pid" "\"Выход\""
grep -q "Sanitizer" "$log" && fail "a sanitizer reported a fault"
echo "run to exit: start-up, names, Calculate, \"Выход\": clean end, no leaks"
