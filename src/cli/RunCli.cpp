// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "cli/RunCli.h"

#include "cli/AnswerOutput.h"
#include "cli/BatchMode.h"
#include "cli/CliArguments.h"
#include "cli/HelpText.h"
#include "compounds/CompoundWeightLookup.h"
#include "compounds/FileSystemKind.h"
#include "compounds/QtText.h"
#include "conversion/Utf8.h"
#include "labcalc/FormAnswer.h"

namespace brelvix::cli {

namespace {

constexpr int kCalculationError = 1;
constexpr int kUsageError = 2;

int UsageError(std::FILE* errors, const std::string& message) {
    std::fprintf(errors, "brelvix-cli: %s\nTry 'brelvix-cli --help'.\n", message.c_str());
    return kUsageError;
}

int RunSingle(const TCliCommand& command, const TCompoundWeightSource& weights, std::FILE* output,
              std::FILE* errors) {
    const TFormInputs inputs = command.Inputs();
    const TFormAnswer answer = AnswerForm(command.definition->form, inputs, weights);
    if (command.json) {
        WriteJsonLine(output, AnswerJson(*command.definition, inputs, answer, std::nullopt));
    }
    if (const auto* error = std::get_if<TFormError>(&answer)) {
        if (error->kind == TFormErrorKind::Usage) {
            return UsageError(errors, ToUtf8(error->message));
        }
        std::fprintf(errors, "brelvix-cli: error: %s\n", ToUtf8(error->message).c_str());
        return kCalculationError;
    }
    const TFormResult& result = std::get<TFormResult>(answer);
    for (const std::u16string& note : result.notes) {
        std::fprintf(errors, "brelvix-cli: note: %s\n", ToUtf8(note).c_str());
    }
    if (!command.json) {
        WriteUtf8Line(output, result.line);
    }
    return 0;
}

} // namespace

int RunCli(const QStringList& arguments, std::FILE* input, std::FILE* output, std::FILE* errors) {
    const auto parsed = ParseCliArguments(arguments);
    if (const auto* fault = std::get_if<std::string>(&parsed)) {
        return UsageError(errors, *fault);
    }
    const TCliCommand& command = std::get<TCliCommand>(parsed);
    if (command.help) {
        std::fputs(HelpText(), output);
        return 0;
    }
    // The file named with --db as it is, else this user's own where the rule finds it.
    TCompoundFileSession session =
        command.database
            ? TCompoundFileSession(TCompoundFilePlace{ToQString(*command.database), {}, {}})
            : TCompoundFileSession();
    if (command.verbose) {
        const QString note = NetworkFileSystemNote(session.Path());
        if (!note.isEmpty()) {
            std::fprintf(errors, "brelvix-cli: %s\n", note.toLocal8Bit().constData());
        }
    }
    TCompoundWeightFile file(session);
    // A file named on the command line must be readable, whether or not a weight is needed.
    if (command.database) {
        if (const std::u16string fault = file.ReadError(); !fault.empty()) {
            return UsageError(errors, ToUtf8(fault));
        }
    }
    const TCompoundWeightSource weights =
        command.definition->readsCompoundFile ? file.Source() : TCompoundWeightSource();
    int status = 0;
    if (command.batch) {
        status = RunBatch(command, weights, input, output, errors) > 0 ? kCalculationError : 0;
    } else {
        status = RunSingle(command, weights, output, errors);
    }
    std::fflush(output);
    return status;
}

} // namespace brelvix::cli
