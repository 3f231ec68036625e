#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# Two copies of the real program on one compounds.txt, under Xvfb with xdotool: window 1
# adds "Alpha one" and updates Glycine, window 2 adds "Beta two" and deletes Urea; window 1
# closes, then window 2. The file must then hold all four changes.
# Usage: two_windows.sh PATH_TO_BRELVIX     (exits 77, "skipped", where Xvfb is missing)
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || exit 77

work=$(mktemp -d)
display=""
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$1"; cat -A "$work/compounds.txt" || true; cat "$work"/app*.log; exit 1; }

# Both copies read and write the compounds.txt beside the program.
cp "$program" "$work/brelvix"
printf 'DNA (double-stranded)\t0\r\nDNA (single-stranded)\t0\r\nGlycine\t75.07\r\nUrea\t60.06\r\n' \
    > "$work/compounds.txt"

# -noreset: each xdotool search before a start is a client of its own; without it the
# server resets as that client leaves, and a program connecting just then is refused.
for n in $(seq 200 259); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    if kill -0 "$xvfb_pid" 2>/dev/null; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }
export DISPLAY=$display
unset QT_QPA_PLATFORM

# Starts one copy; sets window to its window (the one not there before), moved to the given
# height on the screen.
start() {
    local before
    before=$(xdotool search --name '^Brelvix 1\.0 ' 2>/dev/null || true)
    "$work/brelvix" >"$work/app$1.log" 2>&1 &
    pids[$1]=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name '^Brelvix 1\.0 ' 2>/dev/null | grep -vxF "${before:-none}" | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "window $1 did not appear"
    sleep 0.5
    xdotool windowmove --sync "$window" 100 "$2"
}
start 1 50
window1=$window
start 2 400
window2=$window

# Clicks at a place in a window, after giving it the focus.
click() {
    eval "$(xdotool getwindowgeometry --shell "$1")" # X, Y
    xdotool mousemove --sync $((X + $2)) $((Y + $3)) click 1
    sleep 0.2
}
focus() { xdotool windowfocus --sync "$1"; sleep 0.2; }
# A new compound: its name, its weight, then Add (left of the compound field).
add() {
    focus "$1"
    click "$1" 300 36
    xdotool key --delay 50 ctrl+a
    xdotool type --delay 50 "$2"
    click "$1" 130 83
    xdotool key --delay 50 ctrl+a
    xdotool type --delay 50 "$3"
    sleep 0.3
    click "$1" 70 38
}
# Selects a stored compound by typing its first letter, which completes it.
select_by_letter() {
    focus "$1"
    click "$1" 300 36
    xdotool key --delay 50 ctrl+a "$2"
    sleep 0.3
}
# Closes a window as its close button does and waits for its program to end.
close() {
    python3 "$here/../support/close_window.py" "$1"
    for _ in $(seq 100); do kill -0 "${pids[$2]}" 2>/dev/null || break; sleep 0.1; done
    kill -0 "${pids[$2]}" 2>/dev/null && fail "program $2 did not end"
    pids[$2]=""
}

add "$window1" 'Alpha one' '11.5'
select_by_letter "$window1" G
click "$window1" 130 83
xdotool key --delay 50 ctrl+a
xdotool type --delay 50 '75.5'
sleep 0.3
click "$window1" 72 86 # Update, left of the weight field

add "$window2" 'Beta two' '22.25'
select_by_letter "$window2" U
click "$window2" 70 38 # Delete
question=""
for _ in $(seq 50); do
    question=$(xdotool search --name '^Warnung$' 2>/dev/null | head -n 1 || true)
    [ -n "$question" ] && break
    sleep 0.1
done
[ -n "$question" ] || fail "the delete question did not appear"
focus "$question"
xdotool key Return
sleep 0.3

close "$window1" 1
grep -q 'Alpha one' "$work/compounds.txt" && grep -q 'Urea' "$work/compounds.txt" ||
    fail "window 1 did not save its own table"
close "$window2" 2

expected=$(printf '\xef\xbb\xbfAlpha one\t11.5\r\nBeta two\t22.25\r\nDNA (double-stranded)\t0\r\nDNA (single-stranded)\t0\r\nGlycine\t75.5\r\n' | od -An -c)
actual=$(od -An -c "$work/compounds.txt")
[ "$expected" = "$actual" ] || fail "compounds.txt differs:"
echo "two windows: all four changes kept"
