#include "bench_calc/CalculationError.h"
#include "cli/BatchMode.h"
#include "cli/BenchAnswer.h"
#include "cli/BenchCommandLine.h"
#include "cli/CommandLine.h"
#include "cli/UnitAlias.h"
#include "cli/WeightLookup.h"
#include "compounds/CompoundFile.h"
#include "compounds/CompoundFilePlace.h"
#include "compounds/TextView.h"
#include "compounds/WeightText.h"
#include "conversion/NumberText.h"
#include "conversion/ProgramError.h"
#include "conversion/ResultLine.h"
#include "conversion/UnitCatalogue.h"
#include "conversion/Utf8.h"

#include <clocale>
#include <cstdio>

using namespace brelvix;
using namespace brelvix::cli;

namespace {

int UsageError(const std::string& reason) {
    std::fprintf(stderr, "brelvix-cli: %s\n\n%s", reason.c_str(), UsageText());
    return 2;
}

// The weight text the window's field would hold: the stored weight in its six-decimal
// form, or the default size for the nucleic acids.
std::variant<std::u16string, int> WeightFromFile(const TCommandLine& command) {
    if (!GetNucleicAcidType(command.name).empty()) {
        return std::u16string(*NucleicAcidCatalogue().defaultWeightText);
    }
    QString path;
    TCompoundTable table;
    try {
        path = command.databasePath ? ToQString(*command.databasePath) : LocateCompoundFile();
        LoadCompoundFile(path, table);
    } catch (const TProgramError& e) {
        std::fprintf(stderr, "brelvix-cli: %s\n", e.what());
        return 2;
    }
    const TWeightLookup found = LookUpWeight(table, ToQString(command.name));
    if (found.mw) {
        return StoredWeightText(*found.mw);
    }
    std::fprintf(stderr, "brelvix-cli: no compound named \"%s\" in %s\n",
                 ToUtf8(command.name).c_str(), path.toLocal8Bit().constData());
    if (!found.closeNames.isEmpty()) {
        std::fprintf(stderr, "Close names:\n");
        for (const QString& name : found.closeNames) {
            std::fprintf(stderr, "  %s\n", name.toUtf8().constData());
        }
    }
    return 2;
}

int RunSingle(const TCommandLine& command) {
    std::u16string weight;
    if (command.weight) {
        weight = *command.weight;
    } else {
        const auto fromFile = WeightFromFile(command);
        if (const int* exitCode = std::get_if<int>(&fromFile)) {
            return *exitCode;
        }
        weight = std::get<std::u16string>(fromFile);
    }
    const TResult result =
        ComputeResult(command.name, command.amount, weight, ResolveUnitAlias(command.sourceUnit),
                      ResolveUnitAlias(command.targetUnit));
    std::printf("%s\n", ToUtf8(result.line).c_str());
    return result.status == TResultStatus::Value ? 0 : 1;
}

// One bench calculation: its line on standard output, or its error on standard error.
int RunBenchCommand(const TBenchCommand& command) {
    TCompoundFiles files;
    try {
        std::printf("%s\n", ToUtf8(AnswerBenchCommand(command, files)).c_str());
        return 0;
    } catch (const TCalculationError& e) {
        std::fprintf(stderr, "brelvix-cli: error: %s\n", e.what());
        return 1;
    } catch (const TProgramError& e) {
        std::fprintf(stderr, "brelvix-cli: %s\n", e.what());
        return 2;
    }
}

// Every line of standard input as one calculation of the command's subcommand.
int RunBenchBatch(const TBenchCommand& commandLine) {
    TCompoundFiles files;
    const long rejected =
        RunLines(stdin, stdout, stderr, [&](std::u16string_view line) -> TLineAnswer {
            const auto command = BenchCommandFromFields(commandLine, SplitFields(line));
            if (const auto* reason = std::get_if<std::string>(&command)) {
                return *reason;
            }
            try {
                return AnswerBenchCommand(std::get<TBenchCommand>(command), files);
            } catch (const TCalculationError& e) {
                return std::string("error: ") + e.what();
            } catch (const TProgramError& e) {
                return std::string(e.what());
            }
        });
    return rejected > 0 ? 1 : 0;
}

int RunBench(const QStringList& arguments) {
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    const auto parsed = ParseBenchCommandLine(arguments.front().toStdString(), arguments.mid(1));
    if (const auto* reason = std::get_if<std::string>(&parsed)) {
        return UsageError(*reason);
    }
    const TBenchCommand& command = std::get<TBenchCommand>(parsed);
    return command.batch ? RunBenchBatch(command) : RunBenchCommand(command);
}

} // namespace

int main(int argc, char** argv) {
    // The compound file is read in the locale's code set; number texts never depend on it.
    std::setlocale(LC_ALL, "");
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    if (!arguments.isEmpty() && IsBenchSubcommand(arguments.front())) {
        return RunBench(arguments);
    }
    const auto parsed = ParseCommandLine(arguments);
    if (const auto* reason = std::get_if<std::string>(&parsed)) {
        return UsageError(*reason);
    }
    const TCommandLine& command = std::get<TCommandLine>(parsed);
    switch (command.mode) {
    case TCommandLine::TMode::Help:
        std::fputs(UsageText(), stdout);
        return 0;
    case TCommandLine::TMode::Batch:
        return RunBatch(stdin, stdout, stderr) > 0 ? 1 : 0;
    case TCommandLine::TMode::Single:
        break;
    }
    return RunSingle(command);
}
