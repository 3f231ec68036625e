// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/Announcer.h"

#include <QAccessible>

namespace brelvix {

TAnnouncer::TAnnouncer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Not in a layout: one pixel in the corner, under whatever is there.
    setGeometry(0, 0, 1, 1);
    hide();
}

void TAnnouncer::Announce(const QString& text) {
    text_ = text;
    // Hidden and shown again, so that the same text said twice is heard twice.
    hide();
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    show();
}

} // namespace brelvix
