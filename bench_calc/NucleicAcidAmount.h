#pragma once

#include "bench_calc/BenchUnit.h"

#include <optional>
#include <string_view>

namespace brelvix {

inline constexpr long double kAvogadroConstant = 6.02214076e23L; // per mole, exact since 2019

// A nucleic acid of `length` base pairs or nucleotides with `factor` g/mol per unit of
// length. Converts between mass (g family), amount (moles family), mass concentration (g/l
// family), molar concentration (M family), copies and copies/µl; a volume links an amount
// with a concentration. Throws TUsageError when such a link needs a volume that is not
// given, TCalculationError for a length, factor or volume that is zero or a result beyond
// the double range.
double ConvertNucleicAcid(double amount, const TBenchUnit& from, const TBenchUnit& to,
                          double length, long double factor, std::optional<TVolume> volume);

// The quantity kinds ConvertNucleicAcid takes.
inline constexpr std::initializer_list<TQuantityKind> kNucleicAcidKinds = {
    TQuantityKind::Mass,     TQuantityKind::Amount, TQuantityKind::MassConcentration,
    TQuantityKind::Molarity, TQuantityKind::Copies, TQuantityKind::CopyConcentration};

} // namespace brelvix
