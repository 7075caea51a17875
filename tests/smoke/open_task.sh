#!/usr/bin/env bash
# Runs the real program with a task file on its command line, in a private X
# server with a window manager: the splash shows for its time, then the table
# window comes up with the task laid out, without the count prompt or the names
# window, and "Рассчет" (F9) shows the gross outputs; its further lines come
# with it, and "Сохранить задачу…" (Ctrl+S) writes them again. A file that
# cannot be read gives its message, then the usual count prompt.
#   open_task.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/x_session.sh"
start_x_session
files=$(mktemp -d)
pid=
trap 'kill "$pid" 2>/dev/null || true; end_x_session; rm -rf "$files"' EXIT

fail() { echo "open task: $*" >&2; exit 1; }
window_shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
wait_for() { # title, seconds
    for _ in $(seq $(($2 * 10))); do window_shown "$1" && return 0; sleep 0.1; done
    return 1
}
end_program() {
    wmctrl -c "$1" || fail "could not close \"$1\""
    for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end"
    wait "$pid" || fail "the program ended with code $?"
}
title="^Zizuve Riruvoved udedizorizodiva dovedaroz$"

lines='Сценарий	ΔY	10	0	-5
Цены	v	0,2	0,3	0,4
Ресурс	Труд	0,5	0,4	0,3'
printf 'Отрасль\tПромышленность\tСельское хозяйство\tТранспорт\tКонечный продукт\n%s\n%s\n%s\n%s\n' \
    "Промышленность	0,3	0,1	0,4	200" "Сельское хозяйство	0,2	0,5	0	100" \
    "Транспорт	0,3	0,1	0,2	300" "$lines" >"$files/задача.tsv"
(cd "$files" && exec "$program" задача.tsv) &
pid=$!
started=$(date +%s%N)
wait_for "^Form5$" 60 || fail "no splash window"
wait_for "$title" 60 || fail "no table window after the splash"
elapsed=$((($(date +%s%N) - started) / 1000000))
[ "$elapsed" -ge 4500 ] || fail "the table window came after $elapsed ms, before the splash's time"
window_shown "Отрасли экономики" && fail "the count prompt came with a task file"
window_shown "^Отрасли$" && fail "the names window came with a task file"
press_keys "$title" F9 || fail "could not press F9 in the table window"
wait_for "^Валовый продукт$" 60 || fail "the task did not calculate"
press_keys "^Валовый продукт$" Return || fail "could not press OK in the gross-output window"
wait_for "$title" 60 || fail "no table window after OK"
press_keys "$title" ctrl+s || fail "could not press Ctrl+S in the table window"
wait_for "^Сохранить задачу$" 60 || fail "no save dialog for Ctrl+S"
press_keys "^Сохранить задачу$" ctrl+a || fail "could not reach the save dialog"
xdotool type --delay 20 "$files/saved.tsv"
xdotool key Return
for _ in $(seq 600); do [ -s "$files/saved.tsv" ] && break; sleep 0.1; done
grep -qF "$lines" "$files/saved.tsv" ||
    fail "the saved task lost the further lines of the task opened at start: $(cat "$files/saved.tsv")"
end_program "Zizuve Riruvoved udedizorizodiva dovedaroz"

"$program" "$files/нет такого.tsv" &
pid=$!
wait_for "^Error$" 60 || fail "no message for a file that cannot be read"
window_shown "Отрасли экономики" && fail "the count prompt came before the message"
press_keys "^Error$" Return || fail "could not close the message"
wait_for "^Отрасли экономики$" 60 || fail "no count prompt after the message"
press_keys "^Отрасли экономики$" Return || fail "could not answer the count prompt"
wait_for "^Отрасли$" 60 || fail "no names window"
end_program "Отрасли"
echo "open task: a task file opens after the splash with its further lines; an unreadable one gives its message, then the count prompt"
