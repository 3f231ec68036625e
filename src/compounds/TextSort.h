// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/CollationKeys.h"
#include "compounds/StableOrder.h"
#include "compounds/TextComparison.h"

#include <QStringView>
#include <cstdint>
#include <utility>
#include <vector>

namespace brelvix {

// Puts items[order[i]] at i in place, cycle by cycle, with no second copy of the items: a
// million records are 24 MB. `order` is used up as the mark of the places done.
template <typename Item> void ApplyOrder(std::vector<Item>& items, TPositions order) {
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start) {
            continue;
        }
        Item first = std::move(items[start]);
        std::size_t place = start;
        while (order[place] != start) {
            const std::size_t from = order[place];
            items[place] = std::move(items[from]);
            order[place] = static_cast<std::uint32_t>(place);
            place = from;
        }
        items[place] = std::move(first);
        order[place] = static_cast<std::uint32_t>(place);
    }
}

// Sorts the items stably by their texts (textOf(item), safe to call from several threads at
// once) under the comparison: by ICU sort keys where ICU has a collator for the comparison's
// locale, else by the comparison itself. An ordered range costs one key per text and no move.
template <typename Item, typename TextOf>
void SortStablyByText(std::vector<Item>& items, const TextOf& textOf,
                      const TTextComparison& comparison) {
    std::optional<TKeyOrder> keyed = StableOrderByKeys(
        items.size(), [&](std::size_t i) { return QStringView(textOf(items[i])); },
        comparison.CollationLocale());
    if (!keyed) {
        const TTextComparison helperComparison = comparison.Twin();
        const auto helperLess = [&](const Item& a, const Item& b) {
            return helperComparison.Less(textOf(a), textOf(b));
        };
        StableSortIfNeeded(
            items.begin(), items.end(),
            [&](const Item& a, const Item& b) { return comparison.Less(textOf(a), textOf(b)); },
            &helperLess);
        return;
    }
    if (keyed->inOrder) {
        return;
    }
    ApplyOrder(items, std::move(keyed->order));
}

} // namespace brelvix
