// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "conversion/NumberSettings.h"

#include <clocale>

namespace brelvix {

void MakeNumberSettings() {
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace brelvix
