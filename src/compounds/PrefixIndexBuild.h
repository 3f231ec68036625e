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

// A prefix index built on a thread of its own, so that a large table is shown before its
// index is there. The thread reads the records' names, so nothing may change a name, add a
// record or take one away until the build is over or has been stopped (its destructor):
// the table stops it before such a change and starts it again afterwards, which costs a
// few thousand comparisons instead of a copy of every record.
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
        TPrefixIndex index;
        std::atomic<bool> stop = false;
        std::atomic<bool> done = false;
        bool built = false;
    };
    std::unique_ptr<TState> state_;
    std::thread thread_;
};

} // namespace brelvix
