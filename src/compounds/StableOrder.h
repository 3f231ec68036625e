// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace brelvix {

// A stable sort for ranges that are often in order already, or made of a few ordered
// runs, as a file the program wrote is, or a hand-made one that was added to: it finds the
// ascending runs, one comparison per element, and merges neighbouring runs until one is
// left. Many short runs go to a plain stable sort. The result is the stable sort's.
template <typename Iterator, typename Less>
void StableSortIfNeeded(Iterator first, Iterator last, Less less) {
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
        std::stable_sort(first, last, less);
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
