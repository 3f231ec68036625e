// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The two formats against the exact reference over random doubles of every exponent.
#include "ExactReference.h"
#include "conversion/NumberText.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace brelvix;
using namespace brelvix::reference;

namespace {

// Random doubles over all exponents, subnormals included, and values next to the
// places where the notation or the rounding changes.
std::vector<double> Cases(std::size_t count) {
    std::mt19937_64 random(20261215);
    std::vector<double> cases;
    const double anchors[] = {1e15,         1e-4,
                              1e10,         999999999999999.5,
                              0.5e-6,       1e-6,
                              9999999999.5, 1234567890123445.0,
                              5e-324,       1.7976931348623157e308};
    for (const double anchor : anchors) {
        double below = anchor, above = anchor;
        for (int i = 0; i < 20; ++i) {
            for (const double value : {below, above, -below, -above}) {
                if (std::isfinite(value)) {
                    cases.push_back(value);
                }
            }
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, INFINITY);
        }
    }
    while (cases.size() < count) {
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) {
            cases.push_back(value);
        }
        // Ties at the 15th and 10th digit: short decimals scaled into every decade.
        const double tie = static_cast<double>(random() % 2000000 + 1) / 2 *
                           std::pow(10.0, static_cast<int>(random() % 40) - 20);
        cases.push_back(random() % 2 ? tie : -tie);
    }
    return cases;
}

TEST(DifferentialFormats, GeneralAndFixedWeightMatchTheExactReference) {
    std::size_t checked = 0;
    for (const double value : Cases(kDifferentialCases)) {
        ASSERT_EQ(Narrow(FormatGeneralNumber(value)), ReferenceGeneralNumber(value))
            << std::hexfloat << value;
        ASSERT_EQ(Narrow(FormatFixedWeight(value)), ReferenceFixedWeight(value))
            << std::hexfloat << value;
        ++checked;
    }
    RecordProperty("checked", static_cast<int>(checked));
}

} // namespace
