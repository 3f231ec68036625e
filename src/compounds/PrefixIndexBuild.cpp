// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/PrefixIndexBuild.h"

#include <new>
#include <system_error>

namespace brelvix {

TPrefixIndexBuild::TPrefixIndexBuild(const TCompoundRecords& records)
    : state_(std::make_unique<TState>()) {
    TState* state = state_.get();
    const auto build = [state, &records] {
        try {
            state->built = state->index.Build(records, &state->stop);
        } catch (const std::bad_alloc&) {
            state->built = false; // no index: the table is searched by a walk
        }
        state->done.store(true, std::memory_order_release);
    };
    try {
        thread_ = std::thread(build);
    } catch (const std::system_error&) {
        build(); // no thread to be had: built here, at once
    }
}

TPrefixIndexBuild::~TPrefixIndexBuild() {
    state_->stop = true;
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::optional<TPrefixIndex> TPrefixIndexBuild::Take() {
    // The thread has nothing left to do but end.
    if (thread_.joinable()) {
        thread_.join();
    }
    if (!state_->built) {
        return std::nullopt;
    }
    state_->built = false;
    return std::move(state_->index);
}

} // namespace brelvix
