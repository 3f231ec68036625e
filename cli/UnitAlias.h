#pragma once

#include <string>
#include <string_view>

namespace brelvix::cli {

// A unit as typed on the command line, mapped to the window's list text where one fits:
// "g/l" -> " g/l", "M" -> " M", "uM" -> "µM". Anything else stays as typed, as it would in
// the window's editable lists.
std::u16string ResolveUnitAlias(std::u16string_view typed);

} // namespace brelvix::cli
