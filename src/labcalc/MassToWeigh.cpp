// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/MassToWeigh.h"

#include "conversion/DigitString.h"
#include "labcalc/CalculationErrors.h"
#include "labcalc/PowerOfTen.h"
#include "labcalc/ResultRange.h"

#include <cmath>

namespace brelvix {

namespace {

constexpr int kSmallestMassExponent = -18;

// The mass in grams × 10^-exponent, i.e. in the unit of that exponent.
long double MassInUnit(double amount, const TLabUnit& unit, const TVolume& volume,
                       long double weight, std::optional<double> purity, int massExponent) {
    long double mass = static_cast<long double>(amount) * volume.Value();
    if (unit.kind == TQuantityKind::Percent) {
        mass *= 10; // g per 100 ml is ten times g/l
    } else if (unit.kind == TQuantityKind::Molarity) {
        mass *= weight;
    }
    mass = ScaleByPowerOfTen(mass, unit.exponent + volume.unit.exponent - massExponent);
    if (purity) {
        mass /= static_cast<long double>(*purity) / 100;
    }
    return mass;
}

// Whether the value, written to 15 significant digits as the line writes it, is at least 1:
// 0.99999999999999995 µg prints as 1 µg, so µg is its unit, not ng.
bool PrintsAsAtLeastOne(double value) {
    const double magnitude = std::fabs(value);
    // Only values just below 1 need the digits: 15 of them round 0.9999999999999995 up.
    if (magnitude >= 1 || magnitude < 0.999999) {
        return magnitude >= 1;
    }
    const TDigitString digits = MakeDigitString(magnitude, kNoDecimalLimit, 15);
    return digits.count > 0 && digits.exponent >= 1;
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
    long double mw = 0;
    if (unit.kind == TQuantityKind::Molarity) {
        mw = weight();
        if (!(mw > 0)) {
            throw TCalculationError(u"the molecular weight must be above 0");
        }
    }
    long double mass = 0;
    if (massUnit) {
        mass = MassInUnit(amount, unit, volume, mw, purity, massUnit->exponent);
    } else {
        int exponent = 0;
        while (true) {
            mass = MassInUnit(amount, unit, volume, mw, purity, exponent);
            const double value = static_cast<double>(mass);
            if (exponent == kSmallestMassExponent || value == 0 || !std::isfinite(value) ||
                PrintsAsAtLeastOne(value)) {
                break;
            }
            exponent -= 3;
        }
        massUnit = MassUnit(exponent);
    }
    const double value = FitToDouble(mass, amount != 0 && volume.Value() != 0, u"the mass");
    return {value, *massUnit};
}

} // namespace brelvix
