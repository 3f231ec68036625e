// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QLocale>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace brelvix {

// The stable order of many texts under the text comparison (TTextComparison), found from
// ICU sort keys rather than from a comparison of two whole texts at each step of a sort:
// every text gets a short leading part of its key once, on as many cores as there are to
// spare, the sort compares those parts as numbers, and only texts whose parts tie get their
// whole keys. The collator is ICU's own with the attributes QCollator is given for the
// comparison (letter case ignored, no numeric mode, punctuation counted), since QCollator's
// sort keys give neither their bytes nor a part of them.
struct TKeyOrder {
    // True when the texts are in order already; `order` is then empty.
    bool inOrder = false;
    // The positions of the texts in their stable order.
    std::vector<std::uint32_t> order;
};

// `textAt` is called from several threads at once and must only read. No value when ICU has
// no collator for the locale; the caller then sorts by the comparison itself.
std::optional<TKeyOrder> StableOrderByKeys(std::size_t count,
                                           const std::function<QStringView(std::size_t)>& textAt,
                                           const QLocale& collationLocale);

} // namespace brelvix
