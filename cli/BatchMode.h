#pragma once

#include <cstdio>

namespace brelvix::cli {

// Reads lines of five TAB-separated fields (name, amount, weight, source unit, target unit)
// and writes one result line for each. A rejected line is reported on `errors` with its
// number and answered with an empty line, so that output line N answers input line N.
// Returns the number of rejected lines.
long RunBatch(std::FILE* input, std::FILE* output, std::FILE* errors);

} // namespace brelvix::cli
