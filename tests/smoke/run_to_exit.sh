#!/usr/bin/env bash
# Runs the real program, built with AddressSanitizer, in a private X server
# through start-up, the names, a Calculate that fails on the empty table, and
# "Выход"; the program must end with code 0 and LeakSanitizer must report
# nothing but the system libraries' leaks listed in tests/lsan.supp.
#   run_to_exit.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
log=$(mktemp)
source "$here/x_session.sh"
start_x_session
trap 'end_x_session; rm -f "$log"' EXIT

fail() {
    echo "run to exit: $*" >&2
    cat "$log" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
}
window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
wait_for() { # title, seconds
    for _ in $(seq $(($2 * 10))); do [ -n "$(window "$1")" ] && return 0; sleep 0.1; done
    fail "no window \"$1\""
}
keys() { press_keys "$@" || fail "could not type into \"$1\""; }
click() { # title, x, y in the window, once it has settled
    local id
    id=$(window "$1")
    settle "$id" || fail "\"$1\" did not settle on the screen"
    xdotool mousemove --window "$id" "$2" "$3" click 1
}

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
for _ in $(seq 300); do [ -z "$(window "^Error$")" ] && break; sleep 0.1; done
[ -z "$(window "^Error$")" ] || fail "the error dialog stayed open"
click "$title" 472 235
for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after \"Выход\""
code=0
wait "$pid" || code=$?
[ "$code" -eq 0 ] || fail "the program ended with code $code"
grep -q "Sanitizer" "$log" && fail "a sanitizer reported a fault"
echo "run to exit: start-up, names, Calculate, \"Выход\": clean end, no leaks"
