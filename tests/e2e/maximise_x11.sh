#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# Maximising the real program on X11 under openbox, as its title bar's box and wmctrl ask for
# it: the window fills the work area, every control keeps its place and size (compared in
# screenshots), the logo strip grows to the full height with its picture at the top, the rest
# is black; restored, or resized by any other means, it has its own 505 x 189 again. A
# window maximised in one direction keeps the size the window manager holds. Without a
# window manager, a resize still gives 505 x 189.
# Usage: maximise_x11.sh PATH_TO_BRELVIX   (exits 77, "skipped", where a tool is missing)
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/x11.sh"
skip_without Xvfb xdotool xwininfo xprop openbox wmctrl import convert compare
session_begin

start_xvfb 1024x768
start_openbox
start_window 'Acetic acid\t60.05\r\nDNA (double-stranded)\t0\r\nSodium chloride\t58.44\r\n'
find_x11_client
client_picture "$work/normal.png" "$client_width" "$client_height"

# The client area a window manager gives a window that fills the work area: the work area
# less the frame it draws round it.
read -r _ _ work_width work_height _ <<<"$(xprop -root _NET_WORKAREA | tr -d ',' | cut -d= -f2)"
client_size() { xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }
frame() { # the frame's left, right, top and bottom
    xprop -id "$window" _NET_FRAME_EXTENTS | tr -d ',' | cut -d= -f2
}

# request                          expected client size (work: the work area less the frame)
requests="
add,maximized_vert,maximized_horz  work x work
remove,maximized_vert,maximized_horz  505 x 189
add,maximized_vert                 505 x work
remove,maximized_vert              505 x 189
resize=800x500                     505 x 189
add,maximized_horz                 work x 189
remove,maximized_horz              505 x 189
"

failures=0
while read -r request width _ height; do
    [ -n "$request" ] || continue
    if [[ "$request" == resize=* ]]; then
        asked=${request#resize=}
        xdotool windowsize "$window" "${asked%x*}" "${asked#*x}"
    else
        wmctrl -i -r "$window" -b "$request"
    fi
    # The window manager sets the frame of the new state a moment after the request (openbox
    # draws a maximised window with a thinner border), so the expected size is worked out
    # again from the frame of each moment.
    asked_width=$width asked_height=$height
    expected() {
        read -r left right top bottom <<<"$(frame)"
        width=$asked_width height=$asked_height
        [ "$width" = work ] && width=$((work_width - left - right))
        [ "$height" = work ] && height=$((work_height - top - bottom))
        true
    }
    wm_round_trip "$window" || { failures=$((failures + 1)); continue; }
    size_reached() { expected && [ "$(client_size)" = "${width}x$height" ]; }
    wait_for "$ready_seconds" "$request" size_reached >/dev/null || true
    expected
    find_x11_client
    size=$(client_size)
    if [ "$size" != "${width}x$height" ]; then
        echo "FAIL $request: the window is $size, not ${width}x$height"
        failures=$((failures + 1))
        continue
    fi
    # The picture is taken until the window has drawn itself in its new size (or the wait's
    # bound has passed: then its last faults are the test's).
    drawn() {
        client_picture "$work/now.png" "$width" "$height"
        if [ "$width" = "$client_width" ] && [ "$height" = "$client_height" ]; then
            difference=$(controls_difference "$work/normal.png" "$work/now.png")
            faults=""
            [ "$difference" -le 40 ] || faults="the window looks other than at the start: $difference pixels differ"
        else
            faults=$(maximised_picture_faults "$work/normal.png" "$work/now.png" "$width" "$height")
        fi
        [ -z "$faults" ]
    }
    wait_for "$ready_seconds" "$request drawn" drawn >/dev/null || true
    if [ -n "$faults" ]; then
        echo "FAIL $request: $faults"
        cp "$work/now.png" "${TMPDIR:-/tmp}/maximise_x11_failed.png" 2>/dev/null || true
        failures=$((failures + 1))
    else
        echo "ok   $request: ${width}x$height"
    fi
done <<<"$requests"

# Without a window manager nobody holds a side: any resize snaps back.
session_stop wm_pid
xdotool windowsize "$window" 700 400
snapped_back() { [ "$(client_size)" = 505x189 ]; }
wait_for "$ready_seconds" "the window snapping back" snapped_back >/dev/null || true
if [ "$(client_size)" = 505x189 ]; then
    echo "ok   resize without a window manager: 505x189"
else
    echo "FAIL resize without a window manager: the window is $(client_size)"
    failures=$((failures + 1))
fi
kill -0 "$app_pid" 2>/dev/null || { echo "FAIL the program ended"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ]
