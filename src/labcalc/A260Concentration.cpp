// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/A260Concentration.h"

#include "conversion/ExtendedPrecision.h"
#include "labcalc/CalculationErrors.h"
#include "labcalc/PowerOfTen.h"
#include "labcalc/ResultRange.h"

namespace brelvix {

namespace {

void CheckReading(double absorbance, double dilution, TPathLength path) {
    // A blank-corrected reading a little below zero is noise, not a concentration.
    if (absorbance < 0) {
        throw TCalculationError(u"an absorbance cannot be negative");
    }
    // Written as a negated comparison so that a NaN is refused too; dilution <= 0 would let it
    // pass.
    if (!(dilution > 0)) {
        throw TCalculationError(u"the dilution factor must be above 0");
    }
    if (!(path.value > 0)) {
        throw TCalculationError(u"the path length must be above 0");
    }
}

} // namespace

double A260Factor(TA260Sample sample) {
    switch (sample) {
    case TA260Sample::DsDna:
        return 50;
    case TA260Sample::SsDna:
        return 33;
    case TA260Sample::Rna:
        return 40;
    case TA260Sample::Oligo:
        break;
    }
    // An oligo has no conventional factor, and the 0 cannot slip into a result:
    // MassConcentrationFromA260 refuses any factor that is not above 0.
    return 0;
}

double MassConcentrationFromA260(double absorbance, double factor, double dilution,
                                 TPathLength path) {
    CheckReading(absorbance, dilution, path);
    if (!(factor > 0)) {
        throw TCalculationError(u"the factor must be above 0");
    }
    // The cast comes first so that the whole product is worked out in extended precision. The path
    // divides, so its exponent is applied with the sign turned: 0.5 × 50 × 10 over a 1 mm path {1,
    // -1} is 250 × 10^1 = 2500 µg/ml.
    const long double value = ScaleByPowerOfTen(
        static_cast<long double>(absorbance) * factor * dilution / path.value, -path.exponent);
    // The flag separates a true zero from a lost one: an absorbance of 0 may answer 0, while any
    // other reading whose result is too small for a double throws.
    return FitToDouble(value, absorbance != 0, u"the concentration");
}

TOligoConcentration OligoConcentrationFromA260(double absorbance, long double extinction,
                                               long double weight, double dilution,
                                               TPathLength path) {
    CheckReading(absorbance, dilution, path);
    if (!(extinction > 0) || !(weight > 0)) {
        throw TCalculationError(u"the extinction coefficient and weight must be above 0");
    }
    // Absorbance over ε × path is in mol/l, and the 6 turns it into µM. With A260 0.5, dilution
    // 10, ε 100000 and 1 cm, 5 / 100000 × 10^6 gives 50 µM.
    const long double micromolar = ScaleByPowerOfTen(static_cast<long double>(absorbance) *
                                                         dilution / (extinction * path.value),
                                                     6 - path.exponent);
    // Both figures come from the unrounded micromolar value, so the mass is not rounded twice: 50
    // µM at 6000 g/mol gives 300 µg/ml. Each is fitted separately, and either one can throw.
    return {FitToDouble(micromolar, absorbance != 0, u"the concentration"),
            FitToDouble(micromolar * weight / 1000, absorbance != 0, u"the concentration")};
}

} // namespace brelvix
