# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# Sourced by every script that runs the real program on a display of its own: the end-to-end
# and package tests and the benchmarks. It brings up an X server, a window manager or a
# Wayland compositor nested in the X server on request, starts the program, waits for its
# window by the program's process, and stops all of it at the exit.
#
# session_begin makes the script's temporary folder `work` and the EXIT trap that stops what
# was started and removes the folder. start_program and start_window copy `program` (the
# brelvix to run) into a folder of its own. Each start keeps the pid it starts in a variable
# of its own (xvfb_pid, wm_pid, weston_pid, app_pid) and stops what that variable named
# before. A script that starts more (two windows) adds its variables to session_pids.

# The compound file most tests start from, the widget tests' example file, in the printf %b
# form that the starts below take.
sample_compounds=$(<"$(dirname "${BASH_SOURCE[0]}")/example_compounds.txt")
sample_compounds=${sample_compounds//\\/\\\\}
sample_compounds=${sample_compounds//$'\t'/\\t}
sample_compounds=${sample_compounds//$'\r'/\\r}
sample_compounds=${sample_compounds//$'\n'/\\n}\\n
readonly sample_compounds
# The window's client area, as the layout has it.
readonly client_width=505 client_height=189
# The compositor's background, a colour nothing in the window has.
readonly weston_background='#00ff00'

session_stop() { # VARIABLE...
    local name
    for name in "$@"; do
        if [ -n "${!name:-}" ]; then
            kill "${!name}" 2>/dev/null || true
            { wait "${!name}"; } 2>/dev/null || true
            printf -v "$name" '%s' ""
        fi
    done
}
# What session_stop_all stops, programs first, the X server last.
session_pids=(app_pid wm_pid weston_pid xvfb_pid)
session_stop_all() { session_stop "${session_pids[@]}"; }

session_begin() {
    work=$(mktemp -d)
    trap session_end EXIT
    # A script interrupted or stopped still runs its EXIT trap.
    trap 'exit 130' INT
    trap 'exit 143' TERM
}
session_end() {
    session_stop_all
    chmod -R u+w "$work" 2>/dev/null || true # a tree made read-only for the program's user
    rm -rf "$work"
}

# Exits with 77, "skipped", when one of the tools is not installed.
skip_without() { # TOOL...
    local tool
    for tool in "$@"; do command -v "$tool" >/dev/null || exit 77; done
}

# Kills a server outright, as a crash would.
session_kill() { # VARIABLE
    kill -KILL "${!1}" 2>/dev/null || true
    { wait "${!1}"; } 2>/dev/null || true
    printf -v "$1" '%s' ""
}

# An X server of its own on a free display (-displayfd: the server picks it, so two tests
# never meet and nothing scans for one). -noreset: each xdotool call is a client; without it
# the server resets as the last one leaves, and a program connecting just then is refused.
# Further options go to Xvfb (-ac where the program runs as another user).
start_xvfb() { # [WIDTHxHEIGHT [OPTION...]]
    session_stop xvfb_pid
    local ready size=${1:-1024x768}
    shift || true
    ready=$(mktemp "$work/display.XXXX")
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset "$@" 3>"$ready" \
        >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 200); do [ -s "$ready" ] && break; sleep 0.05; done
    [ -s "$ready" ] || { echo "Xvfb did not start"; return 1; }
    export DISPLAY=":$(head -n 1 "$ready")"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}

start_openbox() {
    session_stop wm_pid
    openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
}

# weston on its X11 backend as one window of the X server (its headless backend has no seat
# to type and click with), with a plain background and no panel, so that the program's window
# is all that is not background. Its output is smaller than the X screen: a pointer moved
# beyond it leaves no cursor in a screenshot. Sets WAYLAND_DISPLAY and a private
# XDG_RUNTIME_DIR, and makes Qt use Wayland.
start_weston() { # WIDTHxHEIGHT, smaller than the X screen
    session_stop weston_pid
    weston_size=$1
    export XDG_RUNTIME_DIR
    XDG_RUNTIME_DIR=$(mktemp -d "$work/runtime.XXXX")
    chmod 700 "$XDG_RUNTIME_DIR"
    cat >"$work/weston.ini" <<EOF
[core]
idle-time=0
[shell]
background-color=0xff${weston_background#\#}
panel-position=none
locking=false
animation=none
startup-animation=none
EOF
    weston --backend=x11-backend.so --config="$work/weston.ini" --socket=brelvix-test \
        --width="${1%x*}" --height="${1#*x}" >"$work/weston.log" 2>&1 &
    weston_pid=$!
    for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/brelvix-test" ] && break; sleep 0.1; done
    [ -S "$XDG_RUNTIME_DIR/brelvix-test" ] || { echo "weston did not start"; cat "$work/weston.log"; return 1; }
    export WAYLAND_DISPLAY=brelvix-test QT_QPA_PLATFORM=wayland
    sleep 1 # its desktop shell client
}

# The program in its own folder ($work/app) with the given compounds.txt.
place_program() { # FILE_CONTENT
    mkdir -p "$work/app"
    cp "$program" "$work/app/brelvix"
    printf '%b' "$1" >"$work/app/compounds.txt"
}

# Starts COMMAND in the background with its output in $work/app.out and $work/app.err; sets
# app_pid. The command must exec the program (env, setpriv), so that app_pid is the
# program's own process. Run through env so that a signal the shell ignores for background
# jobs (SIGINT) reaches it as it would from a desktop. A sanitizer build checks every access
# but no leaks here: Qt's platform plugins keep their connection's objects (the clipboard's
# last text with them) to the end of the process. The unit tests find leaks.
launch() { # COMMAND...
    session_stop app_pid
    client_x=""
    client_y=""
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        env --default-signal=SIGINT,SIGHUP,SIGTERM "$@" >"$work/app.out" 2>"$work/app.err" &
    app_pid=$!
}

# The program in its own folder, started; its window may not be there yet.
start_program() { # FILE_CONTENT
    place_program "$1"
    launch "$work/app/brelvix"
}

# X11: the window of the program app_pid, once it is shown; sets window. Found by the
# process, so no caption is assumed and another program's window is never taken.
find_x11_window() {
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" 2>/dev/null |
        head -n 1 || true)
    if [ -z "$window" ]; then
        kill -0 "$app_pid" 2>/dev/null && echo "the window did not appear" ||
            echo "the program ended without a window"
        cat "$work/app.err"
        return 1
    fi
    sleep 0.5
}

# X11: the program in its own folder with the given compounds.txt, and its window (sets
# app_pid and window).
start_window() { # FILE_CONTENT
    start_program "$1"
    find_x11_window
}

# X11: the visible windows of a process, at this moment (none yet: nothing).
windows_of() { # PID
    xdotool search --onlyvisible --pid "$1" 2>/dev/null || true
}

# The bounding box of what is not the compositor's background: "WIDTH HEIGHT X Y".
weston_window_box() {
    import -window root "$work/weston.png"
    convert "$work/weston.png" -crop "${weston_size}+0+0" +repage -bordercolor "$weston_background" -border 1 -fuzz 2% -trim \
        -format '%w %h %X %Y' info: | sed 's/+//g' |
        awk '{print $1, $2, $3 - 1, $4 - 1}'
}

# Wayland: the window's client area on the X screen, found in a screenshot (the compositor
# places windows where it likes). Qt draws the frame itself: 3 pixels each side, 30 above.
# The pointer is parked where its picture cannot widen the window's box: on the title bar
# where the window was last found, or at first beyond the output (where weston draws no
# cursor until the pointer first enters it). Sets client_x and client_y.
find_weston_client() {
    local width height x y
    for _ in $(seq 100); do
        if [ -n "${client_x:-}" ]; then
            xdotool mousemove $((client_x + 250)) $((client_y - 17))
        else
            xdotool mousemove $((${weston_size%x*} + 10)) 5
        fi
        read -r width height x y <<<"$(weston_window_box)"
        [ "$width" -eq $((client_width + 6)) ] && [ "$height" -eq $((client_height + 33)) ] && break
        sleep 0.1
    done
    [ "$width" -eq $((client_width + 6)) ] && [ "$height" -eq $((client_height + 33)) ] ||
        { echo "no window of $((client_width + 6))x$((client_height + 33)) on weston: $width x $height"; cat "$work/app.err"; return 1; }
    client_x=$((x + 3))
    client_y=$((y + 30))
}

# Waits up to ten seconds for the program to end; sets app_status.
wait_program_end() {
    for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$app_pid" 2>/dev/null; then
        echo "the program did not end"
        return 1
    fi
    app_status=0
    { wait "$app_pid"; } 2>/dev/null || app_status=$?
    app_pid=""
}

# X11: the client area's place on the screen, whatever frame a window manager put round it.
# Sets client_x and client_y.
find_x11_client() {
    local info
    info=$(xwininfo -id "$window")
    client_x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    client_y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
}

# A click at a place of the client area.
click_client() { # X Y
    xdotool mousemove --sync $((client_x + $1)) $((client_y + $2)) click 1
    sleep 0.3
}

# Types a new compound and its weight into the window and adds it (the Add button stands
# left of the compound field).
add_compound() { # NAME WEIGHT
    click_client 300 36
    xdotool key --delay 50 ctrl+a
    xdotool type --delay 50 "$1"
    click_client 130 83
    xdotool key --delay 50 ctrl+a
    xdotool type --delay 50 "$2"
    sleep 0.3
    click_client 70 38
}

# The clipboard's text, from whichever display the program is on.
clipboard_text() {
    if [ -n "${WAYLAND_DISPLAY:-}" ]; then
        timeout 5 wl-paste --no-newline 2>/dev/null || true
    else
        timeout 5 xclip -selection clipboard -o 2>/dev/null || true
    fi
}

# Clicks Copy until the clipboard holds a line that begins with PREFIX, and prints it. Every
# click and key before it has then reached the window.
copied_line() { # PREFIX
    local text=""
    for _ in $(seq 20); do
        click_client 72 132
        text=$(clipboard_text)
        [[ "$text" == "$1"* ]] && break
        sleep 0.2
    done
    printf '%s' "$text"
}

# A picture of the screen's region at the client area: WIDTH x HEIGHT from its top-left.
client_picture() { # FILE WIDTH HEIGHT
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "$2x$3+$client_x+$client_y" +repage "$1"
}

# How many pixels of the window's own 505 x 189 differ between two pictures of the client
# area (a text cursor's blink is a few).
controls_difference() { # PICTURE PICTURE
    local a b
    a=$(mktemp "$work/a.XXXX.png")
    b=$(mktemp "$work/b.XXXX.png")
    convert "$1" -crop "${client_width}x${client_height}+0+0" +repage "$a"
    convert "$2" -crop "${client_width}x${client_height}+0+0" +repage "$b"
    compare -metric AE -fuzz 10% "$a" "$b" null: 2>&1 || true
}

# The brightest channel value in a region of a picture: 0 when it is all black or empty.
region_brightest() { # PICTURE WIDTH HEIGHT X Y
    if [ "$2" -le 0 ] || [ "$3" -le 0 ]; then
        echo 0
    else
        convert "$1" -crop "$2x$3+$4+$5" +repage -format '%[max]' info:
    fi
}

# A maximised window: the controls as in the picture of the window at its own size, the logo
# strip grown to the full height with its picture at the top (203 rows), and everything else
# black. Prints what is wrong, nothing when all is well.
maximised_picture_faults() { # NORMAL_PICTURE MAXIMISED_PICTURE WIDTH HEIGHT
    local difference
    difference=$(controls_difference "$1" "$2")
    [ "$difference" -le 40 ] || echo "the controls moved: $difference pixels differ"
    [ "$(region_brightest "$2" $(($3 - client_width)) "$4" "$client_width" 0)" = 0 ] ||
        echo "the area right of the controls is not black"
    [ "$(region_brightest "$2" $(($3 - 51)) $(($4 - client_height)) 51 "$client_height")" = 0 ] ||
        echo "the area below the controls is not black"
    if [ "$4" -gt "$client_height" ]; then
        [ "$(region_brightest "$2" 51 $(($4 < 203 ? $4 - client_height : 203 - client_height)) 0 "$client_height")" != 0 ] ||
            echo "the logo strip did not grow: its rows below $client_height are black"
    fi
    [ "$(region_brightest "$2" 51 $(($4 - 203)) 0 203)" = 0 ] ||
        echo "below the logo's picture is not black"
}
