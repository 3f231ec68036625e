// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/Ligation.h"

#include "conversion/ExtendedPrecision.h"
#include "conversion/NumberText.h"
#include "labcalc/CalculationErrors.h"
#include "labcalc/LabNumber.h"
#include "labcalc/NucleicAcidAmount.h"

namespace brelvix {

namespace {

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && text.front() == u' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == u' ') {
        text.remove_suffix(1);
    }
    return text;
}

// Reads one side but reports the whole typed text on failure, so that the message shows what the
// user wrote. Errors of other types pass through unchanged.
double ReadSide(std::u16string_view side, std::u16string_view typed) {
    try {
        return ReadLabNumber(Trimmed(side)).value;
    } catch (const TUsageError&) {
        throw TUsageError(u"'" + std::u16string(typed) +
                          u"' is not a ratio (a number, or insert:vector as 3:1)");
    }
}

} // namespace

std::u16string TInsertVectorRatio::Text() const {
    return FormatGeneralNumber(insert) + u":" + FormatGeneralNumber(vector);
}

TInsertVectorRatio ReadInsertVectorRatio(std::u16string_view typed) {
    // The first colon splits the text; a second one would stay in the vector's side.
    const std::size_t colon = typed.find(u':');
    TInsertVectorRatio ratio{};
    if (colon == std::u16string_view::npos) {
        // A single number R means R inserts per one vector.
        ratio = {ReadSide(typed, typed), 1};
    } else {
        ratio = {ReadSide(typed.substr(0, colon), typed), ReadSide(typed.substr(colon + 1), typed)};
    }
    // Written as a negated comparison so that a NaN is refused as well.
    if (!(ratio.insert > 0) || !(ratio.vector > 0)) {
        throw TCalculationError(u"both sides of the ratio must be above 0");
    }
    return ratio;
}

TLigation ComputeLigation(double vectorMass, int massExponent, double vectorBasePairs,
                          double insertBasePairs, const TInsertVectorRatio& ratio) {
    if (vectorMass < 0) {
        throw TCalculationError(u"a mass cannot be negative");
    }
    // Both lengths are divisors below, so they are checked before any arithmetic.
    CheckNucleicAcidLength(vectorBasePairs);
    CheckNucleicAcidLength(insertBasePairs);
    // The cast on the first factor carries the whole product in long double. With 3:1, 50, 1000
    // and 4000 this is 3 × 50 × 1000 / 4000 = 37.5.
    const long double insertMass = static_cast<long double>(ratio.insert) * vectorMass *
                                   insertBasePairs /
                                   (static_cast<long double>(ratio.vector) * vectorBasePairs);
    const long double vectorMoles = vectorMass / (kDsDnaWeightPerBasePair * vectorBasePairs);
    // The insert length cancels out, which leaves the vector's moles times the ratio.
    const long double insertMoles = insertMass / (kDsDnaWeightPerBasePair * insertBasePairs);
    // The moles keep the exponent of the vector's mass: ng in gives values of 10^-9 mol.
    return {insertMass, {vectorMoles, massExponent}, {insertMoles, massExponent}};
}

} // namespace brelvix
