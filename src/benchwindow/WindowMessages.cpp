// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/WindowMessages.h"

#include "conversion/NumberErrors.h"
#include "labcalc/FieldReading.h"
#include "labcalc/LabNumber.h"
#include "qttext/QtText.h"

namespace brelvix {

namespace {

// Rewrites the messages of the lab calculations as short texts in the window's own terms. A
// field's message goes through a chain of checks: an empty field gets a request for its content,
// then come number and unit problems, and what remains falls through to the rewriting used for
// whole answers. That last step passes an unrecognised message on unchanged. The matching is by
// exact wording at the start or end of a message, so a change of wording in the calculations must
// be followed here.
const QString kChooseAnotherWeight =
    QStringLiteral("choose Weight from: Formula or type the weight");

// What an empty field asks for.
QString WhatIsMissing(TLabForm form, TField field) {
    // Some fields ask for different things in different forms, so those cases look at the form
    // too: Amount is the vector's mass for Ligate, an amount for NucleicAcid and Resuspend, and a
    // concentration elsewhere.
    switch (field) {
    case TField::Name:
        return QStringLiteral("enter a compound name");
    case TField::Amount:
        if (form == TLabForm::Ligate) {
            return QStringLiteral("enter the vector's mass");
        }
        return form == TLabForm::NucleicAcid || form == TLabForm::Resuspend
                   ? QStringLiteral("enter an amount")
                   : QStringLiteral("enter a concentration");
    case TField::Stock:
        return QStringLiteral("enter the stock's concentration");
    case TField::Target:
        return form == TLabForm::Resuspend ? QStringLiteral("enter a concentration or a volume")
                                           : QStringLiteral("enter the target concentration");
    case TField::Volume:
        return QStringLiteral("enter a volume");
    case TField::Mw:
        return QStringLiteral("enter the molecular weight");
    case TField::Formula:
        return QStringLiteral("enter a formula");
    case TField::Length:
        return QStringLiteral("enter a length");
    case TField::Purity:
        return QStringLiteral("enter the purity in percent");
    case TField::Factor:
        if (form == TLabForm::Serial) {
            return QStringLiteral("enter the dilution factor");
        }
        return form == TLabForm::A260 ? QStringLiteral("enter the µg/ml per A260")
                                      : QStringLiteral("enter the weight per unit of length");
    case TField::Steps:
        return QStringLiteral("enter the number of tubes");
    case TField::Density:
        return QStringLiteral("enter the density");
    case TField::Sequence:
        return QStringLiteral("enter a sequence");
    case TField::Absorbance:
        return QStringLiteral("enter the A260");
    case TField::Dilution:
        return QStringLiteral("enter the dilution factor");
    case TField::Path:
        return QStringLiteral("enter the path length");
    case TField::VectorLength:
        return QStringLiteral("enter the vector's length");
    case TField::InsertLength:
        return QStringLiteral("enter the insert's length");
    case TField::Ratio:
        return QStringLiteral("enter the ratio");
    case TField::Sodium:
    case TField::Potassium:
    case TField::Tris:
    case TField::Magnesium:
    case TField::Dntp:
    case TField::Oligo:
    case TField::Primer:
        return QStringLiteral("enter a concentration");
    default:
        return QStringLiteral("choose a unit");
    }
}

// A number's message: "'1e400' is beyond the range of a double" and the like.
QString NumberMessage(const QString& message) {
    // Only the ending is compared, because the text before it quotes what was typed and varies.
    if (message.endsWith(QLatin1String(" is not a number"))) {
        return QStringLiteral("not a number");
    }
    if (message.endsWith(QLatin1String(" is beyond the range of a double"))) {
        return QStringLiteral("too large");
    }
    if (message.endsWith(QLatin1String(" is too small to represent"))) {
        return QStringLiteral("too small");
    }
    // Empty tells the caller that this is no message about a number, so it goes on to its other
    // checks.
    return {};
}

// Why the text is no number, in the lab calculations' words; empty when it is one.
QString NumberReadError(const QString& number) {
    // The value read is dropped; only whether the reading throws matters here.
    try {
        ReadLabNumber(number.toStdU16String());
    } catch (const TProgramError& error) {
        return ToQString(error.Message());
    }
    return {};
}

} // namespace

// An empty formMessage means the form has no complaint, and that is tested before the text, so a
// field that may stay empty is not asked for. The order of the later checks matters as well: the
// general rewriting comes last, since it would give a full sentence where a field has room for two
// words, "too large" for instance.
QString FieldMessage(TLabForm form, TField field, const QString& text, const QString& formMessage) {
    if (formMessage.isEmpty()) {
        return {};
    }
    if (text.isEmpty()) {
        return WhatIsMissing(form, field);
    }
    if (field == TField::Volume) {
        // The window writes the volume as its number, a blank and the unit from its list.
        const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
        // "500 ml" gives "500". With only a unit chosen the text is " ml", the blank is at 0 and
        // the number is empty, which is why emptiness is tested again below.
        const QString number = blank < 0 ? text : text.left(blank);
        if (const QString numberMessage = NumberReadError(number); !numberMessage.isEmpty()) {
            if (number.isEmpty()) {
                return WhatIsMissing(form, field);
            }
            const QString shortMessage = NumberMessage(numberMessage);
            // A reading error without a short form still goes through the general rewriting, so
            // the field does not end up without a message.
            return shortMessage.isEmpty() ? AnswerMessage(numberMessage) : shortMessage;
        }
        // The number reads well and the form still complains, so the complaint is put down to the
        // unit.
        return QStringLiteral("unknown volume unit");
    }
    if (const QString number = NumberMessage(formMessage); !number.isEmpty()) {
        return number;
    }
    if (formMessage.startsWith(QLatin1String("unknown unit '"))) {
        return QStringLiteral("unknown unit");
    }
    if (formMessage.startsWith(QLatin1String("the unit '")) &&
        formMessage.contains(QLatin1String(" does not fit here"))) {
        return QStringLiteral("this unit does not fit here");
    }
    // "--purity 0.98: write the purity in percent, e.g. 98": the field is beside it.
    if (field == TField::Purity) {
        // Skipping the colon and the blank leaves "write the purity in percent, e.g. 98", without
        // the option's name.
        if (const qsizetype colon = formMessage.indexOf(QLatin1String(": write ")); colon >= 0) {
            return formMessage.mid(colon + 2);
        }
    }
    return AnswerMessage(formMessage);
}

QString AnswerMessage(const QString& formMessage) {
    if (formMessage.startsWith(QLatin1String("no compound named '"))) {
        return QStringLiteral("not in the compound file: ") + kChooseAnotherWeight;
    }
    if (formMessage.startsWith(QLatin1String("no weight stored for "))) {
        // The text up to the advice about the tool's option is kept and the window's advice put in
        // its place. If that advice is not found, indexOf gives -1 and left then returns the whole
        // message.
        return formMessage.left(formMessage.indexOf(QLatin1String("; give the weight"))) +
               QStringLiteral(": ") + kChooseAnotherWeight;
    }
    if (formMessage == QLatin1String("the compound name is empty")) {
        return QStringLiteral("enter a compound name");
    }
    if (formMessage.endsWith(QLatin1String(" is beyond the range of a double"))) {
        // "'1e400' is beyond the range of a double" becomes "'1e400' is too large". Here the
        // number stays in the text, as no field beside the message shows which one is meant.
        return formMessage.chopped(int(qstrlen(" is beyond the range of a double"))) +
               QStringLiteral(" is too large");
    }
    if (formMessage == QLatin1String("the result is too small to represent")) {
        return QStringLiteral("the result is too small");
    }
    // The tool's options are the window's fields.
    if (formMessage.endsWith(QLatin1String(": give --density (e.g. 1.19 g/ml)"))) {
        // The colon and blank before the option are matched but not cut off, so the new advice
        // follows them directly.
        return formMessage.chopped(int(qstrlen("give --density (e.g. 1.19 g/ml)"))) +
               QStringLiteral("enter it under Density (e.g. 1.19 g/ml)");
    }
    // This narrower test must come before the next one, which has the same beginning and would
    // catch these messages too.
    if (formMessage.startsWith(QLatin1String("--density is for a stock in % w/w")) &&
        formMessage.contains(QLatin1String(" for a reagent by weight "))) {
        return QStringLiteral("a density is for a stock in % w/w only: for a reagent by weight "
                              "choose % w/w as the stock's unit, or leave Density empty");
    }
    if (formMessage.startsWith(QLatin1String("--density is for a stock in % w/w"))) {
        return QStringLiteral("a density is for a stock in % w/w only: leave Density empty");
    }
    if (formMessage.endsWith(QLatin1String(" needs --volume"))) {
        // Only the option's name is cut, so " needs " stays and the sentence ends in "needs a
        // volume".
        return formMessage.chopped(int(qstrlen("--volume"))) + QStringLiteral("a volume");
    }
    return formMessage;
}

} // namespace brelvix
