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
    # Until the window manager has taken the screen (120 s at most: a load run
    # beside every core busy once waited longer than 30 s), started again
    # should it end before.
    for _ in $(seq 1200); do
        wmctrl -m >/dev/null 2>&1 && return 0
        if ! kill -0 "$window_manager" 2>/dev/null; then
            openbox >/dev/null 2>&1 &
            window_manager=$!
        fi
        sleep 0.1
    done
    echo "x session: no window manager after 120 s" >&2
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

fail() { echo "smoke: $*" >&2; kill "$pid" 2>/dev/null || true; exit 1; }
window_shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
wait_for() { # title, seconds
    for _ in $(seq $(($2 * 10))); do window_shown "$1" && return 0; sleep 0.1; done
    return 1
}

# The window's frame, from the window manager's frame extents, lies in the
# middle of the 1024 x 768 screen, give or take a pixel of rounding.
frame_centred() { # title
    local id x y width height left right top bottom
    id=$(xdotool search --onlyvisible --name "$1" | head -1)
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
    for _ in $(seq 150); do frame_centred "$1" && return 0; sleep 0.1; done
    local id
    id=$(xdotool search --onlyvisible --name "$1" | head -1)
    echo "smoke: $1 at $(xwininfo -id "$id" | awk '/Absolute upper-left|^ *Width|^ *Height/ {printf "%s ", $NF}')" \
         "$(xprop -id "$id" _NET_FRAME_EXTENTS)" >&2
    return 1
}

end_x_session() {
    kill "$window_manager" "$x_server" 2>/dev/null || true
    rm -rf "$XDG_CONFIG_HOME"
}
