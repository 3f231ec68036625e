#pragma once

#include "cli/BenchCommandLine.h"
#include "compounds/CompoundTable.h"

#include <QString>
#include <map>
#include <memory>
#include <string>

namespace brelvix::cli {

// Compound files read once for all the calculations of a run.
class TCompoundFiles {
public:
    // The table of the file at path; throws the load's error.
    const TCompoundTable& At(const QString& path);

private:
    std::map<QString, std::unique_ptr<TCompoundTable>> tables_;
};

// The output line of one bench calculation. Throws TUsageError for input that is not what
// the subcommand asks for, TCalculationError for a calculation without a sound answer.
std::u16string AnswerBenchCommand(const TBenchCommand& command, TCompoundFiles& files);

} // namespace brelvix::cli
