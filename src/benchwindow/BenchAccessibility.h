// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace brelvix {

// What a screen reader is told about the bench window: the window is a window, and every
// drop-down list is named by its label (Qt names a list by its current text on Linux), its
// text being its value; the compound list as the main window's. Installed once.
void InstallBenchAccessibleInterfaces();

} // namespace brelvix
