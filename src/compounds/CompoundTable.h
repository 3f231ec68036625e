// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/CompoundRecords.h"
#include "compounds/PrefixIndex.h"
#include "compounds/PrefixIndexBuild.h"
#include "compounds/TextComparison.h"

#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace brelvix {

// Told of every change of a table's rows, before and after it happens, as a list model must
// tell its views (TCompoundListModel). A new weight changes no row.
class TCompoundTableListener {
public:
    virtual void AboutToReplaceAll() = 0;
    virtual void ReplacedAll() = 0;
    virtual void AboutToInsert(int position) = 0;
    virtual void Inserted() = 0;
    virtual void AboutToRemove(int position) = 0;
    virtual void Removed() = 0;

protected:
    ~TCompoundTableListener() = default;
};

// The compound table, always in name order under the text comparison; entries whose names
// compare equal stay in the order they came in. The compound list shows it row for row
// (TCompoundListModel), so list position i and entry i always name the same compound.
// The names live in one text, so that a million of them cost one allocation, not a
// million; a name becomes a QString only when it is asked for.
class TCompoundTable {
public:
    TCompoundTable() = default;
    // Listeners hold on to the table: it stays where it is.
    TCompoundTable(const TCompoundTable&) = delete;
    TCompoundTable& operator=(const TCompoundTable&) = delete;

    const TTextComparison& Comparison() const { return comparison_; }

    int Count() const { return static_cast<int>(records_.Count()); }
    TCompound At(int position) const;
    QStringView NameAt(int position) const { return records_.Name(Index(position)); }
    double WeightAt(int position) const { return records_.records[Index(position)].mw; }
    std::vector<TCompound> Entries() const { return EntriesOf(records_); }
    const TCompoundRecords& Records() const { return records_; }

    // Replaces the whole table; the entries are brought into name order by a stable sort.
    void Assign(const std::vector<TCompound>& entries) { AssignRecords(RecordsOf(entries)); }
    void AssignRecords(TCompoundRecords records);
    // Inserts behind every entry whose name compares less than or equal; returns its place.
    int Insert(const TCompound& compound);
    // The place Insert gives a compound of this name.
    int InsertionPlace(QStringView name) const;
    void SetWeight(int position, double mw);
    void Remove(int position);

    // The first entry whose name equals the text character for character.
    std::optional<int> FindExact(QStringView name) const;
    // The positions [first, last) of the entries whose names compare equal to the text.
    std::pair<int, int> EqualRange(QStringView name) const;
    // The first entry whose name begins with the text, letter case aside. A large table's
    // index is built in the background after each assignment; until it is there, a walk
    // over the names gives the same answer.
    std::optional<int> FindBeginning(QStringView text) const;
    // Whether FindBeginning has its index (never waits for it).
    bool HasCompletionIndex() const;

    // A listener must stay until it is removed.
    void AddListener(TCompoundTableListener* listener) { listeners_.push_back(listener); }
    void RemoveListener(TCompoundTableListener* listener);

private:
    // From this many entries on, the index is built in the background.
    static constexpr std::size_t kBackgroundIndexSize = 1 << 14;
    static std::size_t Index(int position) { return static_cast<std::size_t>(position); }
    // Tells the listeners of a change: `before` at once, `after` when it is over, thrown or not.
    class TChange;

    TTextComparison comparison_;
    TCompoundRecords records_;
    // Takes the background build's index when it is over.
    void AdoptFinishedIndex() const;
    void StartIndexBuild() const;
    // Before a change of the records' rows: a running build, which reads them, stops, and
    // is started again afterwards (RestartIndexBuild).
    bool StopIndexBuild();
    void RestartIndexBuild(bool stopped);

    // None while it is being built (or when memory ran out for it).
    mutable std::optional<TPrefixIndex> prefixIndex_;
    // Reads records_: declared behind it, so that it stops before they go.
    mutable std::unique_ptr<TPrefixIndexBuild> indexBuild_;
    std::vector<TCompoundTableListener*> listeners_;
};

// Sorts stably by name under the comparison.
void SortByName(TCompoundRecords& records, const TTextComparison& comparison);

} // namespace brelvix
