# A private X server at 96 dpi with the openbox window manager, for the runs of
# the real program, and a settings folder of its own, so that the program never
# touches the user's. Source it, then call start_x_session; end_x_session stops
# both again and removes the settings.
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

end_x_session() {
    kill "$window_manager" "$x_server" 2>/dev/null || true
    rm -rf "$XDG_CONFIG_HOME"
}
