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
for tool in Xvfb xdotool openbox xclip dbus-run-session; do
    command -v "$tool" >/dev/null || exit 77
done
# Debian's own Python, which has the AT-SPI bindings whatever python3 comes first on PATH.
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || exit 77

# A session bus of our own, so the accessibility bus and registry are ours alone.
if [ -z "${BRELVIX_PRIVATE_BUS:-}" ]; then
    BRELVIX_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
cleanup() {
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The program reads and writes compounds.txt beside itself: give it a folder of its own.
cp "$program" "$work/brelvix"
printf 'Acetic acid\t60.05\r\nDNA (double-stranded)\t0\r\nDNA (single-stranded)\t0\r\nSodium chloride\t58.44\r\n' \
    > "$work/compounds.txt"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
    >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
unset QT_QPA_PLATFORM
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
sleep 0.5

"$python" "$here/screen_reader.py" "$work/brelvix" "$home_page" 2>"$work/reader.log" || {
    status=$?
    cat "$work/reader.log"
    exit "$status"
}
echo "screen reader end-to-end: names, roles, the open list and pasted numbers as expected"
