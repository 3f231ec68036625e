#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# The operating system is reached through src/platform alone: no system header of POSIX, Linux
# or X11 in any other product source, so that a port to another system replaces that one
# folder. Prints every include that breaks this and fails.
set -eu
source_dir=$1

found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(sys/[^>]*|fcntl\.h|unistd\.h|pwd\.h|grp\.h|signal\.h|csignal|syslog\.h|iconv\.h|langinfo\.h|dlfcn\.h|poll\.h|termios\.h|xcb/[^>]*|X11/[^>]*)>' \
    "$source_dir/src" "$source_dir/benchmarks" "$source_dir/fuzz" 2>/dev/null |
    grep -v "^$source_dir/src/platform/" || true)
if [ -n "$found" ]; then
    echo "System headers outside src/platform:"
    echo "$found"
    exit 1
fi

# Nor a system type in a header outside it.
types=$(grep -rnwE 'struct stat|mode_t|uid_t|gid_t|pid_t|off_t|ssize_t|dev_t|ino_t|xcb_[a-z_]*_t' \
    --include='*.h' "$source_dir/src" | grep -v "^$source_dir/src/platform/" || true)
if [ -n "$types" ]; then
    echo "System types in headers outside src/platform:"
    echo "$types"
    exit 1
fi
