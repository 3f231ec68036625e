// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace brelvix {

// Below this many items per thread, a thread costs more than it saves.
inline constexpr std::size_t kItemsPerThread = 1 << 14;
inline constexpr unsigned kMostThreads = 8;

// The number of pieces InPieces makes of `count` items.
inline std::size_t PieceCount(std::size_t count) {
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(count / kItemsPerThread, 1, std::min(cores, kMostThreads));
}

// Runs work(begin, end) on pieces of [0, count), one thread per piece where cores are free
// (the calling thread takes the last); one after the other where no thread is to be had.
template <typename Work> void InPieces(std::size_t count, const Work& work) {
    const std::size_t pieces = PieceCount(count);
    std::vector<std::thread> threads;
    std::size_t begin = 0;
    for (std::size_t piece = 0; piece < pieces; ++piece) {
        const std::size_t end = count * (piece + 1) / pieces;
        if (piece + 1 < pieces) {
            try {
                threads.emplace_back([&work, begin, end] { work(begin, end); });
                begin = end;
                continue;
            } catch (const std::system_error&) {
                // No thread to be had: this piece here, after the others.
            }
        }
        work(begin, count);
        break;
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

} // namespace brelvix
