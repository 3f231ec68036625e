/*
 * Turns one parsed bench calculation into its output line. AnswerBenchCommand picks the handler by
 * subcommand; the handler reads the typed fields into numbers, units and volumes, runs the
 * calculation and joins the question, an "=" between TABs and the answer. Handlers index the
 * positional fields unchecked, so the command must come from the parser with its field count
 * already verified. Weighing and dilution share ResolveWeight and, through TCompoundFiles, the
 * tables loaded so far.
 */
#include "cli/BenchAnswer.h"

#include "bench_calc/BenchNumber.h"
#include "bench_calc/BenchUnit.h"
#include "bench_calc/CalculationError.h"
#include "bench_calc/Dilution.h"
#include "bench_calc/FormulaWeight.h"
#include "bench_calc/MassToWeigh.h"
#include "bench_calc/NucleicAcidAmount.h"
#include "cli/WeightLookup.h"
#include "compounds/CompoundFile.h"
#include "compounds/CompoundFilePlace.h"
#include "compounds/FileErrors.h"
#include "compounds/TextView.h"
#include "compounds/WeightText.h"
#include "conversion/NumberText.h"
#include "conversion/ResultLine.h"

#include <algorithm>
#include <optional>

namespace brelvix::cli {

namespace {

using K = TQuantityKind;

std::optional<std::u16string> Option(const TBenchCommand& command, const std::string& name) {
    const auto found = command.options.find(name);
    return found == command.options.end() ? std::nullopt : std::optional(found->second);
}

std::u16string Number(double value) {
    return FormatGeneralNumber(value);
}

// The weight for NAME: --mw, else --formula, else the compound file, else NAME as formula.
double ResolveWeight(const TBenchCommand& command, const std::u16string& name,
                     TCompoundFiles& files) {
    if (const auto mw = Option(command, "mw")) {
        return ReadBenchNumber(*mw);
    }
    if (const auto formula = Option(command, "formula")) {
        return FormulaWeight(*formula);
    }
    const auto database = Option(command, "db");
    // Declared outside the try block because the second handler and the final error text use it;
    // it is still empty if locating the file fails.
    QString path;
    const TCompoundTable* table = nullptr;
    try {
        path = database ? ToQString(*database) : LocateCompoundFile();
        table = &files.At(path);
    } catch (const TFileCreateError& e) {
        // File and load errors become usage errors. This one's message is passed on as it is,
        // while the next handler puts the path in front.
        throw TUsageError(e.Message());
    } catch (const TProgramError& e) {
        throw TUsageError(std::u16string(ToU16View(path)) + u": " + e.Message());
    }
    if (const auto stored = LookUpWeight(*table, ToQString(name)).mw) {
        // The weight as the window's field shows it, as the single conversion takes it.
        return ParseLenientNumber(StoredWeightText(*stored));
    }
    // Last resort: the name itself may be a formula. A failure is reported as a missing weight
    // together with the formula error, since the user may have meant a compound name.
    try {
        return FormulaWeight(name);
    } catch (const TCalculationError& e) {
        throw TUsageError(u"no weight for '" + name + u"': not in " +
                          std::u16string(ToU16View(path)) + u", and not a formula (" + e.Message() +
                          u"); give --mw or --formula");
    }
}

std::u16string AnswerFormulaWeight(const TBenchCommand& command) {
    const std::u16string& formula = command.positional[0];
    return formula + u"\t=\t" + Number(FormulaWeight(formula)) + u" g/mol";
}

std::u16string AnswerWeigh(const TBenchCommand& command, TCompoundFiles& files) {
    const std::u16string& name = command.positional[0];
    const std::u16string& amountText = command.positional[1];
    const double amount = ReadBenchNumber(amountText);
    const TBenchUnit unit =
        ReadBenchUnit(command.positional[2], {K::MassConcentration, K::Percent, K::Molarity});
    const TVolume volume = ReadVolume(command.positional[3]);
    std::optional<double> purity;
    if (const auto text = Option(command, "purity")) {
        purity = ReadBenchNumber(*text);
    }
    std::optional<TBenchUnit> massUnit;
    if (const auto text = Option(command, "to")) {
        massUnit = ReadBenchUnit(*text, {K::Mass});
    }
    // The weight is passed as a callable, so the compound file is read, and a missing weight
    // reported, only if the calculation asks for it.
    const TMassToWeigh mass = ComputeMassToWeigh(
        amount, unit, volume, [&] { return ResolveWeight(command, name, files); }, purity,
        massUnit);
    return name + u": " + amountText + u" " + unit.text + u" in " + volume.Text() + u"\t=\t" +
           Number(mass.value) + u" " + mass.unit.text;
}

std::u16string AnswerDilute(const TBenchCommand& command, TCompoundFiles& files) {
    const std::u16string& name = command.positional[0];
    // One list for both concentrations lets stock and target be of different kinds, as in % to mM.
    const std::initializer_list<K> kinds = {K::MassConcentration, K::Percent, K::Molarity};
    const std::u16string& stockText = command.positional[1];
    const double stock = ReadBenchNumber(stockText);
    const TBenchUnit stockUnit = ReadBenchUnit(command.positional[2], kinds);
    const std::u16string& targetText = command.positional[3];
    const double target = ReadBenchNumber(targetText);
    const TBenchUnit targetUnit = ReadBenchUnit(command.positional[4], kinds);
    const TVolume volume = ReadVolume(command.positional[5]);
    const TDilution dilution = ComputeDilution(stock, stockUnit, target, targetUnit, volume,
                                               [&] { return ResolveWeight(command, name, files); });
    // Both result volumes are labelled with the unit of the requested volume: 50 ml at 150 mM from
    // a 1 M stock takes 50 × 0.15 = 7.5 ml stock and 42.5 ml diluent.
    const std::u16string& v = volume.unit.text;
    return name + u": " + stockText + u" " + stockUnit.text + u" to " + targetText + u" " +
           targetUnit.text + u", " + volume.Text() + u"\t=\t" + Number(dilution.stockVolume) +
           u" " + v + u" stock + " + Number(dilution.diluentVolume) + u" " + v + u" diluent";
}

// "dsDNA", "ssDNA" or "RNA", the letters in any case; dsDNA when not given.
std::u16string_view ReadNucleicAcidType(const std::optional<std::u16string>& typed) {
    // The result is one of the literals here, not a view of the typed text, so it stays valid
    // after the caller's temporary optional is gone.
    if (!typed) {
        return u"dsDNA";
    }
    auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    for (const std::u16string_view type : {u"dsDNA", u"ssDNA", u"RNA"}) {
        // The four-iterator form also compares lengths, so "RNA" does not match a longer text that
        // starts with it. "dsdna" comes back as "dsDNA", the spelling that the later comparison
        // for the size label needs.
        if (std::equal(type.begin(), type.end(), typed->begin(), typed->end(),
                       [&](char16_t a, char16_t b) { return upper(a) == upper(b); })) {
            return type;
        }
    }
    throw TUsageError(u"unknown type '" + *typed + u"' (dsDNA, ssDNA or RNA)");
}

std::u16string AnswerNucleicAcid(const TBenchCommand& command) {
    const auto lengthText = Option(command, "length");
    if (!lengthText) {
        throw TUsageError(u"dna needs --length N");
    }
    const double length = ReadBenchNumber(*lengthText);
    const std::u16string_view type = ReadNucleicAcidType(Option(command, "type"));
    // The type gives the default factor and --factor replaces it; the type still decides the
    // label, bp or nt.
    long double factor = NucleicAcidFactor(type);
    if (const auto text = Option(command, "factor")) {
        factor = ReadBenchNumber(*text);
    }
    std::optional<TVolume> volume;
    if (const auto text = Option(command, "volume")) {
        volume = ReadVolume(*text);
    }
    const std::u16string& amountText = command.positional[0];
    const double amount = ReadBenchNumber(amountText);
    const TBenchUnit from = ReadBenchUnit(command.positional[1], kNucleicAcidKinds);
    const TBenchUnit to = ReadBenchUnit(command.positional[2], kNucleicAcidKinds);
    const double value = ConvertNucleicAcid(amount, from, to, length, factor, volume);
    const std::u16string_view size = type == u"dsDNA" ? u" bp: " : u" nt: ";
    return std::u16string(type) + u" " + *lengthText + std::u16string(size) + amountText + u" " +
           from.text + u"\t=\t" + Number(value) + u" " + to.text;
}

} // namespace

const TCompoundTable& TCompoundFiles::At(const QString& path) {
    // The map slot is created first but filled only after a complete load, so a load that throws
    // leaves it null and the next call tries again. The returned reference stays valid as long as
    // this object, since no entry is removed or replaced.
    auto& table = tables_[path];
    if (!table) {
        auto loaded = std::make_unique<TCompoundTable>();
        LoadCompoundFile(path, *loaded);
        table = std::move(loaded);
    }
    return *table;
}

std::u16string AnswerBenchCommand(const TBenchCommand& command, TCompoundFiles& files) {
    if (command.subcommand == "mw") {
        return AnswerFormulaWeight(command);
    }
    if (command.subcommand == "weigh") {
        return AnswerWeigh(command, files);
    }
    if (command.subcommand == "dilute") {
        return AnswerDilute(command, files);
    }
    // Whatever is not matched above is taken as "dna", so a new subcommand needs its own branch
    // before this line.
    return AnswerNucleicAcid(command);
}

} // namespace brelvix::cli
