// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/LabForm.h"

#include <QString>

namespace brelvix {

// The bench window's words for what the lab calculations say of a field's text: short, and
// in the terms of the window's fields and lists, not of the tool's options ("enter a
// concentration", "not a number", "too large", "not in the compound file: choose Weight
// from: Formula or type the weight"). `text` is the field's text as the form read it; a
// message the window has no words of its own for is the form's.
QString FieldMessage(TLabForm form, TField field, const QString& text, const QString& formMessage);

// The same for the answer's message when it concerns no one field (a calculation without
// an answer, or a compound that is not in the file).
QString AnswerMessage(const QString& formMessage);

} // namespace brelvix
