// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace brelvix::cli {

// The text of --help; its list of units comes from the unit table (labcalc/UnitTable.h).
const std::string& HelpText();

// The same with the mark "%UNITS%" where that list goes.
const char* HelpTemplate();

} // namespace brelvix::cli
