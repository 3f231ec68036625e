// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "cli/BatchMode.h"

#include "cli/AnswerOutput.h"
#include "cli/CommandAnswer.h"
#include "conversion/Utf8.h"
#include "labcalc/FormAnswer.h"

#include <QStringDecoder>
#include <cerrno>
#include <cstdlib>

namespace brelvix::cli {

namespace {

// Answers a batch: each input line becomes one calculation, copied comment or error. RunBatch
// strips the line ending and an opening byte-order mark, numbers the line and hands it to a
// TLineAnswerer. That decodes it, splits it at TABs, lays the fields over the command line's
// inputs and has the form answered. The text buffer is reused and the field views point into it,
// so nothing of one line may be used once the next is being decoded. A line without a value is
// reported with its number and counted in RunBatch's result.
bool IsBlank(std::u16string_view line) {
    return line.find_first_not_of(u" \t") == std::u16string_view::npos;
}

// Answers lines one by one, reusing its buffers from line to line.
class TLineAnswerer {
public:
    TLineAnswerer(const TCliCommand& command, const TCompoundWeightSource& weights,
                  TRecipeSource& recipes, TOutput& output, std::FILE* errors)
        : command_(command), definition_(*command.definition), weights_(weights), recipes_(recipes),
          commandLineInputs_(command.Inputs()), output_(output), errors_(errors) {}

    // False when the line got no value.
    bool Answer(std::string_view bytes, long lineNumber) {
        // Stateless: a line that ends inside a character is an error, not state kept for more.
        decoder_.resetState();
        const QByteArrayView input(bytes.data(), qsizetype(bytes.size()));
        text_.resize(static_cast<std::size_t>(decoder_.requiredSpace(input.size())));
        QChar* const begin = reinterpret_cast<QChar*>(text_.data());
        const QChar* const end = decoder_.appendToBuffer(begin, input);
        if (decoder_.hasError()) {
            return Reject(lineNumber, u"not valid UTF-8");
        }
        const std::u16string_view line(text_.data(), static_cast<std::size_t>(end - begin));
        if (IsBlank(line) || line.front() == u'#') {
            if (!command_.json) {
                WriteCopiedLine(output_, bytes, lineNumber);
            }
            return true;
        }
        inputs_ = commandLineInputs_;
        SplitFields(line, fields_);
        if (const auto fault = AddLineFields(definition_, fields_, inputs_)) {
            const std::u16string message(fault->begin(), fault->end());
            return Reject(lineNumber, message);
        }
        const TFormAnswer answer = AnswerCommand(definition_, inputs_, weights_, &recipes_);
        if (command_.json) {
            WriteAnswerJson(output_, definition_, inputs_, answer, lineNumber);
        }
        if (const auto* error = std::get_if<TFormError>(&answer)) {
            Report(lineNumber, error->kind == TFormErrorKind::Calculation ? "error: " : "",
                   error->message);
            if (!command_.json) {
                output_.EndLine(lineNumber);
            }
            return false;
        }
        const TFormResult& result = std::get<TFormResult>(answer);
        for (const std::u16string& note : result.notes) {
            Report(lineNumber, "note: ", note);
        }
        if (!command_.json) {
            // Output line N answers input line N: a series' tubes and a recipe's lines go
            // on one, "; " apart.
            std::u16string joined;
            for (const TFormResult& row : result.rows) {
                joined += row.line;
                joined += u"; ";
            }
            joined += result.line;
            for (std::size_t at = joined.find(u'\n'); at != std::u16string::npos;
                 at = joined.find(u'\n', at)) {
                joined.replace(at, 1, u"; ");
            }
            WriteAnswerLine(output_, joined, inputs_.Get(TField::Name), lineNumber);
        }
        return true;
    }

private:
    bool Reject(long lineNumber, std::u16string_view message) {
        Report(lineNumber, "", message);
        if (command_.json) {
            WriteErrorJson(output_, &definition_, lineNumber, message);
        } else {
            output_.EndLine(lineNumber);
        }
        return false;
    }

    void Report(long lineNumber, std::string_view kind, std::u16string_view message) {
        std::string prefix = "line " + std::to_string(lineNumber) + ": ";
        prefix += kind;
        cli::Report(errors_, prefix, ToUtf8(message));
    }

    const TCliCommand& command_;
    const TFormDefinition& definition_;
    const TCompoundWeightSource& weights_;
    TRecipeSource& recipes_;
    const TFormInputs commandLineInputs_;
    std::u16string text_; // the line's text, kept for the next line's
    TFormInputs inputs_;
    std::vector<std::u16string_view> fields_;
    // A mark inside a later line is text, as before: only the input's first is dropped.
    QStringDecoder decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                      QStringDecoder::Flag::Stateless};
    TOutput& output_;
    std::FILE* errors_;
};

} // namespace

// A line with n TABs gives n + 1 fields, empty ones included: "a", TAB, TAB, "b" gives "a", "" and
// "b", and an empty line gives one empty field. The views point into the line's text and last only
// as long as it does.
void SplitFields(std::u16string_view line, std::vector<std::u16string_view>& fields) {
    fields.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find(u'\t', start);
        const std::size_t end = tab == std::u16string_view::npos ? line.size() : tab;
        fields.push_back(line.substr(start, end - start));
        // Tested after the push, so that the last field is kept even when a TAB ends the line and
        // the field is empty.
        if (tab == std::u16string_view::npos) {
            return;
        }
        start = tab + 1;
    }
}

TBatchOutcome RunBatch(const TCliCommand& command, const TCompoundWeightSource& weights,
                       TRecipeSource& recipes, std::FILE* input, TOutput& output,
                       std::FILE* errors) {
    TLineAnswerer answerer(command, weights, recipes, output, errors);
    TBatchOutcome outcome;
    long lineNumber = 0;
    char* buffer = nullptr;
    std::size_t capacity = 0;
    ssize_t length = 0;
    errno = 0;
    while (!output.Failed() && (length = ::getline(&buffer, &capacity, input)) >= 0) {
        std::string_view bytes(buffer, static_cast<std::size_t>(length));
        if (!bytes.empty() && bytes.back() == '\n') {
            bytes.remove_suffix(1);
        }
        // Lines written on Windows end in CR LF; no field of the window can hold a CR.
        if (!bytes.empty() && bytes.back() == '\r') {
            bytes.remove_suffix(1);
        }
        // A byte-order mark may open the input, never a later line.
        if (++lineNumber == 1 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
            bytes.remove_prefix(3);
        }
        if (!answerer.Answer(bytes, lineNumber)) {
            ++outcome.rejected;
        }
        errno = 0;
    }
    // The end of the input and a failed read both end the loop; only the stream tells which.
    if (length < 0 && std::ferror(input)) {
        outcome.readError = errno != 0 ? errno : EIO;
        outcome.linesRead = lineNumber;
    }
    std::free(buffer);
    output.Flush();
    return outcome;
}

} // namespace brelvix::cli
