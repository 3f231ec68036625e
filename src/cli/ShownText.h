// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace brelvix::cli {

// UTF-8 text echoed from the input (a name, a field, a file's path) as the tool shows it in
// a text answer or a message: every control character (C0, DEL, C1) and every
// bidirectional embedding, override or isolate written as an escape ("\x1b", "\u202e"), so
// that no name can move the terminal's cursor, change its colours or turn a line around.
// A TAB stays a TAB where it is the line's own (keepTabs).
void AppendShown(std::string& out, std::string_view utf8, bool keepTabs);
std::string Shown(std::string_view utf8);

// Whether AppendShown would change the text.
bool NeedsShowing(std::string_view utf8, bool keepTabs);

} // namespace brelvix::cli
