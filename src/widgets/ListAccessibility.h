// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace brelvix {

// What assistive technology (a screen reader, through AT-SPI) is told about a drop-down
// list, in either window: it is named by the label that stands for it (Qt names a list by
// its current text on Linux), its text is its value, its children are the open list and,
// where it has one, the text field; an open list of ours (TListRows) is a list of list
// items, named as the drop-down list it opens from. Installed once; later calls do nothing.
void InstallListAccessibleInterfaces();

} // namespace brelvix
