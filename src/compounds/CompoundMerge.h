// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/CompoundTable.h"

#include <vector>

namespace brelvix {

// The entries of a file that another program changed since this window loaded it, with this
// window's own changes applied. A compound is its exact name: where the window's entries of
// a name differ from those it loaded (an add, an update of the weight, a delete), they replace
// the file's entries of that name, so the window's change wins; every other name keeps the
// file's entries. `loaded` is what the window loaded, `ours` its table now, `theirs` the file
// read again by the same rules. The result is not yet in name order.
std::vector<TCompound> MergeCompoundChanges(const std::vector<TCompound>& loaded,
                                            const std::vector<TCompound>& ours,
                                            const std::vector<TCompound>& theirs);

} // namespace brelvix
