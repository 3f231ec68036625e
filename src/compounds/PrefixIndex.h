// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/CompoundRecords.h"

#include <atomic>
#include <optional>
#include <vector>

namespace brelvix {

// Finds the first record, in record order, whose name begins with a text when letter case
// is ignored exactly as QString::startsWith(text, Qt::CaseInsensitive) ignores it. The
// records are kept sorted by case-folded name, where the names with one beginning lie side
// by side, and each block of them knows its first record; a search costs a binary search
// and a walk over the blocks instead of a walk over every name.
class TPrefixIndex {
public:
    // False, and the index unusable, when `stop` was set before the build was done.
    bool Build(const TCompoundRecords& records, const std::atomic<bool>* stop = nullptr);
    // The record at position was inserted, the ones from there on moved up by one.
    void Inserted(const TCompoundRecords& records, int position);
    // The record at position was removed, the ones behind it moved down by one.
    void Removed(int position);

    std::optional<int> FindFirst(const TCompoundRecords& records, QStringView text) const;
    // The same answer from a walk over the records, for while the index is being built.
    static std::optional<int> FindFirstByScan(const TCompoundRecords& records, QStringView text);

private:
    void RebuildBlocks();
    int FirstInRange(std::size_t begin, std::size_t end) const;

    // Record positions by folded name, equal folded names by position.
    std::vector<int> order_;
    // The smallest position in each block of order_.
    std::vector<int> blockFirst_;
};

} // namespace brelvix
