// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundTable.h"

#include "compounds/TextSort.h"

#include <algorithm>
#include <new>

namespace brelvix {

// Keeps the records in name order through replacement, insertion and removal, so that lookups by
// name can use binary search. Insert and Remove follow one order: the listeners are told, a
// running index build stops, the records change, a present index is adjusted, a stopped build
// starts again, and the listeners hear the end. Lookups by beginning may take over a finished
// background index, so even const calls can write the mutable index members.
void SortByName(TCompoundRecords& records, const TTextComparison& comparison) {
    SortStablyByText(
        records.records,
        [&](const TCompoundRecords::TRecord& record) { return records.View(record); }, comparison);
}

// Sends only the closing call; the opening one goes out before this object is made. As a local, it
// is destroyed on return and on an exception alike, so a listener that began a change also gets
// its end.
class TCompoundTable::TChange {
public:
    TChange(const TCompoundTable& table, void (TCompoundTableListener::*after)())
        : table_(table), after_(after) {}
    ~TChange() {
        for (TCompoundTableListener* listener : table_.listeners_) {
            (listener->*after_)();
        }
    }
    // A copy would send the closing call a second time.
    TChange(const TChange&) = delete;
    TChange& operator=(const TChange&) = delete;

private:
    const TCompoundTable& table_;
    void (TCompoundTableListener::*after_)();
};

void TCompoundTable::RemoveListener(TCompoundTableListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

TCompound TCompoundTable::At(int position) const {
    return {NameAt(position).toString(), WeightAt(position)};
}

void TCompoundTable::AssignRecords(TCompoundRecords records) {
    // Sorts the passed-in records while the table still shows its old rows.
    SortByName(records, comparison_);
    // A small table's index is built at once, before anything changes: a failed allocation
    // leaves the table as it was.
    std::optional<TPrefixIndex> prefixIndex;
    // With 16383 records the index is built here; with 16384 it stays empty and the background
    // build below takes over.
    if (records.Count() < kBackgroundIndexSize) {
        prefixIndex.emplace();
        prefixIndex->Build(records);
    }
    for (TCompoundTableListener* listener : listeners_) {
        listener->AboutToReplaceAll();
    }
    const TChange change(*this, &TCompoundTableListener::ReplacedAll);
    // The old build reads the records, so it has to go before they are replaced.
    indexBuild_.reset();
    records_ = std::move(records);
    prefixIndex_ = std::move(prefixIndex);
    if (!prefixIndex_) {
        StartIndexBuild();
    }
}

void TCompoundTable::StartIndexBuild() const {
    try {
        indexBuild_ = std::make_unique<TPrefixIndexBuild>(records_);
    } catch (const std::bad_alloc&) {
        indexBuild_.reset(); // no copy to be had: the walk serves
    }
}

void TCompoundTable::AdoptFinishedIndex() const {
    if (!indexBuild_ || !indexBuild_->IsDone()) {
        return;
    }
    prefixIndex_ = indexBuild_->Take();
    indexBuild_.reset();
}

bool TCompoundTable::StopIndexBuild() {
    // A build that is already done is adopted, not thrown away, and its index is then adjusted in
    // place. Only one that was not adopted counts as running and starts over.
    AdoptFinishedIndex();
    const bool running = indexBuild_ != nullptr;
    indexBuild_.reset();
    return running;
}

// A table whose build failed for lack of memory has nothing to stop, so it keeps scanning until
// the next assignment.
void TCompoundTable::RestartIndexBuild(bool stopped) {
    if (stopped) {
        StartIndexBuild();
    }
}

bool TCompoundTable::HasCompletionIndex() const {
    AdoptFinishedIndex();
    return prefixIndex_.has_value();
}

std::optional<int> TCompoundTable::FindBeginning(QStringView text) const {
    AdoptFinishedIndex();
    if (prefixIndex_) {
        return prefixIndex_->FindFirst(records_, text);
    }
    return TPrefixIndex::FindFirstByScan(records_, text);
}

// Among names comparing as a, b, b, c, another b gets place 3, behind its equals.
int TCompoundTable::InsertionPlace(QStringView name) const {
    const auto place =
        std::upper_bound(records_.records.begin(), records_.records.end(), name,
                         [&](QStringView wanted, const TCompoundRecords::TRecord& record) {
                             return comparison_.Less(wanted, records_.View(record));
                         });
    return static_cast<int>(place - records_.records.begin());
}

int TCompoundTable::Insert(const TCompound& compound) {
    const int position = InsertionPlace(compound.name);
    for (TCompoundTableListener* listener : listeners_) {
        listener->AboutToInsert(position);
    }
    const TChange change(*this, &TCompoundTableListener::Inserted);
    const bool stopped = StopIndexBuild();
    // With 100 characters in text and 20 in added, the new name gets offset 120, which View reads
    // at 20 in added.
    const TCompoundRecords::TRecord record = records_.Store(compound.name, compound.mw);
    records_.records.insert(records_.records.begin() + position, record);
    if (prefixIndex_) {
        prefixIndex_->Inserted(records_, position);
    }
    RestartIndexBuild(stopped);
    return position;
}

// The names and their order stay, so neither the index nor the listeners are involved. The
// position must be that of an existing entry.
void TCompoundTable::SetWeight(int position, double mw) {
    TCompoundRecords::TRecord& record = records_.records[Index(position)];
    record.mw = mw;
    // Its line is no longer the loaded one; the save compares it.
    record.lineRank = TCompoundRecords::kNoRank;
}

// The position must be that of an existing entry; nothing here checks it.
void TCompoundTable::Remove(int position) {
    for (TCompoundTableListener* listener : listeners_) {
        listener->AboutToRemove(position);
    }
    const TChange change(*this, &TCompoundTableListener::Removed);
    const bool stopped = StopIndexBuild();
    // The name's characters stay in the text; they are gone with the next assignment.
    records_.records.erase(records_.records.begin() + position);
    if (prefixIndex_) {
        prefixIndex_->Removed(position);
    }
    RestartIndexBuild(stopped);
}

std::pair<int, int> TCompoundTable::EqualRange(QStringView name) const {
    using TRecord = TCompoundRecords::TRecord;
    const auto [first, last] = std::equal_range(
        records_.records.begin(), records_.records.end(), name, [&](const auto& a, const auto& b) {
            // The search calls this with the record on either side, so the type of the first
            // argument decides which one is turned into a name.
            if constexpr (std::is_same_v<std::decay_t<decltype(a)>, TRecord>) {
                return comparison_.Less(records_.View(a), b);
            } else {
                return comparison_.Less(a, records_.View(b));
            }
        });
    // When no name compares equal, both positions are the place where Insert would put it.
    return {static_cast<int>(first - records_.records.begin()),
            static_cast<int>(last - records_.records.begin())};
}

std::optional<int> TCompoundTable::FindExact(QStringView name) const {
    // Equal texts compare equal, and the table is in name order: the exact matches lie
    // among the entries that compare equal to the name, side by side.
    const auto [first, last] = EqualRange(name);
    for (int position = first; position < last; ++position) {
        if (NameAt(position) == name) {
            return position;
        }
    }
    return std::nullopt;
}

} // namespace brelvix
