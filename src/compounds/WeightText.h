// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace brelvix {

// The text the weight field shows for a stored compound once it is selected: the weight in
// the fixed six-decimal form. The command-line tool uses the same text, so that both give
// the same result line for a stored compound.
std::u16string StoredWeightText(double mw);

} // namespace brelvix
