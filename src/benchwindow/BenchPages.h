// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "benchwindow/BenchCompounds.h"
#include "benchwindow/BenchPage.h"

namespace brelvix {

// The four calculations of the bench window, each a page of its own.
TBenchPage* NewFormulaWeightPage(TBenchCompounds& compounds, QWidget* parent);
TBenchPage* NewWeighPage(TBenchCompounds& compounds, QWidget* parent);
TBenchPage* NewDilutePage(TBenchCompounds& compounds, QWidget* parent);
TBenchPage* NewNucleicAcidPage(QWidget* parent);

} // namespace brelvix
