# shellcheck shell=bash
# The runs of the real program through its windows, driven from outside by
# xdotool: a private X server at 96 dpi with the openbox window manager and a
# settings folder of its own (so that the program never touches the user's), the
# windows' titles and the points clicked, one wait and one failure. Source it:
#   start_run "run to exit"       # names the run in its messages; the X session
#   at_end 'rm -rf "$files"'      # more to undo when the run ends, whichever way
#   "$program" 2>"$log" &         # the program's output, shown when the run fails
#   pid=$!                        # ended with the run if still there
#   wait_for "$form2" "the names window"
#   keys "$form2" Return
#   click "$form1" "${calculate_button[@]}"
#   wait_for_end "$pid" "\"Выход\""
# A failure says "RUN: what went wrong" on standard error and ends the script with
# code 1. start_x_session and end_x_session alone give a bare X session.

# The windows by their titles, as xdotool's extended regular expressions for the
# whole title. Form1's is kApplicationTitle (ui/windows/main_table_window.h); Form2,
# Form3, Form4 and Form5 name themselves in their constructors (sector_names_window,
# gross_output_window, help_window, splash_window in ui/windows/); the count prompt
# is Form1's InputQuery, the error message ShowErrorDialog's
# (ui/fault_report/fault_report.cpp), the save dialog task_files.cpp's; the About
# box under Wine is Windows' own, titled by the shell; the installer's caption is
# installer.nsi's Caption (packaging/windows/).
form1="^Zizuve Riruvoved udedizorizodiva dovedaroz$"
form2="^Отрасли$"
form3="^Валовый продукт$"
form4="^Справка$"
form5="^Form5$"
count_prompt="^Отрасли экономики$"
error_message="^Error$"
save_task_dialog="^Сохранить задачу$"
about_box="^(About|О программе) ${form1#^}"
installer="^Установка программы «Балансовая модель Леонтьева»"

# The points clicked, across and down in the window. Form1 lays "Рассчет" (Panel2)
# and "Выход" (Panel3) on its client area below the menu bar, at 320, 200 and
# 424, 200, each 97 x 33 (TForm1's constructor in ui/windows/main_table_window.cpp).
# A button's middle 19 pixels further down lies inside it for any menu bar of 3 to
# 35 pixels (23 under X here, less under Wine). "Справка" is the menu bar's second
# title, after "Файл".
form1_menu_bar=19
below_form1_menu() { # left, top, width, height in the client area
    echo "$(($1 + $3 / 2)) $(($2 + $4 / 2 + form1_menu_bar))"
}
read -ra calculate_button <<<"$(below_form1_menu 320 200 97 33)"
read -ra exit_button <<<"$(below_form1_menu 424 200 97 33)"
help_menu=(60 10)

# What goes wrong ends the run: the message under the run's name, the program's
# output, code 1; end_run undoes the rest.
fail() {
    echo "${run_name:-$(basename "$0")}: $*" >&2
    if [ -s "${log:-}" ]; then
        echo "-- the program's output:" >&2
        cat "$log" >&2
    fi
    exit 1
}

# The one wait: until the command succeeds, tried every tenth of a second for
# $wait_seconds seconds (60: generous for a loaded machine); past that the run
# fails with what it waited for, the windows on the screen and a picture of it.
wait_seconds=60
wait_until() { # what, command...
    local what=$1 end=$((SECONDS + wait_seconds))
    shift
    while ((SECONDS < end)); do
        "$@" && return 0
        sleep 0.1
    done
    "$@" && return 0
    fail "waited $wait_seconds s in vain for $what;" "$(screen_state)"
}

# The windows shown, a line each with its place, size and frame, and where a
# picture of the screen was kept, for a failed wait.
screen_state() {
    local id name picture shown=0
    echo -n "the windows shown:"
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        name=$(xdotool getwindowname "$id" 2>/dev/null) || continue
        shown=$((shown + 1))
        echo -n $'\n'"  \"$name\" at $(xwininfo -id "$id" 2>/dev/null |
            awk '/Absolute upper-left/ {printf "%s ", $NF} /^ *(Width|Height)/ {printf "%s ", $NF}')"
        xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= /frame /p' | tr -d '\n'
    done
    ((shown)) || echo -n " none"
    if picture=$(mktemp --suffix=.png "${TMPDIR:-/tmp}/smoke-screen-XXXXXX") &&
        import -silent -window root "$picture" 2>/dev/null; then
        echo -n $'\n'"the screen: $picture"
    else
        rm -f "$picture"
    fi
}

window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
window_shown() { [ -n "$(window "$1")" ]; }
window_gone() { [ -z "$(window "$1")" ]; }
windows_shown() { # title, count: at least count windows of the title
    [ "$(xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l)" -ge "$2" ]
}
process_ended() { ! kill -0 "$1" 2>/dev/null; }

wait_for() { # title[, what the window is]
    wait_until "${2:+$2, }a window \"$1\"" window_shown "$1"
}
wait_gone() { # title
    wait_until "\"$1\" to close" window_gone "$1"
}

# The program's process ends, with code 0.
wait_for_end() { # process id, what should have ended it
    wait_until "the program to end after $2" process_ended "$1"
    local code=0
    wait "$1" || code=$?
    [ "$code" -eq 0 ] || fail "the program ended with code $code after $2"
}

# The window manager has made the window the active one: keys sent before then go
# to the root window.
window_active() { # window id
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}
activate() { # title
    local id
    id=$(window "$1")
    [ -n "$id" ] || fail "no window \"$1\" to make active"
    wait_until "\"$1\" to become the active window" window_active "$id"
}

# Active and where it was a tenth of a second before: placed by the window
# manager, framed, and no longer moved by the program's centring.
settled() { # window id
    local now
    window_active "$1" || return 1
    now=$(xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left/ {printf "%s ", $NF}')
    now+=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p')
    [[ "$now" == *,* && "$now" == "${settled_at:-}" ]] && return 0
    settled_at=$now
    return 1
}

keys() { # title, keys... as xdotool key takes them
    local title=$1
    shift
    activate "$title"
    xdotool key "$@" || fail "could not type into \"$title\""
}
click() { # title, x, y in the window, once it has settled
    local id
    id=$(window "$1")
    [ -n "$id" ] || fail "no window \"$1\" to click"
    settled_at=""
    wait_until "\"$1\" to settle on the screen" settled "$id"
    xdotool mousemove --window "$id" "$2" "$3" click 1 || fail "could not click \"$1\" at $2, $3"
}
close_window() { # title: as its close button does
    local id
    id=$(window "$1")
    [ -n "$id" ] || fail "no window \"$1\" to close"
    wmctrl -i -c "$id" || fail "could not close \"$1\""
}

# The window's frame, from the window manager's frame extents, lies in the
# middle of the 1024 x 768 screen, give or take a pixel of rounding.
frame_centred() { # title
    local id x y width height left right top bottom
    id=$(window "$1")
    [ -n "$id" ] || return 1
    read -r x y width height < <(xwininfo -id "$id" |
        awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
             /^ *Width/ {w = $NF} /^ *Height/ {h = $NF} END {print x, y, w, h}')
    read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    [ -n "$bottom" ] || return 1
    local dx=$((x - left - (1024 - width - left - right) / 2))
    local dy=$((y - top - (768 - height - top - bottom) / 2))
    [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]
}
wait_centred() { # title
    wait_until "\"$1\" centred with its frame" frame_centred "$1"
}

# The window manager has the screen; started again should it end before.
window_manager_up() {
    wmctrl -m >/dev/null 2>&1 && return 0
    if ! kill -0 "$window_manager" 2>/dev/null; then
        openbox >/dev/null 2>&1 &
        window_manager=$!
    fi
    return 1
}
start_x_session() {
    local fifo display
    XDG_CONFIG_HOME=$(mktemp -d)
    export XDG_CONFIG_HOME
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    x_server=$!
    read -r display <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$display"
    unset QT_QPA_PLATFORM
    openbox >/dev/null 2>&1 &
    window_manager=$!
    # A load run beside every core busy once waited longer than 30 s for it.
    local wait_seconds=120
    wait_until "the window manager" window_manager_up
}
end_x_session() {
    kill "${window_manager:-}" "${x_server:-}" 2>/dev/null || true
    [ -z "${XDG_CONFIG_HOME:-}" ] || rm -rf "$XDG_CONFIG_HOME"
}

# A run: its name, a file for the program's output ($log), the X session; at its
# end the commands given to at_end (the last given first), the program ($pid) if
# it still runs, the X session and the output file.
start_run() { # name
    run_name=$1
    run_ends=()
    log=$(mktemp)
    trap end_run EXIT
    start_x_session
}
at_end() { # command
    run_ends=("$1" "${run_ends[@]}")
}
end_run() {
    local command
    for command in "${run_ends[@]}"; do eval "$command" || true; done
    [ -z "${pid:-}" ] || kill "$pid" 2>/dev/null || true
    end_x_session
    rm -f "$log"
}
