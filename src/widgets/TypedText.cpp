// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "widgets/TypedText.h"

#include <QKeyEvent>

namespace brelvix {

QString TypedText(const QKeyEvent& event) {
    // The same test a line edit makes before it inserts a key's text.
    const QString text = event.text();
    if (text.isEmpty()) {
        return {};
    }
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format) {
        return text;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers == Qt::ControlModifier ||
        modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        return {};
    }
    if (first.isPrint() || first.category() == QChar::Other_PrivateUse ||
        (first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate())) {
        return text;
    }
    return {};
}

} // namespace brelvix
