#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brelvix {

// What the compound file says about a name.
struct TCompoundWeight {
    std::optional<double> storedWeight;     // found: the weight as stored
    std::vector<std::u16string> closeNames; // not found: the nearest names, nearest first
    std::u16string file;                    // the file's path, for messages
    std::u16string fileError; // the file could not be read: the whole message, in English
};

// Looks a compound up by name in the compound file. Kept outside the calculations, which
// know no files; an empty function means there is no compound file to ask.
using TCompoundWeightSource = std::function<TCompoundWeight(std::u16string_view name)>;

} // namespace brelvix
