// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/Dilution.h"

#include "labcalc/CalculationErrors.h"
#include "labcalc/DisplayUnit.h"
#include "labcalc/PowerOfTen.h"
#include "labcalc/ResultRange.h"

#include <algorithm>
#include <cmath>

namespace brelvix {

namespace {

using K = TQuantityKind;

// The family a concentration's value is compared in: g/l, % and % w/w all by mass.
bool ByMass(const TLabUnit& unit) {
    // Decides which scale a comparison uses: when stock or target is one of these, both are
    // brought to g/l, otherwise M or X values are compared as they stand.
    return unit.kind == K::MassConcentration || unit.kind == K::Percent ||
           unit.kind == K::PercentByWeight;
}

// The concentration in g/l (by mass), M or X; the weight turns M into g/l where needed, the
// density % w/w.
long double InCommonUnit(double value, const TLabUnit& unit, bool commonByMass, long double weight,
                         long double density) {
    long double scaled = ScaleByPowerOfTen(value, unit.exponent);
    if (unit.kind == K::Percent) {
        // A % here is grams per 100 ml, so 5 % becomes 50 g/l.
        scaled *= 10;
    } else if (unit.kind == K::PercentByWeight) {
        // The density is the mass of one litre of the stock, and the percentage is the dissolved
        // share of it: 37 % at 1190 g/l gives 440.3 g/l.
        scaled = scaled * density / 100;
    }
    // Two molarities are compared in M, so the weight, still 0 in that case, must not be
    // multiplied in.
    if (commonByMass && unit.kind == K::Molarity) {
        scaled *= weight;
    }
    return scaled;
}

// Must run from the largest unit down: DisplayExponent takes the first that fits and falls back to
// the last.
constexpr int kVolumeExponents[] = {0, -3, -6, -9, -12, -15}; // l to fl

} // namespace

TFittedVolume FitVolume(long double inVolumeUnit, const TLabUnit& volumeUnit, bool nonZero) {
    // Each unit is reached from the original volume, not from the previous unit: 0.002 ml asked
    // for in µl is scaled by 10^(-3 - -6), giving 2.
    auto inUnit = [&](int exponent) {
        return ScaleByPowerOfTen(inVolumeUnit, volumeUnit.exponent - exponent);
    };
    // Zero is kept out of DisplayExponent, which would answer with litres instead of the unit the
    // user chose.
    const TLabUnit unit =
        inVolumeUnit == 0 ? volumeUnit : VolumeUnit(DisplayExponent(kVolumeExponents, inUnit));
    return {FitToDouble(inUnit(unit.exponent), nonZero, u"the volume"), unit};
}

TDilution ComputeDilution(double stock, const TLabUnit& stockUnit, double target,
                          const TLabUnit& targetUnit, const TVolume& volume,
                          const TWeightProvider& weight, long double densityGramsPerLitre) {
    if ((stockUnit.kind == K::Fold) != (targetUnit.kind == K::Fold)) {
        throw TUsageError(u"a stock in X dilutes to a target in X, and a concentration to a "
                          u"concentration");
    }
    if (targetUnit.kind == K::PercentByWeight) {
        throw TUsageError(u"a target in % w/w would need the diluted solution's density; give "
                          u"the target in M, g/l or % (w/v)");
    }
    // A density of 0 is the parameter's default and stands for "not given"; without this check the
    // stock would come out as 0 g/l.
    if (stockUnit.kind == K::PercentByWeight && densityGramsPerLitre == 0) {
        throw TUsageError(u"a stock in % w/w needs its density to be a concentration: give "
                          u"--density (e.g. 1.19 g/ml)");
    }
    if (stock < 0 || target < 0) {
        throw TCalculationError(u"a concentration cannot be negative");
    }
    if (densityGramsPerLitre < 0) {
        throw TCalculationError(u"the density must be above 0");
    }
    if (volume.Value() < 0) {
        throw TCalculationError(u"a volume cannot be negative");
    }
    long double mw = 0;
    const bool commonByMass = ByMass(stockUnit) || ByMass(targetUnit);
    // Only a pair with one side by mass and the other in M needs the weight, so the provider is
    // not called for g/l against % or M against M.
    if (ByMass(stockUnit) != ByMass(targetUnit)) {
        mw = weight();
        // Written as a negation so that NaN is refused too.
        if (!(mw > 0)) {
            throw TCalculationError(u"the molecular weight must be above 0");
        }
    }
    const long double c1 = InCommonUnit(stock, stockUnit, commonByMass, mw, densityGramsPerLitre);
    // Density 0 is enough here, because a % w/w target was refused above.
    const long double c2 = InCommonUnit(target, targetUnit, commonByMass, mw, 0);
    const long double v = volume.Value();
    long double v1 = 0;
    long double v2 = v;
    // Tested first because a stock and target both of 0 would otherwise count as equal and give
    // all stock.
    if (c2 == 0) {
        // No target, no stock.
    } else if (std::fabs(c1 - c2) <= kEqualConcentrations * std::max(c1, c2)) {
        v1 = v;
        v2 = 0;
    } else if (c2 > c1) {
        throw TCalculationError(u"the target concentration is above the stock concentration");
    } else {
        // For 100 ml at 0.5 M from 5 M: 100 × 0.5 / 5 = 10 ml stock and 100 × 4.5 / 5 = 90 ml
        // diluent.
        v1 = v * c2 / c1;
        v2 = v * (c1 - c2) / c1;
    }
    const bool someVolume = v != 0;
    // The flag comes from the inputs rather than from v1, so a stock volume that shrinks to 0 is
    // still known to be meant as nonzero.
    const TFittedVolume stockVolume = FitVolume(v1, volume.unit, someVolume && c2 != 0);
    const TFittedVolume diluentVolume = FitVolume(v2, volume.unit, someVolume && v2 != 0);
    return {stockVolume.value, stockVolume.unit, diluentVolume.value, diluentVolume.unit};
}

TDilution ComputeDilution(const TDilutionParts& parts, const TVolume& volume) {
    if (volume.Value() < 0) {
        throw TCalculationError(u"a volume cannot be negative");
    }
    const long double v = volume.Value();
    const long double total = parts.total.value;
    // For 1+9 in 50 ml the total is 10, giving 5 ml stock and 45 ml diluent. ReadDilutionParts
    // refuses stock parts of 0 or below, which keeps the total above 0.
    const long double v1 = v * parts.stock.value / total;
    const long double v2 = v * parts.diluent.value / total;
    const bool someVolume = v != 0;
    const TFittedVolume stockVolume = FitVolume(v1, volume.unit, someVolume);
    // Diluent can rightly be 0, as for 1:1, so its own value decides the flag.
    const TFittedVolume diluentVolume = FitVolume(v2, volume.unit, someVolume && v2 != 0);
    return {stockVolume.value, stockVolume.unit, diluentVolume.value, diluentVolume.unit};
}

} // namespace brelvix
