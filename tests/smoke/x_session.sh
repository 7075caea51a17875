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
    # Until the window manager has taken the screen (30 s at most).
    for _ in $(seq 300); do wmctrl -m >/dev/null 2>&1 && return 0; sleep 0.1; done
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
    activate "$id" || return 1
    xdotool key "$@"
}

# Until the window manager has made the window the active one (15 s at most).
activate() { # window id
    for _ in $(seq 150); do
        xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# Until the window is active and stays where it is: placed by the window
# manager, framed, and no longer moved by the program's centring.
settle() { # window id
    local before="" now
    for _ in $(seq 150); do
        activate "$1" || return 1
        now=$(xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left/ {printf "%s ", $NF}')
        now+=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p')
        [[ "$now" == *,* && "$now" == "$before" ]] && return 0
        before=$now
        sleep 0.1
    done
    return 1
}

end_x_session() { kill "$window_manager" "$x_server" 2>/dev/null || true; }
