// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace brelvix {

// The decimal separator of every number text the program reads or writes.
inline constexpr char16_t kDecimalSeparator = u'.';

// Fixes the process-wide number settings once, at the start of the window's creation: the
// C library's numeric category goes back to "C", so that nothing in the process reads or
// writes "2,5" as a number under a German locale. Our own number rules never consult it.
void MakeNumberSettings();

} // namespace brelvix
