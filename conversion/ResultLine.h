#pragma once

#include <string>
#include <string_view>

namespace brelvix {

inline constexpr std::u16string_view kNoCompoundText = u"No compound present!";
inline constexpr std::u16string_view kMissingParameterText = u"Error: Missing parameter!";

// "dsDNA", "ssDNA", "RNA" or empty, for the whole name with ASCII letters compared
// without regard to case; nothing is trimmed.
std::u16string_view GetNucleicAcidType(std::u16string_view compoundName);

// Grams per mole per base of each nucleic-acid type; 0 where none is known.
long double NucleicAcidFactor(std::u16string_view type);

// The one-line result: "<name>: <amount> <source>\t=\t<value> <target>", or one of the two
// failure texts. Never throws.
std::u16string BuildResultLine(std::u16string_view compoundName, std::u16string_view amountText,
                               std::u16string_view weightText, std::u16string_view sourceUnit,
                               std::u16string_view targetUnit);

} // namespace brelvix
