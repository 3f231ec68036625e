// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CollationKeys.h"

#include "compounds/InPieces.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace brelvix {

namespace {

// The leading bytes of each key: two 64-bit numbers. ICU's keys hold no zero byte, so a key
// that ends within them is padded with zeros and sorts before every longer one.
constexpr int32_t kPartBytes = 16;

struct TKeyedText {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    std::uint32_t index = 0;
    // The whole key is in high and low.
    bool complete = false;
};

bool PartLess(const TKeyedText& a, const TKeyedText& b) {
    if (a.high != b.high) {
        return a.high < b.high;
    }
    if (a.low != b.low) {
        return a.low < b.low;
    }
    return a.index < b.index;
}

bool SamePart(const TKeyedText& a, const TKeyedText& b) {
    return a.high == b.high && a.low == b.low;
}

std::uint64_t BigEndian(const std::uint8_t* bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// One collator per thread: ICU's collators may not be shared between threads.
class TCollator {
public:
    explicit TCollator(const QByteArray& localeName) {
        UErrorCode error = U_ZERO_ERROR;
        collator_ = ucol_open(localeName.constData(), &error);
        ucol_setAttribute(collator_, UCOL_STRENGTH, UCOL_SECONDARY, &error);
        ucol_setAttribute(collator_, UCOL_NUMERIC_COLLATION, UCOL_OFF, &error);
        ucol_setAttribute(collator_, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &error);
        if (U_FAILURE(error)) {
            ucol_close(collator_);
            collator_ = nullptr;
        }
    }
    ~TCollator() { ucol_close(collator_); }
    TCollator(const TCollator&) = delete;
    TCollator& operator=(const TCollator&) = delete;

    bool IsValid() const { return collator_ != nullptr; }

    // As QCollator compares: the empty text before every other, also before one that ICU
    // finds equal to it.
    int Compare(QStringView a, QStringView b) const {
        if (a.isEmpty() || b.isEmpty()) {
            return a.isEmpty() ? (b.isEmpty() ? 0 : -1) : 1;
        }
        return ucol_strcoll(
            collator_, reinterpret_cast<const UChar*>(a.utf16()), static_cast<int32_t>(a.size()),
            reinterpret_cast<const UChar*>(b.utf16()), static_cast<int32_t>(b.size()));
    }

    // The first bytes of the text's key; false when ICU failed.
    bool Part(QStringView text, TKeyedText& keyed) const {
        std::uint8_t bytes[kPartBytes] = {};
        UCharIterator iterator;
        uiter_setString(&iterator, reinterpret_cast<const UChar*>(text.utf16()),
                        static_cast<int32_t>(text.size()));
        std::uint32_t state[2] = {0, 0};
        UErrorCode error = U_ZERO_ERROR;
        const int32_t length =
            ucol_nextSortKeyPart(collator_, &iterator, state, bytes, kPartBytes, &error);
        keyed.high = BigEndian(bytes);
        keyed.low = BigEndian(bytes + 8);
        keyed.complete = length < kPartBytes;
        // QCollator puts the empty text before every other, also before one that ICU finds
        // equal to it (a NUL, a soft hyphen): no key of ICU's begins with a zero byte.
        if (text.isEmpty()) {
            keyed.high = 0;
            keyed.low = 0;
        }
        return U_SUCCESS(error);
    }

    // The whole key, from the same parts as Part's, so that the two agree byte for byte.
    bool Whole(QStringView text, std::string& key) const {
        constexpr int32_t kStep = 256;
        key.clear();
        UCharIterator iterator;
        uiter_setString(&iterator, reinterpret_cast<const UChar*>(text.utf16()),
                        static_cast<int32_t>(text.size()));
        std::uint32_t state[2] = {0, 0};
        UErrorCode error = U_ZERO_ERROR;
        while (true) {
            const std::size_t used = key.size();
            key.resize(used + kStep);
            const int32_t length = ucol_nextSortKeyPart(
                collator_, &iterator, state, reinterpret_cast<std::uint8_t*>(key.data() + used),
                kStep, &error);
            if (U_FAILURE(error)) {
                return false;
            }
            key.resize(used + static_cast<std::size_t>(length));
            if (length < kStep) {
                return true;
            }
        }
    }

private:
    UCollator* collator_ = nullptr;
};

// The bounds of the pieces InPieces would make, for work that must keep to them.
std::vector<std::size_t> PieceBounds(std::size_t count) {
    std::vector<std::size_t> bounds{0};
    std::mutex guard;
    InPieces(count, [&](std::size_t, std::size_t end) {
        const std::lock_guard lock(guard);
        bounds.push_back(end);
    });
    std::sort(bounds.begin(), bounds.end());
    return bounds;
}

// The order of texts that are nearly in order, as the names of a file the program wrote are
// (its lines are in order, and names that differ only in accents or case stand in the order
// of their weights): each piece sorted by insertion on a core of its own, then each piece
// merged into the ones before it where the two overlap. No value, and no more time spent,
// once a piece needs more moves than a nearly ordered one would.
std::optional<std::vector<std::uint32_t>>
OrderByInsertion(std::size_t count, const std::function<QStringView(std::size_t)>& textAt,
                 const QByteArray& localeName) {
    std::vector<std::uint32_t> order(count);
    for (std::size_t i = 0; i < count; ++i) {
        order[i] = static_cast<std::uint32_t>(i);
    }
    std::atomic<bool> gaveUp = false;
    std::mutex guard;
    std::vector<std::size_t> bounds{count};
    InPieces(count, [&](std::size_t begin, std::size_t end) {
        {
            const std::lock_guard lock(guard);
            bounds.push_back(begin);
        }
        const TCollator collator(localeName);
        if (!collator.IsValid()) {
            gaveUp = true;
            return;
        }
        const std::size_t mostMoves = (end - begin) / 16 + 64;
        std::size_t moves = 0;
        for (std::size_t i = begin + 1; i < end && !gaveUp; ++i) {
            const std::uint32_t item = order[i];
            const QStringView text = textAt(item);
            std::size_t j = i;
            // Strictly greater ones only: equal texts keep their order.
            while (j > begin && collator.Compare(textAt(order[j - 1]), text) > 0) {
                order[j] = order[j - 1];
                --j;
                if (++moves > mostMoves) {
                    gaveUp = true;
                    order[j] = item;
                    return;
                }
            }
            order[j] = item;
        }
    });
    if (gaveUp) {
        return std::nullopt;
    }
    std::sort(bounds.begin(), bounds.end());
    const TCollator collator(localeName);
    const auto less = [&](std::uint32_t a, std::uint32_t b) {
        return collator.Compare(textAt(a), textAt(b)) < 0;
    };
    for (std::size_t k = 1; k + 1 < bounds.size(); ++k) {
        const auto first = order.begin();
        const auto middle = order.begin() + static_cast<std::ptrdiff_t>(bounds[k]);
        const auto last = order.begin() + static_cast<std::ptrdiff_t>(bounds[k + 1]);
        if (middle == first || middle == last || !less(*middle, *(middle - 1))) {
            continue;
        }
        // Only the ones before that are greater than the piece's first, and the piece's ones
        // that are less than the last before it, change places.
        const auto from = std::upper_bound(first, middle, *middle, less);
        const auto to = std::lower_bound(middle, last, *(middle - 1), less);
        std::inplace_merge(from, middle, to, less);
    }
    return order;
}

} // namespace

std::optional<TKeyOrder> StableOrderByKeys(std::size_t count,
                                           const std::function<QStringView(std::size_t)>& textAt,
                                           const QLocale& collationLocale) {
    if (count > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    const QByteArray localeName = collationLocale.name().toLatin1();
    if (!TCollator(localeName).IsValid()) {
        return std::nullopt;
    }
    std::atomic<bool> failed = false;
    // First only whether the texts are in order, as a file the program wrote is: each piece
    // compares each text with the one before it (the first of the next piece included),
    // which stops at the first difference and keeps nothing, where a key would be made whole.
    std::atomic<bool> inOrder = true;
    InPieces(count, [&](std::size_t begin, std::size_t end) {
        const TCollator collator(localeName);
        if (!collator.IsValid()) {
            failed = true;
            return;
        }
        QStringView previous;
        for (std::size_t i = begin; i < std::min(end + 1, count) && inOrder; ++i) {
            const QStringView current = textAt(i);
            if (i > begin && collator.Compare(previous, current) > 0) {
                inOrder = false; // only ever cleared: no thread's finding is lost
            }
            previous = current;
        }
    });
    if (failed) {
        return std::nullopt;
    }
    TKeyOrder result;
    if (inOrder) {
        result.inOrder = true;
        return result;
    }
    if (std::optional<std::vector<std::uint32_t>> order =
            OrderByInsertion(count, textAt, localeName)) {
        result.order = std::move(*order);
        return result;
    }
    std::vector<TKeyedText> keys(count);
    InPieces(count, [&](std::size_t begin, std::size_t end) {
        const TCollator collator(localeName);
        if (!collator.IsValid()) {
            failed = true;
            return;
        }
        for (std::size_t i = begin; i < end; ++i) {
            keys[i].index = static_cast<std::uint32_t>(i);
            if (!collator.Part(textAt(i), keys[i])) {
                failed = true;
            }
        }
    });
    if (failed) {
        return std::nullopt;
    }
    // Each piece sorted on its own, then neighbours merged, round by round.
    const std::vector<std::size_t> bounds = PieceBounds(count);
    const std::size_t pieces = bounds.size() - 1;
    const auto at = [&](std::size_t bound) {
        return keys.begin() + static_cast<std::ptrdiff_t>(bounds[std::min(bound, pieces)]);
    };
    for (std::size_t width = 1; width / 2 < pieces; width *= 2) {
        const auto sortOrMerge = [&, width](std::size_t first) {
            if (width == 1) {
                std::sort(at(first), at(first + 1), PartLess);
            } else {
                std::inplace_merge(at(first), at(first + width / 2), at(first + width), PartLess);
            }
        };
        std::vector<std::thread> threads;
        for (std::size_t first = 0; first < pieces; first += width) {
            try {
                threads.emplace_back(sortOrMerge, first);
            } catch (const std::system_error&) {
                sortOrMerge(first);
            }
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
    }
    // Runs of equal parts where a key goes on: their whole keys decide, ties by position,
    // which the run is in already.
    std::vector<std::pair<std::size_t, std::size_t>> ties;
    for (std::size_t first = 0; first < count;) {
        std::size_t last = first + 1;
        bool open = !keys[first].complete;
        while (last < count && SamePart(keys[first], keys[last])) {
            open = open || !keys[last].complete;
            ++last;
        }
        if (open && last - first > 1) {
            ties.emplace_back(first, last);
        }
        first = last;
    }
    InPieces(ties.size(), [&](std::size_t begin, std::size_t end) {
        const TCollator collator(localeName);
        std::vector<std::pair<std::string, std::uint32_t>> whole;
        for (std::size_t t = begin; t < end; ++t) {
            const auto [first, last] = ties[t];
            whole.resize(last - first);
            for (std::size_t i = first; i < last; ++i) {
                whole[i - first].second = keys[i].index;
                if (!collator.Whole(textAt(keys[i].index), whole[i - first].first)) {
                    failed = true;
                }
            }
            std::stable_sort(whole.begin(), whole.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t i = first; i < last; ++i) {
                keys[i].index = whole[i - first].second;
            }
        }
    });
    if (failed) {
        return std::nullopt;
    }
    result.order.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        result.order[i] = keys[i].index;
    }
    return result;
}

} // namespace brelvix
