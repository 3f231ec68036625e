// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// dna: a nucleic acid of a given length between masses, amounts, concentrations and copies.
#include "conversion/NumberText.h"
#include "conversion/ResultLine.h"
#include "labcalc/CalculationErrors.h"
#include "labcalc/LabUnit.h"
#include "labcalc/NucleicAcidAmount.h"
#include "labcalc/SingleFormAnswers.h"

#include <algorithm>

namespace brelvix::forms {

namespace {

// "dsDNA", "ssDNA" or "RNA", the letters in any case.
std::u16string_view ReadNucleicAcidType(std::u16string_view typed) {
    // Folds only a to z, which lie 32 above their capitals; any other character has to match
    // exactly.
    auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    for (const std::u16string_view type : {u"dsDNA", u"ssDNA", u"RNA"}) {
        // With both ends given, std::equal also compares the lengths, so "dsDN" or "RNAs" matches
        // nothing.
        if (std::equal(type.begin(), type.end(), typed.begin(), typed.end(),
                       [&](char16_t a, char16_t b) { return upper(a) == upper(b); })) {
            // Returns the spelling of the list, not the typed one: the caller compares it with
            // u"dsDNA" and prints it. It views a literal, so it does not depend on the input's
            // lifetime.
            return type;
        }
    }
    throw TUsageError(u"unknown type '" + std::u16string(typed) + u"' (dsDNA, ssDNA or RNA)");
}

} // namespace

// The type has two uses here: it gives the default factor and it chooses between bp and nt in the
// line. The conversion itself sees only the length and the factor.
TFormResult AnswerNucleicAcid(const TFormInputs& inputs) {
    if (!inputs.Has(TField::Length)) {
        throw TUsageError(u"dna needs --length N");
    }
    const TLabNumber length = ReadWholeNumber(inputs.Get(TField::Length), u"a length");
    const std::u16string_view type =
        inputs.Has(TField::Type) ? ReadNucleicAcidType(inputs.Get(TField::Type)) : u"dsDNA";
    long double factor = NucleicAcidFactor(type);
    // Other tools count 617.96 per bp + 36.04, or 660 per bp: the line names its own.
    std::u16string factorText;
    // A given factor replaces the one of the type and is shown with the text that came with it,
    // while the type still names the unit.
    if (inputs.Has(TField::Factor)) {
        TLabNumber given = ReadLabNumber(inputs.Get(TField::Factor));
        factor = given.value;
        factorText = std::move(given.text);
    } else {
        factorText = FormatGeneralNumber(static_cast<double>(factor));
    }
    // Stays empty when no volume is given, so that ConvertNucleicAcid can tell a missing volume, a
    // usage error where one is needed, from a volume of 0.
    std::optional<TVolume> volume;
    if (inputs.Has(TField::Volume)) {
        volume = ReadVolume(inputs.Get(TField::Volume));
    }
    const TLabNumber amount = ReadLabNumber(inputs.Get(TField::Amount));
    const TLabUnit from = ReadLabUnit(inputs.Get(TField::From), kNucleicAcidKinds);
    const TLabUnit to = ReadLabUnit(inputs.Get(TField::To), kNucleicAcidKinds);
    TFormResult result;
    result.value = ConvertNucleicAcid(amount.value, from, to, length.value, factor, volume);
    result.unit = to.text;
    const std::u16string_view per = type == u"dsDNA" ? u"bp" : u"nt";
    result.line = std::u16string(type) + u" " + length.text + u" " + std::u16string(per) + u" at " +
                  factorText + u" g/mol per " + std::u16string(per) + u": " + amount.text + u" " +
                  from.text + u"\t=\t";
    AppendGeneralNumber(result.line, result.value);
    result.line += u" " + to.text;
    return result;
}

} // namespace brelvix::forms
