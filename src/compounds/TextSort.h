// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/CollationKeys.h"
#include "compounds/StableOrder.h"
#include "compounds/TextComparison.h"

#include <QStringView>
#include <vector>

namespace brelvix {

// Sorts the items stably by their texts (textOf(item), safe to call from several threads at
// once) under the comparison: by ICU sort keys where ICU has a collator for the comparison's
// locale, else by the comparison itself. An ordered range costs one key per text and no move.
template <typename Item, typename TextOf>
void SortStablyByText(std::vector<Item>& items, const TextOf& textOf,
                      const TTextComparison& comparison) {
    const std::optional<TKeyOrder> keyed = StableOrderByKeys(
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
    std::vector<Item> sorted;
    sorted.reserve(items.capacity());
    for (const std::uint32_t index : keyed->order) {
        sorted.push_back(items[index]);
    }
    items = std::move(sorted);
}

} // namespace brelvix
