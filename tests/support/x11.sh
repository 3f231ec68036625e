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

# Runs the script again on a session bus of its own, so that the accessibility bus and its
# registry are the script's alone: the bus launcher puts its socket in $XDG_RUNTIME_DIR/at-spi,
# or in ~/.cache/at-spi where that is not set, which two such tests at once would share.
# Returns at once inside that run.
run_on_private_bus() { # SCRIPT ARGUMENT...
    [ -z "${BRELVIX_PRIVATE_BUS:-}" ] || return 0
    local runtime status=0
    runtime=$(mktemp -d)
    chmod 700 "$runtime"
    XDG_RUNTIME_DIR=$runtime BRELVIX_PRIVATE_BUS=1 dbus-run-session -- "$@" || status=$?
    rm -rf "$runtime"
    exit "$status"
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

# Polls COMMAND until it succeeds, for at most SECONDS; a command that never succeeds is
# reported as WHAT did not happen. Waits for an event, so that a busy machine only makes the
# wait longer: the bound is there to end a test that would otherwise hang.
wait_for() { # SECONDS WHAT COMMAND...
    local seconds=$1 what=$2 deadline
    shift 2
    deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "$what did not happen within $seconds s"
            return 1
        fi
        sleep 0.05
    done
}

# How long a test waits for a server, a window manager or a window to be ready: long enough for
# a machine whose every core is busy, short enough that CTest's timeout is never reached first.
readonly ready_seconds=60

# The window manager is serving once a window of its own probe is managed: framed, with
# _NET_FRAME_EXTENTS set. The root property alone is set before openbox manages new windows,
# and a window mapped in between stays unmapped for good: so a probe that is not framed in
# its turn is closed and a new one shown, each given twice the time of the one before.
managed_window() { # WINDOW
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='
}
window_of_class() { # CLASS
    probe_window=$(xdotool search --classname "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$probe_window" ]
}
no_window_of_class() { ! xdotool search --classname "$1" >/dev/null 2>&1; }
# Returns once the window manager has handled every request made before about WINDOW: it
# handles them in order, so a state it must set in answer to a later one (above, then not)
# stands for all of them.
window_above() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_ABOVE; }
window_not_above() { ! window_above "$1"; }
wm_round_trip() { # WINDOW
    wmctrl -i -r "$1" -b add,above
    wait_for "$ready_seconds" "the window manager answering a request" window_above "$1" || return 1
    wmctrl -i -r "$1" -b remove,above
    wait_for "$ready_seconds" "the window manager answering a request" window_not_above "$1"
}
stop_probe() { # PID
    kill "$1" 2>/dev/null || true
    { wait "$1"; } 2>/dev/null || true
}
start_openbox() {
    session_stop wm_pid
    openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    wait_for "$ready_seconds" "openbox starting" xprop -root _NET_SUPPORTING_WM_CHECK || return 1
    local attempt turn=1 deadline=$((SECONDS + ready_seconds)) probe_pid class managed=no
    for attempt in 1 2 3 4 5 6; do
        class=brelvix-wm-probe-$attempt
        xmessage -name "$class" -geometry +0+0 probe >/dev/null 2>&1 &
        probe_pid=$!
        probe_window=""
        wait_for "$ready_seconds" "the window manager's probe window appearing" \
            window_of_class "$class" || { stop_probe "$probe_pid"; return 1; }
        if wait_for "$turn" "openbox managing its probe" managed_window "$probe_window" \
            >/dev/null; then
            managed=yes
        fi
        stop_probe "$probe_pid"
        wait_for "$ready_seconds" "the probe window going away" no_window_of_class "$class" ||
            return 1
        [ "$managed" = no ] || return 0
        [ "$SECONDS" -lt "$deadline" ] || break
        turn=$((turn * 2))
    done
    echo "openbox managing a window (_NET_FRAME_EXTENTS on a probe of its own) did not happen within $ready_seconds s"
    return 1
}

# A cursor theme whose every picture is one transparent pixel, written into FOLDER/NAME: the
# pointer that weston's desktop shell draws over the background (with the machine's theme,
# Adwaita on a desktop, at the output's top-left corner before the pointer ever enters) must
# not count as part of a window.
write_transparent_cursor_theme() { # FOLDER NAME
    [ ! -d "$1/$2" ] || return 0
    python3 - "$1" "$2" <<'PYTHON'
import os, struct, sys
folder, name = sys.argv[1], sys.argv[2]
cursors = os.path.join(folder, name, "cursors")
os.makedirs(cursors, exist_ok=True)
with open(os.path.join(folder, name, "index.theme"), "w") as index:
    index.write("[Icon Theme]\nName=%s\n" % name)
image_type, size = 0xFFFD0002, 24
# Xcursor: the file header, one table entry, one image chunk of 1 x 1 pixel with alpha 0.
header = b"Xcur" + struct.pack("<III", 16, 0x10000, 1) + struct.pack("<III", image_type, size, 28)
image = struct.pack("<IIIIIIIII", 36, image_type, size, 1, 1, 1, 0, 0, 0) + struct.pack("<I", 0)
with open(os.path.join(cursors, "left_ptr"), "wb") as f:
    f.write(header + image)
for alias in """default arrow top_left_arrow left_arrow xterm text ibeam hand1 hand2 pointer
        pointing_hand grab grabbing dnd-move dnd-copy dnd-none dnd-no-drop move fleur watch wait
        left_ptr_watch progress crosshair cross not-allowed forbidden top_side bottom_side
        left_side right_side top_left_corner top_right_corner bottom_left_corner
        bottom_right_corner n-resize s-resize e-resize w-resize ne-resize nw-resize se-resize
        sw-resize ns-resize ew-resize nesw-resize nwse-resize col-resize row-resize all-scroll
        sb_h_double_arrow sb_v_double_arrow size_ver size_hor size_bdiag size_fdiag""".split():
    os.symlink("left_ptr", os.path.join(cursors, alias))
PYTHON
}

# The weston output's picture: the compositor's part of an X screenshot.
weston_output_picture() { # FILE
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "${weston_size}+0+0" +repage "$1"
}

# The bounding box of the pixels of the output that differ from a picture of it taken before
# the program started: "WIDTH HEIGHT X Y", or "0 0 0 0" when nothing differs.
weston_box_against() { # BASELINE_PICTURE
    weston_output_picture "$work/weston.png"
    compare -fuzz 2% "$1" "$work/weston.png" -compose src -highlight-color white \
        -lowlight-color black "$work/weston-difference.png" 2>/dev/null || true
    convert "$work/weston-difference.png" -bordercolor black -border 1 -format '%@' info: \
        2>/dev/null | awk -F'[x+]' 'NF != 4 || $1 == 0 || $2 == 0 {print "0 0 0 0"; next}
            {print $1, $2, $3 - 1, $4 - 1}'
}
weston_window_box() { weston_box_against "$work/weston-baseline.png"; }

# A screenshot of the output shows PICTURE: nothing drawn or taken away since.
weston_output_is() { # PICTURE
    [ "$(weston_box_against "$1")" = "0 0 0 0" ]
}
# A window of more than 100 x 100 pixels is on the output, against PICTURE.
weston_output_has_window() { # PICTURE
    local width height
    read -r width height _ _ <<<"$(weston_box_against "$1")"
    [ "$width" -gt 100 ] && [ "$height" -gt 100 ]
}
# The desktop shell has painted the output in the background colour (its centre pixel).
weston_background_shown() {
    local centre
    weston_output_picture "$work/weston.png"
    centre=$(convert "$work/weston.png" \
        -format "%[hex:p{$((${weston_size%x*} / 2)),$((${weston_size#*x} / 2))}]" info: 2>/dev/null)
    local background=${weston_background#\#}
    [ "${centre^^}" = "${background^^}" ]
}

# weston on its X11 backend as one window of the X server (its headless backend has no seat
# to type and click with), with a plain background, no panel and a transparent pointer, so
# that a window is found as what differs from the empty output. Its output is smaller than the
# X screen: a pointer moved beyond it leaves weston's pointer where it was. Ready once the
# desktop shell has painted the background and a probe client's window has been shown and
# gone again; the output's picture then is the baseline (weston-baseline.png). Sets
# WAYLAND_DISPLAY and a private XDG_RUNTIME_DIR, and makes Qt use Wayland.
start_weston() { # WIDTHxHEIGHT, smaller than the X screen
    session_stop weston_pid
    weston_size=$1
    export XDG_RUNTIME_DIR
    XDG_RUNTIME_DIR=$(mktemp -d "$work/runtime.XXXX")
    chmod 700 "$XDG_RUNTIME_DIR"
    write_transparent_cursor_theme "$work/cursors" brelvix-transparent
    cat >"$work/weston.ini" <<EOF
[core]
idle-time=0
[shell]
background-color=0xff${weston_background#\#}
panel-position=none
locking=false
animation=none
startup-animation=none
cursor-theme=brelvix-transparent
cursor-size=24
EOF
    XCURSOR_PATH="$work/cursors" weston --backend=x11-backend.so --config="$work/weston.ini" \
        --socket=brelvix-test --width="${1%x*}" --height="${1#*x}" >"$work/weston.log" 2>&1 &
    weston_pid=$!
    wait_for "$ready_seconds" "weston's socket appearing" test -S "$XDG_RUNTIME_DIR/brelvix-test" ||
        { cat "$work/weston.log"; return 1; }
    export WAYLAND_DISPLAY=brelvix-test QT_QPA_PLATFORM=wayland
    wait_for "$ready_seconds" "weston's desktop shell painting the background" \
        weston_background_shown || { cat "$work/weston.log"; return 1; }
    weston_output_picture "$work/weston-empty.png"
    weston-simple-shm >/dev/null 2>&1 &
    local probe_pid=$!
    wait_for "$ready_seconds" "a probe client's window showing on weston" \
        weston_output_has_window "$work/weston-empty.png" ||
        { kill "$probe_pid" 2>/dev/null; cat "$work/weston.log"; return 1; }
    kill "$probe_pid" 2>/dev/null || true
    { wait "$probe_pid"; } 2>/dev/null || true
    wait_for "$ready_seconds" "the probe client's window going from weston" \
        weston_output_is "$work/weston-empty.png" || return 1
    cp "$work/weston-empty.png" "$work/weston-baseline.png"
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

# X11: the window of the program app_pid, once it is shown, and where a window manager runs,
# once that has framed it (until then its place on the screen is not yet its own); sets
# window. Found by the process, so no caption is assumed and another program's window is
# never taken.
find_x11_window() {
    window=$(timeout "$ready_seconds" xdotool search --sync --onlyvisible --pid "$app_pid" \
        2>/dev/null | head -n 1 || true)
    if [ -z "$window" ]; then
        kill -0 "$app_pid" 2>/dev/null && echo "the window did not appear within $ready_seconds s" ||
            echo "the program ended without a window"
        cat "$work/app.err"
        return 1
    fi
    if [ -n "${wm_pid:-}" ]; then
        wait_for "$ready_seconds" "the window manager framing the window" managed_window "$window" ||
            { cat "$work/app.err"; return 1; }
    fi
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

# Wayland: the window's client area on the X screen, found as what differs from the empty
# output (the compositor places windows where it likes). Qt draws the frame itself: 3 pixels
# each side, 30 above. The pointer is parked on the title bar where the window was last found,
# or at first beyond the output, so that the program's own pointer never stands over the
# frame's edge. Sets client_x and client_y.
weston_client_found() {
    local width height x y
    if [ -n "${client_x:-}" ]; then
        xdotool mousemove $((client_x + 250)) $((client_y - 17))
    else
        xdotool mousemove $((${weston_size%x*} + 10)) 5
    fi
    read -r width height x y <<<"$(weston_window_box)"
    weston_found="$width x $height at $x,$y"
    [ "$width" -eq $((client_width + 6)) ] && [ "$height" -eq $((client_height + 33)) ] || return 1
    found_x=$((x + 3))
    found_y=$((y + 30))
}
find_weston_client() {
    weston_found=""
    wait_for "$ready_seconds" "a window of $((client_width + 6))x$((client_height + 33)) on weston" \
        weston_client_found || {
        echo "what differs from the empty output: $weston_found"
        cat "$work/app.err"
        return 1
    }
    client_x=$found_x
    client_y=$found_y
}

# Waits for the program to end; sets app_status.
program_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_program_end() {
    wait_for "$ready_seconds" "the program ending" program_ended || return 1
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
copy_gives() { # PREFIX
    click_client 72 132
    copied_text=$(clipboard_text)
    [[ "$copied_text" == "$1"* ]]
}
copied_line() { # PREFIX
    copied_text=""
    wait_for "$ready_seconds" "a copied line" copy_gives "$1" >/dev/null || true
    printf '%s' "$copied_text"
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
