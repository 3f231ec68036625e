// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

// One table of bench calculations and the answers a user sees, read by the tool's tests and
// by the bench window's, so that both give the same line for the same texts. A case names
// its fields as the tool does (positional fields and options alike); the compound file is
// tests/cli/compounds.txt.
#include "labcalc/LabForm.h"

#include <string>
#include <utility>
#include <vector>

namespace brelvix::test {

struct TBenchLineCase {
    TLabForm form;
    std::vector<std::pair<std::string, std::string>> fields;
    // The line, or "error: " and the message of a calculation without answer, or "usage: "
    // and the message of a text that cannot be read.
    std::string expected;
    // The bench window's words for that message, where they are not the tool's.
    std::string windowMessage = {};
};

inline const std::vector<TBenchLineCase>& BenchLineCases() {
    using F = TLabForm;
    static const std::vector<TBenchLineCase> cases = {
        // Formula weight: hydrates, brackets, a symbol read with a note, an unknown one.
        {F::FormulaWeight, {{"formula", "NaCl"}}, "NaCl\t=\t58.44 g/mol"},
        {F::FormulaWeight, {{"formula", "CuSO4·5H2O"}}, "CuSO4·5H2O\t=\t249.677 g/mol"},
        {F::FormulaWeight, {{"formula", "Ca(OH)2"}}, "Ca(OH)2\t=\t74.092 g/mol"},
        {F::FormulaWeight, {{"formula", "AcOH"}}, "AcOH\t=\t244.007 g/mol"},
        {F::FormulaWeight,
         {{"formula", "Xx2"}},
         "error: unknown element symbol 'Xx' at position 1"},

        // Weigh: each source of the weight, the tool's spellings, purity and mass unit.
        {F::Weigh,
         {{"name", "NaCl"},
          {"amount", "150"},
          {"unit", "mM"},
          {"volume", "500ml"},
          {"mw", "58,44"},
          {"purity", "98%"}},
         "NaCl (58.44 g/mol, given): 150 mM in 500 ml at 98 % purity\t=\t4.47244897959184 g"},
        {F::Weigh,
         {{"name", "Sodium chloride"}, {"amount", "100"}, {"unit", "mM"}, {"volume", "1l"}},
         "Sodium chloride (58.44 g/mol, compound file): 100 mM in 1 l\t=\t5.844 g"},
        {F::Weigh,
         {{"name", "Heavy"}, {"amount", "1"}, {"unit", "M"}, {"volume", "1 l"}},
         "Heavy (12345.6789 g/mol, compound file): 1 M in 1 l\t=\t12345.6789 g"},
        {F::Weigh,
         {{"name", "salt"}, {"amount", "1"}, {"unit", "M"}, {"volume", "1l"}, {"formula", "KCl"}},
         "salt (74.548 g/mol, formula KCl): 1 M in 1 l\t=\t74.548 g"},
        {F::Weigh,
         {{"name", "BSA"}, {"amount", "5"}, {"unit", "mg/mL"}, {"volume", "2mL"}},
         "BSA: 5 mg/ml in 2 ml\t=\t10 mg"},
        {F::Weigh,
         {{"name", "X"}, {"amount", "1"}, {"unit", "uM"}, {"volume", "250 µL"}, {"mw", "1,5"}},
         "X (1.5 g/mol, given): 1 µM in 250 µl\t=\t375 pg"},
        {F::Weigh,
         {{"name", "X"},
          {"amount", "1"},
          {"unit", "M"},
          {"volume", "1l"},
          {"mw", "1"},
          {"to", "mg"}},
         "X (1 g/mol, given): 1 M in 1 l\t=\t1000 mg"},
        {F::Weigh,
         {{"name", "X"}, {"amount", "1"}, {"unit", "M"}, {"volume", "1l"}, {"mw", "-5"}},
         "error: the molecular weight must be above 0"},
        {F::Weigh,
         {{"name", "X"}, {"amount", "1.5.1"}, {"unit", "M"}, {"volume", "1l"}, {"mw", "1"}},
         "usage: '1.5.1' is not a number",
         "not a number"},
        // A purity of at most 1 may be a fraction: refused, with the window's words beside it.
        {F::Weigh,
         {{"name", "X"}, {"amount", "1"}, {"unit", "g/l"}, {"volume", "1l"}, {"purity", "0,98"}},
         "usage: --purity 0,98: write the purity in percent, e.g. 98",
         "write the purity in percent, e.g. 98"},

        // Dilute: within one family no weight is needed; across families it is.
        {F::Dilute,
         {{"name", "NaCl"},
          {"stock", "1"},
          {"stockUnit", "M"},
          {"target", "100"},
          {"targetUnit", "mM"},
          {"volume", "500ml"}},
         "NaCl: 1 M to 100 mM, 500 ml\t=\t50 ml stock + 450 ml diluent"},
        // Each volume in the unit that keeps it at least 1.
        {F::Dilute,
         {{"name", "BSA"},
          {"stock", "50"},
          {"stockUnit", "mg/ml"},
          {"target", "100"},
          {"targetUnit", "µg/ml"},
          {"volume", "1ml"}},
         "BSA: 50 mg/ml to 100 µg/ml, 1 ml\t=\t2 µl stock + 998 µl diluent"},
        {F::Dilute,
         {{"name", "NaCl"},
          {"stock", "1"},
          {"stockUnit", "M"},
          {"target", "5.844"},
          {"targetUnit", "mg/ml"},
          {"volume", "100ml"},
          {"mw", "58.44"}},
         "NaCl (58.44 g/mol, given): 1 M to 5.844 mg/ml, 100 ml\t=\t10 ml stock + 90 ml diluent"},
        {F::Dilute,
         {{"name", "sodium chloride"},
          {"stock", "1"},
          {"stockUnit", "M"},
          {"target", "10"},
          {"targetUnit", "g/l"},
          {"volume", "1l"}},
         "sodium chloride (58.44 g/mol, compound file): 1 M to 10 g/l, 1 l\t=\t171.115674195756 "
         "ml stock + 828.884325804244 ml diluent"},
        {F::Dilute,
         {{"name", "salt"},
          {"stock", "1"},
          {"stockUnit", "M"},
          {"target", "10"},
          {"targetUnit", "g/l"},
          {"volume", "1l"},
          {"formula", "KCl"}},
         "salt (74.548 g/mol, formula KCl): 1 M to 10 g/l, 1 l\t=\t134.141761013039 ml stock + "
         "865.858238986961 ml diluent"},
        {F::Dilute,
         {{"name", "X"},
          {"stock", "1"},
          {"stockUnit", "mM"},
          {"target", "2"},
          {"targetUnit", "mM"},
          {"volume", "1l"},
          {"mw", "1"}},
         "error: the target concentration is above the stock concentration"},

        // Nucleic acids: mass to amount, concentrations, copies, type and factor.
        {F::NucleicAcid,
         {{"amount", "1"}, {"from", "µg"}, {"to", "pmoles"}, {"length", "1000"}},
         "dsDNA 1000 bp at 616 g/mol per bp: 1 µg\t=\t1.62337662337662 pmoles"},
        {F::NucleicAcid,
         {{"amount", "1"}, {"from", "ug"}, {"to", "pmoles"}, {"length", "1000"}, {"type", "ssDNA"}},
         "ssDNA 1000 nt at 308 g/mol per nt: 1 µg\t=\t3.24675324675325 pmoles"},
        {F::NucleicAcid,
         {{"amount", "100"}, {"from", "ng/µl"}, {"to", "nM"}, {"length", "3000"}},
         "dsDNA 3000 bp at 616 g/mol per bp: 100 ng/µl\t=\t54.1125541125541 nM"},
        {F::NucleicAcid,
         {{"amount", "1"},
          {"from", "pmoles"},
          {"to", "copies/µl"},
          {"length", "100"},
          {"volume", "50 µl"}},
         "dsDNA 100 bp at 616 g/mol per bp: 1 pmoles\t=\t12044281520 copies/µl"},
        {F::NucleicAcid,
         {{"amount", "2"},
          {"from", "µg"},
          {"to", "µmoles"},
          {"length", "1000"},
          {"type", "RNA"},
          {"factor", "340"}},
         "RNA 1000 nt at 340 g/mol per nt: 2 µg\t=\t5.88235294117647E-6 µmoles"},
        {F::NucleicAcid,
         {{"amount", "1"}, {"from", "µg"}, {"to", "pmoles"}, {"length", "0"}},
         "error: the length must be a whole number above 0"},
    };
    return cases;
}

} // namespace brelvix::test
