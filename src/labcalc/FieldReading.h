// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/LabForm.h"

#include <string>
#include <string_view>

namespace brelvix {

// Why one field's text cannot be read as the form reads it (a number, a unit of the kinds
// the form takes there, a volume, a formula, a purity), in the words of the form's own
// message; empty when it reads. Only the reading: whether the values fit together is the
// calculation's to say. A window shows the message beside the field it names.
std::u16string FieldReadError(TLabForm form, TField field, std::u16string_view text);

} // namespace brelvix
