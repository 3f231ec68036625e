// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "platform/x11/X11WindowState.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace brelvix::platform {

namespace {

// Asks the X server for a window's _NET_WM_STATE list and looks in it for either maximized atom.
// Each atom lookup and the property read wait for their reply, so one call costs several round
// trips. Replies are allocated with malloc, hence the owner that calls free.
template <typename T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t ExistingAtom(xcb_connection_t* connection, const char* name) {
    // The 1 asks for an existing atom only: an unknown name gives XCB_ATOM_NONE and is not created
    // on the server.
    const TReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

bool X11WindowHeldAlongASide(xcb_connection_t* connection, quint32 window) {
    const xcb_atom_t state = ExistingAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t vertical = ExistingAtom(connection, "_NET_WM_STATE_MAXIMIZED_VERT");
    const xcb_atom_t horizontal = ExistingAtom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ");
    if (state == XCB_ATOM_NONE) {
        return false;
    }
    // Reads from offset 0 at most 32 four-byte units, so 32 atoms, and leaves the property in
    // place.
    const TReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, static_cast<xcb_window_t>(window),
                                                state, XCB_ATOM_ATOM, 0, 32),
                               nullptr),
        &std::free);
    // A window without the property answers with format 0.
    if (!reply || reply->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) {
        // Either atom is enough, so a window maximized both ways counts too.
        if (atoms[i] != XCB_ATOM_NONE && (atoms[i] == vertical || atoms[i] == horizontal)) {
            return true;
        }
    }
    return false;
}

} // namespace brelvix::platform
