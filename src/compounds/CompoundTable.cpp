// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundTable.h"
#include "compounds/StableOrder.h"

#include <algorithm>

namespace brelvix {

void SortByName(std::vector<TCompound>& entries, const TTextComparison& comparison) {
    StableSortIfNeeded(entries.begin(), entries.end(), [&](const TCompound& a, const TCompound& b) {
        return comparison.Less(a.name, b.name);
    });
}

void SortByName(TCompoundRecords& records, const TTextComparison& comparison) {
    using TRecord = TCompoundRecords::TRecord;
    StableSortIfNeeded(records.records.begin(), records.records.end(),
                       [&](const TRecord& a, const TRecord& b) {
                           return comparison.Less(records.View(a), records.View(b));
                       });
}

TCompoundTable::TCompoundTable(QObject* parent) : QAbstractListModel(parent) {}

TCompound TCompoundTable::At(int position) const {
    return {NameAt(position).toString(), WeightAt(position)};
}

std::vector<TCompound> TCompoundTable::Entries() const {
    std::vector<TCompound> entries;
    entries.reserve(records_.Count());
    for (int i = 0; i < Count(); ++i) {
        entries.push_back(At(i));
    }
    return entries;
}

void TCompoundTable::Assign(std::vector<TCompound> entries) {
    TCompoundRecords records;
    qsizetype length = 0;
    for (const TCompound& compound : entries) {
        length += compound.name.size();
    }
    records.added.reserve(length);
    records.records.reserve(entries.size() + TCompoundRecords::kSpare);
    for (const TCompound& compound : entries) {
        records.records.push_back(records.Store(compound.name, compound.mw));
    }
    AssignRecords(std::move(records));
}

void TCompoundTable::AssignRecords(TCompoundRecords records) {
    SortByName(records, comparison_);
    beginResetModel();
    records_ = std::move(records);
    prefixIndex_.Build(records_);
    endResetModel();
}

int TCompoundTable::Insert(TCompound compound) {
    const auto place =
        std::upper_bound(records_.records.begin(), records_.records.end(), compound.name,
                         [&](const QString& name, const TCompoundRecords::TRecord& record) {
                             return comparison_.Less(name, records_.View(record));
                         });
    const int position = static_cast<int>(place - records_.records.begin());
    beginInsertRows(QModelIndex(), position, position);
    const TCompoundRecords::TRecord record = records_.Store(compound.name, compound.mw);
    records_.records.insert(records_.records.begin() + position, record);
    prefixIndex_.Inserted(records_, position);
    endInsertRows();
    return position;
}

void TCompoundTable::SetWeight(int position, double mw) {
    records_.records[Index(position)].mw = mw;
}

void TCompoundTable::Remove(int position) {
    beginRemoveRows(QModelIndex(), position, position);
    // The name's characters stay in the text; they are gone with the next Assign.
    records_.records.erase(records_.records.begin() + position);
    prefixIndex_.Removed(position);
    endRemoveRows();
}

void TCompoundTable::Refresh() {
    beginResetModel();
    endResetModel();
}

std::optional<int> TCompoundTable::FindExact(QStringView name) const {
    // Equal texts compare equal, and the table is in name order: the exact matches lie
    // among the entries that compare equal to the name, side by side.
    using TRecord = TCompoundRecords::TRecord;
    const auto [first, last] = std::equal_range(
        records_.records.begin(), records_.records.end(), name, [&](const auto& a, const auto& b) {
            if constexpr (std::is_same_v<std::decay_t<decltype(a)>, TRecord>) {
                return comparison_.Less(records_.View(a), b);
            } else {
                return comparison_.Less(a, records_.View(b));
            }
        });
    for (auto it = first; it != last; ++it) {
        if (records_.View(*it) == name) {
            return static_cast<int>(it - records_.records.begin());
        }
    }
    return std::nullopt;
}

int TCompoundTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count();
}

QVariant TCompoundTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count() ||
        (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return NameAt(index.row()).toString();
}

} // namespace brelvix
