// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QLocale>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <memory>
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

// Positions in a block of memory of their own: made in the place of the sort's keys, which
// are then given back, so that the two are never held side by side.
class TPositions {
public:
    TPositions() = default;
    explicit TPositions(std::size_t count);

    std::size_t size() const { return size_; }
    std::uint32_t* begin() { return data_.get(); }
    std::uint32_t* end() { return data_.get() + size_; }
    const std::uint32_t* begin() const { return data_.get(); }
    const std::uint32_t* end() const { return data_.get() + size_; }
    std::uint32_t& operator[](std::size_t i) { return data_[i]; }
    std::uint32_t operator[](std::size_t i) const { return data_[i]; }

    // Takes a block of malloc's that holds `count` positions at its start.
    static TPositions Adopt(void* block, std::size_t count);

private:
    struct TFree {
        void operator()(std::uint32_t* block) const;
    };
    std::unique_ptr<std::uint32_t[], TFree> data_;
    std::size_t size_ = 0;
};

struct TKeyOrder {
    // True when the texts are in order already; `order` is then empty.
    bool inOrder = false;
    // The positions of the texts in their stable order.
    TPositions order;
};

// `textAt` is called from several threads at once and must only read. No value when ICU has
// no collator for the locale; the caller then sorts by the comparison itself.
std::optional<TKeyOrder> StableOrderByKeys(std::size_t count,
                                           const std::function<QStringView(std::size_t)>& textAt,
                                           const QLocale& collationLocale);

} // namespace brelvix
