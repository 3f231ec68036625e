// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/MassToWeigh.h"

#include "labcalc/CalculationErrors.h"
#include "labcalc/DisplayUnit.h"
#include "labcalc/PowerOfTen.h"
#include "labcalc/ResultRange.h"

#include <cmath>

namespace brelvix {

namespace {

// The mass in grams × 10^-exponent, i.e. in the unit of that exponent.
long double MassInUnit(double amount, const TLabUnit& unit, const TVolume& volume,
                       long double weight, std::optional<double> purity, int massExponent) {
    // Works on the bare numbers first; the prefixes of both units follow in one scaling step.
    long double mass = static_cast<long double>(amount) * volume.Value();
    if (unit.kind == TQuantityKind::Percent) {
        mass *= 10; // g per 100 ml is ten times g/l
    } else if (unit.kind == TQuantityKind::Molarity) {
        mass *= weight;
    }
    // For 5 % in 500 ml, 5 × 500 × 10 = 25000, and the exponents 0 - 3 - 0 bring it to 25 g.
    mass = ScaleByPowerOfTen(mass, unit.exponent + volume.unit.exponent - massExponent);
    // An impure substance needs more weight: at 50 % the mass doubles. The caller has already
    // ruled out a purity of 0.
    if (purity) {
        mass /= static_cast<long double>(*purity) / 100;
    }
    return mass;
}

} // namespace

TMassToWeigh ComputeMassToWeigh(double amount, const TLabUnit& unit, const TVolume& volume,
                                const TWeightProvider& weight, std::optional<double> purity,
                                std::optional<TLabUnit> massUnit) {
    // A negative mass cannot be weighed out.
    if (amount < 0) {
        throw TCalculationError(u"a concentration cannot be negative");
    }
    if (volume.Value() < 0) {
        throw TCalculationError(u"a volume cannot be negative");
    }
    if (purity && !(*purity > 0 && *purity <= 100)) {
        throw TCalculationError(u"the purity must be above 0 and at most 100 %");
    }
    // Stays 0 for the other kinds, where MassInUnit does not read it and the provider is not
    // called.
    long double mw = 0;
    if (unit.kind == TQuantityKind::Molarity) {
        mw = weight();
        if (!(mw > 0)) {
            throw TCalculationError(u"the molecular weight must be above 0");
        }
    }
    static constexpr int kMassExponents[] = {0, -3, -6, -9, -12, -15, -18};
    // A unit asked for by the caller is taken as it is; otherwise the mass is worked out for
    // candidate exponents until DisplayExponent settles on one.
    const int exponent =
        massUnit ? massUnit->exponent : DisplayExponent(kMassExponents, [&](int candidate) {
            return MassInUnit(amount, unit, volume, mw, purity, candidate);
        });
    if (!massUnit) {
        massUnit = MassUnit(exponent);
    }
    const long double mass = MassInUnit(amount, unit, volume, mw, purity, exponent);
    // The flag says that neither factor was zero, so a result of 0 would mean a mass too small for
    // a double and not a true zero.
    const double value = FitToDouble(mass, amount != 0 && volume.Value() != 0, u"the mass");
    return {value, *massUnit};
}

} // namespace brelvix
