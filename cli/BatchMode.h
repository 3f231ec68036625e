#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace brelvix::cli {

// What one batch line gives: the output line, or the reason it was rejected.
using TLineAnswer = std::variant<std::u16string, std::string>;

// Reads UTF-8 lines (a byte-order mark at the start and CR LF endings allowed) and writes
// one output line for each. A rejected line, or one that is not valid UTF-8, is reported on
// `errors` with its number and answered with an empty line, so that output line N answers
// input line N. Returns the number of rejected lines.
long RunLines(std::FILE* input, std::FILE* output, std::FILE* errors,
              const std::function<TLineAnswer(std::u16string_view)>& answer);

// The fields of a line, split at every TAB.
std::vector<std::u16string_view> SplitFields(std::u16string_view line);

// Reads lines of five TAB-separated fields (name, amount, weight, source unit, target unit)
// and writes one result line for each, as RunLines does.
long RunBatch(std::FILE* input, std::FILE* output, std::FILE* errors);

} // namespace brelvix::cli
