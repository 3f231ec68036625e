#pragma once

#include "bench_calc/BenchUnit.h"

#include <functional>
#include <optional>

namespace brelvix {

struct TMassToWeigh {
    double value;
    TBenchUnit unit;
};

// The weight a concentration needs, asked for only when its unit is of the M family.
using TWeightProvider = std::function<double()>;

// The mass to dissolve in `volume` for the concentration `amount` in `unit` (g/l family,
// % or M family), divided by purity/100 when a purity in percent is given. The mass is
// written in massUnit, else in the largest of g to ag in which it is at least 1. Throws
// TCalculationError for a purity outside (0, 100], a weight of zero or less, or a mass
// beyond the double range.
TMassToWeigh ComputeMassToWeigh(double amount, const TBenchUnit& unit, const TVolume& volume,
                                const TWeightProvider& weight, std::optional<double> purity,
                                std::optional<TBenchUnit> massUnit);

// The largest mass unit, " g" to "ag", in which the magnitude of grams is at least 1; " g"
// for zero, "ag" below 1 ag.
TBenchUnit ChooseMassUnit(double grams);

} // namespace brelvix
