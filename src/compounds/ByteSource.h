// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/BytePieces.h"

namespace brelvix {

// A file's content given piece by piece, as the file layer writes it.
using TByteSource = platform::TBytePieces;
using platform::TWholeBytes;

} // namespace brelvix
