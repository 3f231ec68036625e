#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# Every figure of a large compound table at each count, each beside its reference measured
# in the same run: load, save and peak memory of the file against `sort -f` of the same file
# and the file's size; the compound list, field and buttons offscreen and on an X server;
# start-up against the empty start.
#
#   benchmarks/scale.sh BUILD_BIN_FOLDER [COUNT...]     default: 1000 100000 1000000
#   (needs Xvfb, xdotool, GNU time; runs in the locale of the environment)
set -euo pipefail
bin=$(cd "$1" && pwd)
counts=("${@:2}")
[ ${#counts[@]} -gt 0 ] || counts=(1000 100000 1000000)
here=$(dirname "$0")

echo "== compound file: load, save, peak memory of a load"
"$bin/bench_compound_file" "${counts[@]}"

echo "== window, offscreen"
for c in "${counts[@]}"; do
    QT_QPA_PLATFORM=offscreen "$bin/bench_window_scale" "$c" 2>/dev/null
done

echo "== window, on an X server (Xvfb)"
(
    source "$here/../tests/support/x11.sh"
    session_begin
    start_xvfb
    for c in "${counts[@]}"; do
        "$bin/bench_window_scale" "$c" 2>/dev/null
    done
)

echo "== start-up to the window shown"
"$here/startup.sh" "$bin" 7 "${counts[@]}"
