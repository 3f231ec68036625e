#pragma once

namespace brelvix::cli {

// The text of --help.
const char* HelpText();

} // namespace brelvix::cli
