/*
 * Holds the compounds as a flat list model, sorted by name under comparison_. Insert relies on
 * that order for its binary search, so whatever fills the table goes through Assign or Insert.
 * Changes of rows are bracketed by the model's begin and end calls, which attached views need to
 * stay in step.
 */
#include "compounds/CompoundTable.h"
#include "compounds/StableOrder.h"

#include <algorithm>

namespace brelvix {

void SortByName(std::vector<TCompound>& entries, const TTextComparison& comparison) {
    StableSortIfNeeded(entries.begin(), entries.end(), [&](const TCompound& a, const TCompound& b) {
        return comparison.Less(a.name, b.name);
    });
}

TCompoundTable::TCompoundTable(QObject* parent) : QAbstractListModel(parent) {}

void TCompoundTable::Assign(std::vector<TCompound> entries) {
    SortByName(entries, comparison_);
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

// Goes after names that compare equal: a new "b" in "a", "b", "b" lands at position 3. The
// position is computed first, since the insertion invalidates the iterators.
int TCompoundTable::Insert(TCompound compound) {
    const auto place = std::upper_bound(
        entries_.begin(), entries_.end(), compound,
        [&](const TCompound& a, const TCompound& b) { return comparison_.Less(a.name, b.name); });
    const int position = static_cast<int>(place - entries_.begin());
    beginInsertRows(QModelIndex(), position, position);
    entries_.insert(place, std::move(compound));
    endInsertRows();
    return position;
}

// Neither order nor displayed text depends on the weight, so no signal is sent. The position must
// be valid; it is not checked.
void TCompoundTable::SetWeight(int position, double mw) {
    entries_[static_cast<std::size_t>(position)].mw = mw;
}

void TCompoundTable::Remove(int position) {
    beginRemoveRows(QModelIndex(), position, position);
    entries_.erase(entries_.begin() + position);
    endRemoveRows();
}

void TCompoundTable::Refresh() {
    beginResetModel();
    endResetModel();
}

// Searches from the front, because the sort order may treat names as equal that differ here, such
// as in case. The first match wins.
std::optional<int> TCompoundTable::FindExact(QStringView name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

// An entry has no children, so a valid parent has no rows.
int TCompoundTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count();
}

QVariant TCompoundTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count() ||
        (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return At(index.row()).name;
}

} // namespace brelvix
