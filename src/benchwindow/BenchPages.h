// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "benchwindow/BenchCompounds.h"
#include "benchwindow/BenchPage.h"

#include <QString>
#include <vector>

namespace brelvix {

// A page of the bench window: the calculations it shows (the first names it) and its tab.
struct TBenchPageSpec {
    std::vector<TLabForm> forms;
    QString tab;   // "&" before the mnemonic
    QString title; // the tab without it, as the history names the page
};

// One page for every calculation that has one, in the order of the calculations; one that
// shows on another's page is on that page.
const std::vector<TBenchPageSpec>& BenchPageSpecs();

// The page, its fields built from the calculations' fields: label, mnemonic, unit list,
// message place, accessible name.
TBenchPage* NewBenchPage(const TBenchPageSpec& spec, TBenchCompounds& compounds, QWidget* parent);

} // namespace brelvix
