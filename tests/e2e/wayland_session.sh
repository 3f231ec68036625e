#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# The real program native on Wayland (weston, nested in Xvfb): it starts with nothing on
# standard error; the compound list opens and an entry is picked; the result line copied
# reads back from the Wayland clipboard; a compound is added; maximising fills the output
# with every control in place, the logo strip grown and the rest black, and restoring gives
# 505 x 189 again; the title bar's close box ends it with the change in compounds.txt, and
# nothing at all reached standard error.
# Usage: wayland_session.sh PATH_TO_BRELVIX   (exits 77, "skipped", where a tool is missing)
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/x11.sh"
skip_without Xvfb xdotool weston wl-paste import convert compare
session_begin
fail() { echo "FAIL: $*"; cat "$work/app.err"; exit 1; }

start_xvfb 1280x800
start_weston 1024x768
start_program "$sample_compounds"
find_weston_client
[ ! -s "$work/app.err" ] || fail "the start wrote to standard error"
client_picture "$work/normal.png" "$client_width" "$client_height"

# Qt draws the title bar: its maximise and close boxes, from the client area's top left.
maximise_box() { xdotool mousemove --sync $((client_x + client_w - 38)) $((client_y - 17)) click 1; }
close_box() { xdotool mousemove --sync $((client_x + client_w - 15)) $((client_y - 17)) click 1; }
client_w=$client_width

# The compound list opened with its arrow, the last entry picked with the keys.
click_client 487 36
sleep 0.5
xdotool key --delay 100 Down Down Down Return
line=$(copied_line 'Sodium chloride: ')
[ "$line" = $'Sodium chloride: 1 g/l\t=\t0.1 %' ] || fail "the copied line is '$line'"

add_compound 'Zinc chloride' '136,29'
line=$(copied_line 'Zinc chloride: ')
[ "$line" = $'Zinc chloride: 1 g/l\t=\t0.1 %' ] || fail "after Add the copied line is '$line'"
xdotool mousemove --sync $((client_x + 250)) $((client_y - 17)) # on the title bar, out of the pictures
sleep 0.3
client_picture "$work/normal.png" "$client_width" "$client_height"

# Maximised: the whole output, Qt's frame still round it.
normal_x=$client_x
normal_y=$client_y
maximise_box
output_w=${weston_size%x*}
output_h=${weston_size#*x}
maximised_w=$((output_w - 6))
maximised_h=$((output_h - 33))
xdotool mousemove --sync $((output_w / 2)) 10 # on the title bar, out of the pictures
client_x=3
client_y=30
# Pictures are taken until the window has drawn itself maximised (or the wait's bound has
# passed: then the last faults are the test's).
maximised_drawn() {
    kill -0 "$app_pid" 2>/dev/null || return 0
    client_picture "$work/maximised.png" "$maximised_w" "$maximised_h"
    faults=$(maximised_picture_faults "$work/normal.png" "$work/maximised.png" "$maximised_w" "$maximised_h")
    box=$(weston_window_box)
    [ -z "$faults" ] && [ "$box" = "$output_w $output_h 0 0" ]
}
wait_for "$ready_seconds" "the maximised window drawn" maximised_drawn >/dev/null || true
kill -0 "$app_pid" 2>/dev/null || fail "maximising ended the program"
[ -z "$faults" ] || fail "maximised: $faults"
[ "$box" = "$output_w $output_h 0 0" ] || fail "maximised, the window is $box"

# Restored: 505 x 189 again, where it was, looking as before.
client_w=$maximised_w
maximise_box
client_x=$normal_x
client_y=$normal_y
find_weston_client
restored_drawn() {
    client_picture "$work/restored.png" "$client_width" "$client_height"
    difference=$(controls_difference "$work/normal.png" "$work/restored.png")
    [ "$difference" -le 40 ]
}
wait_for "$ready_seconds" "the restored window drawn" restored_drawn >/dev/null || true
[ "$difference" -le 40 ] || fail "restored, $difference pixels differ from before"

client_w=$client_width
close_box
wait_program_end || fail "the close box did not end the program"
[ "$app_status" -eq 0 ] || fail "the program ended with $app_status"
expected=$'\xef\xbb\xbfAcetic acid\t60.05\r\nDNA (double-stranded)\t0\r\nDNA (single-stranded)\t0\r\nSodium chloride\t58.44\r\nZinc chloride\t136.29\r\n'
[ "$(od -An -c "$work/app/compounds.txt")" = "$(printf '%s' "$expected" | od -An -c)" ] ||
    fail "compounds.txt is $(cat -A "$work/app/compounds.txt")"
[ ! -s "$work/app.err" ] || fail "standard error is not empty"
echo "wayland session: list, copy, add, maximise, restore and close on weston, nothing on standard error"
