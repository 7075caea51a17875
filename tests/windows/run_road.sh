#!/usr/bin/env bash
# Runs leontief-balance.exe under Wine in a private X server with a window manager,
# the way a learner goes: the splash, the count prompt, the names, the table typed in,
# Calculate (F9) and its result, the result's OK, the About box, "Выход"; the program must end with
# code 0. The frame's centring, which tests/smoke checks, is the window manager's
# business under Wine's X11 driver and not checked here.
#   run_road.sh PROGRAM.exe
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/x_session.sh"
source "$here/../smoke/program_run.sh"
start_program_run "road under Wine"

title="^Zizuve Riruvoved udedizorizodiva dovedaroz$"
LC_ALL=C.UTF-8 "$here/wine_run" "$1" >"$log" 2>&1 &
pid=$!
wait_for "^Form5$" 60
wait_for "^Отрасли экономики$" 30
keys "^Отрасли экономики$" Return
wait_for "^Отрасли$" 60
wait_gone "^Form5$" 5
# A single border that does not resize: Wine's X11 driver gives a window with
# Windows' resizing border the Motif hints' resize function (2) and handles (4).
hints=$(xprop -id "$(window "^Отрасли$")" _MOTIF_WM_HINTS)
read -r _ functions decorations _ <<<"$(sed 's/.*= //; s/,/ /g' <<<"$hints")"
(((functions & 2) == 0 && (decorations & 4) == 0)) || fail "the names window can be resized: $hints"
keys "^Отрасли$" S t e e l Tab C o a l Return
wait_for "$title" 60
# The data table has the focus: a_11 a_12 y_1 on the first row, a_21 a_22 y_2 below.
keys "$title" --delay 100 0 period 3 Return Right 0 period 1 Return Right 1 0 0 Return \
    Down Left Left 0 period 2 Return Right 0 period 5 Return Right 2 0 0 Return F9
wait_for "^Валовый продукт$" 60
[ -z "$(window "^Error$")" ] || fail "Calculate gave an error"
keys "^Валовый продукт$" Return
wait_gone "^Валовый продукт$" 10
# "Справка" → "О программе" is Windows' own About box, titled by the shell.
click "$title" 60 10
# The open menu is a second window of the title under Wine; it holds the keyboard.
for _ in $(seq 100); do
    [ "$(xdotool search --onlyvisible --name "$title" 2>/dev/null | wc -l)" -ge 2 ] && break
    sleep 0.1
done
xdotool key Down Down Return
about="^(About|О программе) Zizuve Riruvoved udedizorizodiva dovedaroz$"
wait_for "$about" 30
xdotool key Return # the box has the focus, though Wine keeps its owner the active window
wait_gone "$about" 10
# "Выход" lies at 424 across, 200 down in the client area, below the menu bar.
click "$title" 472 235
wait_for_end "$pid" "\"Выход\""
echo "road under Wine: splash, count prompt, names, table, Calculate, result, About box, \"Выход\": clean end"
