#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# What a screen reader hears from the real program, read over AT-SPI on a private session
# bus, under its own Xvfb with a window manager, driven by the keyboard; and numbers with a
# decimal comma pasted from the X clipboard and the primary selection (screen_reader.py).
# Usage: screen_reader_end_to_end.sh PATH_TO_BRELVIX HOME_PAGE
#        (exits 77, "skipped", where a tool is missing)
set -euo pipefail
program=$1
home_page=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/x11.sh"
skip_without Xvfb xdotool openbox xclip dbus-run-session
# Debian's own Python, which has the AT-SPI bindings whatever python3 comes first on PATH.
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || exit 77

# A session bus of our own, so the accessibility bus and registry are ours alone.
run_on_private_bus "$0" "$@"

session_begin
# screen_reader.py starts the program itself, to read it from its first moment.
place_program "$sample_compounds"
start_xvfb
start_openbox

"$python" "$here/screen_reader.py" "$work/app/brelvix" "$home_page" 2>"$work/reader.log" || {
    status=$?
    cat "$work/reader.log"
    exit "$status"
}
echo "screen reader end-to-end: names, roles, the open list and pasted numbers as expected"
