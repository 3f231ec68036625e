// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace brelvix {

// What a screen reader is told about the bench window: the window is a window, the status
// object a notification, and the drop-down lists as the main window's
// (widgets/ListAccessibility.h). Installed once.
void InstallBenchAccessibleInterfaces();

} // namespace brelvix
