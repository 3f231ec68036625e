// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "cli/RunCli.h"

#include "cli/AnswerOutput.h"
#include "cli/BatchMode.h"
#include "cli/CliArguments.h"
#include "cli/CommandAnswer.h"
#include "cli/HelpText.h"
#include "cli/JsonText.h"
#include "cli/OutputStream.h"
#include "cli/RecipeSource.h"
#include "compounds/CompoundWeightLookup.h"
#include "compounds/FileSystemKind.h"
#include "conversion/Utf8.h"
#include "labcalc/FormAnswer.h"
#include "qttext/QtText.h"

#include <cstring>

namespace brelvix::cli {

namespace {

// Takes one call of the tool from its arguments to its exit status. RunCli wraps the output in a
// TOutput, leaves the work to Run and flushes at the end, where a failed write overrides the
// status. Run settles how the arguments are read, opens the compound file and hands over to
// ListRecipes, RunSingle or RunBatch. Answers gather in the shared TOutput while messages go to
// the error stream, so a message can appear before answers that were given earlier.
constexpr int kCalculationError = 1;
constexpr int kUsageError = 2;
constexpr int kOutputError = 1;

// What a usage error is reported with: the form the command line names and whether it
// asks for JSON, known even when the rest of it cannot be read.
struct TUsageReport {
    const TFormDefinition* definition;
    bool json;
};

// Works on the raw arguments, because after a failed parse there is no TCliCommand to ask. Without
// a form's word the conversion is taken.
TUsageReport UsageReportOf(const QStringList& arguments) {
    const std::optional<qsizetype> formWord = FormWordIndex(arguments);
    const TFormDefinition* definition = formWord
                                            ? FindSubcommand(arguments[*formWord].toStdU16String())
                                            : &DefinitionOf(TLabForm::Conversion);
    return {definition, arguments.contains(QLatin1String("--json"))};
}

// The file named with --db as it is, else this user's own where the rule finds it.
TCompoundFileSession SessionOf(const TCliCommand& command) {
    return command.database
               ? TCompoundFileSession(TCompoundFilePlace{ToQString(*command.database), {}, {}})
               : TCompoundFileSession();
}

// Whether the command gives an answer (no message) with its compound file.
bool Answers(const TCliCommand& command) {
    TCompoundFileSession session = SessionOf(command);
    TCompoundWeightFile file(session);
    // Run refuses a command whose named file cannot be read, so such a reading does not count as
    // answering.
    if (command.database && !file.ReadError().empty()) {
        return false;
    }
    const TFormInputs inputs = command.Inputs();
    // A trial that writes nothing. No recipe source is passed, so AnswerCommand looks up no recipe
    // here.
    return std::holds_alternative<TFormResult>(
        AnswerCommand(*command.definition, inputs, file.Source()));
}

// With --json the error goes out twice: as an object on the output for the script, and as text on
// the error stream. The caller passes on the returned status 2.
int UsageError(const TUsageReport& report, TOutput& output, std::FILE* errors,
               const std::string& message) {
    if (report.json) {
        WriteErrorJson(output, report.definition, 0,
                       QString::fromStdString(message).toStdU16String());
    }
    Report(errors, "brelvix-cli: ", message);
    std::fputs("Try 'brelvix-cli --help'.\n", errors);
    return kUsageError;
}

// recipe --list: the recipes' names, one a line, or with --json one array.
int ListRecipes(const TCliCommand& command, TRecipeSource& recipes, TOutput& output,
                std::FILE* errors) {
    // Checked first, as an unreadable file also yields an empty list and would otherwise pass for
    // one without recipes, with status 0.
    if (const std::u16string& fault = recipes.ReadError(); !fault.empty()) {
        if (command.json) {
            WriteErrorJson(output, command.definition, 0, fault);
        }
        Report(errors, "brelvix-cli: ", ToUtf8(fault));
        return kUsageError;
    }
    if (command.json) {
        std::string& buffer = output.Buffer();
        buffer += '[';
        bool first = true;
        for (const TRecipe& recipe : recipes.Recipes()) {
            buffer += first ? "" : ",";
            first = false;
            AppendJsonString(buffer, recipe.name);
        }
        // Without recipes the line is "[]", still valid JSON.
        buffer += ']';
        // The array was written straight into the buffer, so its line has to be ended here.
        output.EndLine(0);
        return 0;
    }
    for (const TRecipe& recipe : recipes.Recipes()) {
        WriteAnswerLine(output, recipe.name, recipe.name, 0);
    }
    return 0;
}

int RunSingle(const TCliCommand& command, const TCompoundWeightSource& weights,
              TRecipeSource& recipes, TOutput& output, std::FILE* errors) {
    const TFormInputs inputs = command.Inputs();
    const TFormAnswer answer = AnswerCommand(*command.definition, inputs, weights, &recipes);
    // Errors are written as JSON here too, before the branches below choose the exit status.
    if (command.json) {
        WriteAnswerJson(output, *command.definition, inputs, answer, 0);
    }
    if (const auto* error = std::get_if<TFormError>(&answer)) {
        if (error->kind == TFormErrorKind::Usage) {
            // The false keeps UsageError from writing a second JSON object for the same error.
            return UsageError({command.definition, false}, output, errors, ToUtf8(error->message));
        }
        Report(errors, "brelvix-cli: error: ", ToUtf8(error->message));
        return kCalculationError;
    }
    const TFormResult& result = std::get<TFormResult>(answer);
    // Notes go to the error stream in both modes, so the text output holds nothing but answer
    // lines.
    for (const std::u16string& note : result.notes) {
        Report(errors, "brelvix-cli: note: ", ToUtf8(note));
    }
    if (!command.json) {
        // The rows come first and the result's own line closes them.
        for (const TFormResult& row : result.rows) {
            WriteAnswerLine(output, row.line, inputs.Get(TField::Name), 0);
        }
        WriteAnswerLine(output, result.line, inputs.Get(TField::Name), 0);
    }
    return 0;
}

int Run(const QStringList& arguments, std::FILE* input, TOutput& output, std::FILE* errors) {
    // Taken before parsing, so that a failed parse can still be reported for the right form and in
    // JSON.
    const TUsageReport report = UsageReportOf(arguments);
    auto parsed = ParseCliArguments(arguments);
    // A line that answered as the conversion of a compound named like a form ("--json mw 1 M
    // g/l") before a form's word could follow the leading options still does.
    if (auto before = ConversionReadingBefore(arguments); before && !before->help) {
        // The older reading wins only if it gives a result. Otherwise the first parse stands,
        // along with its error if it has one.
        if (Answers(*before)) {
            parsed = std::move(*before);
        }
    }
    if (const auto* fault = std::get_if<std::string>(&parsed)) {
        return UsageError(report, output, errors, *fault);
    }
    const TCliCommand& command = std::get<TCliCommand>(parsed);
    // Help returns before any file is opened, so it works whatever state the files are in. Its
    // text brings its own newlines and needs no EndLine.
    if (command.help) {
        output.Append(HelpText());
        return 0;
    }
    TCompoundFileSession session = SessionOf(command);
    if (command.verbose) {
        const QString note = NetworkFileSystemNote(session.Path());
        if (!note.isEmpty()) {
            std::fprintf(errors, "brelvix-cli: %s\n", note.toLocal8Bit().constData());
        }
    }
    TCompoundWeightFile file(session);
    // A file named on the command line must be readable, whether or not a weight is needed.
    if (command.database) {
        // Only a file named with --db is checked here; a fault in the user's own file does not
        // stop a command at this point.
        if (const std::u16string fault = file.ReadError(); !fault.empty()) {
            return UsageError(report, output, errors, ToUtf8(fault));
        }
    }
    // A form that does not read the compound file gets an empty source.
    const TCompoundWeightSource weights =
        command.definition->readsCompoundFile ? file.Source() : TCompoundWeightSource();
    // Building this reads nothing, so a command that never asks for a recipe does not touch the
    // recipe file.
    TRecipeSource recipes(command.recipes);
    if (command.list) {
        return ListRecipes(command, recipes, output, errors);
    }
    if (!command.batch) {
        return RunSingle(command, weights, recipes, output, errors);
    }
    const TBatchOutcome outcome = RunBatch(command, weights, recipes, input, output, errors);
    // Comes before the count of rejected lines: a batch that broke off must say so even if each
    // line read was answered. The line number is left out when nothing was read.
    if (outcome.readError != 0) {
        Report(errors, "brelvix-cli: ",
               "cannot read standard input: " + std::string(std::strerror(outcome.readError)) +
                   (outcome.linesRead > 0
                        ? " (after line " + std::to_string(outcome.linesRead) + ")"
                        : ""));
        return kCalculationError;
    }
    // One rejected line is enough for status 1, however many others were answered.
    return outcome.rejected > 0 ? kCalculationError : 0;
}

} // namespace

int RunCli(const QStringList& arguments, std::FILE* input, std::FILE* output, std::FILE* errors) {
    TOutput out(output);
    const int status = Run(arguments, input, out, errors);
    // A short answer has been only in the buffer until now, so a full disk may first show here.
    // Status 1 then replaces whatever Run returned, even a 0.
    if (!out.Flush()) {
        Report(errors, "brelvix-cli: ", out.FailureMessage());
        return kOutputError;
    }
    return status;
}

} // namespace brelvix::cli
