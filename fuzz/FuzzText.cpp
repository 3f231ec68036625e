// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "FuzzText.h"

#include <cstdio>
#include <cstdlib>

namespace brelvix::fuzz {

void Fail(const char* what) {
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

} // namespace brelvix::fuzz
