#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# brelvix-cli on a compound file that someone replaced by something huge: NUL bytes (sparse)
# and line feeds, under two address-space limits (prlimit --as): the 4 GB a small machine or
# a tight limit gives, and a larger one (8 GB unless BRELVIX_PLANTED_CAP_MB says otherwise)
# that stands for no limit but keeps an older build, which takes 12 to 48 times the file's
# size, from driving a shared machine into its out-of-memory killer. For each:
# the elapsed time, the peak memory (maximum resident set), the exit status and the first
# words of the message; the time against `wc -l` of the same file in the same run (one
# linear pass), the memory against the file's size. A second brelvix-cli (an older build)
# is measured beside it in the same run. Each run is cut off after TIMEOUT seconds.
#
#   benchmarks/planted_files.sh BUILD_BIN_FOLDER [OTHER_CLI] [TIMEOUT]   default timeout 120
# Needs about 1.1 GB in $TMPDIR (the 4 GB file is sparse).
set -euo pipefail
cli=$(cd "$1" && pwd)/brelvix-cli
other=${2:-}
limit_seconds=${3:-120}
cap_mib=${BRELVIX_PLANTED_CAP_MB:-8192}
for tool in /usr/bin/time prlimit timeout; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mib=$((1 << 20))
truncate -s $((512 * mib)) "$work/nul-512M"
truncate -s $((4096 * mib)) "$work/nul-4G"
head -c $((64 * mib)) /dev/zero | tr '\0' '\n' >"$work/lf-64M"
head -c $((512 * mib)) /dev/zero | tr '\0' '\n' >"$work/lf-512M"

measure() { # LABEL CLI FILE LIMIT_MIB
    local label=$1 program=$2 file=$3 limit_mib=$4
    local -a run=(timeout "$limit_seconds" prlimit --as=$((limit_mib * mib)))
    local status=0
    /usr/bin/time -f '%e %M' -o "$work/time" "${run[@]}" "$program" NaCl 1 g/l M --db "$file" \
        >/dev/null 2>"$work/err" || status=$?
    # time -o puts "Command exited with ..." first when the status is not 0.
    read -r seconds kilobytes < <(tail -n 1 "$work/time") || true
    local said
    said=$( (grep -av '^Command\|^Try' "$work/err" || true) | tr -d '\0' | head -c 300 |
        head -n 1 | cut -c 1-70)
    [ "$status" -ne 124 ] || said="(cut off after $limit_seconds s)"
    local size reference
    size=$(stat -c %s "$file")
    reference=$( { /usr/bin/time -f '%e' wc -l "$file" >/dev/null; } 2>&1)
    awk -v l="$label" -v f="$(basename "$file") as<$((limit_mib / 1024))G" -v s="$seconds" -v k="$kilobytes" \
        -v r="$reference" -v z="$size" -v x="$status" -v m="$said" 'BEGIN {
        printf "%-6s %-18s %7.2f s %6.1fx wc  %9.0f MB %6.2fx size  exit %-3d %s\n",
            l, f, s, (r > 0 ? s / r : 0), k / 1024, k * 1024 / z, x, m }'
}

printf '%-6s %-18s %9s %9s  %12s %11s  %-8s %s\n' build file time 'vs wc' 'peak memory' 'vs size' status message
for file in "$work/nul-512M" "$work/nul-4G" "$work/lf-64M" "$work/lf-512M"; do
    for limit_mib in "$cap_mib" 4096; do
        measure new "$cli" "$file" "$limit_mib"
        [ -z "$other" ] || measure other "$other" "$file" "$limit_mib"
    done
done
