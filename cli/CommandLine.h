#pragma once

#include <QStringList>
#include <optional>
#include <string>
#include <variant>

namespace brelvix::cli {

// What the command line asks for.
struct TCommandLine {
    enum class TMode { Help, Single, Batch };
    TMode mode = TMode::Single;
    std::u16string name, amount, sourceUnit, targetUnit;
    std::optional<std::u16string> weight;       // --mw
    std::optional<std::u16string> databasePath; // --db
};

// The parsed command line, or the reason it is not one (a usage error).
std::variant<TCommandLine, std::string> ParseCommandLine(const QStringList& arguments);

// The text of --help.
const char* UsageText();

} // namespace brelvix::cli
