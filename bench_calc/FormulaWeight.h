#pragma once

#include <string_view>

namespace brelvix {

// The formula weight in g/mol of a chemical formula: element symbols with counts, nested
// "()" and "[]" groups with counts, and hydrate parts after "·", "•", "." or "*", each with
// an optional leading coefficient ("CuSO4·5H2O", "K4[Fe(CN)6]·3H2O"). Throws
// TCalculationError naming the position (counted in characters from 1) of an unknown
// symbol, an unbalanced bracket, a charge or any other character that does not belong, and
// for an empty formula or a weight beyond the double range.
double FormulaWeight(std::u16string_view formula);

} // namespace brelvix
