#!/usr/bin/env bash
# Starts the real program ten times in a private X server while stress-ng
# keeps every processor busy beside it, and checks each time that the count
# prompt, the names window and the table window come up centred with their
# frames: under load the window manager sets a frame's extents late, after the
# window is mapped, and the window must still end up in the middle.
#   centre_under_load.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/x_session.sh"
start_x_session
stress-ng --cpu "$(nproc)" --timeout 600 --quiet &
load=$!
pid=""
stop() {
    kill "$load" 2>/dev/null || true
    wait "$load" 2>/dev/null || true
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    end_x_session
}
trap stop EXIT

table="^Zizuve Riruvoved udedizorizodiva dovedaroz$"
for round in $(seq 10); do
    "$program" &
    pid=$!
    wait_for "^Отрасли экономики$" 30 || fail "round $round: no count prompt"
    wait_centred "^Отрасли экономики$" || fail "round $round: the count prompt is not centred"
    press_keys "^Отрасли экономики$" Return || fail "round $round: could not answer the prompt"
    wait_for "^Отрасли$" 60 || fail "round $round: no names window"
    wait_centred "^Отрасли$" || fail "round $round: the names window is not centred"
    press_keys "^Отрасли$" Return || fail "round $round: could not answer the names window"
    wait_for "$table" 60 || fail "round $round: no table window"
    wait_centred "$table" || fail "round $round: the table window is not centred"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
done
echo "smoke: ten rounds under load, every window centred with its frame"
