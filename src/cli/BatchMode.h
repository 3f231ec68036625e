// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "cli/CliArguments.h"
#include "cli/OutputStream.h"
#include "labcalc/CompoundWeights.h"

#include "cli/RecipeSource.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace brelvix::cli {

// Reads UTF-8 lines (a byte-order mark at the start and CR LF endings allowed), each one
// calculation of the command's form, and answers each on its own output line, so that
// output line N answers input line N: the result line, or with --json one object. A line
// without a value (not UTF-8, wrong fields, a usage or calculation error) is reported on
// `errors` with its number and answered with an empty line (with --json: an error object).
// Blank lines and lines that start with "#" are copied unchanged (with --json: no object).
// Stops at the first output that fails to be written.
struct TBatchOutcome {
    long rejected = 0;  // lines without a value
    int readError = 0;  // errno of a read of the input that failed, else 0
    long linesRead = 0; // before that failure
};
TBatchOutcome RunBatch(const TCliCommand& command, const TCompoundWeightSource& weights,
                       TRecipeSource& recipes, std::FILE* input, TOutput& output,
                       std::FILE* errors);

// The fields of a line, split at every TAB, into `fields`.
void SplitFields(std::u16string_view line, std::vector<std::u16string_view>& fields);

} // namespace brelvix::cli
