// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "conversion/NumberErrors.h"

#include <string>

namespace brelvix {

// A calculation that has no sound answer: a formula that cannot be read, a target above
// the stock, a result beyond the double range.
class TCalculationError : public TProgramError {
public:
    using TProgramError::TProgramError;
};

// Input that is not what the calculation asks for: a malformed number, an unknown unit, a
// missing volume or weight.
class TUsageError : public TProgramError {
public:
    using TProgramError::TProgramError;
};

} // namespace brelvix
