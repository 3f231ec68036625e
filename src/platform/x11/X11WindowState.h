// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

struct xcb_connection_t;

namespace brelvix::platform {

// Whether the window manager of this X11 connection holds the window maximized along one side
// (its height or its width), as _NET_WM_STATE says; false when it says nothing.
bool X11WindowHeldAlongASide(xcb_connection_t* connection, quint32 window);

} // namespace brelvix::platform
