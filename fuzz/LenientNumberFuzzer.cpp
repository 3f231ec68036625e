// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// Any text reads to a double without failing; a text that the strict parse accepts reads to
// the same value; a value written back and read again gives the same text.
#include "FuzzText.h"
#include "conversion/NumberErrors.h"
#include "conversion/NumberText.h"

#include <cmath>
#include <cstring>

using namespace brelvix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = fuzz::Latin1(data, size);
    const double value = ParseLenientNumber(text);
    if (std::isnan(value)) {
        fuzz::Fail("lenient parse gave NaN");
    }
    try {
        const double strict = ParseStrictNumber(text);
        if (std::memcmp(&strict, &value, sizeof value) != 0) {
            fuzz::Fail("lenient and strict parse disagree on a valid number");
        }
    } catch (const TProgramError&) {
    }
    if (std::isfinite(value)) {
        const std::u16string written = FormatGeneralNumber(value);
        if (FormatGeneralNumber(ParseLenientNumber(written)) != written) {
            fuzz::Fail("a written value does not read back to the same text");
        }
    }
    return 0;
}
