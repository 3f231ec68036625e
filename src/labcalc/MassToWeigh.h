// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/LabUnit.h"

#include <functional>
#include <optional>

namespace brelvix {

struct TMassToWeigh {
    double value;
    TLabUnit unit;
};

// The weight a concentration needs, asked for only when its unit is of the M family.
using TWeightProvider = std::function<double()>;

// The mass to dissolve in `volume` for the concentration `amount` in `unit` (g/l family,
// % or M family), divided by purity/100 when a purity in percent is given. The mass is
// written in massUnit, else in the largest of g to ag in which it prints (to 15 significant
// digits) as at least 1; in g when it is zero, in ag below 1 ag. Throws TCalculationError
// for a negative concentration or volume, a purity outside (0, 100], a weight of zero or
// less, and a mass beyond the range of a double or too small to represent.
TMassToWeigh ComputeMassToWeigh(double amount, const TLabUnit& unit, const TVolume& volume,
                                const TWeightProvider& weight, std::optional<double> purity,
                                std::optional<TLabUnit> massUnit);

} // namespace brelvix
