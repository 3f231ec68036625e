// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// Any text gives a finite, positive formula weight or the formula error; an error that
// names a position names one inside the text or just after its end; a formula that is read
// joined to itself as a hydrate part weighs twice as much, unless it is an ion (a charge ends
// the whole formula, so an ion joined to itself is rightly refused).
#include "FuzzText.h"
#include "conversion/Utf8.h"
#include "labcalc/CalculationErrors.h"
#include "labcalc/FormulaWeight.h"

#include <cmath>
#include <string>

using namespace brelvix;

namespace {

void CheckPosition(const std::string& message, std::size_t length) {
    const std::string marker = " at position ";
    const std::size_t at = message.rfind(marker);
    if (at == std::string::npos) {
        if (message != "empty formula" &&
            message != "the formula weight is beyond the range of a double") {
            fuzz::Fail("a formula error names no position");
        }
        return;
    }
    const std::string digits = message.substr(at + marker.size());
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        fuzz::Fail("a formula error's position is no number");
    }
    const std::size_t position = std::stoul(digits);
    if (position < 1 || position > length + 1) {
        fuzz::Fail("a formula error names a position outside the text");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string formula = fuzz::Latin1(data, size);
    double weight = 0;
    int charge = 0;
    try {
        const TFormulaWeight read = ReadFormulaWeight(formula);
        weight = read.weight;
        charge = read.charge;
    } catch (const TCalculationError& e) {
        CheckPosition(ToUtf8(e.Message()), formula.size());
        return 0;
    }
    if (!std::isfinite(weight) || !(weight > 0)) {
        fuzz::Fail("a formula weight that is not finite and positive");
    }
    if (charge != 0) {
        return 0;
    }
    try {
        const double twice = FormulaWeight(formula + u"*" + formula);
        if (std::fabs(twice - 2 * weight) > 1e-12 * twice) {
            fuzz::Fail("a formula joined to itself does not weigh twice as much");
        }
    } catch (const TCalculationError&) {
        // Only the range may be exceeded by doubling.
        if (weight < 1e300) {
            fuzz::Fail("a formula joined to itself is not read");
        }
    }
    return 0;
}
