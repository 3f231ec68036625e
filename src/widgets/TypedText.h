// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

class QKeyEvent;

namespace brelvix {

// The text a key press would type into a line edit: empty for Tab, Return, Escape,
// Backspace, keys without a character and the Ctrl shortcuts (copy, paste, undo ...).
// Alt and Super chords type their character like the plain key.
QString TypedText(const QKeyEvent& event);

} // namespace brelvix
