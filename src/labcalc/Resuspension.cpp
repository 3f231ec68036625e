// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/Resuspension.h"

#include "conversion/ExtendedPrecision.h"
#include "labcalc/CalculationErrors.h"

namespace brelvix {

namespace {

using K = TQuantityKind;

// Only called on the AmountIn paths that convert between moles and grams, so an identity without a
// weight is accepted wherever the units already agree. A missing weight is a usage error, one that
// is present but not positive a calculation error.
long double Weight(const TOligoIdentity& identity) {
    if (!identity.weight) {
        throw TUsageError(u"a mass needs the molecular weight: --mw or --sequence");
    }
    // Written as a negated > so that a NaN is refused too; <= 0 would let it through.
    if (!(*identity.weight > 0)) {
        throw TCalculationError(u"the molecular weight must be above 0");
    }
    return *identity.weight;
}

long double Extinction(const TOligoIdentity& identity) {
    if (!identity.extinction) {
        throw TUsageError(u"OD260 units need the extinction coefficient: --sequence");
    }
    if (!(*identity.extinction > 0)) {
        throw TCalculationError(u"the extinction coefficient must be above 0");
    }
    return *identity.extinction;
}

// The amount in moles (base mol) or in grams (base g).
TScaledValue AmountIn(bool moles, const TOligoAmount& amount, const TOligoIdentity& identity) {
    if (amount.value < 0) {
        throw TCalculationError(u"an amount cannot be negative");
    }
    const long double value = amount.value;
    // The 1 ml is the 10^-3 in the exponent: 10 OD at ε 200000 give 10 / 200000 = 0.00005, so 5e-8
    // mol or 50 nmol. At 6000 g/mol that is 0.3 × 10^-3 g.
    if (!amount.unit) {
        // n = OD × 1 ml / (ε × 1 cm)
        const long double molesPerThousand = value / Extinction(identity);
        return moles ? TScaledValue{molesPerThousand, -3}
                     : TScaledValue{molesPerThousand * Weight(identity), -3};
    }
    const bool givenInMoles = amount.unit->kind == K::Amount;
    // The prefix stays in the exponent in both cases below, so 60 µg at 6000 g/mol become 0.01
    // with the exponent still -6.
    if (givenInMoles == moles) {
        return {value, amount.unit->exponent};
    }
    return moles ? TScaledValue{value / Weight(identity), amount.unit->exponent}
                 : TScaledValue{value * Weight(identity), amount.unit->exponent};
}

} // namespace

TScaledValue ResuspensionVolume(const TOligoAmount& amount, double concentration,
                                const TLabUnit& concentrationUnit, const TOligoIdentity& identity) {
    const TScaledValue quantity = AmountIn(concentrationUnit.kind == K::Molarity, amount, identity);
    if (!(concentration > 0)) {
        throw TCalculationError(u"the concentration must be above 0");
    }
    // Dividing subtracts the exponents: 50 nmol at 100 µM give 0.5 with -9 - (-6) = -3, half a
    // millilitre.
    return {quantity.value / concentration, quantity.exponent - concentrationUnit.exponent};
}

TResuspendedConcentration ResuspendedConcentration(const TOligoAmount& amount,
                                                   const TVolume& volume,
                                                   const TOligoIdentity& identity) {
    // Molar where the molecule's moles are known or can be had, else mass per volume.
    const bool moles =
        (amount.unit && amount.unit->kind == K::Amount) || identity.weight || !amount.unit;
    // A mass without a weight stays in grams, so Weight is not reached and its absence is no error
    // here. OD units count as moles and need only ε.
    const TScaledValue quantity = AmountIn(moles, amount, identity);
    if (!(volume.Value() > 0)) {
        throw TCalculationError(u"the volume must be above 0");
    }
    return {{quantity.value / volume.Value(), quantity.exponent - volume.unit.exponent},
            moles ? K::Molarity : K::MassConcentration};
}

} // namespace brelvix
