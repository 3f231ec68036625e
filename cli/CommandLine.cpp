#include "cli/CommandLine.h"

namespace brelvix::cli {

namespace {

std::u16string ToU16(const QString& text) {
    return text.toStdU16String();
}

} // namespace

const char* UsageText() {
    return "Usage:\n"
           "  brelvix-cli NAME AMOUNT FROM TO [--mw WEIGHT] [--db FILE]\n"
           "  brelvix-cli --batch < lines\n"
           "  brelvix-cli --help\n"
           "\n"
           "The first form prints the result line as the Brelvix window shows it, for NAME\n"
           "with AMOUNT converted from the unit FROM to the unit TO, e.g.\n"
           "  brelvix-cli NaCl 1 g/l M --mw 58.44\n"
           "Units are written as in the window's lists (\" g/l\", \"mM\", \"µg\") or without the\n"
           "leading blank (\"g/l\", \"M\", \"%\", \"moles\"); \"u\" stands for the micro prefix.\n"
           "WEIGHT is the molecular weight in g/mol, or the size in base pairs for the DNA\n"
           "entries. Without --mw the weight is taken from the window's compound file\n"
           "(compounds.txt beside this program, or ~/.local/share/brelvix/compounds.txt for\n"
           "an installed one), or from FILE given with --db.\n"
           "\n"
           "--batch reads UTF-8 lines of five TAB-separated fields from standard input:\n"
           "  name, amount, weight, source unit, target unit\n"
           "each exactly as the window's fields would hold it (no unit aliases), and writes\n"
           "one result line per input line. A line that is not valid UTF-8 or has another\n"
           "number of fields is reported on standard error and answered with an empty line.\n"
           "\n"
           "Exit status: 0 for a value, 1 when the result is an error text or a batch line\n"
           "was rejected, 2 for a usage error.\n";
}

std::variant<TCommandLine, std::string> ParseCommandLine(const QStringList& arguments) {
    TCommandLine result;
    QStringList positional;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            result.mode = TCommandLine::TMode::Help;
            return result;
        }
        if (argument == QLatin1String("--batch")) {
            result.mode = TCommandLine::TMode::Batch;
        } else if (argument == QLatin1String("--mw") || argument == QLatin1String("--db")) {
            if (i + 1 >= arguments.size()) {
                return argument.toStdString() + " needs a value";
            }
            auto& target = argument == QLatin1String("--mw") ? result.weight : result.databasePath;
            target = ToU16(arguments[++i]);
        } else if (argument.startsWith(QLatin1String("--"))) {
            return "unknown option " + argument.toStdString();
        } else {
            positional << argument;
        }
    }
    if (result.mode == TCommandLine::TMode::Batch) {
        if (!positional.isEmpty() || result.weight) {
            return "--batch takes its input from standard input only";
        }
        return result;
    }
    if (positional.size() != 4) {
        return "expected NAME AMOUNT FROM TO, got " + std::to_string(positional.size()) +
               " argument(s)";
    }
    result.name = ToU16(positional[0]);
    result.amount = ToU16(positional[1]);
    result.sourceUnit = ToU16(positional[2]);
    result.targetUnit = ToU16(positional[3]);
    return result;
}

} // namespace brelvix::cli
