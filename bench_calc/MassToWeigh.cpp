/*
 * Computes a mass as concentration times volume, corrected for the unit's family, the powers of
 * ten and the purity. ComputeMassToWeigh checks its inputs and asks for the molecular weight only
 * for a molar unit. Without a given mass unit it first works out grams for ChooseMassUnit, then
 * computes the mass afresh in the chosen unit.
 */
#include "bench_calc/MassToWeigh.h"

#include "bench_calc/CalculationError.h"
#include "bench_calc/PowerOfTen.h"

#include <cmath>

namespace brelvix {

namespace {

// The mass in grams × 10^-exponent, i.e. in the unit of that exponent.
long double MassInUnit(double amount, const TBenchUnit& unit, const TVolume& volume,
                       long double weight, std::optional<double> purity, int massExponent) {
    long double mass = static_cast<long double>(amount) * volume.value;
    if (unit.kind == TQuantityKind::Percent) {
        mass *= 10; // g per 100 ml is ten times g/l
    } else if (unit.kind == TQuantityKind::Molarity) {
        mass *= weight;
    }
    // For 5 mM in 500 ml at 58.44 g/mol, written in mg, mass is 146100 and the exponent -3 - 3 + 3
    // = -3, which gives 146.1.
    mass = ScaleByPowerOfTen(mass, unit.exponent + volume.unit.exponent - massExponent);
    if (purity) {
        mass /= static_cast<long double>(*purity) / 100;
    }
    return mass;
}

} // namespace

TBenchUnit ChooseMassUnit(double grams) {
    const long double magnitude = std::fabs(static_cast<long double>(grams));
    if (magnitude == 0 || magnitude >= 1) {
        return MassUnit(0);
    }
    int exponent = -3;
    // 0.0005 g is 0.5 in mg, so the loop moves on to µg, where it is 500.
    while (exponent > -18 && ScaleByPowerOfTen(magnitude, -exponent) < 1) {
        exponent -= 3;
    }
    return MassUnit(exponent);
}

TMassToWeigh ComputeMassToWeigh(double amount, const TBenchUnit& unit, const TVolume& volume,
                                const TWeightProvider& weight, std::optional<double> purity,
                                std::optional<TBenchUnit> massUnit) {
    // A negative mass cannot be weighed out.
    if (amount < 0) {
        throw TCalculationError(u"a concentration cannot be negative");
    }
    // Written as a negated range so that a NaN is refused as well.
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
    if (!massUnit) {
        massUnit =
            ChooseMassUnit(static_cast<double>(MassInUnit(amount, unit, volume, mw, purity, 0)));
    }
    const double value =
        static_cast<double>(MassInUnit(amount, unit, volume, mw, purity, massUnit->exponent));
    if (!std::isfinite(value)) {
        throw TCalculationError(u"the mass is beyond the range of a double");
    }
    return {value, *massUnit};
}

} // namespace brelvix
