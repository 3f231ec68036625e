#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# Drives the real program under Xvfb with xdotool: types a new compound and its weight,
# adds it, closes the window, and compares the compounds.txt the program wrote.
# Usage: end_to_end.sh PATH_TO_BRELVIX     (exits 77, "skipped", where Xvfb is missing)
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || exit 77

work=$(mktemp -d)
display=""
cleanup() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The program reads and writes compounds.txt beside itself: give it a folder of its own.
cp "$program" "$work/brelvix"
printf 'Acetic acid\t60.05\r\nDNA (double-stranded)\t0\r\nDNA (single-stranded)\t0\r\nSodium chloride\t58.44\r\n' \
    > "$work/compounds.txt"

for n in $(seq 140 199); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    if kill -0 "$xvfb_pid" 2>/dev/null; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }
export DISPLAY=$display
unset QT_QPA_PLATFORM

"$work/brelvix" >"$work/app.log" 2>&1 &
app_pid=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --name '^Brelvix 1\.0 ' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the window did not appear"; cat "$work/app.log"; exit 1; }
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y
xdotool windowfocus --sync "$window"

click() { xdotool mousemove --sync $((X + $1)) $((Y + $2)) click 1; sleep 0.2; }

# Select a stored compound by typing: S completes to Sodium chloride.
click 300 36
xdotool key --delay 50 ctrl+a S
sleep 0.3
# A new compound: its name, then its weight, then Add (left of the compound field).
xdotool key --delay 50 ctrl+a
xdotool type --delay 50 'Zinc chloride'
click 130 83
xdotool key --delay 50 ctrl+a
xdotool type --delay 50 '136,29'
sleep 0.3
click 70 38
sleep 0.3
python3 "$here/../support/close_window.py" "$window"
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then echo "the program did not end"; exit 1; fi
app_pid=""

expected=$(printf '\xef\xbb\xbfAcetic acid\t60.05\r\nDNA (double-stranded)\t0\r\nDNA (single-stranded)\t0\r\nSodium chloride\t58.44\r\nZinc chloride\t136.29\r\n' | od -An -c)
actual=$(od -An -c "$work/compounds.txt")
if [ "$expected" != "$actual" ]; then
    echo "compounds.txt differs:"; cat -A "$work/compounds.txt"; cat "$work/app.log"; exit 1
fi
echo "end-to-end: compounds.txt as expected"
