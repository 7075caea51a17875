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
source "$(dirname "$0")/session.sh"
start_run "open task"
files=$(mktemp -d)
at_end 'rm -rf "$files"'

lines='Сценарий	ΔY	10	0	-5
Цены	v	0,2	0,3	0,4
Ресурс	Труд	0,5	0,4	0,3'
printf 'Отрасль\tПромышленность\tСельское хозяйство\tТранспорт\tКонечный продукт\n%s\n%s\n%s\n%s\n' \
    "Промышленность	0,3	0,1	0,4	200" "Сельское хозяйство	0,2	0,5	0	100" \
    "Транспорт	0,3	0,1	0,2	300" "$lines" >"$files/задача.tsv"
(cd "$files" && exec "$program" задача.tsv) 2>"$log" &
pid=$!
started=$(date +%s%N)
wait_for "$form5" "the splash"
wait_for "$form1" "the table window after the splash"
elapsed=$((($(date +%s%N) - started) / 1000000))
[ "$elapsed" -ge 4500 ] || fail "the table window came after $elapsed ms, before the splash's time"
window_shown "$count_prompt" && fail "the count prompt came with a task file"
window_shown "$form2" && fail "the names window came with a task file"
keys "$form1" F9
wait_for "$form3" "the gross outputs of the task"
keys "$form3" Return
wait_for "$form1" "the table window after OK"
keys "$form1" ctrl+s
wait_for "$save_task_dialog" "the save dialog for Ctrl+S"
keys "$save_task_dialog" ctrl+a
xdotool type --delay 20 "$files/saved.tsv"
xdotool key Return
wait_until "the saved task" test -s "$files/saved.tsv"
grep -qF "$lines" "$files/saved.tsv" ||
    fail "the saved task lost the further lines of the task opened at start: $(cat "$files/saved.tsv")"
close_window "$form1"
wait_for_end "$pid" "its table window closed"

"$program" "$files/нет такого.tsv" 2>"$log" &
pid=$!
wait_for "$error_message" "the message for a file that cannot be read"
window_shown "$count_prompt" && fail "the count prompt came before the message"
keys "$error_message" Return
wait_for "$count_prompt" "the count prompt after the message"
keys "$count_prompt" Return
wait_for "$form2" "the names window"
close_window "$form2"
wait_for_end "$pid" "its names window closed"
echo "open task: a task file opens after the splash with its further lines; an unreadable one gives its message, then the count prompt"
