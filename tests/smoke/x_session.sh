# A private X server at 96 dpi with the openbox window manager, for the runs of
# the real program. Source it, then call start_x_session; end_x_session stops
# both again.
start_x_session() {
    local fifo display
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
    # Until the window manager has taken the screen.
    for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && return 0; sleep 0.1; done
    echo "x session: no window manager" >&2
    return 1
}

# Keys typed into the window with this title once the window manager has made
# it the active window: a key sent before then goes to the root window.
press_keys() { # title, keys...
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    shift
    [ -n "$id" ] || return 1
    for _ in $(seq 50); do
        xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ] && break
        sleep 0.1
    done
    xdotool key "$@"
}

# A run of the program through its windows: its own X session, a file for the
# program's output ($log), and fail, which says what went wrong under the run's
# name, shows that output and ends the program ($pid) and the run.
start_program_run() { # name of the run
    run_name=$1
    log=$(mktemp)
    start_x_session
    trap 'end_x_session; rm -f "$log"' EXIT
}
fail() {
    echo "$run_name: $*" >&2
    cat "$log" >&2
    kill "${pid:-}" 2>/dev/null || true
    exit 1
}
# The windows by their titles; these fail when a window does not come or go, a key
# cannot be typed, or the program does not end well.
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
# The program's process ends by itself within 30 s, with code 0.
wait_for_end() { # process id, what should have ended it
    for _ in $(seq 300); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$1" 2>/dev/null && fail "the program did not end after $2"
    local code=0
    wait "$1" || code=$?
    [ "$code" -eq 0 ] || fail "the program ended with code $code"
}

end_x_session() { kill "$window_manager" "$x_server" 2>/dev/null || true; }
