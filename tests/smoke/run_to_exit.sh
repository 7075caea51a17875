#!/usr/bin/env bash
# Runs the real program, built with AddressSanitizer, in a private X server
# through start-up, the names, a Calculate that fails on the empty table, and
# "Выход"; the program must end with code 0 and LeakSanitizer must report
# nothing but the system libraries' leaks listed in tests/lsan.supp.
#   run_to_exit.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
source "$here/program_run.sh"
start_program_run "run to exit"

title="^Zizuve Riruvoved udedizorizodiva dovedaroz$"
LSAN_OPTIONS="suppressions=$here/../lsan.supp:print_suppressions=0" \
    ASAN_OPTIONS="detect_leaks=1" "$program" 2>"$log" &
pid=$!
wait_for "^Отрасли экономики$" 60
keys "^Отрасли экономики$" Return
wait_for "^Отрасли$" 30
keys "^Отрасли$" S t e e l Tab C o a l Return
wait_for "$title" 30
# "Рассчет" and "Выход" lie at 320 and 424 across, 200 down in the client
# area, below the menu bar: 235 down in the window is inside both.
click "$title" 368 235
wait_for "^Error$" 30
keys "^Error$" Return
wait_gone "^Error$" 30
click "$title" 472 235
wait_for_end "$pid" "\"Выход\""
grep -q "Sanitizer" "$log" && fail "a sanitizer reported a fault"
echo "run to exit: start-up, names, Calculate, \"Выход\": clean end, no leaks"
