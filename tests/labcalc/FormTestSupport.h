// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "conversion/NumberText.h"
#include "conversion/Utf8.h"
#include "labcalc/FormAnswer.h"

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace brelvix::test {

using TFields = std::vector<std::pair<std::string, std::u16string>>;

// A compound file of these names and stored weights, as the forms ask it.
inline TCompoundWeightSource CompoundFileOf(std::map<std::u16string, double> stored) {
    auto answer = std::make_shared<TCompoundWeight>();
    return [stored, answer](std::u16string_view name) -> const TCompoundWeight& {
        *answer = TCompoundWeight();
        answer->file = u"compounds.txt";
        if (const auto found = stored.find(std::u16string(name)); found != stored.end()) {
            answer->storedWeight = found->second;
            answer->weightText = FormatFixedWeight(found->second);
            answer->weight = ParseLenientNumber(answer->weightText);
        } else if (!stored.empty()) {
            answer->closeNames.push_back(stored.begin()->first);
        }
        return *answer;
    };
}

// What a user would see of the answer: the line, or "usage: <message>" or
// "error: <message>", in UTF-8 so that a failing test prints it readably.
inline std::string Answer(TLabForm form, const TFields& fields,
                          const TCompoundWeightSource& weights = {}) {
    const TFormDefinition& definition = DefinitionOf(form);
    TFormInputs inputs;
    for (const auto& [name, text] : fields) {
        std::optional<TField> field =
            FindOption(definition, std::u16string(name.begin(), name.end()));
        for (const TField positional : definition.positional) {
            if (FieldName(positional) == name) {
                field = positional;
            }
        }
        if (!field) {
            return "no field " + name;
        }
        inputs.Set(*field, text);
    }
    const TFormAnswer answer = AnswerForm(form, inputs, weights);
    if (const auto* error = std::get_if<TFormError>(&answer)) {
        return (error->kind == TFormErrorKind::Usage ? "usage: " : "error: ") +
               ToUtf8(error->message);
    }
    return ToUtf8(std::get<TFormResult>(answer).line);
}

// The "accepted here" lists of the refusals, written out as a user reads them.
inline const std::string kCommonSpellings =
    "µ also as u or μ, l as L, dm³ or dm3 as l, cm³ or cm3 as ml";
inline const std::string kMassPerVolume = "g/l, mg/l, µg/l, ng/l, pg/l, fg/l, ag/l, mg/ml, µg/µl, "
                                          "µg/ml, ng/µl, ng/ml, pg/ml, pg/µl, g/ml, kg/l, g/dl, "
                                          "mg/dl, µg/dl";
inline const std::string kMolarities = "M, mM, µM, nM, pM, fM, aM, mmol/ml, µmol/ml, nmol/ml, "
                                       "pmol/ml, pmol/µl (or mol/l, mmol/l, ... amol/l)";
inline const std::string kMasses = "g, mg, µg, ng, pg, fg, ag";
inline const std::string kAmounts =
    "moles, mmoles, µmoles, nmoles, pmoles, fmoles, amoles (or mol, mmol, ...)";
inline const std::string kConcentrationUnits =
    kMassPerVolume + "; %, g/100 ml (or % w/v, %w/v, w/v %, w/v%, % (w/v), %(w/v), g/100ml); " +
    kMolarities + "; " + kCommonSpellings;
inline const std::string kWindowNucleicAcidUnits =
    kMasses + "; " + kAmounts + "; " + kCommonSpellings;
inline const std::string kMassUnits = kMasses + "; " + kCommonSpellings;
inline const std::string kNucleicAcidUnits = kMassPerVolume + "; " + kMolarities + "; " + kMasses +
                                             "; " + kAmounts + "; copies; copies/µl; " +
                                             kCommonSpellings;

// Each list above is checked in full by one case; every other refusal of a unit expects its
// answer up to kAcceptedHere and is matched by that beginning (IsAnswer).
inline const std::string kAcceptedHere = "(accepted here: ";

inline ::testing::Matcher<const std::string&> IsAnswer(const std::string& expected) {
    if (expected.ends_with(kAcceptedHere)) {
        return ::testing::AllOf(::testing::StartsWith(expected), ::testing::EndsWith(")"));
    }
    return ::testing::Eq(expected);
}

struct TFormCase {
    TFields fields;
    std::string expected;
};

} // namespace brelvix::test
