// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/CompoundRecords.h"
#include "compounds/PrefixIndex.h"

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

namespace brelvix {

// A prefix index built on a thread of its own from a copy of the records, so that a large
// table is shown before its index is there. The copy shares the records' texts, which the
// table never changes in place (an Add appends to a text of its own, which then comes apart
// from the copy's), so nothing is shared that either side writes.
class TPrefixIndexBuild {
public:
    explicit TPrefixIndexBuild(const TCompoundRecords& records);
    // Asks the build to stop and waits for it, which takes a few thousand comparisons.
    ~TPrefixIndexBuild();
    TPrefixIndexBuild(const TPrefixIndexBuild&) = delete;
    TPrefixIndexBuild& operator=(const TPrefixIndexBuild&) = delete;

    // Whether the build is over; never waits for it.
    bool IsDone() const { return state_->done.load(std::memory_order_acquire); }
    // Once it is over: the index, taken out; none when it ran out of memory.
    std::optional<TPrefixIndex> Take();

private:
    struct TState {
        TCompoundRecords records;
        TPrefixIndex index;
        std::atomic<bool> stop = false;
        std::atomic<bool> done = false;
        bool built = false;
    };
    std::unique_ptr<TState> state_;
    std::thread thread_;
};

} // namespace brelvix
