// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The strict parse either gives a finite double, written back as a text that reads again, or
// throws one of its two errors, the conversion error quoting the text unchanged.
#include "FuzzText.h"
#include "conversion/NumberErrors.h"
#include "conversion/NumberText.h"

#include <cmath>

using namespace brelvix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = fuzz::Latin1(data, size);
    try {
        const double value = ParseStrictNumber(text);
        if (!std::isfinite(value)) {
            fuzz::Fail("strict parse returned a non-finite value");
        }
        // A weight read from the file is shown in the weight field and written back, and what
        // is written back reads again.
        if (FormatFixedWeight(value).empty() || FormatGeneralNumber(value).empty()) {
            fuzz::Fail("a format wrote nothing");
        }
        try {
            ParseStrictNumber(FormatGeneralNumber(value));
        } catch (const TProgramError&) {
            fuzz::Fail("a weight as written does not read again");
        }
    } catch (const TConvertError& error) {
        if (error.Message() != u"'" + text + u"' ist kein gültiger Gleitkommawert") {
            fuzz::Fail("conversion error does not quote the text unchanged");
        }
    } catch (const TOverflowError& error) {
        if (error.Message() != u"Gleitkommaüberlauf") {
            fuzz::Fail("overflow error has the wrong text");
        }
    }
    return 0;
}
