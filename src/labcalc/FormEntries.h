// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

// The entries of the calculations that keep theirs beside their answer.
#include "labcalc/LabForm.h"

namespace brelvix::forms {

const TFormDefinition& OligoForm();
const TFormDefinition& A260Form();
const TFormDefinition& ResuspendForm();
const TFormDefinition& MeltingTemperatureForm();
const TFormDefinition& LigateForm();
const TFormDefinition& SerialForm();
const TFormDefinition& StockForm();
const TFormDefinition& RecipeForm();

} // namespace brelvix::forms
