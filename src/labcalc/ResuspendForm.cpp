// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// resuspend: the volume that dissolves an oligo to a concentration, or the concentration of
// an oligo dissolved in a volume.
#include "conversion/NumberText.h"
#include "labcalc/CalculationErrors.h"
#include "labcalc/FormAnswer.h"
#include "labcalc/FormEntries.h"
#include "labcalc/FormFields.h"
#include "labcalc/OligoProperties.h"
#include "labcalc/Resuspension.h"

namespace brelvix::forms {

namespace {

using K = TQuantityKind;

// The kind of the unit steers the calculation: an optical density among the amounts leaves the
// oligo without a unit, and a volume among the targets turns the question round.
constexpr TQuantityKinds kAmounts = {K::Amount, K::Mass, K::OpticalDensity};
constexpr TQuantityKinds kTargets = {K::Molarity, K::MassConcentration, K::Volume};

// Collects the amount and what is known of the oligo, then asks for a volume or a concentration
// depending on the target's unit. The source of compound weights goes unused: a weight comes only
// from the sequence or from the one given.
TFormResult AnswerResuspend(const TFormInputs& inputs, const TCompoundWeightSource&) {
    if (inputs.Has(TField::Sequence) && inputs.Has(TField::Mw)) {
        throw TUsageError(u"--sequence and --mw both give the weight; give only one");
    }
    const TLabNumber amount = ReadLabNumber(inputs.Get(TField::Amount));
    const std::u16string_view amountUnitText = inputs.Get(TField::Unit);
    const TLabUnit amountUnit = ReadLabUnit(amountUnitText, kAmounts);
    // OD260 units are the amount's own measure, known by the oligo's ε.
    const TOligoAmount oligo{amount.value, amountUnit.kind == K::OpticalDensity
                                               ? std::nullopt
                                               : std::optional<TLabUnit>(amountUnit)};
    // Stays empty when neither a sequence nor a weight is given. Moles to a molar concentration
    // need neither, as V = n / c has no weight in it.
    TOligoIdentity identity;
    std::u16string subject = amount.text + u" " + amountUnit.text;
    TFormResult result;
    if (inputs.Has(TField::Sequence)) {
        const TSequence sequence = ReadSequenceField(inputs);
        // The sequence supplies both the weight and the extinction, whereas a weight given
        // directly supplies no extinction.
        identity.weight = OligoMolecularWeight(sequence, TFivePrimeEnd::Hydroxyl);
        identity.extinction = static_cast<long double>(OligoExtinction(sequence));
        subject += u" of " + std::u16string(sequence.bases.begin(), sequence.bases.end()) + u" (" +
                   Written(static_cast<double>(*identity.weight)) + u" g/mol, ε260 " +
                   Written(static_cast<double>(*identity.extinction)) + u" L/(mol·cm))";
        result.weight =
            TWeightUsed{static_cast<double>(*identity.weight), u"g/mol", u"sequence", {}};
    } else if (inputs.Has(TField::Mw)) {
        const TLabNumber weight = ReadLabNumber(inputs.Get(TField::Mw));
        identity.weight = weight.value;
        subject += u" (" + weight.text + u" g/mol, given)";
        result.weight = TWeightUsed{weight.value, u"g/mol", u"given", {}};
    }
    const TLabNumber target = ReadLabNumber(inputs.Get(TField::Target));
    const std::u16string_view targetText = inputs.Get(TField::TargetUnit);
    const TLabUnit targetUnit = ReadLabUnit(targetText, kTargets);
    // A zero amount rightly gives a zero answer; this lets WriteInDisplayUnit tell that case from
    // inputs that were not zero.
    const bool fromNonZero = amount.value != 0;
    TWrittenValue answer{};
    // The reverse question: 12.5 nmol in 200 µl is 62.5 µM.
    if (targetUnit.kind == K::Volume) {
        const TVolume volume{target, targetUnit};
        const TResuspendedConcentration concentration =
            ResuspendedConcentration(oligo, volume, identity);
        // The kind comes from the calculation and not from the target, whose unit is a volume here
        // and says nothing about the concentration's family.
        answer = WriteInDisplayUnit(concentration.value, concentration.kind, fromNonZero,
                                    u"the concentration");
        result.line = subject + u" in " + target.text + u" " + targetUnit.text;
    } else {
        // 25.3 nmol to 100 µM is 25.3e-9 / 100e-6 = 2.53e-4 litres, which is 253 µl.
        const TScaledValue volume = ResuspensionVolume(oligo, target.value, targetUnit, identity);
        answer = WriteInDisplayUnit(volume, K::Volume, fromNonZero, u"the volume");
        result.line = subject + u" to " + target.text + u" " + targetUnit.text;
    }
    result.value = answer.value;
    result.unit = answer.unit;
    // Appended to the line that either branch above has set: "in" for a given volume, "to" for a
    // given concentration.
    result.line += u"\t=\t" + Written(answer.value) + u" " + answer.unit;
    return result;
}

} // namespace

const TFormDefinition& ResuspendForm() {
    // Built once, at the first call, and valid until the program ends. It holds the addresses of
    // kAmounts and kTargets, so these must stay constants with static storage and not become
    // locals.
    static const TFormDefinition form = MakeFormDefinition(
        {TLabForm::Resuspend,
         "resuspend",
         {},
         "AMOUNT UNIT CONCENTRATION UNIT",
         {},
         false,
         u"Resuspend",
         {{TField::Amount, TFieldKind::Number, true, {}, {}, u"A&mount:", u"25.3"},
          {TField::Unit, TFieldKind::Unit, true, &kAmounts, {}, {}, u"nmoles", {}, TField::Amount},
          {TField::Target, TFieldKind::Number, true, {}, {}, u"&To:", u"100"},
          {TField::TargetUnit,
           TFieldKind::Unit,
           true,
           &kTargets,
           {},
           {},
           u"µM",
           {},
           TField::Target},
          {TField::Sequence,
           TFieldKind::Sequence,
           false,
           {},
           {},
           u"Se&quence (5'→3'):",
           {},
           u"For µg or OD260: the oligo's weight and ε260"},
          {TField::Mw,
           TFieldKind::MolarMass,
           false,
           {},
           {},
           u"Wei&ght [g/mol]:",
           {},
           u"For µg without a sequence"}},
         "resuspend AMOUNT UNIT CONCENTRATION UNIT [--sequence SEQ | --mw W]\n"
         "                        [--json]\n"
         "  brelvix-cli resuspend AMOUNT UNIT VOLUME [--sequence SEQ | --mw W] [--json]",
         "the volume that dissolves AMOUNT (the moles family, a mass with the weight\n"
         "from --mw or --sequence, or OD260 units with the ε260 of --sequence) to the\n"
         "concentration (M or g/l family): V = n / c, so 1 nmol to 100 µM is 10 µl; with\n"
         "a volume in its place the reverse, the concentration of AMOUNT in it. The\n"
         "answer is in the unit in which it prints as at least 1.\n"
         "  brelvix-cli resuspend 25.3 nmol 100 µM\n"
         "  brelvix-cli resuspend 12.5 nmol 200µl",
         &AnswerResuspend});
    return form;
}

} // namespace brelvix::forms
