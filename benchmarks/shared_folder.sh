#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# Two computers saving one compound file: the folder mounted twice through sshfs over
# loopback (default caching and cache=no), a program saving through each mount with the
# merging save for SECONDS (default 10). Prints the saves and the compounds lost per mount
# kind. Needs root and FUSE, as the test it runs.
#   benchmarks/shared_folder.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=${1:?usage: shared_folder.sh BUILD_DIR [SECONDS]}
BRELVIX_SHARE_SECONDS=${2:-10} "$build/bin/shared_folder_tests" \
  --gtest_filter='*SavingThroughTheirOwnMountsLoseNothing*' | grep -E '^two mounts|SKIPPED|FAILED'
