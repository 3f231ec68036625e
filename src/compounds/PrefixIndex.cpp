// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/PrefixIndex.h"
#include "compounds/InPieces.h"
#include "platform/HugePages.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <limits>
#include <mutex>
#include <numeric>
#include <system_error>
#include <thread>

namespace brelvix {

namespace {

constexpr std::size_t kBlockSize = 128;
// Below this many names a second thread costs more than it saves.
constexpr std::size_t kParallelSortSize = 1 << 16;

// Unit i of a text as QString's case-insensitive comparison sees it: the low half of a
// surrogate pair stands for the folded code point of the pair, every other unit for its
// own folded value.
// The folded values of the first 256 units, where most names' letters lie.
struct TLatinFolding {
    std::array<char32_t, 256> folded{};
    TLatinFolding() {
        for (char32_t unit = 0; unit < folded.size(); ++unit) {
            folded[unit] = QChar::toCaseFolded(unit);
        }
    }
};

char32_t FoldedUnit(const char16_t* text, qsizetype i) {
    static const TLatinFolding latin;
    const char16_t unit = text[i];
    if (unit < 0x100) {
        return latin.folded[unit];
    }
    if (QChar::isLowSurrogate(unit) && i > 0 && QChar::isHighSurrogate(text[i - 1])) {
        return QChar::toCaseFolded(QChar::surrogateToUcs4(text[i - 1], unit));
    }
    return QChar::toCaseFolded(static_cast<char32_t>(unit));
}

// Negative, zero or positive as a's folded units sort before, with or after b's, a text
// before every longer text that begins with it.
int CompareFolded(QStringView a, QStringView b) {
    const qsizetype common = std::min(a.size(), b.size());
    const char16_t* au = a.utf16();
    const char16_t* bu = b.utf16();
    for (qsizetype i = 0; i < common; ++i) {
        if (au[i] == bu[i] && (au[i] < 0xD800 || au[i] > 0xDFFF)) {
            continue; // equal units outside a pair fold alike
        }
        const char32_t fa = FoldedUnit(au, i);
        const char32_t fb = FoldedUnit(bu, i);
        if (fa != fb) {
            return fa < fb ? -1 : 1;
        }
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace

namespace {

// Thrown out of a sort whose build was asked to stop.
struct TBuildStopped {};

} // namespace

bool TPrefixIndex::Build(const TCompoundRecords& records, const std::atomic<bool>* stop) {
    order_.reserve(records.Count() + TCompoundRecords::kSpare);
    platform::AdviseHugePages(order_.data(), order_.capacity() * sizeof(int));
    order_.resize(records.Count());
    std::iota(order_.begin(), order_.end(), 0);
    const auto less = [&](int a, int b) {
        const int c = CompareFolded(records.Name(static_cast<std::size_t>(a)),
                                    records.Name(static_cast<std::size_t>(b)));
        return c < 0 || (c == 0 && a < b);
    };
    // A stop is looked for every few thousand comparisons, each thread counting its own.
    const auto stoppableLess = [&, calls = 0U](int a, int b) mutable {
        if (stop != nullptr && (++calls & 0xFFFU) == 0 && stop->load(std::memory_order_relaxed)) {
            throw TBuildStopped();
        }
        return less(a, b);
    };
    // Name order and folded order mostly agree, so the check usually saves the sort. Where
    // they do not (umlauts fold behind z), a large table is sorted in two halves at once on
    // a machine with the cores for it, then merged.
    try {
        if (!std::is_sorted(order_.begin(), order_.end(), stoppableLess)) {
            const auto middle = order_.begin() + static_cast<long>(order_.size() / 2);
            std::thread first;
            std::atomic<bool> firstStopped = false;
            if (order_.size() >= kParallelSortSize && std::thread::hardware_concurrency() > 1) {
                try {
                    first = std::thread([&] {
                        try {
                            std::sort(order_.begin(), middle, stoppableLess);
                        } catch (const TBuildStopped&) {
                            firstStopped = true;
                        }
                    });
                } catch (const std::system_error&) {
                    // No thread to be had: one after the other.
                }
            }
            if (first.joinable()) {
                try {
                    std::sort(middle, order_.end(), stoppableLess);
                } catch (const TBuildStopped&) {
                    first.join();
                    throw;
                }
                first.join();
                if (firstStopped) {
                    throw TBuildStopped();
                }
                std::inplace_merge(order_.begin(), middle, order_.end(), stoppableLess);
            } else {
                std::sort(order_.begin(), order_.end(), stoppableLess);
            }
        }
    } catch (const TBuildStopped&) {
        order_.clear();
        blockFirst_.clear();
        return false;
    }
    RebuildBlocks();
    return true;
}

std::optional<int> TPrefixIndex::FindFirstByScan(const TCompoundRecords& records,
                                                 QStringView text) {
    const std::size_t count = records.Count();
    if (text.isEmpty()) {
        return count > 0 ? std::optional<int>(0) : std::nullopt;
    }
    // A name whose first unit folds otherwise than the text's cannot begin with it: most
    // names are passed over on a table look-up and one unit of their text. The sorted
    // records point all over the text, so the walk goes in pieces, each on a core of its
    // own, and the first piece with a match has the answer.
    const char16_t head = text.utf16()[0];
    const bool latinHead = head < 0x100;
    const char32_t foldedHead = latinHead ? FoldedUnit(text.utf16(), 0) : 0;
    std::mutex guard;
    std::vector<std::pair<std::size_t, int>> found;
    // Room made here: the pieces' threads allocate nothing.
    found.reserve(kMostThreads);
    InPieces(count, [&](std::size_t begin, std::size_t end) {
        int first = std::numeric_limits<int>::max();
        for (std::size_t i = begin; i < end; ++i) {
            const QStringView name = records.Name(i);
            if (name.size() < text.size()) {
                continue;
            }
            const char16_t unit = name.utf16()[0];
            if (latinHead && unit < 0x100 && FoldedUnit(name.utf16(), 0) != foldedHead) {
                continue;
            }
            if (name.startsWith(text, Qt::CaseInsensitive)) {
                first = static_cast<int>(i);
                break;
            }
        }
        const std::lock_guard lock(guard);
        found.emplace_back(begin, first);
    });
    int first = std::numeric_limits<int>::max();
    for (const auto& [begin, position] : found) {
        first = std::min(first, position);
    }
    if (first == std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return first;
}

void TPrefixIndex::Inserted(const TCompoundRecords& records, int position) {
    for (int& p : order_) {
        p += p >= position ? 1 : 0;
    }
    const QStringView name = records.Name(static_cast<std::size_t>(position));
    const auto place = std::partition_point(order_.begin(), order_.end(), [&](int p) {
        const int c = CompareFolded(records.Name(static_cast<std::size_t>(p)), name);
        return c < 0 || (c == 0 && p < position);
    });
    order_.insert(place, position);
    RebuildBlocks();
}

void TPrefixIndex::Removed(int position) {
    order_.erase(std::find(order_.begin(), order_.end(), position));
    for (int& p : order_) {
        p -= p > position ? 1 : 0;
    }
    RebuildBlocks();
}

void TPrefixIndex::RebuildBlocks() {
    blockFirst_.clear();
    for (std::size_t begin = 0; begin < order_.size(); begin += kBlockSize) {
        const std::size_t end = std::min(order_.size(), begin + kBlockSize);
        blockFirst_.push_back(*std::min_element(order_.begin() + static_cast<long>(begin),
                                                order_.begin() + static_cast<long>(end)));
    }
}

int TPrefixIndex::FirstInRange(std::size_t begin, std::size_t end) const {
    int first = std::numeric_limits<int>::max();
    while (begin < end && begin % kBlockSize != 0) {
        first = std::min(first, order_[begin++]);
    }
    while (begin + kBlockSize <= end) {
        first = std::min(first, blockFirst_[begin / kBlockSize]);
        begin += kBlockSize;
    }
    while (begin < end) {
        first = std::min(first, order_[begin++]);
    }
    return first;
}

std::optional<int> TPrefixIndex::FindFirst(const TCompoundRecords& records,
                                           QStringView text) const {
    const auto name = [&](int p) { return records.Name(static_cast<std::size_t>(p)); };
    // Names that begin with the text, folded, follow the text itself and precede every
    // name that is greater without beginning with it.
    const auto begin = std::partition_point(
        order_.begin(), order_.end(), [&](int p) { return CompareFolded(name(p), text) < 0; });
    const auto end = std::partition_point(begin, order_.end(), [&](int p) {
        const QStringView candidate = name(p);
        return candidate.size() >= text.size() &&
               CompareFolded(candidate.first(text.size()), text) == 0;
    });
    if (begin == end) {
        return std::nullopt;
    }
    return FirstInRange(static_cast<std::size_t>(begin - order_.begin()),
                        static_cast<std::size_t>(end - order_.begin()));
}

} // namespace brelvix
