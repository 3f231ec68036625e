#include "cli/BatchMode.h"
#include "cli/CommandLine.h"
#include "cli/UnitAlias.h"
#include "conversion/ResultLine.h"
#include "conversion/Utf8.h"

#include <cstdio>

using namespace brelvix;
using namespace brelvix::cli;

namespace {

int UsageError(const std::string& reason) {
    std::fprintf(stderr, "brelvix-cli: %s\n\n%s", reason.c_str(), UsageText());
    return 2;
}

int RunSingle(const TCommandLine& command) {
    if (!command.weight) {
        return UsageError("--mw WEIGHT is required");
    }
    const std::u16string line =
        BuildResultLine(command.name, command.amount, *command.weight,
                        ResolveUnitAlias(command.sourceUnit), ResolveUnitAlias(command.targetUnit));
    std::printf("%s\n", ToUtf8(line).c_str());
    const bool isErrorText = line == kNoCompoundText || line == kMissingParameterText;
    return isErrorText ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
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
