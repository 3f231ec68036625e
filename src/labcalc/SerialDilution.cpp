// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/SerialDilution.h"

#include "conversion/NumberText.h"
#include "labcalc/CalculationErrors.h"
#include "labcalc/DisplayUnit.h"
#include "labcalc/ResultRange.h"
#include "labcalc/ScaledValue.h"
#include "labcalc/UnitTable.h"

#include <algorithm>

#include <cmath>

namespace brelvix {

namespace {

// Keeps the slash, so mg/ml gives "/ml". Units without one give an empty text and so match each
// other, as mM and µM do.
std::u16string_view Denominator(std::u16string_view unit) {
    const std::size_t slash = unit.find(u'/');
    return slash == unit.npos ? std::u16string_view() : unit.substr(slash);
}

// A tube's concentration in the unit of the stock's kind and denominator in which it prints
// as at least 1: a stock in mg/ml goes on in µg/ml and ng/ml, one in mM in µM and nM.
forms::TWrittenValue WriteConcentration(long double value, const TLabUnit& stockUnit) {
    // One unit per exponent: where the table spells a size in several ways, the first entry that
    // matches is the one printed.
    std::vector<std::pair<int, std::u16string_view>> units;
    for (const TUnitEntry& entry : UnitEntries()) {
        const bool sameExponent = std::any_of(units.begin(), units.end(), [&](const auto& unit) {
            return unit.first == entry.exponent;
        });
        if (entry.kind == stockUnit.kind && !sameExponent &&
            Denominator(entry.written) == Denominator(stockUnit.text)) {
            units.emplace_back(entry.exponent, entry.written);
        }
    }
    std::sort(units.begin(), units.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> exponents;
    for (const auto& unit : units) {
        exponents.push_back(unit.first);
    }
    // The value is still counted in the stock's unit, so it starts from that unit's exponent: 0.1
    // mM is 0.1 with -3, and In(-6) makes it 100 µM.
    const TScaledValue scaled{value, stockUnit.exponent};
    const int exponent = DisplayExponent(exponents, [&](int e) { return scaled.In(e); });
    // The result is dereferenced without a test for end, so DisplayExponent must return one of the
    // exponents it was given, and the table must hold a unit of the stock's kind and denominator.
    const auto chosen = std::find_if(units.begin(), units.end(), [exponent](const auto& unit) {
        return unit.first == exponent;
    });
    return {FitToDouble(scaled.In(exponent), true, u"the concentration"),
            std::u16string(chosen->second)};
}

} // namespace

// Checks all inputs before any arithmetic, works out the volumes once because they are the same
// for each tube, then loops only for the concentrations.
TSerialDilution ComputeSerialDilution(double stock, const TLabUnit& stockUnit,
                                      const TDilutionParts& step, double tubes,
                                      const TVolume& volume) {
    if (!(stock > 0)) {
        throw TCalculationError(u"the stock concentration must be above 0");
    }
    if (!(step.total.value > step.stock.value)) {
        throw TCalculationError(u"each step must dilute: a factor above 1 (10, 1:10 or 1+9)");
    }
    // Tested while still a double, as converting a NaN or a number too large for an int is
    // undefined. A fraction would be cut off by the cast below, so the caller reads a whole
    // number.
    if (!(tubes >= 1 && tubes <= kMostSerialTubes)) {
        static_assert(kMostSerialTubes == 100, "the message names the most");
        throw TCalculationError(u"a series has 1 to 100 tubes");
    }
    if (!(volume.Value() > 0)) {
        throw TCalculationError(u"the volume of each tube must be above 0");
    }
    const long double v = volume.Value();
    // With 1+9 and 1 ml, 0.1 ml is passed on and 0.9 ml is diluent. A full tube that gives its 0.1
    // ml onward is left with 0.9 ml, so the diluent volume also serves as what it keeps.
    const long double transfer = v * step.stock.value / step.total.value;
    const long double kept = v * step.diluent.value / step.total.value;
    const auto count = static_cast<int>(tubes);
    TSerialDilution series;
    series.tubes.reserve(static_cast<std::size_t>(count));
    // Each tube's factor as a power, not as repeated division: one rounding, not one a tube.
    const long double factor = step.Factor();
    TFittedVolume transferred{};
    // Caught only to reword the error, so that the user learns which volume failed.
    try {
        transferred = FitVolume(transfer, volume.unit, true);
    } catch (const TCalculationError&) {
        throw TCalculationError(u"the volume each tube passes on (the volume / the factor) is "
                                u"too small to represent");
    }
    const TFittedVolume diluent = FitVolume(kept, volume.unit, true);
    for (int k = 1; k <= count; ++k) {
        // k starts at 1 because the stock itself is no tube: 10 mM at factor 10 gives tube 3 10 /
        // 1000 = 0.01 mM, printed in µM.
        const long double concentration = stock / std::pow(factor, static_cast<long double>(k));
        forms::TWrittenValue written{};
        // Valid inputs can still end here: a factor of 10000 over 100 tubes divides by 10^400,
        // below what a double holds. The message names the first tube that fails.
        try {
            written = WriteConcentration(concentration, stockUnit);
        } catch (const TCalculationError&) {
            throw TCalculationError(u"the concentration of tube " +
                                    FormatGeneralNumber(static_cast<double>(k)) +
                                    u" is too small to represent");
        }
        // The last tube passes nothing on and keeps the full volume.
        series.tubes.push_back({transferred, diluent,
                                k == count ? FitVolume(v, volume.unit, true) : diluent, written});
    }
    series.stock = transferred;
    // Multiplied from the unrounded share, not summed from the fitted tube volumes, so the total
    // is rounded once: 4 × 0.9 ml = 3.6 ml.
    series.diluent = FitVolume(kept * count, volume.unit, true);
    return series;
}

} // namespace brelvix
