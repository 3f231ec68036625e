#pragma once

#include <QStringList>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace brelvix::cli {

// One bench calculation as typed: a subcommand, its positional fields and its options.
struct TBenchCommand {
    std::string subcommand; // "mw", "weigh", "dilute" or "dna"
    std::vector<std::u16string> positional;
    std::map<std::string, std::u16string> options; // name without the dashes
    bool batch = false;
};

// Whether the first argument names a bench subcommand.
bool IsBenchSubcommand(const QString& argument);

// The subcommand's command line (the arguments after its name): positional fields and
// options as "--name value" or "--name=value". Gives the reason it is not one (a usage
// error) otherwise.
std::variant<TBenchCommand, std::string> ParseBenchCommandLine(const std::string& subcommand,
                                                               const QStringList& arguments);

// One batch line's fields added to the command line's options: positional fields in order,
// options as "--name=value" fields, which override the command line's. The reason otherwise.
std::variant<TBenchCommand, std::string>
BenchCommandFromFields(const TBenchCommand& commandLine,
                       const std::vector<std::u16string_view>& fields);

} // namespace brelvix::cli
