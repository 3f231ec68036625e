// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/LabForm.h"

#include "labcalc/FormAnswer.h"
#include "labcalc/FormEntries.h"
#include "labcalc/NucleicAcidAmount.h"
#include "labcalc/SingleFormAnswers.h"

#include <algorithm>

namespace brelvix {

namespace {

using F = TLabForm;
using D = TField;
using FK = TFieldKind;
using K = TQuantityKind;

// Holds the table of lab calculations: an entry built here for five of the forms, entries fetched
// from functions in the forms namespace for the rest, and the lookups over them. An entry is
// written as one brace list, and MakeFormDefinition derives its positional fields and options from
// its field list. Definitions gathers pointers to the entries in TLabForm order, so DefinitionOf
// can index by enumerator while FindSubcommand searches by name. A caller then goes from the entry
// to a field with FindOption or Spec, and to the calculation through its answer pointer. The
// entries are function-local statics, built on first use and constant afterwards.
constexpr TQuantityKinds kMasses = {K::Mass};

// Adapts a calculation that needs only the inputs to the two-parameter TFormAnswerFunction type.
// The compound weights are left unnamed because they are not used, in step with the false for
// readsCompoundFile in this form's entry.
TFormResult AnswerFormulaWeight(const TFormInputs& inputs, const TCompoundWeightSource&) {
    return forms::AnswerFormulaWeight(inputs);
}
// The same adaptation for nucleic acids: the weight per unit of length comes from the form's own
// fields, so the weight source is dropped here.
TFormResult AnswerNucleicAcid(const TFormInputs& inputs, const TCompoundWeightSource&) {
    return forms::AnswerNucleicAcid(inputs);
}

// The one entry here with an empty subcommand and an empty title. Its fields carry no labels or
// first texts either, since those serve a window page and this form has none.
const TFormDefinition& Conversion() {
    // The braces fill TFormDefinition in member order, so a value left out or swapped shifts the
    // meaning of those after it. The two empty lists stand for positional and options, which
    // MakeFormDefinition fills. A unit list such as kConcentrationKinds is stored by address and
    // must outlive the entry.
    static const TFormDefinition form = MakeFormDefinition(
        {F::Conversion,
         "",
         {},
         "NAME AMOUNT FROM TO",
         {},
         true,
         {},
         {{D::Name, FK::Name, true},
          {D::Amount, FK::Number, true},
          {D::From, FK::Unit, true, &kConcentrationKinds},
          {D::To, FK::Unit, true, &kConcentrationKinds},
          {D::Mw, FK::MolarMass}},
         "NAME AMOUNT FROM TO [--mw WEIGHT] [--db FILE] [--json]",
         "The first form prints the result line as the Brelvix window shows it, for NAME\n"
         "with AMOUNT converted from the unit FROM to the unit TO, e.g.\n"
         "  brelvix-cli NaCl 1 g/l M --mw 58.44\n"
         "A compound converts between the g/l family, % and the M family, the window's DNA\n"
         "entries between the g and the moles family. WEIGHT is the molecular weight in\n"
         "g/mol, or the size in base pairs for the DNA entries (default 1000). Without --mw\n"
         "a compound's weight is taken from the window's compound file (compounds.txt\n"
         "beside this program, or ~/.local/share/brelvix/compounds.txt for an installed\n"
         "one), or from FILE given with --db. With --verbose, a compound file on a network\n"
         "or FUSE file system is noted on standard error: locking there depends on the\n"
         "server.\n",
         &forms::AnswerConversion});
    return form;
}

// Its single field is positional, so the derived option list is empty and FindOption finds nothing
// for this form.
const TFormDefinition& FormulaWeight() {
    static const TFormDefinition form = MakeFormDefinition(
        {F::FormulaWeight,
         "mw",
         {},
         "FORMULA",
         {},
         false,
         u"&Formula weight",
         {{D::Formula, FK::Formula, true, {}, {}, u"F&ormula:", u"NaCl"}},
         "mw FORMULA [--json]",
         "the formula weight in g/mol from the standard atomic weights (IUPAC\n"
         "2021, five figures): element symbols with counts (also as subscripts,\n"
         "H₂O), D and T for hydrogen-2 and -3, (), [] and {} groups, hydrate\n"
         "parts after \"·\", \"⋅\", \"∙\", \"•\", \".\" or \"*\" with a coefficient\n"
         "that may be a decimal or ½ (CaSO4·0.5H2O, CaSO4·½H2O, CuSO4·.5H2O),\n"
         "a charge at the end (NH4+, SO4^2-, CO3²⁻), for which the electron's\n"
         "mass is subtracted or added. The line shows the formula as read,\n"
         "each hydrate dot as \"·\". An element without a standard atomic weight\n"
         "is read with its mass number, and Ac, Ts, Pr, Ar and Am (also\n"
         "abbreviations of groups) as elements; each is named in a note on\n"
         "standard error.\n"
         "  brelvix-cli mw CuSO4·5H2O",
         &AnswerFormulaWeight});
    return form;
}

// The derived positional order is name, amount, unit, volume; the options are mw, formula, purity
// and the mass unit. The synopsis and usage are plain texts that must be kept in step with that
// order by hand.
const TFormDefinition& Weigh() {
    // MassUnit shares the option name "to" with the To field, so it is given the widget name
    // "massUnit" of its own. Its unit list, kMasses, admits masses only. The unit of the amount
    // has no label because it is shown beside the Amount field.
    static const TFormDefinition form = MakeFormDefinition(
        {F::Weigh,
         "weigh",
         {},
         "NAME AMOUNT UNIT VOLUME",
         {},
         true,
         u"&Weigh",
         {{D::Name, FK::Name, true},
          {D::Amount, FK::Number, true, {}, {}, u"Concen&tration:", u"1"},
          {D::Unit, FK::Unit, true, &kConcentrationKinds, {}, {}, u"M", {}, D::Amount},
          {D::Volume, FK::Volume, true, {}, {}, u"&Volume:", u"1", {}, {}, u"l"},
          {D::Mw, FK::MolarMass},
          {D::Formula, FK::Formula},
          {D::Purity, FK::Purity, false, {}, {}, u"&Purity [%]:"},
          {D::MassUnit,
           FK::Unit,
           false,
           &kMasses,
           {},
           u"Mass &in:",
           {},
           u"Empty: the unit that suits the mass",
           {},
           {},
           "massUnit"}},
         "weigh NAME AMOUNT UNIT VOLUME [--mw W | --formula F] [--purity P]\n"
         "                    [--to MASSUNIT] [--db FILE] [--json]",
         "the mass to dissolve in VOLUME for AMOUNT UNIT (g/l family, %, M\n"
         "family), divided by P/100 for a purity P in percent (\"98\" or \"98%\"; a\n"
         "P of at most 1 only with \"%\"), which the line then names (\"at 98 %\n"
         "purity\"); in MASSUNIT, else the largest of g, mg, µg, ng, pg, fg, ag in\n"
         "which it prints as at least 1.\n"
         "  brelvix-cli weigh NaCl 150 mM 500ml --mw 58.44",
         &forms::AnswerWeigh});
    return form;
}

// Stock, target and their two units name Dilution as the field that replaces them. Of the six
// positional fields, a call with a dilution therefore keeps two, the name and the volume, which is
// the second usage line.
const TFormDefinition& Dilute() {
    // The empty braces in the longer field entries hold the places of defaulted members, so that
    // the last value reaches leftOutWith. The false before D::Dilution is the needed flag.
    static const TFormDefinition form = MakeFormDefinition(
        {F::Dilute,
         "dilute",
         {},
         "NAME STOCK UNIT TARGET UNIT VOLUME",
         {},
         true,
         u"&Dilute",
         {{D::Name, FK::Name, true},
          {D::Stock,
           FK::Number,
           true,
           {},
           {},
           u"Stoc&k:",
           u"1",
           {},
           {},
           {},
           {},
           false,
           D::Dilution},
          {D::StockUnit,
           FK::Unit,
           true,
           &kDilutionKinds,
           {},
           {},
           u"M",
           {},
           D::Stock,
           {},
           {},
           false,
           D::Dilution},
          {D::Target,
           FK::Number,
           true,
           {},
           {},
           u"Tar&get:",
           u"100",
           {},
           {},
           {},
           {},
           false,
           D::Dilution},
          {D::TargetUnit,
           FK::Unit,
           true,
           &kDilutionKinds,
           {},
           {},
           u"mM",
           {},
           D::Target,
           {},
           {},
           false,
           D::Dilution},
          {D::Volume, FK::Volume, true, {}, {}, u"&Volume:", u"1", {}, {}, u"l"},
          {D::Mw, FK::MolarMass},
          {D::Formula, FK::Formula},
          {D::Density,
           FK::Density,
           false,
           {},
           {},
           u"Densit&y:",
           {},
           u"For a stock in % w/w only: its density (1.19 g/ml for 37 % HCl at 20 °C)",
           {},
           u"g/ml"},
          {D::Dilution,
           FK::Dilution,
           false,
           {},
           {},
           u"Dilut&ion:",
           {},
           u"Empty: from stock and target. In their place: 1:10 (one part stock in ten in all) "
           u"or 1+9"}},
         "dilute NAME STOCK UNIT TARGET UNIT VOLUME [--mw W | --formula F]\n"
         "                     [--density D] [--db FILE] [--json]\n"
         "  brelvix-cli dilute NAME VOLUME --dilution 1:10|1+9|10 [--json]",
         "the volumes of stock and diluent that make VOLUME at the target\n"
         "concentration; stock and target may be of different unit families, or\n"
         "both folds of the working strength (50 X to 1 X). A stock in % w/w needs\n"
         "its density D with its unit (--density 1.19 g/ml), which the line names.\n"
         "Stock and target that differ by at most 2^-50 (about 8.9e-16) of the\n"
         "larger are equal: all stock, no diluent. With --dilution, one part stock\n"
         "in ten parts in all (1:10), one part stock and nine of diluent (1+9), or\n"
         "the factor alone (10, as a260 --dilution 10) in place of the\n"
         "concentrations. Each volume is written in the largest of l, ml, µl, nl,\n"
         "pl, fl in which it is at least 1 (2 µl, not 0.002 ml).\n"
         "  brelvix-cli dilute NaCl 1 M 150 mM 50ml\n"
         "  brelvix-cli dilute TAE 50 X 1 X 1l\n"
         "  brelvix-cli dilute HCl 37 %w/w 1 M 500ml --density 1.19 g/ml --formula HCl\n"
         "  brelvix-cli dilute PBS 500ml --dilution 1:10",
         &forms::AnswerDilute});
    return form;
}

// From and To are both positional and take the same unit kinds, but only From is shown beside the
// amount; To has a label of its own.
const TFormDefinition& NucleicAcid() {
    // Length is an option for the tool, yet the true at the end of its entry sets needed, so an
    // empty window field is reported as missing. For Type the first choice is the default, and the
    // first text shown, dsDNA, agrees with it.
    static const TFormDefinition form = MakeFormDefinition(
        {F::NucleicAcid,
         "dna",
         {},
         "AMOUNT FROM TO",
         {},
         false,
         u"&Nucleic acids",
         {{D::Amount, FK::Number, true, {}, {}, u"A&mount:", u"1"},
          {D::From, FK::Unit, true, &kNucleicAcidKinds, {}, {}, u"µg", {}, D::Amount},
          {D::To, FK::Unit, true, &kNucleicAcidKinds, {}, u"T&o:", u"pmoles"},
          {D::Length,
           FK::WholeNumber,
           false,
           {},
           {},
           u"&Length [bp or nt]:",
           u"1000",
           {},
           std::nullopt,
           {},
           {},
           true},
          {D::Type, FK::Choice, false, {}, {u"dsDNA", u"ssDNA", u"RNA"}, u"T&ype:", u"dsDNA"},
          {D::Volume, FK::Volume, false, {}, {}, u"&Volume:", {}, {}, {}, u"µl"},
          {D::Factor,
           FK::Number,
           false,
           {},
           {},
           u"Factor [g/mol &per unit]:",
           {},
           u"Empty: the usual weight per unit of the type"}},
         "dna AMOUNT FROM TO --length N [--type dsDNA|ssDNA|RNA] [--factor F]\n"
         "                  [--volume VOLUME] [--json]",
         "converts a nucleic acid of N base pairs (nucleotides for ssDNA and RNA;\n"
         "a whole number) between mass (g), amount (moles), mass and molar\n"
         "concentration (g/l, M), copies and copies/µl, with F g/mol per unit of\n"
         "length (616 dsDNA, the default; 308 ssDNA; 321.47 RNA), which the line\n"
         "names (\"dsDNA 200 bp at 616 g/mol per bp: ...\"); --volume links an\n"
         "amount with a concentration.\n"
         "  brelvix-cli dna 10 ng/µl nM --length 200",
         &AnswerNucleicAcid});
    return form;
}

// In the order of TLabForm.
const std::array<const TFormDefinition*, 13>& Definitions() {
    // DefinitionOf indexes this array by the enumerator's value, so a new form must go at the same
    // place here as in TLabForm. Weigh, for example, has the value 2 and is the third pointer. The
    // size is written out: with fewer initializers than 13 the last pointers would be null, and
    // the loops below dereference each one.
    static const std::array<const TFormDefinition*, 13> definitions = {
        &Conversion(),
        &FormulaWeight(),
        &Weigh(),
        &Dilute(),
        &NucleicAcid(),
        &forms::OligoForm(),
        &forms::A260Form(),
        &forms::ResuspendForm(),
        &forms::MeltingTemperatureForm(),
        &forms::LigateForm(),
        &forms::SerialForm(),
        &forms::StockForm(),
        &forms::RecipeForm()};
    return definitions;
}

// Indexed by the value of TField, so the order must match the enumeration exactly. A missing name
// would still compile, shifting the later names and leaving an empty one at the end. "to" stands
// at index 3 for To and at index 13 for MassUnit, so a name identifies a field only within one
// form.
constexpr std::array<std::string_view, static_cast<std::size_t>(TField::Count)> kFieldNames = {
    "name",     "amount",    "from",        "to",         "formula", "unit",   "volume",
    "stock",    "stockUnit", "target",      "targetUnit", "mw",      "purity", "to",
    "length",   "type",      "factor",      "sequence",   "rna",     "end",    "a260",
    "dilution", "path",      "method",      "na",         "k",       "tris",   "mg",
    "dntp",     "oligo",     "primer",      "conditions", "vector",  "insert", "ratio",
    "steps",    "density",   "densityUnit", "strength",   "recipe"};

// Compares an ASCII name with UTF-16 text unit by unit, without converting either. Case counts:
// "MW" does not match "mw".
bool SameText(std::string_view a, std::u16string_view b) {
    // Passing both ends makes texts of different length unequal, so a mere beginning such as "dil"
    // does not match "dilute".
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace

// The field must be a real one: Count equals the size of the table and would index past its end.
std::string_view FieldName(TField field) {
    return kFieldNames[static_cast<std::size_t>(field)];
}

// Searches the form's fields in order and returns the first match. The pointer leads into the
// definition's own vector, so it holds only as long as that definition lives and its fields are
// unchanged.
const TFieldSpec* TFormDefinition::Spec(TField field) const {
    for (const TFieldSpec& spec : fields) {
        if (spec.field == field) {
            return &spec;
        }
    }
    return nullptr;
}

// Works on its own copy of the entry and splits the fields by their positional flag, keeping their
// order within each group. The field list thus fixes the order in which positional arguments are
// expected.
TFormDefinition MakeFormDefinition(TFormDefinition definition) {
    // Both lists are emptied first, so whatever the brace list held for them is discarded and
    // cannot double the derived entries.
    definition.positional.clear();
    definition.options.clear();
    for (const TFieldSpec& spec : definition.fields) {
        (spec.positional ? definition.positional : definition.options).push_back(spec.field);
    }
    return definition;
}

// A direct index without a range check: the form must be one of the TLabForm enumerators.
const TFormDefinition& DefinitionOf(TLabForm form) {
    return *Definitions()[static_cast<std::size_t>(form)];
}

// The span views the static array inside Definitions, so it stays valid after the call and its
// pointers can be kept.
std::span<const TFormDefinition* const> FormDefinitions() {
    return Definitions();
}

const TFormDefinition* FindSubcommand(std::u16string_view name) {
    for (const TFormDefinition* definition : Definitions()) {
        // The conversion's empty subcommand is skipped; otherwise an empty name would equal it and
        // select the conversion.
        if (!definition->subcommand.empty() && SameText(definition->subcommand, name)) {
            return definition;
        }
    }
    return nullptr;
}

// Searches the options of this one form, so a positional field is not found by its name. "to"
// gives MassUnit for weigh but nothing for dna, where To is positional.
std::optional<TField> FindOption(const TFormDefinition& definition, std::u16string_view name) {
    for (const TField option : definition.options) {
        if (SameText(FieldName(option), name)) {
            return option;
        }
    }
    return std::nullopt;
}

} // namespace brelvix
