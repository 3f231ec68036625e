// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace brelvix {

// Whether the window manager holds the window's width or height: on X11, a window maximised
// in one direction only (a middle click on a maximise button, a window tiled to one side of
// the screen). The manager ignores a resize request on that side, so the window has to take
// the size it is given. Elsewhere, and on other platforms, false.
bool WindowManagerHoldsASide(const QWidget& window);

} // namespace brelvix
