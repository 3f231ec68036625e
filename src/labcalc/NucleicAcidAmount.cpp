// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/NucleicAcidAmount.h"

#include "labcalc/CalculationErrors.h"
#include "labcalc/PowerOfTen.h"
#include "labcalc/ResultRange.h"

#include <cmath>

namespace brelvix {

namespace {

using K = TQuantityKind;

// The kinds measured per volume. ConvertNucleicAcid compares this for both units to learn whether
// the volume has to enter the calculation.
bool IsConcentration(K kind) {
    return kind == K::MassConcentration || kind == K::Molarity || kind == K::CopyConcentration;
}

// What one unit counts: grams, moles or molecules.
enum class TMeasure { Grams, Moles, Copies };

// Any kind not tested here falls through to moles, so a caller must keep to kNucleicAcidKinds.
TMeasure MeasureOf(K kind) {
    if (kind == K::Mass || kind == K::MassConcentration) {
        return TMeasure::Grams;
    }
    if (kind == K::Copies || kind == K::CopyConcentration) {
        return TMeasure::Copies;
    }
    return TMeasure::Moles;
}

// Grams or copies per mole.
long double PerMole(TMeasure measure, long double weight) {
    // Moles would get the Avogadro constant here, so both callers leave this step out for moles.
    return measure == TMeasure::Grams ? weight : kAvogadroConstant;
}

} // namespace

void CheckNucleicAcidLength(double length) {
    // Written as a negated comparison so that NaN, which fails every ordering test, is refused
    // too.
    if (!(length > 0) || std::trunc(length) != length) {
        throw TCalculationError(u"the length must be a whole number above 0");
    }
}

double ConvertNucleicAcid(double amount, const TLabUnit& from, const TLabUnit& to, double length,
                          long double factor, std::optional<TVolume> volume) {
    const bool fromConcentration = IsConcentration(from.kind);
    const bool toConcentration = IsConcentration(to.kind);
    if (fromConcentration != toConcentration && !volume) {
        throw TUsageError(u"converting between an amount and a concentration needs --volume");
    }
    if (amount < 0) {
        throw TCalculationError(u"an amount cannot be negative");
    }
    CheckNucleicAcidLength(length);
    if (!(factor > 0)) {
        throw TCalculationError(u"the factor must be above 0");
    }
    if (volume && volume->Value() < 0) {
        throw TCalculationError(u"a volume cannot be negative");
    }
    // A volume of 0 is accepted where it links nothing, but refused in both directions of a link:
    // it would divide by zero or turn every concentration into nothing.
    if (volume && fromConcentration != toConcentration && !(volume->Value() > 0)) {
        throw TCalculationError(u"the volume must be above 0");
    }
    const long double weight = factor * length; // g/mol
    const TMeasure fromMeasure = MeasureOf(from.kind);
    const TMeasure toMeasure = MeasureOf(to.kind);
    const bool throughMoles = fromMeasure != toMeasure;
    // Through moles (or moles per litre) where the measures differ; the prefixes are
    // applied together at the end, as one power of ten.
    long double value = amount;
    // Units with exponents -9 and -12 start this at 3. With factor 650 and length 1000 the weight
    // is 650000, so 1000 of a gram unit at -9 becomes 1000 / 650000 × 10^3, about 1.54 of a mole
    // unit at -12.
    int exponent = from.exponent - to.exponent;
    if (throughMoles && fromMeasure != TMeasure::Moles) {
        value /= PerMole(fromMeasure, weight);
    }
    if (fromConcentration && !toConcentration) {
        // Concentration times volume gives an amount, so the volume's prefix is added; the
        // opposite direction divides and subtracts it.
        value *= volume->Value();
        exponent += volume->unit.exponent;
    } else if (!fromConcentration && toConcentration) {
        value /= volume->Value();
        exponent -= volume->unit.exponent;
    }
    if (throughMoles && toMeasure != TMeasure::Moles) {
        value *= PerMole(toMeasure, weight);
    }
    // An amount of 0 may give 0, while any other amount that shrinks to nothing throws.
    return FitToDouble(ScaleByPowerOfTen(value, exponent), amount != 0, u"the result");
}

} // namespace brelvix
