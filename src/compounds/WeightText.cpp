// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/WeightText.h"

#include "conversion/NumberText.h"

namespace brelvix {

std::u16string StoredWeightText(double mw) {
    return FormatFixedWeight(mw);
}

} // namespace brelvix
