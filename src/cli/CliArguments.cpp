// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "cli/CliArguments.h"

#include "conversion/Utf8.h"
#include "labcalc/LabUnit.h"

#include <algorithm>
#include <array>
#include <functional>
#include <span>

namespace brelvix::cli {

namespace {

// Turns an argument list, or the TAB-separated fields of one batch line, into field and text pairs
// that a form can calculate with. Control starts at FormWordIndex, which picks the form;
// ParseCliArguments then collects options and positional texts in one pass and matches the texts
// to fields at the end. AddLineFields does the same for a batch line on top of inputs the caller
// has already filled. Both paths share PositionalFields, MatchPositional and CountError, and both
// read options first, because an option may remove positional fields. Faults come back as message
// text.
std::string FormName(const TFormDefinition& definition) {
    return definition.subcommand.empty() ? std::string("the conversion")
                                         : std::string(definition.subcommand);
}

std::string CountError(const TFormDefinition& definition, std::size_t found,
                       std::string_view what) {
    return FormName(definition) + " expects " + std::string(definition.synopsis) + ", got " +
           std::to_string(found) + " " + std::string(what);
}

bool IsWeightOption(TField field) {
    return field == TField::Mw || field == TField::Formula;
}

bool IsUnitField(const TFormDefinition& definition, TField field) {
    const TFieldSpec* spec = definition.Spec(field);
    return spec && spec->kind == TFieldKind::Unit;
}

// An option that is given by its name alone (--rna).
bool IsFlag(const TFormDefinition& definition, TField field) {
    const TFieldSpec* spec = definition.Spec(field);
    return spec && spec->kind == TFieldKind::Flag;
}

// The form's positional fields, without those that a given option replaces (dilute's
// concentrations beside --dilution).
std::vector<TField> PositionalFields(const TFormDefinition& definition,
                                     const std::function<bool(TField)>& given) {
    // The form's order is kept, since MatchPositional pairs texts with fields by position. A field
    // without a spec, or whose spec names no replacing option, stays in.
    std::vector<TField> fields;
    for (const TField field : definition.positional) {
        const TFieldSpec* spec = definition.Spec(field);
        if (!spec || !spec->leftOutWith || !given(*spec->leftOutWith)) {
            fields.push_back(field);
        }
    }
    return fields;
}

// "dilute expects NAME STOCK UNIT ...", or with fields left out "dilute with --dilution
// expects NAME VOLUME".
std::string CountError(const TFormDefinition& definition, const std::vector<TField>& fields,
                       std::size_t found, std::string_view what) {
    // Equal sizes mean that no field was left out, so the form's fixed synopsis is still right.
    // Otherwise the expected list is built from the fields that remain.
    if (fields.size() == definition.positional.size()) {
        return CountError(definition, found, what);
    }
    std::string expected;
    std::string with;
    for (const TField field : fields) {
        std::string name(FieldName(field));
        // Only a to z are raised, so the message does not depend on the locale.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
        expected += (expected.empty() ? "" : " ") + name;
    }
    // A shorter list means that some positional field gave way to an option, and that field's spec
    // holds the option's name for the message.
    for (const TField field : definition.positional) {
        const TFieldSpec* spec = definition.Spec(field);
        if (spec && spec->leftOutWith) {
            with = "--" + std::string(FieldName(*spec->leftOutWith));
        }
    }
    return FormName(definition) + " with " + with + " expects " + expected + ", got " +
           std::to_string(found) + " " + std::string(what);
}

// An option's value that is a number alone, followed by a unit it takes ("--density 1.19
// g/ml"): the two as one value, as they are typed on the bench.
bool TakesUnitApart(const TFormDefinition& definition, TField option, const QString& value,
                    const QString& next) {
    // The next argument is taken only when the option is a density or a path length, the value is
    // a number to its last character and the next text is a known unit. "1.19g/ml" already carries
    // its unit and takes nothing more, and a following argument that is no unit stays positional.
    const TFieldSpec* spec = definition.Spec(option);
    if (!spec || (spec->kind != TFieldKind::Density && spec->kind != TFieldKind::PathLength) ||
        next.startsWith(QLatin1String("--"))) {
        return false;
    }
    const std::u16string number = value.trimmed().toStdU16String();
    return !number.empty() && LabNumberLength(number) == number.size() &&
           FindLabUnit(next.toStdU16String()).has_value();
}

// The form's positional fields matched to the texts given for them, into `matched`. Where the
// texts are short of one per field, a value glued to its unit ("150mM", "1M") fills a number
// field and the unit field after it, as "150 mM" would. False when they do not match.
template <std::size_t N>
bool MatchPositional(const TFormDefinition& definition, const std::vector<TField>& fields,
                     std::span<const std::u16string_view> texts,
                     std::array<std::pair<TField, std::u16string_view>, N>& matched) {
    // With fields number, unit, volume and texts "150mM", "10ml", one text is missing: the first
    // splits into "150" and "mM", `missing` drops to 0, and "10ml" goes to the volume whole. When
    // no text is missing nothing is split, so a text that merely looks glued reaches its field as
    // typed. `matched` is written without a bounds check, so `fields` may hold at most N entries.
    std::size_t missing = fields.size() > texts.size() ? fields.size() - texts.size() : 0;
    std::size_t next = 0;
    std::size_t count = 0;
    for (std::size_t k = 0; k < fields.size() && next < texts.size(); ++k) {
        if (missing > 0 && k + 1 < fields.size() && IsUnitField(definition, fields[k + 1]) &&
            !IsUnitField(definition, fields[k])) {
            // A text that does not split falls through and fills the number field whole; `missing`
            // stays as it is, so a later number and unit pair can still make up for it.
            if (const auto glued = SplitGluedValue(texts[next])) {
                matched[count++] = {fields[k], glued->number};
                matched[count++] = {fields[++k], glued->unit};
                ++next;
                --missing;
                continue;
            }
        }
        matched[count++] = {fields[k], texts[next++]};
    }
    // Too few texts leave `count` short, and too many leave `next` short of the end; both are a
    // mismatch.
    return count == fields.size() && next == texts.size();
}

// Sizes the arrays that MatchPositional fills, so a form with more positional fields than this
// needs a larger value here.
constexpr std::size_t kMostPositional = 8;

} // namespace

// Pairs are set in the order of `fields`, positional ones before options. The result refers to the
// strings held there, so this command must outlive it and its fields must stay unchanged
// meanwhile.
TFormInputs TCliCommand::Inputs() const {
    TFormInputs inputs;
    for (const auto& [field, text] : fields) {
        inputs.Set(field, text);
    }
    return inputs;
}

// Only options whose length is known without knowing the form can be stepped over here. Any other
// argument ends the search, so a form's name further along is read as an ordinary argument.
std::optional<qsizetype> FormWordIndex(const QStringList& arguments) {
    qsizetype i = 0;
    while (i < arguments.size()) {
        const QString& argument = arguments[i];
        if (FindSubcommand(argument.toStdU16String())) {
            return i;
        }
        if (argument == QLatin1String("--json") || argument == QLatin1String("--batch") ||
            argument.startsWith(QLatin1String("--db="))) {
            ++i;
        } else if (argument == QLatin1String("--db")) {
            // Steps over the file name too, so that in "--db mw" the "mw" is not taken for the
            // form. If the name is absent, the index passes the end and the loop stops.
            i += 2;
        } else {
            break;
        }
    }
    return std::nullopt;
}

std::variant<TCliCommand, std::string> ParseCliArguments(const QStringList& arguments) {
    return ParseCliArguments(arguments, FormWordIndex(arguments));
}

std::optional<TCliCommand> ConversionReadingBefore(const QStringList& arguments) {
    const std::optional<qsizetype> formWord = FormWordIndex(arguments);
    // At index 0 no option precedes the word, so there is no second reading to offer.
    if (!formWord || *formWord == 0) {
        return std::nullopt;
    }
    // Without a form word, the word itself becomes a positional text: in "--json mw 1 M g/l" the
    // "mw" is then the compound's name. A fault in this reading is dropped.
    auto parsed = ParseCliArguments(arguments, std::nullopt);
    if (auto* command = std::get_if<TCliCommand>(&parsed)) {
        return std::move(*command);
    }
    return std::nullopt;
}

// `formWord`, when given, must be the index of an argument that FindSubcommand knows, because the
// definition it returns is dereferenced at once. The first fault met ends the parse; checks that
// depend on several arguments wait until the loop has seen them all.
std::variant<TCliCommand, std::string> ParseCliArguments(const QStringList& arguments,
                                                         std::optional<qsizetype> formWord) {
    TCliCommand command;
    command.definition = formWord ? FindSubcommand(arguments[*formWord].toStdU16String())
                                  : &DefinitionOf(TLabForm::Conversion);
    const TFormDefinition& definition = *command.definition;
    std::vector<std::u16string> positional;
    std::vector<std::string> seen;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (formWord && i == *formWord) {
            continue;
        }
        const QString& argument = arguments[i];
        // Help returns at once, so faults in later arguments are not looked for, while one in an
        // earlier argument has already been returned.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            command.help = true;
            return command;
        }
        // A single dash does not make an option, so a text such as "-5" is kept as a positional
        // value.
        if (!argument.startsWith(QLatin1String("--"))) {
            positional.push_back(argument.toStdU16String());
            continue;
        }
        const qsizetype equals = argument.indexOf(u'=');
        // For "--mw=58.44" the sign is at index 4, which gives a name of 2 characters, "mw".
        // Without a sign the length is -1, which QString::mid takes as the rest of the text.
        const std::u16string name = argument.mid(2, equals < 0 ? -1 : equals - 2).toStdU16String();
        const std::string shown = "--" + ToUtf8(name);
        // Only the name is compared, so "--db=a" followed by "--db b" counts as a repeat.
        if (std::find(seen.begin(), seen.end(), shown) != seen.end()) {
            return shown + " is given twice";
        }
        seen.push_back(shown);
        // These two options are kept in the command, not among the form's fields, so they are
        // handled before the lookup in the definition.
        const bool recipeForm = definition.form == TLabForm::Recipe;
        if (recipeForm && name == u"list") {
            if (equals >= 0) {
                return shown + " takes no value";
            }
            command.list = true;
            continue;
        }
        if (recipeForm && name == u"recipes") {
            if (equals >= 0) {
                command.recipes = argument.mid(equals + 1).toStdU16String();
            } else if (i + 1 < arguments.size()) {
                command.recipes = arguments[++i].toStdU16String();
            } else {
                return shown + " needs a value";
            }
            continue;
        }
        if (name == u"batch" || name == u"json" || name == u"verbose") {
            if (equals >= 0) {
                return shown + " takes no value";
            }
            (name == u"batch"  ? command.batch
             : name == u"json" ? command.json
                               : command.verbose) = true;
            continue;
        }
        const std::optional<TField> option = FindOption(definition, name);
        const bool database = name == u"db" && definition.readsCompoundFile;
        if (!option && !database) {
            return "unknown option " + shown + " for " + FormName(definition);
        }
        std::u16string value;
        // A flag keeps an empty value; its presence in `fields` is what counts.
        if (option && IsFlag(definition, *option)) {
            if (equals >= 0) {
                return shown + " takes no value";
            }
        } else if (equals >= 0) {
            value = argument.mid(equals + 1).toStdU16String();
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i].toStdU16String();
            // `i` already stands on the value here, so the unit is looked for one argument
            // further. "--density 1.19 g/ml" is stored as the single text "1.19 g/ml".
            if (option && i + 1 < arguments.size() &&
                TakesUnitApart(definition, *option, arguments[i], arguments[i + 1])) {
                value += u' ';
                value += arguments[++i].toStdU16String();
            }
        } else {
            return shown + " needs a value";
        }
        if (database) {
            command.database = std::move(value);
        } else {
            command.fields.emplace_back(*option, std::move(value));
        }
    }
    // The repeat check compares names, so it cannot catch two different options that give the same
    // quantity.
    if (std::find(seen.begin(), seen.end(), "--mw") != seen.end() &&
        std::find(seen.begin(), seen.end(), "--formula") != seen.end()) {
        return "--mw and --formula both give the weight; give only one";
    }
    if (command.list) {
        if (!positional.empty() || command.batch || !command.fields.empty()) {
            return "--list takes no recipe, volume or other option";
        }
        return command;
    }
    // Batch mode returns before positional matching. The options collected so far stay in `fields`
    // and become the starting inputs of each line.
    if (command.batch) {
        if (!positional.empty()) {
            return "--batch takes its calculations from standard input only";
        }
        if (definition.form == TLabForm::Conversion && !command.fields.empty()) {
            return "--mw does not go with --batch here: the weight is each line's third field";
        }
        return command;
    }
    // This must follow the loop, because an option that replaces positional fields may be typed
    // after them.
    const std::vector<TField> fields = PositionalFields(definition, [&command](TField option) {
        return std::any_of(command.fields.begin(), command.fields.end(),
                           [option](const auto& given) { return given.first == option; });
    });
    std::array<std::pair<TField, std::u16string_view>, kMostPositional> matched;
    // `texts` and `matched` only view the strings in `positional`, which has to stay unchanged
    // until they are copied into the command below.
    std::vector<std::u16string_view> texts(positional.begin(), positional.end());
    if (positional.size() > kMostPositional ||
        !MatchPositional(definition, fields, texts, matched)) {
        std::string fault = CountError(definition, fields, positional.size(), "argument(s)");
        // "1 L" typed apart gives one argument too many.
        const bool takesVolume =
            std::find(fields.begin(), fields.end(), TField::Volume) != fields.end();
        if (takesVolume && positional.size() == fields.size() + 1) {
            fault += " (a volume is one argument: 500ml, or \"500 ml\" in quotes)";
        }
        const bool takesDensity =
            std::find(fields.begin(), fields.end(), TField::DensityUnit) != fields.end();
        // One argument short in a form with a density unit suggests that the number was typed
        // without its unit.
        if (takesDensity && positional.size() + 1 == fields.size()) {
            fault += " (a density takes its unit: 1.19 g/ml)";
        }
        return fault;
    }
    // Inserting at position k puts the positional fields in front, in their own order, and moves
    // the options behind them.
    for (std::size_t k = 0; k < fields.size(); ++k) {
        command.fields.insert(command.fields.begin() + static_cast<long>(k),
                              {matched[k].first, std::u16string(matched[k].second)});
    }
    return command;
}

// The inputs refer to the characters of `fields`, so the line's text must last as long as they are
// used. After a fault `inputs` may already hold some of the line's options; TLineAnswerer starts
// each line from a fresh copy of the command line's inputs.
std::optional<std::string> AddLineFields(const TFormDefinition& definition,
                                         const std::vector<std::u16string_view>& fields,
                                         TFormInputs& inputs) {
    if (definition.form == TLabForm::Conversion) {
        // Name, amount, weight, source unit, target unit; an amount glued to its unit in four.
        const auto glued = fields.size() == 4 ? SplitGluedValue(fields[1]) : std::nullopt;
        if (fields.size() != 5 && !glued) {
            return "expected 5 TAB-separated fields, found " + std::to_string(fields.size());
        }
        const std::size_t weight = 2;
        inputs.Set(TField::Name, fields[0]);
        inputs.Set(TField::Amount, glued ? glued->number : fields[1]);
        // An empty weight is left unset, not stored as an empty text.
        if (!fields[weight].empty()) {
            inputs.Set(TField::Mw, fields[weight]);
        }
        inputs.Set(TField::From, glued ? glued->unit : fields[3]);
        inputs.Set(TField::To, fields[glued ? 3 : 4]);
        return std::nullopt;
    }
    std::array<std::u16string_view, kMostPositional> positionalTexts;
    std::size_t positional = 0;
    // The options of this line so far.
    std::vector<TField> seenOptions;
    for (const std::u16string_view field : fields) {
        if (!field.starts_with(u"--")) {
            // Fields past the array's end are counted but not stored, so that the message can
            // still give the true number. An empty field is positional too, so a TAB at the end of
            // the line adds one.
            if (positional < positionalTexts.size()) {
                positionalTexts[positional] = field;
            }
            ++positional;
            continue;
        }
        const std::size_t equals = field.find(u'=');
        const std::u16string_view name =
            field.substr(2, equals == field.npos ? field.npos : equals - 2);
        const auto shown = [&] { return "--" + ToUtf8(name); };
        const std::optional<TField> option = FindOption(definition, name);
        if (!option) {
            return "unknown option " + shown() + " for " + FormName(definition);
        }
        const bool flag = IsFlag(definition, *option);
        if (flag && equals != field.npos) {
            return shown() + " takes no value";
        }
        // The value has to sit in the same field as the name, since the next TAB-separated field
        // would be read as positional.
        if (!flag && equals == field.npos) {
            return "option " + shown() + " needs the form " + shown() + "=value";
        }
        const auto& seen = seenOptions;
        // Only this line's options are compared; one that the command line also gave is an
        // override, not a repeat.
        if (std::find(seen.begin(), seen.end(), *option) != seen.end()) {
            return shown() + " is given twice";
        }
        // A line's weight replaces the command line's, whichever option gave either.
        if (IsWeightOption(*option)) {
            if (std::find_if(seen.begin(), seen.end(), IsWeightOption) != seen.end()) {
                return "--mw and --formula both give the weight; give only one";
            }
            // Both are removed because the command line may have used the other option: with
            // --formula there and --mw=58.44 here, setting Mw alone would leave two weights.
            inputs.Remove(TField::Mw);
            inputs.Remove(TField::Formula);
        }
        seenOptions.push_back(*option);
        inputs.Set(*option, flag ? std::u16string_view() : field.substr(equals + 1));
    }
    // `inputs` holds the command line's options as well as this line's, so an option given once
    // for the whole batch also shortens the list of fields expected here.
    const std::vector<TField> positionalFields =
        PositionalFields(definition, [&inputs](TField option) { return inputs.Has(option); });
    std::array<std::pair<TField, std::u16string_view>, kMostPositional> matched;
    // The count is tested first because taking more elements from the span than it holds is
    // undefined behaviour.
    if (positional > positionalTexts.size() ||
        !MatchPositional(definition, positionalFields, std::span(positionalTexts).first(positional),
                         matched)) {
        return CountError(definition, positionalFields, positional, "field(s)");
    }
    for (std::size_t k = 0; k < positionalFields.size(); ++k) {
        inputs.Set(matched[k].first, matched[k].second);
    }
    return std::nullopt;
}

} // namespace brelvix::cli
