#pragma once

#include <string_view>

namespace brelvix {

// A number of the bench calculations: the syntax the lenient rule reads ("." decimal point,
// optional sign and exponent), but the whole text, with at least one mantissa digit and a
// finite value. Throws TUsageError naming the text otherwise.
double ReadBenchNumber(std::u16string_view text);

// The length of the longest beginning of text that has the number syntax above (0 if none).
std::size_t BenchNumberLength(std::u16string_view text);

} // namespace brelvix
