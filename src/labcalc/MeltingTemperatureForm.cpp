// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// tm: the melting temperature of a primer with its complement, by the method and in the
// buffer the user names, each written in the line.
#include "conversion/NumberText.h"
#include "conversion/Utf8.h"
#include "labcalc/CalculationErrors.h"
#include "labcalc/FormAnswer.h"
#include "labcalc/FormEntries.h"
#include "labcalc/FormFields.h"
#include "labcalc/MeltingTemperature.h"
#include "labcalc/PowerOfTen.h"

#include <array>
#include <string>
#include <vector>

namespace brelvix::forms {

namespace {

// Without the option the answer is the nearest-neighbour method. A given name is read against the
// choices listed in the form's own Method field, so that list and the comparisons below have to
// change together.
TTmMethod ReadMethod(const TFormInputs& inputs) {
    if (!inputs.Has(TField::Method)) {
        return TTmMethod::NearestNeighbour;
    }
    const std::u16string_view method = ReadChoice(*MeltingTemperatureForm().Spec(TField::Method),
                                                  inputs.Get(TField::Method), u"method");
    // "nn" has no comparison of its own and falls to the last arm. A choice added to the form's
    // list but not here would be calculated as nearest neighbour without a message.
    return method == u"salt"      ? TTmMethod::Salt
           : method == u"basic"   ? TTmMethod::Basic
           : method == u"wallace" ? TTmMethod::Wallace
                                  : TTmMethod::NearestNeighbour;
}

std::u16string_view MethodText(TTmMethod method) {
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // here when a method is added. NearestNeighbour leaves by break to share the final return,
    // which gives every path a value.
    switch (method) {
    case TTmMethod::Salt:
        return u"salt-adjusted, 81.5 + 0.41·%GC − 675/N + 16.6·log10[Na⁺]";
    case TTmMethod::Basic:
        return u"basic, 64.9 + 41·(G+C − 16.4)/N, Wallace below 14 nt";
    case TTmMethod::Wallace:
        return u"Wallace, 2·(A+T) + 4·(G+C)";
    case TTmMethod::NearestNeighbour:
        break;
    }
    return u"nearest neighbour, SantaLucia 1998";
}

// Ties a form field to the concentration it sets and to the name it prints under. The pointer to
// member lets one loop serve all ions, both when the options are read and when the line is
// written.
struct TIonField {
    TField field;
    double TIonConcentrations::*member;
    std::u16string_view name;
};
// The order of the rows is the order in which the ions appear in the answer line.
constexpr std::array<TIonField, 5> kIons = {{
    {TField::Sodium, &TIonConcentrations::sodium, u"Na⁺"},
    {TField::Potassium, &TIonConcentrations::potassium, u"K⁺"},
    {TField::Tris, &TIonConcentrations::tris, u"Tris"},
    {TField::Magnesium, &TIonConcentrations::magnesium, u"Mg²⁺"},
    {TField::Dntp, &TIonConcentrations::dntp, u"dNTP"},
}};

// "250 nM" in the unit in which it prints as at least 1.
std::u16string StrandText(double molar) {
    // The argument is in mol/l; the unit shown comes back with the value, so number and unit have
    // to be printed from the same result.
    const TWrittenValue written =
        WriteInDisplayUnit({molar, 0}, TQuantityKind::Molarity, true, u"the strand concentration");
    return Written(written.value) + u" " + written.unit;
}

TFormResult AnswerMeltingTemperature(const TFormInputs& inputs, const TCompoundWeightSource&) {
    const TSequence sequence = ReadSequenceField(inputs);
    const TTmMethod method = ReadMethod(inputs);
    // The conditions are built in layers, and the order matters: defaults first, then a named
    // preset, then the single options. With --conditions pcr --mg 2 the magnesium is 2 mM and the
    // other ions stay as the preset has them.
    TTmConditions conditions = DefaultTmConditions();
    if (inputs.Has(TField::Conditions)) {
        const std::u16string_view name =
            ReadChoice(*MeltingTemperatureForm().Spec(TField::Conditions),
                       inputs.Get(TField::Conditions), u"conditions");
        // The choices of this field come from PresetNames, that is from TmPresets, so an accepted
        // name belongs to a preset and the pointer is dereferenced directly.
        const TTmPreset& preset = *FindTmPreset(name);
        // The preset replaces all five ions at once, so the default sodium does not survive beside
        // it. The strands are optional and keep the default when the preset has none.
        conditions.ions = preset.ions;
        if (preset.strands) {
            conditions.strands = *preset.strands;
        }
    }
    for (const TIonField& ion : kIons) {
        if (inputs.Has(ion.field)) {
            // Only the member of this ion is overwritten; an ion without an option keeps what the
            // defaults or the preset gave it.
            conditions.ions.*ion.member = ReadMillimolar(inputs.Get(ion.field)).value;
        }
    }
    // Both options write the same member with a different way of counting. Without this check the
    // one later in the loop below would win silently.
    if (inputs.Has(TField::Oligo) && inputs.Has(TField::Primer)) {
        throw TUsageError(u"--oligo and --primer both give the strand concentration; give "
                          u"only one");
    }
    // At most one of the two is present here, and which one decides the counting. For two strands
    // that differ, 250 nM gives k = 125 nM as --oligo and k = 250 nM as --primer.
    for (const TField field : {TField::Oligo, TField::Primer}) {
        if (inputs.Has(field)) {
            const TMolar strands = ReadMolar(inputs.Get(field));
            conditions.strands = {static_cast<double>(strands.Molar()),
                                  field == TField::Oligo ? TStrandCounting::EachStrand
                                                         : TStrandCounting::PrimerInExcess};
        }
    }
    // Runs only once all layers are in place. Conditions it refuses end the answer here by an
    // exception, before a result is begun.
    const double celsius = MeltingTemperature(sequence, method, conditions);
    TFormResult result;
    result.value = celsius;
    result.unit = u"°C";
    std::u16string& line = result.line;
    // The bases are plain ASCII letters, so copying each char into a char16_t keeps its value. The
    // line shows the sequence as read, without the blanks that were typed.
    line = std::u16string(sequence.bases.begin(), sequence.bases.end());
    line += u": Tm = " + FormatTenths(celsius) + u" °C (" + std::u16string(MethodText(method));
    // Only these two methods use the sodium equivalent. For basic and Wallace the buffer has no
    // influence, so neither the ions nor the equivalent is reported.
    if (method == TTmMethod::NearestNeighbour || method == TTmMethod::Salt) {
        std::u16string ions;
        for (const TIonField& ion : kIons) {
            const double millimolar = conditions.ions.*ion.member;
            // Ions at zero are left out, and the comma is written only after a first entry, as in
            // "50 mM Na⁺, 1.5 mM Mg²⁺". At least one ion is printed, because a sodium equivalent
            // of zero has already thrown for these methods.
            if (millimolar != 0) {
                ions += (ions.empty() ? u"" : u", ") + Written(millimolar) + u" mM " +
                        std::u16string(ion.name);
            }
        }
        line += u"; " + ions;
        result.values.push_back(
            {"sodiumEquivalent", static_cast<double>(SodiumEquivalent(conditions.ions)), u"mM"});
    }
    if (method == TTmMethod::NearestNeighbour) {
        const std::u16string strands = StrandText(conditions.strands.molar);
        // Tested before the counting, because such a sequence takes k = C whichever counting is
        // set; naming the counting would describe a term that was not used.
        if (IsSelfComplementary(sequence)) {
            line += u"; " + strands + u", self-complementary";
        } else if (conditions.strands.counting == TStrandCounting::EachStrand) {
            line += u"; " + strands + u" each strand";
        } else if (conditions.strands.counting == TStrandCounting::PrimerInExcess) {
            line += u"; " + strands + u" primer in excess";
        } else {
            // What remains is AllStrands. Neither --oligo nor --primer sets it, so it can only
            // come from the conditions chosen.
            line += u"; " + strands + u" DNA in all";
        }
    }
    line += u")";
    return result;
}

// The names of the presets, as the choices of --conditions.
std::vector<std::u16string_view> PresetNames() {
    // The views refer to the names in the preset table and do not copy them, so the characters
    // behind that table have to outlive the form that keeps these choices.
    std::vector<std::u16string_view> names;
    for (const TTmPreset& preset : TmPresets()) {
        names.push_back(preset.name);
    }
    return names;
}

// "na50|pcr|primer3", for the usage.
std::string PresetChoices() {
    std::string choices;
    for (const TTmPreset& preset : TmPresets()) {
        if (!choices.empty()) {
            choices += '|';
        }
        choices += ToUtf8(preset.name);
    }
    return choices;
}

// The help's table of the presets, one per name with what it sets, wrapped under itself so
// that a line of the help stays within 80 characters.
std::string PresetTable() {
    // Two blanks, 9 columns of name and 55 of text make at most 66 columns, unless a single word
    // is longer than the text column. Widths count UTF-16 units.
    constexpr std::size_t kNameWidth = 9;
    constexpr std::size_t kTextWidth = 55;
    std::string table;
    for (const TTmPreset& preset : TmPresets()) {
        std::u16string line = u"  " + std::u16string(preset.name);
        // Pads the name so that the text begins in the same column for each preset. resize would
        // also cut a name longer than kNameWidth, so a longer name needs a larger constant.
        line.resize(2 + kNameWidth, u' ');
        std::size_t width = 0;
        std::u16string_view rest = preset.description;
        while (!rest.empty()) {
            const std::size_t blank = rest.find(u' ');
            const std::u16string_view word = rest.substr(0, blank);
            // The extra 1 is the blank before the word: at width 50 a word of 4 fills the 55
            // exactly and stays, one of 5 moves down. The test width > 0 keeps an overlong first
            // word from pushing out an empty line.
            if (width > 0 && width + 1 + word.size() > kTextWidth) {
                table += ToUtf8(line) + "\n";
                line = std::u16string(2 + kNameWidth, u' ');
                width = 0;
            }
            if (width > 0) {
                line += u' ';
                ++width;
            }
            line += word;
            width += word.size();
            // The last word has no blank after it. Without the npos case, blank + 1 would wrap to
            // 0, rest would stay the same and the loop would never end.
            rest = blank == rest.npos ? std::u16string_view() : rest.substr(blank + 1);
        }
        // Writes the line still being filled, which the loop leaves open; a preset with an empty
        // description still gets its name listed.
        table += ToUtf8(line) + "\n";
    }
    return table;
}

} // namespace

// The texts and the form are built once, on the first call, the texts first because the form takes
// them. ReadMethod and AnswerMeltingTemperature call back in here for their field specs, which
// works because they run only when a question is answered, after the form is complete.
const TFormDefinition& MeltingTemperatureForm() {
    static const std::string usage = "tm SEQUENCE [--method nn|salt|basic|wallace]\n"
                                     "                 [--conditions " +
                                     PresetChoices() +
                                     "] [--na C] [--k C] [--tris C]\n"
                                     "                 [--mg C] [--dntp C]\n"
                                     "                 [--oligo C | --primer C] [--json]";
    static const std::string help =
        "the melting temperature of a DNA primer with its complement. nn (the default):\n"
        "nearest neighbours by SantaLucia 1998 (the unified table), its salt correction\n"
        "0.368·(N−1)·ln[Na_eq] on the entropy over the sodium equivalent Na_eq = Na + K\n"
        "+ Tris/2 + 120·√(Mg − dNTP) in mM (no magnesium term when dNTP ≥ Mg), and\n"
        "R·ln k: --oligo C for two strands of C each (k = C/2), --primer C for a primer\n"
        "in excess over its target (k = C); a self-complementary sequence takes k = C.\n"
        "salt: 81.5 + 0.41·%GC − 675/N + 16.6·log10[Na_eq]; basic: 2·(A+T) + 4·(G+C)\n"
        "below 14 nt, else 64.9 + 41·(G+C − 16.4)/N; wallace: 2·(A+T) + 4·(G+C). Ions\n"
        "in mM as a bare number or with a unit (--mg 1.5, --mg 1.5mM), strands always\n"
        "with a unit (--oligo 250nM). Defaults: 50 mM Na⁺, 250 nM of each strand.\n"
        "--conditions sets, before the options given beside it:\n" +
        PresetTable() +
        "The line names the method, every ion that is not zero and the strands; the\n"
        "text gives a tenth of a degree, --json the full value.\n"
        "  brelvix-cli tm AGCTTGCATGCCTGCAGGTC --conditions pcr";
    static const TFormDefinition form = MakeFormDefinition(
        {TLabForm::MeltingTemperature,
         "tm",
         {},
         "SEQUENCE",
         {},
         false,
         u"Melting temperature",
         {{TField::Sequence,
           TFieldKind::Sequence,
           true,
           {},
           {},
           u"Se&quence (5'→3'):",
           u"AGCTTGCATGCCTGCAGGTC"},
          {TField::Method,
           TFieldKind::Choice,
           false,
           {},
           {u"nn", u"salt", u"basic", u"wallace"},
           u"&Method:",
           u"nn"},
          {TField::Conditions,
           TFieldKind::Choice,
           false,
           {},
           PresetNames(),
           u"Cond&itions:",
           {},
           u"Empty: 50 mM Na⁺ and 250 nM of each strand"},
          {TField::Sodium, TFieldKind::Millimolar, false, {}, {}, u"S&odium Na⁺ [mM]:"},
          {TField::Potassium, TFieldKind::Millimolar, false, {}, {}, u"&K⁺ [mM]:"},
          {TField::Tris, TFieldKind::Millimolar, false, {}, {}, u"&Tris [mM]:"},
          {TField::Magnesium, TFieldKind::Millimolar, false, {}, {}, u"M&g²⁺ [mM]:"},
          {TField::Dntp, TFieldKind::Millimolar, false, {}, {}, u"dNT&P [mM]:"},
          {TField::Oligo,
           TFieldKind::Molar,
           false,
           {},
           {},
           u"&Each strand:",
           {},
           u"Two strands of this concentration each"},
          {TField::Primer,
           TFieldKind::Molar,
           false,
           {},
           {},
           u"Primer in e&xcess:",
           {},
           u"A primer of this concentration over much less target"}},
         usage,
         help,
         &AnswerMeltingTemperature,
         TLabForm::Oligo});
    return form;
}

} // namespace brelvix::forms
