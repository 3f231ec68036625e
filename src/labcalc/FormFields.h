// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

// The readers of the field kinds that the nucleic-acid forms brought, and the writing of
// their numbers, for the forms' answers.
#include "labcalc/LabForm.h"
#include "labcalc/LabNumber.h"
#include "labcalc/LabUnit.h"
#include "labcalc/NucleicAcidSequence.h"
#include "labcalc/ScaledValue.h"

#include <span>
#include <string>
#include <string_view>

namespace brelvix::forms {

// The choice as the field's spec spells it, the letters in any case. Throws TUsageError
// listing the choices ("unknown method 'x' (nn, salt, basic or wallace)").
std::u16string_view ReadChoice(const TFieldSpec& spec, std::u16string_view typed,
                               std::u16string_view what);

// An ion concentration in mM: a bare number is mM, else a number and a unit of the M
// family, glued or apart ("1.5", "1.5mM", "1500 µM").
TLabNumber ReadMillimolar(std::u16string_view typed);

// A concentration with its unit of the M family, glued or apart ("250nM"); the value in M.
struct TMolar {
    TLabNumber number;
    TLabUnit unit;
    long double Molar() const;
};
TMolar ReadMolar(std::u16string_view typed);

// A light path: a number and a unit of length, glued or apart ("1 cm", "1mm").
struct TPath {
    TLabNumber number;
    TLabUnit unit; // its exponent of the cm
};
TPath ReadPath(std::u16string_view typed);

// A density: a number and a unit of mass per volume, glued or apart ("1.19 g/ml",
// "1.19g/cm³", "1190 g/l"); the value in g/l. Throws TUsageError naming the text otherwise.
struct TDensity {
    TLabNumber number;
    TLabUnit unit;
    long double GramsPerLitre() const;
    std::u16string Text() const { return number.text + u" " + unit.text; }
};
TDensity ReadDensity(std::u16string_view typed);
// The same from a number and its unit apart; TCalculationError for a density of 0 or below.
TDensity ReadDensity(std::u16string_view number, std::u16string_view unit);

// The sequence of the field: DNA, or RNA when `rna`.
TSequence ReadSequenceField(const TFormInputs& inputs, bool rna = false);

// The value written in the unit of `kind` in which it prints as at least 1 (l to fl, M to
// aM, moles to amoles, g to ag): "253 µl". Throws TCalculationError for a value beyond the
// range of a double or too small to represent (`what`: "the volume").
struct TWrittenValue {
    double value;
    std::u16string unit;
};
TWrittenValue WriteInDisplayUnit(const TScaledValue& value, TQuantityKind kind,
                                 bool fromNonZeroInputs, std::u16string_view what);

// "61.1": to a tenth, as a temperature is written in a line.
std::u16string FormatTenths(double value);

// A number as a line writes it: the general format.
std::u16string Written(double value);

} // namespace brelvix::forms
