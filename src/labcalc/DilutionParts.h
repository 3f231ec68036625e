// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/LabNumber.h"

#include <string>
#include <string_view>

namespace brelvix {

// A dilution as a bench writes it: parts of stock in parts of the whole. "1:10" is one part
// stock in ten parts in all (as a260's --dilution 10), "1+9" one part stock and nine of
// diluent, the same; the factor alone, "10", is 1:10. Blanks around each number are no
// part of it.
struct TDilutionParts {
    TLabNumber stock;   // parts of stock, as typed
    TLabNumber total;   // parts in all, as typed or as stock + diluent makes it
    TLabNumber diluent; // parts of diluent, as typed or as total − stock makes it
    // Total / stock from their decimal texts in extended precision: a series raises it to
    // the power of its tubes, which would lift a double's rounding of "1.1" into the digits
    // a line shows.
    long double Factor() const;
    // "1 part stock in 10 parts total (1+9)"
    std::u16string Words() const;
};

// Throws TUsageError naming the text when it is none of the three forms, and
// TCalculationError for parts of stock of 0 or below, or fewer parts in all than of stock.
TDilutionParts ReadDilutionParts(std::u16string_view typed);

} // namespace brelvix
