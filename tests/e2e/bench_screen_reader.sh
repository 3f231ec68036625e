#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# What a screen reader hears from the real bench window (bench_screen_reader.py), over
# AT-SPI on a private session bus, under Xvfb with openbox, driven by the keyboard.
# Usage: bench_screen_reader.sh PATH_TO_BRELVIX_BENCH   (77, "skipped", where a tool is missing)
set -euo pipefail
bench=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/x11.sh"
skip_without Xvfb xdotool openbox dbus-run-session
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || exit 77
run_on_private_bus "$0" "$@"

session_begin
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The history file of this test alone.
export XDG_DATA_HOME="$work/data"
mkdir "$work/app"
cp "$bench" "$work/app/brelvix-bench"
printf 'Glycine\t75.07\r\nSodium chloride\t58.44\r\n' >"$work/app/compounds.txt"
start_xvfb
start_openbox

"$python" "$here/bench_screen_reader.py" "$work/app/brelvix-bench" 2>"$work/reader.log" || {
    status=$?
    cat "$work/reader.log"
    exit "$status"
}
echo "bench screen reader: every control on every page has its name, and what changed is announced"
