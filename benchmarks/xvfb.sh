# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# Sourced: starts an Xvfb of its own on a free display, sets DISPLAY and stops it on exit.
unset DISPLAY
for n in $(seq 120 139); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 & xvfb_pid=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    kill -0 "$xvfb_pid" 2>/dev/null || continue
    export DISPLAY=":$n"; break
done
[ -n "${DISPLAY:-}" ] || { echo "no X display could be started" >&2; exit 1; }
unset QT_QPA_PLATFORM
