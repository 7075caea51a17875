# The runs of the program through its windows (source after x_session.sh): its own X
# session, a file for the program's output ($log), and a fail that says what went
# wrong under the run's name, shows that output and ends the program ($pid) and the
# run. Its wait_for fails the run itself, where x_session.sh's only returns 1.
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
click() { # title, x, y in the window, once it has settled
    local id
    id=$(window "$1")
    settle "$id" || fail "\"$1\" did not settle on the screen"
    xdotool mousemove --window "$id" "$2" "$3" click 1
}
# The program's process ends by itself within 30 s, with code 0.
wait_for_end() { # process id, what should have ended it
    for _ in $(seq 300); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$1" 2>/dev/null && fail "the program did not end after $2"
    local code=0
    wait "$1" || code=$?
    [ "$code" -eq 0 ] || fail "the program ended with code $code"
}
