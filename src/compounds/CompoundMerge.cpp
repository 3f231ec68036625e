// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundMerge.h"

#include <QHash>

namespace brelvix {

namespace {

// The weights of each exact name, in table order.
QHash<QString, std::vector<double>> WeightsByName(const std::vector<TCompound>& entries) {
    QHash<QString, std::vector<double>> weights;
    weights.reserve(static_cast<qsizetype>(entries.size()));
    for (const TCompound& compound : entries) {
        // A name may occur several times; its weights collect in table order, so swapping two
        // different weights of one name also counts as a change.
        weights[compound.name].push_back(compound.mw);
    }
    return weights;
}

} // namespace

std::vector<TCompound> MergeCompoundChanges(const std::vector<TCompound>& loaded,
                                            const std::vector<TCompound>& ours,
                                            const std::vector<TCompound>& theirs) {
    const QHash<QString, std::vector<double>> before = WeightsByName(loaded);
    const QHash<QString, std::vector<double>> now = WeightsByName(ours);
    QHash<QString, bool> changedByUs;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        // For a name that was not loaded, value() gives an empty list, which differs from the
        // weights it has now, so an added name counts as changed.
        changedByUs.insert(it.key(), before.value(it.key()) != it.value());
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // The loop above sees only names still in the table; names deleted altogether are caught
        // here.
        if (!now.contains(it.key())) {
            changedByUs.insert(it.key(), true);
        }
    }

    std::vector<TCompound> merged;
    merged.reserve(theirs.size() + ours.size());
    for (const TCompound& compound : theirs) {
        // A name only the other program added is not in the map, so value() gives false and its
        // entry stays.
        if (!changedByUs.value(compound.name)) {
            merged.push_back(compound);
        }
    }
    for (const TCompound& compound : ours) {
        if (changedByUs.value(compound.name)) {
            merged.push_back(compound);
        }
    }
    return merged;
}

} // namespace brelvix
