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
    // compares each text's part with the one before it (the first of the next piece
    // included), so that no part is kept and an ordered file costs no memory for them.
    std::atomic<bool> inOrder = true;
    InPieces(count, [&](std::size_t begin, std::size_t end) {
        const TCollator collator(localeName);
        if (!collator.IsValid()) {
            failed = true;
            return;
        }
        TKeyedText previous;
        TKeyedText current;
        std::string a;
        std::string b;
        for (std::size_t i = begin; i < std::min(end + 1, count) && inOrder; ++i) {
            current.index = static_cast<std::uint32_t>(i);
            if (!collator.Part(textAt(i), current)) {
                failed = true;
                return;
            }
            if (i > begin) {
                if (!SamePart(previous, current)) {
                    if (!PartLess(previous, current)) {
                        inOrder = false; // only ever cleared: no thread's finding is lost
                    }
                } else if (!previous.complete || !current.complete) {
                    if (!collator.Whole(textAt(i - 1), a) || !collator.Whole(textAt(i), b)) {
                        failed = true;
                        return;
                    }
                    if (a > b) {
                        inOrder = false;
                    }
                }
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
