#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# Batch throughput of brelvix-cli: mw, weigh --mw and weigh by compound name, each against
# the conversion batch measured in the same run, on LINES generated lines (default
# 1,000,000). Runs are interleaved; the median of RUNS is reported. Every line must get a
# value (exit status 0, nothing on standard error), or the run fails. Beside the elapsed
# time, the processor time (user and system), which other load on the machine disturbs less.
#
#   benchmarks/cli_batch.sh BUILD_BIN_FOLDER [RUNS] [LINES]   default: 7 runs, 1000000 lines
set -euo pipefail
cli=$(cd "$1" && pwd)/brelvix-cli
runs=${2:-7}
lines=${3:-1000000}
compounds=$(cd "$(dirname "$0")/.." && pwd)/resources/compounds.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The inputs: amounts vary from line to line; formulas, names and weights repeat as in a
# real batch. The names are the starter database's, without its two DNA entries (weight 0).
awk -v n="$lines" 'BEGIN { for (i = 0; i < n; i++) printf "NaCl\t%d\t58.44\tmg/l\tmM\n", i % 1000 + 1 }' \
    > "$work/conversion"
awk -v n="$lines" 'BEGIN { split("NaCl CuSO4·5H2O (NH4)2SO4 C6H12O6 K4[Fe(CN)6]·3H2O KCl MgCl2.6H2O C4H11NO3", f, " ")
                           for (i = 0; i < n; i++) print f[i % 8 + 1] }' > "$work/mw"
awk -v n="$lines" 'BEGIN { for (i = 0; i < n; i++) printf "NaCl\t%d\tmM\t500ml\t--mw=58.44\n", i % 1000 + 1 }' \
    > "$work/weigh_mw"
sed -e '1s/^\xEF\xBB\xBF//' -e 's/\r$//' "$compounds" | awk -F'\t' -v n="$lines" '
    $1 !~ /^DNA / { names[count++] = $1 }
    END { for (i = 0; i < n; i++) printf "%s\t%d\tmM\t500ml\n", names[i % count], i % 1000 + 1 }' \
    > "$work/weigh_name"

run() { # form -> "elapsed cpu" in seconds
    local -a arguments
    case $1 in
    conversion) arguments=(--batch) ;;
    mw) arguments=(mw --batch) ;;
    weigh_mw) arguments=(weigh --batch) ;;
    weigh_name) arguments=(weigh --batch --db "$compounds") ;;
    esac
    local TIMEFORMAT='%R %U %S'
    { time "$cli" "${arguments[@]}" < "$work/$1" > /dev/null 2> "$work/errors"; } 2> "$work/time" ||
        { echo "$1: exit status $?" >&2; exit 1; }
    [ ! -s "$work/errors" ] || { echo "$1: $(head -n 3 "$work/errors")" >&2; exit 1; }
    awk '{ printf "%s %.3f", $1, $2 + $3 }' "$work/time"
}

forms=(conversion mw weigh_mw weigh_name)
declare -A elapsed cpu
for _ in $(seq "$runs"); do
    for form in "${forms[@]}"; do
        read -r e c <<< "$(run "$form")"
        elapsed[$form]+="$e "
        cpu[$form]+="$c "
    done
done
median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
referenceElapsed=$(echo "${elapsed[conversion]}" | median)
referenceCpu=$(echo "${cpu[conversion]}" | median)
printf '%-11s %9s %12s %8s   %7s %12s %8s\n' form elapsed lines/s "÷ conv" cpu lines/s "÷ conv"
for form in "${forms[@]}"; do
    awk -v f="$form" -v e="$(echo "${elapsed[$form]}" | median)" -v c="$(echo "${cpu[$form]}" | median)" \
        -v re="$referenceElapsed" -v rc="$referenceCpu" -v n="$lines" \
        'BEGIN { printf "%-11s %8.3fs %12.0f %8.2f   %6.3fs %12.0f %8.2f\n", f, e, n / e, re / e, c, n / c, rc / c }'
done
