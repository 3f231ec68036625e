#pragma once

#include <string>
#include <string_view>

namespace brelvix {

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD. Used where a message leaves as bytes.
std::string ToUtf8(std::u16string_view text);

} // namespace brelvix
