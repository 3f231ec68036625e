// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/LabUnit.h"

#include <optional>
#include <string_view>

namespace brelvix {

inline constexpr long double kAvogadroConstant = 6.02214076e23L; // per mole, exact since 2019

// A nucleic acid of `length` base pairs or nucleotides with `factor` g/mol per unit of
// length. Converts between mass (g family), amount (moles family), mass concentration (g/l
// family), molar concentration (M family), copies and copies/µl; a volume links an amount
// with a concentration. Throws TUsageError when such a link needs a volume that is not
// given; TCalculationError for a negative amount or volume, a length that is not a whole
// number above 0, a factor of 0 or less, a volume of 0 where it divides, and a result
// beyond the range of a double or too small to represent.
double ConvertNucleicAcid(double amount, const TLabUnit& from, const TLabUnit& to, double length,
                          long double factor, std::optional<TVolume> volume);

// The quantity kinds ConvertNucleicAcid takes.
inline constexpr TQuantityKinds kNucleicAcidKinds = {
    TQuantityKind::Mass,     TQuantityKind::Amount, TQuantityKind::MassConcentration,
    TQuantityKind::Molarity, TQuantityKind::Copies, TQuantityKind::CopyConcentration};

// Throws TCalculationError unless the length is a whole number above 0.
void CheckNucleicAcidLength(double length);

} // namespace brelvix
