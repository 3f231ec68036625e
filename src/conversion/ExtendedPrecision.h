// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <limits>

// The rule arithmetic and the parses work in the x87 extended format: 64-bit significand,
// 15-bit exponent. Results are rounded once to double at the end, so the intermediate range
// and precision are part of every answer the program gives.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 extended format (64-bit significand)");
static_assert(std::numeric_limits<long double>::max_exponent == 16384,
              "long double must have the 15-bit exponent of the x87 extended format");
static_assert(std::numeric_limits<double>::is_iec559, "double must be IEEE 754 binary64");
