// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brelvix {

// What the compound file says about a name.
struct TCompoundWeight {
    std::optional<double> storedWeight; // found: the weight as stored
    // Found: the weight as the window's weight field shows it once the compound is selected
    // ("58.440000"), and the number the calculations read from that text, as the window's
    // would.
    std::u16string weightText;
    double weight = 0;
    std::vector<std::u16string> closeNames; // not found: the nearest names, nearest first
    std::u16string file;                    // the file's path, for messages
    std::u16string fileError; // the file could not be read: the whole message, in English
    // The file holds the name more than once with different weights: which entries, in
    // English ("the compound file F holds 'Dup' more than once with different weights: line
    // 1 (10 g/mol), line 2 (20 g/mol)").
    std::u16string conflict;
};

// Looks a compound up by name in the compound file; the answer stays valid until the next
// question. Kept outside the calculations, which know no files; an empty function means
// there is no compound file to ask.
using TCompoundWeightSource = std::function<const TCompoundWeight&(std::u16string_view name)>;

} // namespace brelvix
