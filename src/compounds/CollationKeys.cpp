// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CollationKeys.h"

#include "compounds/InPieces.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>

namespace brelvix {

namespace {

// The leading bytes of each key: a 64-bit and a 32-bit number, so that with its position a
// text takes 16 bytes (16 MB for a million names) while it is sorted. ICU's keys hold no zero
// byte, so a key that ends within them is padded with zeros and sorts before every longer one.
constexpr int32_t kPartBytes = 12;

struct TKeyedText {
    std::uint64_t high = 0;
    std::uint32_t low = 0;
    std::uint32_t index = 0;
};
static_assert(sizeof(TKeyedText) == 16);

// The whole key is in high and low: it ended before their last byte, which is then a zero of
// the padding. A key of exactly kPartBytes counts as going on, which costs only its whole key.
bool IsComplete(const TKeyedText& keyed) {
    return (keyed.low & 0xFFU) == 0;
}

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

std::uint64_t BigEndian(const std::uint8_t* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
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
        keyed.high = BigEndian(bytes, 8);
        keyed.low = static_cast<std::uint32_t>(BigEndian(bytes + 8, 4));
        if (length >= kPartBytes && (keyed.low & 0xFFU) == 0) {
            return false; // a zero byte inside a key: the parts could not tell where it ends
        }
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

void SortInHalves(TKeyedText* first, TKeyedText* last, unsigned levels) {
    if (levels == 0 || last - first < 2) {
        std::sort(first, last, PartLess);
        return;
    }
    TKeyedText* const middle = first + (last - first) / 2;
    std::nth_element(first, middle, last, PartLess);
    std::thread lower;
    try {
        lower = std::thread(SortInHalves, first, middle, levels - 1);
    } catch (const std::system_error&) {
        SortInHalves(first, middle, levels - 1); // no thread to be had: here, first
    }
    SortInHalves(middle, last, levels - 1);
    if (lower.joinable()) {
        lower.join();
    }
}

// The order of texts that are nearly in order, as the names of a file the program wrote are
// (its lines are in order, and names that differ only in accents or case stand in the order
// of their weights): each piece sorted by insertion on a core of its own, then each piece
// merged into the ones before it where the two overlap. No value, and no more time spent,
// once a piece needs more moves than a nearly ordered one would.
std::optional<TPositions> OrderByInsertion(std::size_t count,
                                           const std::function<QStringView(std::size_t)>& textAt,
                                           const QByteArray& localeName) {
    TPositions order(count);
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

struct TFreeKeys {
    void operator()(TKeyedText* block) const { std::free(block); }
};

} // namespace

TPositions::TPositions(std::size_t count)
    : data_(static_cast<std::uint32_t*>(std::malloc(count * sizeof(std::uint32_t)))), size_(count) {
    if (!data_ && count > 0) {
        throw std::bad_alloc();
    }
}

TPositions TPositions::Adopt(void* block, std::size_t count) {
    TPositions positions;
    positions.data_.reset(static_cast<std::uint32_t*>(block));
    positions.size_ = count;
    return positions;
}

void TPositions::TFree::operator()(std::uint32_t* block) const {
    std::free(block);
}

std::optional<TKeyOrder> StableOrderByKeys(std::size_t count,
                                           const std::function<QStringView(std::size_t)>& textAt,
                                           const QLocale& collationLocale) {
    if (count > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    // Fewer than two texts are in order without a collator: an empty file opens none.
    if (count < 2) {
        TKeyOrder trivial;
        trivial.inOrder = true;
        return trivial;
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
    if (std::optional<TPositions> order = OrderByInsertion(count, textAt, localeName)) {
        result.order = std::move(*order);
        return result;
    }
    // One block of its own, so that the positions can be made in its place at the end.
    std::unique_ptr<TKeyedText[], TFreeKeys> keyBlock(
        static_cast<TKeyedText*>(std::malloc(count * sizeof(TKeyedText))));
    if (!keyBlock) {
        throw std::bad_alloc();
    }
    TKeyedText* const keys = keyBlock.get();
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
    // Split at the median, each half on a thread of its own, down to a piece per core: unlike
    // merging sorted pieces, which wants a buffer of half the keys, this needs no memory.
    // Every part is unique with its position, so the order is the stable one.
    unsigned levels = 0;
    while ((std::size_t{1} << levels) < PieceCount(count)) {
        ++levels;
    }
    SortInHalves(keys, keys + count, levels);
    // Runs of equal parts where a key goes on: their whole keys decide, ties by position,
    // which the run is in already.
    std::vector<std::pair<std::size_t, std::size_t>> ties;
    for (std::size_t first = 0; first < count;) {
        std::size_t last = first + 1;
        bool open = !IsComplete(keys[first]);
        while (last < count && SamePart(keys[first], keys[last])) {
            open = open || !IsComplete(keys[last]);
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
    // Each position written at 4 * i, below the key at 16 * i it comes from and above those
    // already read; the block then shrunk to the positions.
    auto* bytes = reinterpret_cast<unsigned char*>(keyBlock.get());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = keys[i].index;
        std::memcpy(bytes + i * sizeof(std::uint32_t), &index, sizeof index);
    }
    void* block = keyBlock.release();
    void* positions = std::realloc(block, count * sizeof(std::uint32_t));
    result.order = TPositions::Adopt(positions != nullptr ? positions : block, count);
    return result;
}

} // namespace brelvix
