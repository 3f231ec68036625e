/*
 * Parses bench calculations from two sources, the arguments of a command line and the fields of a
 * batch line, into the same TBenchCommand. Both are checked against one table of subcommands,
 * which gives the number of positional fields and the options allowed. In a batch the parsed
 * command line serves as a template whose options each line inherits and may override. The
 * subcommand passed in must be one that IsBenchSubcommand accepts.
 */
#include "cli/BenchCommandLine.h"

#include "conversion/Utf8.h"

#include <algorithm>
#include <array>

namespace brelvix::cli {

namespace {

struct TSubcommandSpec {
    std::string_view name;
    std::size_t positionalCount;
    std::string_view positionalNames;
    std::vector<std::string_view> options;
};

// A new entry also needs the array size raised and a branch in AnswerBenchCommand.
const std::array<TSubcommandSpec, 4>& Specs() {
    static const std::array<TSubcommandSpec, 4> specs = {{
        {"mw", 1, "FORMULA", {}},
        {"weigh", 4, "NAME AMOUNT UNIT VOLUME", {"mw", "formula", "purity", "to", "db"}},
        {"dilute", 6, "NAME STOCK UNIT TARGET UNIT VOLUME", {"mw", "formula", "db"}},
        {"dna", 3, "AMOUNT FROM TO", {"length", "type", "factor", "volume"}},
    }};
    return specs;
}

// Dereferences the search result directly, so the name must be one from the table.
const TSubcommandSpec& SpecOf(const std::string& subcommand) {
    return *std::find_if(Specs().begin(), Specs().end(),
                         [&](const TSubcommandSpec& spec) { return spec.name == subcommand; });
}

bool TakesOption(const TSubcommandSpec& spec, const std::string& name) {
    return std::find(spec.options.begin(), spec.options.end(), name) != spec.options.end();
}

std::string CountError(const TSubcommandSpec& spec, std::size_t found) {
    return std::string(spec.name) + " expects " + std::string(spec.positionalNames) + ", got " +
           std::to_string(found) + " field(s)";
}

} // namespace

bool IsBenchSubcommand(const QString& argument) {
    return std::any_of(Specs().begin(), Specs().end(), [&](const TSubcommandSpec& spec) {
        return argument == QLatin1String(spec.name.data(), qsizetype(spec.name.size()));
    });
}

std::variant<TBenchCommand, std::string> ParseBenchCommandLine(const std::string& subcommand,
                                                               const QStringList& arguments) {
    const TSubcommandSpec& spec = SpecOf(subcommand);
    TBenchCommand command;
    command.subcommand = subcommand;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--batch")) {
            command.batch = true;
            continue;
        }
        // A single dash does not make an option, so "-5" stays a positional field.
        if (!argument.startsWith(QLatin1String("--"))) {
            command.positional.push_back(argument.toStdU16String());
            continue;
        }
        const qsizetype equals = argument.indexOf(u'=');
        // For "--mw=58.44" the "=" is at index 4, so mid(2, 2) gives "mw" and the value starts at
        // 5. Without "=", the length -1 takes the rest.
        const std::string name = argument.mid(2, equals < 0 ? -1 : equals - 2).toStdString();
        if (!TakesOption(spec, name)) {
            return "unknown option --" + name + " for " + subcommand;
        }
        if (equals >= 0) {
            command.options[name] = argument.mid(equals + 1).toStdU16String();
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like, and stepping i keeps it from
            // being read again as a field.
            command.options[name] = arguments[++i].toStdU16String();
        } else {
            return "--" + name + " needs a value";
        }
    }
    if (command.batch) {
        if (!command.positional.empty()) {
            return "--batch takes its calculations from standard input only";
        }
    } else if (command.positional.size() != spec.positionalCount) {
        return CountError(spec, command.positional.size());
    }
    return command;
}

std::variant<TBenchCommand, std::string>
BenchCommandFromFields(const TBenchCommand& commandLine,
                       const std::vector<std::u16string_view>& fields) {
    const TSubcommandSpec& spec = SpecOf(commandLine.subcommand);
    // Working on a copy keeps one line's options from reaching the next. Its positional list
    // starts empty, because a batch command line with fields of its own was refused.
    TBenchCommand command = commandLine;
    command.batch = false;
    for (const std::u16string_view field : fields) {
        // substr() allows a field shorter than two characters, so an empty field counts as
        // positional.
        if (field.substr(0, 2) != u"--") {
            command.positional.emplace_back(field);
            continue;
        }
        const std::size_t equals = field.find(u'=');
        const std::string name =
            ToUtf8(field.substr(2, equals == field.npos ? field.npos : equals - 2));
        if (equals == field.npos) {
            return "option --" + name + " needs the form --" + name + "=value";
        }
        if (!TakesOption(spec, name)) {
            return "unknown option --" + name + " for " + commandLine.subcommand;
        }
        command.options[name] = std::u16string(field.substr(equals + 1));
    }
    if (command.positional.size() != spec.positionalCount) {
        return CountError(spec, command.positional.size());
    }
    return command;
}

} // namespace brelvix::cli
