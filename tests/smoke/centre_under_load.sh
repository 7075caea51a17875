#!/usr/bin/env bash
# Starts the real program ten times in a private X server while stress-ng
# keeps every processor busy beside it, and checks each time that the count
# prompt, the names window and the table window come up centred with their
# frames: under load the window manager sets a frame's extents late, after the
# window is mapped, and the window must still end up in the middle.
#   centre_under_load.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/session.sh"
start_run "centring under load"
stress-ng --cpu "$(nproc)" --timeout 600 --quiet &
load=$!
at_end 'kill "$load" 2>/dev/null; wait "$load" 2>/dev/null'

for round in $(seq 10); do
    run_name="centring under load, round $round"
    "$program" 2>"$log" &
    pid=$!
    wait_for "$count_prompt" "the count prompt"
    wait_centred "$count_prompt"
    keys "$count_prompt" Return
    wait_for "$form2" "the names window"
    wait_centred "$form2"
    keys "$form2" Return
    wait_for "$form1" "the table window"
    wait_centred "$form1"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
done
echo "smoke: ten rounds under load, every window centred with its frame"
