#include "cli/BatchMode.h"

#include "conversion/ResultLine.h"
#include "conversion/Utf8.h"

#include <QStringDecoder>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace brelvix::cli {

namespace {

constexpr int kFieldCount = 5;

std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// Splits at every TAB; returns the number of fields found (only the first five are kept).
int SplitFields(std::u16string_view line, std::array<std::u16string_view, kFieldCount>& fields) {
    int count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find(u'\t', start);
        const std::size_t end = tab == std::u16string_view::npos ? line.size() : tab;
        if (count < kFieldCount) {
            fields[count] = line.substr(start, end - start);
        }
        ++count;
        if (tab == std::u16string_view::npos) {
            return count;
        }
        start = tab + 1;
    }
}

// Answers one line; false when it had to be rejected.
bool AnswerLine(std::string_view bytes, long lineNumber, std::FILE* output, std::FILE* errors) {
    // Stateless: a line that ends inside a character is an error, not state kept for more.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (decoder.hasError()) {
        std::fprintf(errors, "line %ld: not valid UTF-8\n", lineNumber);
        std::fputc('\n', output);
        return false;
    }
    std::array<std::u16string_view, kFieldCount> fields;
    const int count = SplitFields(View(text), fields);
    if (count != kFieldCount) {
        std::fprintf(errors, "line %ld: expected 5 TAB-separated fields, found %d\n", lineNumber,
                     count);
        std::fputc('\n', output);
        return false;
    }
    const std::string line =
        ToUtf8(BuildResultLine(fields[0], fields[1], fields[2], fields[3], fields[4]));
    std::fwrite(line.data(), 1, line.size(), output);
    std::fputc('\n', output);
    return true;
}

} // namespace

long RunBatch(std::FILE* input, std::FILE* output, std::FILE* errors) {
    long rejected = 0;
    long lineNumber = 0;
    char* buffer = nullptr;
    std::size_t capacity = 0;
    ssize_t length = 0;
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
        if (!AnswerLine(bytes, lineNumber, output, errors)) {
            ++rejected;
        }
    }
    std::free(buffer);
    std::fflush(output);
    return rejected;
}

} // namespace brelvix::cli
