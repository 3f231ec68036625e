// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/LabUnit.h"
#include "labcalc/ScaledValue.h"

#include <optional>

namespace brelvix {

// An oligo's amount as the tube's label gives it: in the moles family, the g family, or
// (no unit) in OD260 units, one OD being what gives A260 = 1 in 1 ml at 1 cm.
struct TOligoAmount {
    double value;
    std::optional<TLabUnit> unit;
};

// What is known of the molecule: its weight (g/mol) for a mass, its ε260 (L/(mol·cm)) for
// OD units.
struct TOligoIdentity {
    std::optional<long double> weight;
    std::optional<long double> extinction;
};

// The volume (base unit l) that dissolves the amount to the concentration (M or g/l
// family): V = n / c. Throws TUsageError when the amount and concentration measure
// different things and the identity lacks what links them; TCalculationError for a
// negative amount, a concentration of zero or less, and a weight or ε of zero or less.
TScaledValue ResuspensionVolume(const TOligoAmount& amount, double concentration,
                                const TLabUnit& concentrationUnit, const TOligoIdentity& identity);

// The reverse: the concentration (base unit M, or g/l for a mass of unknown weight) of the
// amount dissolved in the volume: c = n / V. The same errors, and a volume of zero or less.
struct TResuspendedConcentration {
    TScaledValue value;
    TQuantityKind kind; // Molarity or MassConcentration
};
TResuspendedConcentration ResuspendedConcentration(const TOligoAmount& amount,
                                                   const TVolume& volume,
                                                   const TOligoIdentity& identity);

} // namespace brelvix
