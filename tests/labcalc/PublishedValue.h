// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <iomanip>
#include <string_view>

namespace brelvix::test {

// Whether the value rounds to a number as a reference printed it ("3645.427", "129.390"):
// within half a unit of its last digit.
inline ::testing::AssertionResult RoundsTo(double value, std::string_view printed) {
    double reference = 0;
    const auto [end, error] =
        std::from_chars(printed.data(), printed.data() + printed.size(), reference);
    if (error != std::errc() || end != printed.data() + printed.size()) {
        return ::testing::AssertionFailure() << "'" << printed << "' is no number";
    }
    const std::size_t point = printed.find('.');
    const int decimals =
        point == std::string_view::npos ? 0 : static_cast<int>(printed.size() - point - 1);
    const double halfUnit = 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9);
    if (std::fabs(value - reference) <= halfUnit) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << std::setprecision(17) << value << " does not round to " << printed;
}

} // namespace brelvix::test
