// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "cli/BatchMode.h"

#include "cli/AnswerOutput.h"
#include "conversion/Utf8.h"
#include "labcalc/FormAnswer.h"

#include <QStringDecoder>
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
                  std::FILE* output, std::FILE* errors)
        : command_(command), definition_(*command.definition), weights_(weights),
          commandLineInputs_(command.Inputs()), output_(output), errors_(errors) {}

    // False when the line got no value.
    bool Answer(std::string_view bytes, long lineNumber) {
        // Stateless: a line that ends inside a character is an error, not state kept for more.
        decoder_.resetState();
        const QByteArrayView input(bytes.data(), qsizetype(bytes.size()));
        // requiredSpace gives an upper bound, so text_ is usually longer than the line; only the
        // part up to the end that appendToBuffer returns is text.
        text_.resize(static_cast<std::size_t>(decoder_.requiredSpace(input.size())));
        QChar* const begin = reinterpret_cast<QChar*>(text_.data());
        const QChar* const end = decoder_.appendToBuffer(begin, input);
        if (decoder_.hasError()) {
            return Reject(lineNumber, u"not valid UTF-8");
        }
        const std::u16string_view line(text_.data(), static_cast<std::size_t>(end - begin));
        // The blank test comes first because front() needs at least one character; an empty line
        // counts as blank.
        if (IsBlank(line) || line.front() == u'#') {
            if (!command_.json) {
                // The undecoded bytes are written, so the copy is exact except for what RunBatch
                // took off: a line that ended in CR LF comes out with LF alone.
                std::fwrite(bytes.data(), 1, bytes.size(), output_);
                std::fputc('\n', output_);
            }
            return true;
        }
        // Starting again from the command line's inputs keeps one line's options from reaching the
        // next, and drops what a rejected line had already set.
        inputs_ = commandLineInputs_;
        SplitFields(line, fields_);
        if (const auto fault = AddLineFields(definition_, fields_, inputs_)) {
            const std::u16string message(fault->begin(), fault->end());
            return Reject(lineNumber, message);
        }
        const TFormAnswer answer = AnswerForm(definition_.form, inputs_, weights_);
        // Written before the answer is told apart, since the object covers values and errors
        // alike; the branches below therefore write to the output only without --json.
        if (command_.json) {
            WriteJsonLine(output_, AnswerJson(definition_, inputs_, answer, lineNumber));
        }
        if (const auto* error = std::get_if<TFormError>(&answer)) {
            Report(lineNumber, error->kind == TFormErrorKind::Calculation ? "error: " : "",
                   error->message);
            if (!command_.json) {
                // The empty line keeps later answers level with their input lines.
                std::fputc('\n', output_);
            }
            return false;
        }
        const TFormResult& result = std::get<TFormResult>(answer);
        for (const std::u16string& note : result.notes) {
            Report(lineNumber, "note: ", note);
        }
        if (!command_.json) {
            WriteUtf8Line(output_, result.line);
        }
        return true;
    }

private:
    // For lines that fail before AnswerForm, so there is no TFormAnswer to print. Always returns
    // false, so that Answer can return the call itself.
    bool Reject(long lineNumber, std::u16string_view message) {
        Report(lineNumber, "", message);
        if (command_.json) {
            WriteJsonLine(output_, LineErrorJson(definition_, lineNumber, message));
        } else {
            std::fputc('\n', output_);
        }
        return false;
    }

    void Report(long lineNumber, const char* kind, std::u16string_view message) {
        std::fprintf(errors_, "line %ld: %s%s\n", lineNumber, kind, ToUtf8(message).c_str());
    }

    const TCliCommand& command_;
    const TFormDefinition& definition_;
    const TCompoundWeightSource& weights_;
    const TFormInputs commandLineInputs_;
    std::u16string text_; // the line's text, kept for the next line's
    TFormInputs inputs_;
    std::vector<std::u16string_view> fields_;
    // A mark inside a later line is text, as before: only the input's first is dropped.
    QStringDecoder decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                      QStringDecoder::Flag::Stateless};
    std::FILE* output_;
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

long RunBatch(const TCliCommand& command, const TCompoundWeightSource& weights, std::FILE* input,
              std::FILE* output, std::FILE* errors) {
    TLineAnswerer answerer(command, weights, output, errors);
    long rejected = 0;
    long lineNumber = 0;
    char* buffer = nullptr;
    std::size_t capacity = 0;
    ssize_t length = 0;
    // getline allocates the buffer and enlarges it as needed, so it is freed once, after the loop.
    // A last line without a line feed is still delivered; -1 means the end or a read error.
    while ((length = ::getline(&buffer, &capacity, input)) >= 0) {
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
            ++rejected;
        }
    }
    std::free(buffer);
    std::fflush(output);
    return rejected;
}

} // namespace brelvix::cli
