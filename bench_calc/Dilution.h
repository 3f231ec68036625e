#pragma once

#include "bench_calc/BenchUnit.h"
#include "bench_calc/MassToWeigh.h"

namespace brelvix {

// Volumes in the unit of the final volume.
struct TDilution {
    double stockVolume;
    double diluentVolume;
};

// How much stock and diluent make `volume` at the target concentration: stock × V1 =
// target × V. Both concentrations are of the g/l family, % or the M family; when their
// families differ, the weight (asked for only then) links them. Throws TCalculationError
// for a negative concentration, a target above the stock, a weight of zero or less, or a
// volume beyond the double range.
TDilution ComputeDilution(double stock, const TBenchUnit& stockUnit, double target,
                          const TBenchUnit& targetUnit, const TVolume& volume,
                          const TWeightProvider& weight);

} // namespace brelvix
