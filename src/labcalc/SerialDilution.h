// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/Dilution.h"
#include "labcalc/DilutionParts.h"
#include "labcalc/FormFields.h"
#include "labcalc/LabUnit.h"

#include <vector>

namespace brelvix {

// One tube of a serial dilution: what goes in (from the stock or the tube before), the
// diluent, what it keeps after its transfer onward, and its concentration.
struct TSerialTube {
    TFittedVolume transfer;
    TFittedVolume diluent;
    TFittedVolume kept;
    forms::TWrittenValue concentration;
};

struct TSerialDilution {
    std::vector<TSerialTube> tubes;
    TFittedVolume stock;   // the stock it takes in all: tube 1's transfer
    TFittedVolume diluent; // the diluent in all
};

// The most tubes of one series: a plate's row or column many times over, and few enough
// that a series typed by mistake ("1e6" tubes) is refused rather than written out.
inline constexpr int kMostSerialTubes = 100;

// `tubes` tubes of `volume` each, each from the one before (the first from the stock) in
// the step's parts: tube k gets volume × stock/total parts from tube k − 1 and the rest of
// diluent, and every tube but the last gives as much onward. Tube k's concentration is the
// stock's / factor^k, in the unit of the stock's kind and per volume (mg/ml goes on in µg/ml,
// mM in µM) in which it prints as at least 1. Throws TCalculationError for a
// stock of 0 or below, a step that does not dilute (a factor of 1 or below), a number of
// tubes outside 1 to kMostSerialTubes, a volume of 0 or below, and a volume or concentration
// beyond the range of a double or too small to represent.
TSerialDilution ComputeSerialDilution(double stock, const TLabUnit& stockUnit,
                                      const TDilutionParts& step, double tubes,
                                      const TVolume& volume);

} // namespace brelvix
