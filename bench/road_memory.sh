#!/usr/bin/env bash
# The peak resident memory of the real program through the whole road, in a
# private X server with its window manager, driven from outside by xdotool so
# that nothing of the driver is in the program: five sectors, their names, the
# table typed cell by cell, Calculate ten times, "Выход". Against the minimal
# Qt window (bench/minimal_window) in the same X server. Each peak is what
# wait4 reports of that program's process alone.
#   road_memory.sh PROGRAM MINIMAL_WINDOW
set -euo pipefail
program=$1
minimal=$2
# shellcheck source=../tests/smoke/session.sh
source "$(dirname "$0")/../tests/smoke/session.sh"
start_run "road memory"
export LC_ALL=C.UTF-8 # "." in the numbers typed

# Runs a program to its end and prints its peak resident set in KiB.
peak_of() {
    python3 -c 'import os, sys
pid = os.spawnv(os.P_NOWAIT, sys.argv[1], sys.argv[1:])
_, status, usage = os.wait4(pid, 0)
sys.exit(f"{sys.argv[1]} ended with status {status}") if status else print(usage.ru_maxrss)' "$@"
}

baseline=$(peak_of "$minimal")
peak=$(mktemp)
at_end 'rm -f "$peak"'
peak_of "$program" >"$peak" 2>"$log" &
pid=$!
wait_for "$count_prompt"
keys "$count_prompt" ctrl+a 5 Return
wait_for "$form2"
keys "$form2" A Tab B Tab C Tab D Tab E Return
wait_for "$form1"
# Each cell: its text, Return to end the edit, Right to the next; each row ends
# with Down and Home to the first cell of the next.
table=("0.12 0.3 0 0.05 0.1 150" "0.02 0.1 0.2 0.3 0 275.5" "0.25 0 0.05 0.1 0.2 80"
       "0 0.15 0.3 0.02 0.1 1200" "0.1 0.2 0.1 0 0.3 42.25")
strokes=()
for row in "${table[@]}"; do
    for cell in $row; do
        for ((k = 0; k < ${#cell}; k++)); do
            character=${cell:k:1}
            strokes+=("$([ "$character" = . ] && echo period || echo "$character")")
        done
        strokes+=(Return Right)
    done
    strokes+=(Down Home)
done
keys "$form1" "${strokes[@]}"
for _ in $(seq 10); do
    keys "$form1" F9
    wait_for "$form3"
    keys "$form3" Return
    wait_gone "$form3"
done
click "$form1" "${exit_button[@]}"
wait_for_end "$pid" "\"Выход\""
awk -v base="$baseline" '{ printf "peak resident memory of the program through the road under X: " \
    "%d KiB, minimal Qt window %d KiB, ratio %.2f (target 1.3)\n", $1, base, $1 / base }' "$peak"
