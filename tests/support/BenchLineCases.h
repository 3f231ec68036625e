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

// Holds one calculation as plain data: the form, the texts entered in its fields as name and value
// pairs, and a single string that carries either the answer or the failure. The prefix tells the
// failures apart: a weight of -5 reads as a number but is out of range, so it is "error: ", while
// 1.5.1 cannot be read, so it is "usage: ". windowMessage carries no prefix and stays empty where
// the tool's words serve for both. The cases are brace-initialised by position, so a new member
// belongs at the end with a default; anywhere else it shifts the values of the existing rows.
struct TBenchLineCase {
    TLabForm form;
    std::vector<std::pair<std::string, std::string>> fields;
    // The line, or "error: " and the message of a calculation without answer, or "usage: "
    // and the message of a text that cannot be read.
    std::string expected;
    // The bench window's words for that message, where they are not the tool's.
    std::string windowMessage = {};
};

// Gives every caller the same read-only table by reference, and being inline it can sit in a
// header included by several test sources without a duplicate definition. The pairs are in a
// vector, so the fields keep the order written here, and a name given twice would stay as two
// entries rather than be merged. A field that is left out is different from one with an empty
// text: the RNA oligo case lists "rna" with an empty value, so the presence of the name is what
// counts there.
inline const std::vector<TBenchLineCase>& BenchLineCases() {
    using F = TLabForm;
    // Built once, on the first call, and const so that no test can change a case for the next.
    // Expected texts are exact, with units and spacing normalised: 500ml becomes 500 ml, uM
    // becomes µM and 58,44 becomes 58.44. Answers have a tab on both sides of the equals sign, but
    // melting temperatures use ": Tm = " and one decimal. The first weighing gives 0.15 mol/l ×
    // 0.5 l × 58.44 g/mol = 4.383 g, and 4.383 / 0.98 = 4.47244897959184 g. The first ligation
    // gives 50 ng × 1000 / 4000 × 3 = 37.5 ng.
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
        // A fold stock, a dilution as parts, a stock by weight with its density.
        {F::Dilute,
         {{"name", "TAE"},
          {"stock", "50"},
          {"stockUnit", "X"},
          {"target", "1"},
          {"targetUnit", "X"},
          {"volume", "1l"}},
         "TAE: 50 X to 1 X, 1 l\t=\t20 ml stock + 980 ml diluent"},
        {F::Dilute,
         {{"name", "PBS"}, {"volume", "500ml"}, {"dilution", "1:10"}},
         "PBS: 1 part stock in 10 parts total (1+9), 500 ml\t=\t50 ml stock + 450 ml diluent"},
        {F::Dilute,
         {{"name", "HCl"},
          {"stock", "37"},
          {"stockUnit", "% w/w"},
          {"target", "1"},
          {"targetUnit", "M"},
          {"volume", "500ml"},
          {"density", "1.19 g/ml"},
          {"formula", "HCl"}},
         "HCl (36.458 g/mol, formula HCl): 37 % w/w (density 1.19 g/ml) to 1 M, 500 ml\t=\t"
         "41.4013172836702 ml stock + 458.59868271633 ml diluent"},
        {F::Dilute,
         {{"name", "HCl"},
          {"stock", "37"},
          {"stockUnit", "% w/w"},
          {"target", "1"},
          {"targetUnit", "M"},
          {"volume", "500ml"},
          {"formula", "HCl"}},
         "usage: a stock in % w/w needs its density to be a concentration: give --density (e.g. "
         "1.19 g/ml)",
         "a stock in % w/w needs its density to be a concentration: enter it under Density (e.g. "
         "1.19 g/ml)"},
        // "%" alone is by volume here: with a density, the way to write it by weight.
        {F::Dilute,
         {{"name", "HCl"},
          {"stock", "37"},
          {"stockUnit", "%"},
          {"target", "1"},
          {"targetUnit", "M"},
          {"volume", "500ml"},
          {"density", "1.19 g/ml"},
          {"formula", "HCl"}},
         "usage: --density is for a stock in % w/w; '37 %' here is % w/v (g/100 ml), which needs "
         "none: for a reagent by weight write 37 %w/w",
         "a density is for a stock in % w/w only: for a reagent by weight choose % w/w as the "
         "stock's unit, or leave Density empty"},

        // A serial dilution: the page's line is the totals, the table the tubes.
        {F::Serial,
         {{"stock", "10"},
          {"stockUnit", "mM"},
          {"factor", "10"},
          {"steps", "4"},
          {"volume", "1ml"}},
         "10 mM, 4 tubes of 1 ml, each 1 part of the one before in 10 parts total (1+9)\t=\t100 "
         "µl stock + 3.6 ml diluent in all"},
        {F::Serial,
         {{"stock", "10"}, {"stockUnit", "mM"}, {"factor", "1"}, {"steps", "4"}, {"volume", "1ml"}},
         "error: each step must dilute: a factor above 1 (10, 1:10 or 1+9)"},

        // A reagent by weight: the density and the weight named.
        {F::Stock,
         {{"name", "HCl"},
          {"amount", "37"},
          {"unit", "% w/w"},
          {"density", "1.19"},
          {"densityUnit", "g/ml"},
          {"mw", "36.46"}},
         "HCl (36.46 g/mol, given): 37 % w/w, density 1.19 g/ml\t=\t12.0762479429512 M"},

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

        // The nucleic acids by sequence, with the reference page's worked values: oligo
        // weights and ε (§1.3, §1.4), A260 (§2), resuspension (§3), melting temperatures
        // (§5.4; Biopython's Tm_NN, Tm_Wallace, Tm_GC and primer3's defaults), ligation (§4).
        {F::Oligo,
         {{"sequence", "ACGTACGTACGT"}},
         "ACGTACGTACGT (DNA, 5'-OH)\t=\t12 nt, GC 50 %, MW 3645.427 g/mol, ε260 119500 L/(mol·cm), "
         "8.36820083682008 nmol/OD260, 30.5056652719665 µg/OD260"},
        {F::Oligo,
         {{"sequence", "cgtt ccaa agat gtgg gcat gagc ttac"}, {"end", "p"}},
         "CGTTCCAAAGATGTGGGCATGAGCTTAC (DNA, 5'-phosphate)\t=\t28 nt, GC 50 %, MW 8708.619 g/mol, "
         "ε260 270500 L/(mol·cm), 3.69685767097967 nmol/OD260, 32.1945249537893 µg/OD260"},
        {F::Oligo,
         {{"sequence", "TTTTTTTTTTTTTTTTTTTT"}},
         "TTTTTTTTTTTTTTTTTTTT (DNA, 5'-OH)\t=\t20 nt, GC 0 %, MW 6021.956 g/mol, ε260 162600 "
         "L/(mol·cm), 6.15006150061501 nmol/OD260, 37.0353997539975 µg/OD260"},
        {F::Oligo,
         {{"sequence", "AUGGCCAUUGUAAUGGGCCGCUGA"}, {"rna", ""}, {"end", "PPP"}},
         "AUGGCCAUUGUAAUGGGCCGCUGA (RNA, 5'-triphosphate)\t=\t24 nt, GC 54.1666666666667 %, MW "
         "7948.626 g/mol, ε260 236800 L/(mol·cm), 4.22297297297297 nmol/OD260, 33.5668327702703 "
         "µg/OD260"},
        {F::Oligo,
         {{"sequence", "ACGTN"}},
         "error: 'N' at position 5 is not a DNA base (A, C, G or T); degenerate and modified bases "
         "are not read yet"},
        {F::Oligo,
         {{"sequence", "ACGU"}},
         "error: 'U' at position 4 is not a DNA base (A, C, G or T); degenerate and modified bases "
         "are not read yet"},
        {F::Oligo,
         {{"sequence", "ACGT"}, {"end", "pp"}},
         "usage: unknown 5' end 'pp' (oh, p or ppp)"},
        {F::A260,
         {{"a260", "0.5"}, {"dilution", "10"}},
         "A260 0.5 of dsDNA (50 µg/ml per A260), dilution 10, path 1 cm\t=\t250 µg/ml"},
        // the parts of a dilution as dilute reads them; 0.5 × 50 × 10
        {F::A260,
         {{"a260", "0.5"}, {"dilution", "1:10"}},
         "A260 0.5 of dsDNA (50 µg/ml per A260), dilution 1 part stock in 10 parts total (1+9), "
         "path 1 cm\t=\t250 µg/ml"},
        {F::A260,
         {{"a260", "0.5"}, {"dilution", "1+9"}},
         "A260 0.5 of dsDNA (50 µg/ml per A260), dilution 1 part stock in 10 parts total (1+9), "
         "path 1 cm\t=\t250 µg/ml"},
        {F::A260,
         {{"a260", "0.25"}, {"type", "ssDNA"}, {"dilution", "20"}},
         "A260 0.25 of ssDNA (33 µg/ml per A260), dilution 20, path 1 cm\t=\t165 µg/ml"},
        {F::A260,
         {{"a260", "0.25"}, {"type", "ssdna"}, {"dilution", "20"}, {"factor", "37"}},
         "A260 0.25 of ssDNA (37 µg/ml per A260), dilution 20, path 1 cm\t=\t185 µg/ml"},
        {F::A260,
         {{"a260", "1.2"}, {"type", "rna"}, {"path", "1mm"}},
         "A260 1.2 of RNA (40 µg/ml per A260), dilution 1, path 1 mm\t=\t480 µg/ml"},
        {F::A260,
         {{"a260", "0.873"}, {"type", "rna"}, {"dilution", "50"}},
         "A260 0.873 of RNA (40 µg/ml per A260), dilution 50, path 1 cm\t=\t1746 µg/ml"},
        {F::A260,
         {{"a260", "0.137"}, {"path", "0.2 cm"}},
         "A260 0.137 of dsDNA (50 µg/ml per A260), dilution 1, path 0.2 cm\t=\t34.25 µg/ml"},
        {F::A260,
         {{"a260", "0.35"}, {"sequence", "CGTTCCAAAGATGTGGGCATGAGCTTAC"}, {"dilution", "100"}},
         "A260 0.35 of CGTTCCAAAGATGTGGGCATGAGCTTAC (ε260 270500 L/(mol·cm), 8628.639 g/mol), "
         "dilution 100, path 1 cm\t=\t129.390018484288 µM = 1116.45975970425 µg/ml"},
        {F::A260,
         {{"a260", "0.62"},
          {"type", "oligo"},
          {"sequence", "GTAAAACGACGGCCAGT"},
          {"dilution", "50"}},
         "A260 0.62 of GTAAAACGACGGCCAGT (ε260 172500 L/(mol·cm), 5228.458 g/mol), dilution 50, "
         "path 1 cm\t=\t179.710144927536 µM = 939.606944927536 µg/ml"},
        {F::A260,
         {{"a260", "0.81"}, {"sequence", "TTTTTTTTTTTTTTTTTTTT"}, {"dilution", "20"}},
         "A260 0.81 of TTTTTTTTTTTTTTTTTTTT (ε260 162600 L/(mol·cm), 6021.956 g/mol), dilution 20, "
         "path 1 cm\t=\t99.6309963099631 µM = 599.97347601476 µg/ml"},
        {F::A260,
         {{"a260", "0.5"}, {"type", "oligo"}},
         "usage: an oligo's concentration needs its --sequence"},
        {F::A260,
         {{"a260", "0.5"}, {"path", "1"}},
         "usage: '1' is not a path length (a number and one of cm, mm: 1 cm, 1mm)"},
        {F::A260, {{"a260", "-0.1"}}, "error: an absorbance cannot be negative"},
        {F::Resuspend,
         {{"amount", "1"}, {"unit", "nmol"}, {"target", "100"}, {"targetUnit", "µM"}},
         "1 nmoles to 100 µM\t=\t10 µl"},
        {F::Resuspend,
         {{"amount", "25.3"}, {"unit", "nmol"}, {"target", "100"}, {"targetUnit", "uM"}},
         "25.3 nmoles to 100 µM\t=\t253 µl"},
        {F::Resuspend,
         {{"amount", "18.7"}, {"unit", "nmol"}, {"target", "10"}, {"targetUnit", "µM"}},
         "18.7 nmoles to 10 µM\t=\t1.87 ml"},
        {F::Resuspend,
         {{"amount", "50"},
          {"unit", "µg"},
          {"target", "100"},
          {"targetUnit", "µM"},
          {"mw", "8628.639"}},
         "50 µg (8628.639 g/mol, given) to 100 µM\t=\t57.9465660806994 µl"},
        {F::Resuspend,
         {{"amount", "5"},
          {"unit", "OD"},
          {"target", "100"},
          {"targetUnit", "µM"},
          {"sequence", "CGTTCCAAAGATGTGGGCATGAGCTTAC"}},
         "5 OD260 of CGTTCCAAAGATGTGGGCATGAGCTTAC (8628.639 g/mol, ε260 270500 L/(mol·cm)) to 100 "
         "µM\t=\t184.842883548983 µl"},
        {F::Resuspend,
         {{"amount", "12.5"}, {"unit", "nmol"}, {"target", "200"}, {"targetUnit", "µl"}},
         "12.5 nmoles in 200 µl\t=\t62.5 µM"},
        {F::Resuspend,
         {{"amount", "250"},
          {"unit", "ng"},
          {"target", "1"},
          {"targetUnit", "µl"},
          {"sequence", "GTAAAACGACGGCCAGT"}},
         "250 ng of GTAAAACGACGGCCAGT (5228.458 g/mol, ε260 172500 L/(mol·cm)) in 1 "
         "µl\t=\t47.8152449536747 µM"},
        {F::Resuspend,
         {{"amount", "50"}, {"unit", "µg"}, {"target", "100"}, {"targetUnit", "µM"}},
         "usage: a mass needs the molecular weight: --mw or --sequence"},
        {F::MeltingTemperature,
         {{"sequence", "AGCTTGCATGCCTGCAGGTC"}},
         "AGCTTGCATGCCTGCAGGTC: Tm = 61.1 °C (nearest neighbour, SantaLucia 1998; 50 mM Na⁺; 250 "
         "nM each strand)"},
        {F::MeltingTemperature,
         {{"sequence", "CGTTCCAAAGATGTGGGCATGAGCTTAC"}, {"oligo", "25nM"}},
         "CGTTCCAAAGATGTGGGCATGAGCTTAC: Tm = 60.3 °C (nearest neighbour, SantaLucia 1998; 50 mM "
         "Na⁺; 25 nM each strand)"},
        {F::MeltingTemperature,
         {{"sequence", "CGTTCTGATACTGGCTAGAAGC"}, {"conditions", "primer3"}},
         "CGTTCTGATACTGGCTAGAAGC: Tm = 58.6 °C (nearest neighbour, SantaLucia 1998; 50 mM Na⁺, 1.5 "
         "mM Mg²⁺, 0.6 mM dNTP; 50 nM DNA in all)"},
        {F::MeltingTemperature,
         {{"sequence", "AACGAGGTCTTGCCACTCCG"}, {"oligo", "500 nM"}},
         "AACGAGGTCTTGCCACTCCG: Tm = 60.8 °C (nearest neighbour, SantaLucia 1998; 50 mM Na⁺; 500 "
         "nM each strand)"},
        {F::MeltingTemperature,
         {{"sequence", "CGTTCCAAAGATGTGGGCATGAGCTTAC"}, {"conditions", "pcr"}},
         "CGTTCCAAAGATGTGGGCATGAGCTTAC: Tm = 68.4 °C (nearest neighbour, SantaLucia 1998; 50 mM "
         "K⁺, 10 mM Tris, 1.5 mM Mg²⁺, 0.8 mM dNTP; 250 nM each strand)"},
        {F::MeltingTemperature,
         {{"sequence", "CGTTCCAAAGATGTGGGCATGAGCTTAC"}, {"na", "0.1M"}, {"primer", "1µM"}},
         "CGTTCCAAAGATGTGGGCATGAGCTTAC: Tm = 68.3 °C (nearest neighbour, SantaLucia 1998; 100 mM "
         "Na⁺; 1 µM primer in excess)"},
        {F::MeltingTemperature,
         {{"sequence", "CGTTCCAAAGATGTGGGCATGAGCTTAC"}, {"mg", "1.5mM"}, {"dntp", "2"}},
         "CGTTCCAAAGATGTGGGCATGAGCTTAC: Tm = 62.6 °C (nearest neighbour, SantaLucia 1998; 50 mM "
         "Na⁺, 1.5 mM Mg²⁺, 2 mM dNTP; 250 nM each strand)"},
        {F::MeltingTemperature,
         {{"sequence", "GAATTCGAATTC"}},
         "GAATTCGAATTC: Tm = 29.3 °C (nearest neighbour, SantaLucia 1998; 50 mM Na⁺; 250 nM, "
         "self-complementary)"},
        {F::MeltingTemperature,
         {{"sequence", "CGTTCCAAAGATGTGGGCATGAGCTTAC"}, {"method", "wallace"}},
         "CGTTCCAAAGATGTGGGCATGAGCTTAC: Tm = 84.0 °C (Wallace, 2·(A+T) + 4·(G+C))"},
        {F::MeltingTemperature,
         {{"sequence", "ACGTTGCAATGCCGTA"}, {"method", "basic"}},
         "ACGTTGCAATGCCGTA: Tm = 43.4 °C (basic, 64.9 + 41·(G+C − 16.4)/N, Wallace below 14 nt)"},
        {F::MeltingTemperature,
         {{"sequence", "GTAAAACGACGGCCAGT"}, {"method", "Salt"}},
         "GTAAAACGACGGCCAGT: Tm = 41.9 °C (salt-adjusted, 81.5 + 0.41·%GC − 675/N + "
         "16.6·log10[Na⁺]; 50 mM Na⁺)"},
        {F::MeltingTemperature,
         {{"sequence", "CGTTCCAAAGATGTGGGCATGAGCTTAC"}, {"oligo", "250"}},
         "usage: '250' is not a concentration with its unit (e.g. 250nM)"},
        {F::MeltingTemperature,
         {{"sequence", "CGTTCCAAAGATGTGGGCATGAGCTTAC"}, {"oligo", "250nM"}, {"primer", "250nM"}},
         "usage: --oligo and --primer both give the strand concentration; give only one"},
        {F::MeltingTemperature,
         {{"sequence", "CGTTCCAAAGATGTGGGCATGAGCTTAC"}, {"conditions", "neb"}},
         "usage: unknown conditions 'neb' (na50, pcr or primer3)"},
        {F::MeltingTemperature,
         {{"sequence", "CGTTCCAAAGATGTGGGCATGAGCTTAC"}, {"na", "0"}},
         "error: the sodium equivalent Na + K + Tris/2 + 120·√(Mg − dNTP) must be above 0"},
        {F::Ligate,
         {{"amount", "50"}, {"unit", "ng"}, {"vector", "4000"}, {"insert", "1000"}},
         "vector 50 ng of 4000 bp, insert 1000 bp, insert:vector 3:1\t=\t37.5 ng insert (vector "
         "20.2922077922078 fmoles, insert 60.8766233766234 fmoles at 616 g/mol per bp)"},
        {F::Ligate,
         {{"amount", "100"}, {"unit", "ng"}, {"vector", "3000"}, {"insert", "500"}, {"ratio", "1"}},
         "vector 100 ng of 3000 bp, insert 500 bp, insert:vector 1:1\t=\t16.6666666666667 ng "
         "insert (vector 54.1125541125541 fmoles, insert 54.1125541125541 fmoles at 616 g/mol per "
         "bp)"},
        {F::Ligate,
         {{"amount", "25"},
          {"unit", "ng"},
          {"vector", "5400"},
          {"insert", "750"},
          {"ratio", "5:1"}},
         "vector 25 ng of 5400 bp, insert 750 bp, insert:vector 5:1\t=\t17.3611111111111 ng insert "
         "(vector 7.51563251563252 fmoles, insert 37.5781625781626 fmoles at 616 g/mol per bp)"},
        {F::Ligate,
         {{"amount", "50"}, {"unit", "ng"}, {"vector", "2686"}, {"insert", "120"}, {"ratio", "7"}},
         "vector 50 ng of 2686 bp, insert 120 bp, insert:vector 7:1\t=\t15.6366344005957 ng insert "
         "(vector 30.219222326445 fmoles, insert 211.534556285115 fmoles at 616 g/mol per bp)"},
        {F::Ligate,
         {{"amount", "75"},
          {"unit", "ng"},
          {"vector", "6000"},
          {"insert", "2500"},
          {"ratio", "1:3"}},
         "vector 75 ng of 6000 bp, insert 2500 bp, insert:vector 1:3\t=\t10.4166666666667 ng "
         "insert (vector 20.2922077922078 fmoles, insert 6.76406926406926 fmoles at 616 g/mol per "
         "bp)"},
        {F::Ligate,
         {{"amount", "50"}, {"unit", "ng"}, {"vector", "4000"}, {"insert", "1000.5"}},
         "usage: '1000.5' is not a whole number: a length is written without a decimal point or "
         "comma"},
        {F::Ligate,
         {{"amount", "50"},
          {"unit", "ng"},
          {"vector", "4000"},
          {"insert", "1000"},
          {"ratio", "3:0"}},
         "error: both sides of the ratio must be above 0"},
    };
    // The reference stays valid after the return only because the vector is static; with an
    // ordinary local it would dangle. Callers may therefore keep references to single cases while
    // the tests run, without copying the table.
    return cases;
}

} // namespace brelvix::test
