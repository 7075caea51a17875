#!/usr/bin/env bash
# Runs leontief-balance.exe under Wine in a private X server with a window manager,
# the way a learner goes: the splash, the count prompt, the names, the table typed in,
# Calculate (F9) and its result, the result's OK, "Выход"; the program must end with
# code 0. The frame's centring, which tests/smoke checks, is the window manager's
# business under Wine's X11 driver and not checked here.
#   run_road.sh PROGRAM.exe
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
log=$(mktemp)
source "$here/../smoke/x_session.sh"
start_x_session
trap 'end_x_session; rm -f "$log"' EXIT

fail() {
    echo "road under Wine: $*" >&2
    cat "$log" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
}
window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
wait_for() { # title, seconds
    for _ in $(seq $(($2 * 10))); do [ -n "$(window "$1")" ] && return 0; sleep 0.1; done
    fail "no window \"$1\""
}
wait_gone() { # title, seconds
    for _ in $(seq $(($2 * 10))); do [ -z "$(window "$1")" ] && return 0; sleep 0.1; done
    fail "the window \"$1\" stayed open"
}
keys() { press_keys "$@" || fail "could not type into \"$1\""; }
click() { # title, x, y in the window
    xdotool mousemove --window "$(window "$1")" "$2" "$3" click 1
}

title="^Zizuve Riruvoved udedizorizodiva dovedaroz$"
LC_ALL=C.UTF-8 "$here/wine_run" "$program" >"$log" 2>&1 &
pid=$!
wait_for "^Form5$" 60
wait_for "^Отрасли экономики$" 30
keys "^Отрасли экономики$" Return
wait_for "^Отрасли$" 10
wait_gone "^Form5$" 5
keys "^Отрасли$" S t e e l Tab C o a l Return
wait_for "$title" 10
# The data table has the focus: a_11 a_12 y_1 on the first row, a_21 a_22 y_2 below.
keys "$title" 0 period 3 Return Right 0 period 1 Return Right 1 0 0 Return \
    Down Left Left 0 period 2 Return Right 0 period 5 Return Right 2 0 0 Return F9
wait_for "^Валовый продукт$" 10
[ -z "$(window "^Error$")" ] || fail "Calculate gave an error"
keys "^Валовый продукт$" Return
wait_gone "^Валовый продукт$" 10
# "Выход" lies at 424 across, 200 down in the client area, below the menu bar.
click "$title" 472 235
for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after \"Выход\""
code=0
wait "$pid" || code=$?
[ "$code" -eq 0 ] || fail "the program ended with code $code"
echo "road under Wine: splash, count prompt, names, table, Calculate, result, \"Выход\": clean end"
