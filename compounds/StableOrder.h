#pragma once

#include <algorithm>

namespace brelvix {

// A stable sort that first checks whether the range is in order already, as a file the
// program wrote is, and the table it was loaded into; the check costs one comparison per
// element where the sort costs about log2(n).
template <typename Iterator, typename Less>
void StableSortIfNeeded(Iterator first, Iterator last, Less less) {
    if (!std::is_sorted(first, last, less)) {
        std::stable_sort(first, last, less);
    }
}

} // namespace brelvix
