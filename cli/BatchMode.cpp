/*
 * Answers a stream of input lines one by one, keeping output and input in step. RunLines reads and
 * trims the raw bytes, AnswerLine decodes them and hands the text to the given callback, and the
 * callback's result goes out as UTF-8 or its reason goes to the error stream. RunBatch supplies a
 * callback that cuts the line with SplitFields and builds the result.
 */
#include "cli/BatchMode.h"

#include "compounds/TextView.h"
#include "conversion/ResultLine.h"
#include "conversion/Utf8.h"

#include <QStringDecoder>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace brelvix::cli {

namespace {

// The rejection text in RunBatch spells out this number, so the two must change together.
constexpr std::size_t kFieldCount = 5;

// Answers one line; false when it had to be rejected.
bool AnswerLine(std::string_view bytes, long lineNumber, std::FILE* output, std::FILE* errors,
                const std::function<TLineAnswer(std::u16string_view)>& answer) {
    // Stateless: a line that ends inside a character is an error, not state kept for more.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    // decode() converts only when its result becomes a QString, so hasError() has to be asked
    // after this line. The named QString also keeps the characters alive for the view given to the
    // callback.
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (decoder.hasError()) {
        std::fprintf(errors, "line %ld: not valid UTF-8\n", lineNumber);
        std::fputc('\n', output);
        return false;
    }
    const TLineAnswer answered = answer(ToU16View(text));
    if (const auto* reason = std::get_if<std::string>(&answered)) {
        std::fprintf(errors, "line %ld: %s\n", lineNumber, reason->c_str());
        std::fputc('\n', output);
        return false;
    }
    const std::string line = ToUtf8(std::get<std::u16string>(answered));
    std::fwrite(line.data(), 1, line.size(), output);
    std::fputc('\n', output);
    return true;
}

} // namespace

// The views point into the caller's text. A TAB at the end gives an empty last field, two TABs in
// a row give an empty field between them, and an empty line gives one empty field.
std::vector<std::u16string_view> SplitFields(std::u16string_view line) {
    std::vector<std::u16string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find(u'\t', start);
        const std::size_t end = tab == std::u16string_view::npos ? line.size() : tab;
        fields.push_back(line.substr(start, end - start));
        if (tab == std::u16string_view::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

long RunLines(std::FILE* input, std::FILE* output, std::FILE* errors,
              const std::function<TLineAnswer(std::u16string_view)>& answer) {
    long rejected = 0;
    long lineNumber = 0;
    char* buffer = nullptr;
    std::size_t capacity = 0;
    ssize_t length = 0;
    while ((length = ::getline(&buffer, &capacity, input)) >= 0) {
        // Uses the returned length, so a zero byte inside the line does not cut it short.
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
        if (!AnswerLine(bytes, lineNumber, output, errors, answer)) {
            ++rejected;
        }
    }
    // getline() allocates and grows this one buffer for all lines, so it is released once, after
    // the loop.
    std::free(buffer);
    std::fflush(output);
    return rejected;
}

long RunBatch(std::FILE* input, std::FILE* output, std::FILE* errors) {
    return RunLines(input, output, errors, [](std::u16string_view line) -> TLineAnswer {
        const std::vector<std::u16string_view> fields = SplitFields(line);
        if (fields.size() != kFieldCount) {
            return "expected 5 TAB-separated fields, found " + std::to_string(fields.size());
        }
        return BuildResultLine(fields[0], fields[1], fields[2], fields[3], fields[4]);
    });
}

} // namespace brelvix::cli
