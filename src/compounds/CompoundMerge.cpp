// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundMerge.h"

#include "compounds/UnsavedChanges.h"

namespace brelvix {

// Takes the difference between loaded and ours first, then applies it to theirs, so entries this
// window left alone come through as the file has them.
std::vector<TCompound> MergeCompoundChanges(const std::vector<TCompound>& loaded,
                                            const std::vector<TCompound>& ours,
                                            const std::vector<TCompound>& theirs) {
    return ApplyCompoundChanges(ChangesBetween(loaded, ours), theirs);
}

} // namespace brelvix
