#pragma once

#include "compounds/CompoundTable.h"

#include <QStringList>
#include <optional>

namespace brelvix::cli {

struct TWeightLookup {
    std::optional<double> mw;
    QStringList closeNames; // when the name was not found: up to five, nearest first
};

// The weight of a compound by exact name first, then by the case-insensitive comparison.
TWeightLookup LookUpWeight(const TCompoundTable& table, QStringView name);

} // namespace brelvix::cli
