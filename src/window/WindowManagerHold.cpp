// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "window/WindowManagerHold.h"

#include <QGuiApplication>
#include <QWidget>

#if BRELVIX_X11
#include "platform/x11/X11WindowState.h"
#endif

namespace brelvix {

bool WindowManagerHoldsASide(const QWidget& window) {
#if BRELVIX_X11
    // Only Qt's own X11 platform: others may offer the interface without a connection.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window.isWindow() ||
        !window.testAttribute(Qt::WA_WState_Created)) {
        return false;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    auto* connection = x11 ? x11->connection() : nullptr;
    return connection &&
           platform::X11WindowHeldAlongASide(connection, static_cast<quint32>(window.winId()));
#else
    // Elsewhere the window system tells no such state; the window is then free.
    Q_UNUSED(window);
    return false;
#endif
}

} // namespace brelvix
