#!/usr/bin/env bash
# Runs leontief-balance.exe under Wine in a private X server with a window manager,
# the way a learner goes: the splash, the count prompt, the names, the table typed in,
# Calculate (F9) and its result, the result's OK, the About box, "Выход"; the program must end with
# code 0. The frame's centring, which tests/smoke checks, is the window manager's
# business under Wine's X11 driver and not checked here.
#   run_road.sh PROGRAM.exe
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../smoke/session.sh"
start_run "road under Wine"

LC_ALL=C.UTF-8 "$here/wine_run" "$1" >"$log" 2>&1 &
pid=$!
wait_for "$form5" "the splash"
wait_for "$count_prompt" "the count prompt"
keys "$count_prompt" Return
wait_for "$form2" "the names window"
wait_gone "$form5"
# A single border that does not resize: Wine's X11 driver gives a window with
# Windows' resizing border the Motif hints' resize function (2) and handles (4).
hints=$(xprop -id "$(window "$form2")" _MOTIF_WM_HINTS)
read -r _ functions decorations _ <<<"$(sed 's/.*= //; s/,/ /g' <<<"$hints")"
(((functions & 2) == 0 && (decorations & 4) == 0)) || fail "the names window can be resized: $hints"
keys "$form2" S t e e l Tab C o a l Return
wait_for "$form1" "the table window"
# The data table has the focus: a_11 a_12 y_1 on the first row, a_21 a_22 y_2 below.
keys "$form1" --delay 100 0 period 3 Return Right 0 period 1 Return Right 1 0 0 Return \
    Down Left Left 0 period 2 Return Right 0 period 5 Return Right 2 0 0 Return F9
wait_for "$form3" "the gross outputs"
window_gone "$error_message" || fail "Calculate gave an error"
keys "$form3" Return
wait_gone "$form3"
# "Справка" → "О программе" is Windows' own About box, titled by the shell.
click "$form1" "${help_menu[@]}"
# The open menu is a second window of the title under Wine; it holds the keyboard.
wait_until "the open menu, a second window \"$form1\"" windows_shown "$form1" 2
xdotool key Down Down Return
wait_for "$about_box" "the About box"
xdotool key Return # the box has the focus, though Wine keeps its owner the active window
wait_gone "$about_box"
click "$form1" "${exit_button[@]}"
wait_for_end "$pid" "\"Выход\""
echo "road under Wine: splash, count prompt, names, table, Calculate, result, About box, \"Выход\": clean end"
