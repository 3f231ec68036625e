// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <iterator>
#include <system_error>
#include <thread>
#include <vector>

namespace brelvix {

// A stable sort for ranges that are often in order already, or made of a few ordered
// runs, as a file the program wrote is, or a hand-made one that was added to: it finds the
// ascending runs, one comparison per element, and merges neighbouring runs until one is
// left. Many short runs go to a plain stable sort. The result is the stable sort's.
// The stable sort, a large range in two halves at once when `helperLess` (the same order,
// safe to use on another thread) is given and the machine has a second core: each half is
// sorted stably, then merged, which keeps every element of the first half before an equal
// one of the second, as the stable sort does.
template <typename Iterator, typename Less, typename HelperLess>
void StableSortInHalves(Iterator first, Iterator last, Less less, HelperLess* helperLess) {
    constexpr std::ptrdiff_t kParallelSize = 1 << 16;
    const auto size = std::distance(first, last);
    std::thread helper;
    const Iterator middle = std::next(first, size / 2);
    if (helperLess != nullptr && size >= kParallelSize && std::thread::hardware_concurrency() > 1) {
        try {
            helper = std::thread([&] { std::stable_sort(first, middle, *helperLess); });
        } catch (const std::system_error&) {
            // No thread to be had: one after the other.
        }
    }
    if (!helper.joinable()) {
        std::stable_sort(first, last, less);
        return;
    }
    std::stable_sort(middle, last, less);
    helper.join();
    std::inplace_merge(first, middle, last, less);
}

template <typename Iterator, typename Less, typename HelperLess = Less>
void StableSortIfNeeded(Iterator first, Iterator last, Less less,
                        HelperLess* helperLess = nullptr) {
    std::vector<Iterator> bounds{first};
    for (Iterator run = first; run != last;) {
        run = std::is_sorted_until(run, last, less);
        bounds.push_back(run);
    }
    const auto size = static_cast<std::size_t>(std::distance(first, last));
    if (bounds.size() <= 2) {
        return;
    }
    if (bounds.size() > size / 64 + 8) {
        StableSortInHalves(first, last, less, helperLess);
        return;
    }
    while (bounds.size() > 2) {
        std::vector<Iterator> merged{bounds.front()};
        std::size_t i = 0;
        for (; i + 2 < bounds.size(); i += 2) {
            std::inplace_merge(bounds[i], bounds[i + 1], bounds[i + 2], less);
            merged.push_back(bounds[i + 2]);
        }
        if (i + 1 < bounds.size()) {
            merged.push_back(bounds.back());
        }
        bounds = std::move(merged);
    }
}

} // namespace brelvix
