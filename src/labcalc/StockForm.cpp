// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// stock: the molarity of a concentrated reagent sold by weight.
#include "labcalc/FormEntries.h"
#include "labcalc/SingleFormAnswers.h"

namespace brelvix::forms {

namespace {

// The form keeps the address of this list, so it must have static storage, as a constexpr at
// namespace scope has. It admits mass per volume alone as the density's unit: 1.19 g/ml stands for
// 1190 g/l.
constexpr TQuantityKinds kDensityKinds = {TQuantityKind::MassConcentration};

} // namespace

// Describes the calculation as data and names AnswerStock as the function that answers it. For 37
// % at 1.19 g/ml and a weight of 36.46, the formula in the help text gives 10 × 37 × 1.19 / 36.46,
// about 12.08 M.
const TFormDefinition& StockForm() {
    // Built on the first call and shared by later ones. Each unit field ends with the number field
    // it belongs to: Unit with Amount, DensityUnit with Density.
    static const TFormDefinition form = MakeFormDefinition(
        {TLabForm::Stock,
         "stock",
         {},
         "NAME PERCENT DENSITY",
         {},
         true,
         u"Stock % w/w",
         {{TField::Name, TFieldKind::Name, true},
          {TField::Amount, TFieldKind::Number, true, {}, {}, u"Stoc&k:", u"37"},
          {TField::Unit,
           TFieldKind::Unit,
           true,
           &kStockPercentKinds,
           {},
           {},
           u"% w/w",
           {},
           TField::Amount},
          {TField::Density,
           TFieldKind::Number,
           true,
           {},
           {},
           u"Densit&y:",
           u"1.19",
           u"From the bottle or a table: 37 % HCl is 1.18 to 1.19 g/ml by source and temperature"},
          {TField::DensityUnit,
           TFieldKind::Unit,
           true,
           &kDensityKinds,
           {},
           {},
           u"g/ml",
           {},
           TField::Density},
          {TField::Mw, TFieldKind::MolarMass},
          {TField::Formula, TFieldKind::Formula}},
         "stock NAME PERCENT DENSITY [--mw W | --formula F] [--db FILE] [--json]",
         "the molarity of a concentrated reagent of PERCENT % (w/w) and the density\n"
         "DENSITY (a number and its unit, 1.19 g/ml): M = 10 × % × density (g/ml) /\n"
         "weight, which the line names with the density; PERCENT is \"37 %\", \"37%\" or\n"
         "\"37 % w/w\". Densities differ by source and temperature (37 % HCl: 1.18 to\n"
         "1.2 g/ml, about 1 %).\n"
         "  brelvix-cli stock HCl 37 % 1.19 g/ml --mw 36.46",
         &AnswerStock});
    return form;
}

} // namespace brelvix::forms
