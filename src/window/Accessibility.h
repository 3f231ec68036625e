// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

class QObject;

namespace brelvix {

// What assistive technology (a screen reader, through AT-SPI) is told about the window:
// every field and drop-down list is named by the label that stands for it, the open lists
// are lists of list items, the window is a window, and the logo and the address are one
// link. Installed once; later calls do nothing.
void InstallAccessibleInterfaces();

// Tells assistive technology that a control's name changed with the text of its label.
void AnnounceNameChange(QObject* control);

} // namespace brelvix
