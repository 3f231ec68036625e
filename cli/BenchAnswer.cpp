#include "cli/BenchAnswer.h"

#include "bench_calc/FormulaWeight.h"
#include "compounds/CompoundFile.h"
#include "conversion/NumberText.h"

namespace brelvix::cli {

namespace {

std::u16string Number(double value) {
    return FormatGeneralNumber(value);
}

std::u16string AnswerFormulaWeight(const TBenchCommand& command) {
    const std::u16string& formula = command.positional[0];
    return formula + u"\t=\t" + Number(FormulaWeight(formula)) + u" g/mol";
}

} // namespace

const TCompoundTable& TCompoundFiles::At(const QString& path) {
    auto& table = tables_[path];
    if (!table) {
        auto loaded = std::make_unique<TCompoundTable>();
        LoadCompoundFile(path, *loaded);
        table = std::move(loaded);
    }
    return *table;
}

std::u16string AnswerBenchCommand(const TBenchCommand& command, TCompoundFiles& files) {
    (void)files;
    return AnswerFormulaWeight(command);
}

} // namespace brelvix::cli
