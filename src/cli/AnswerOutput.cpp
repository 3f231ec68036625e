// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "cli/AnswerOutput.h"

#include "cli/JsonText.h"
#include "cli/ShownText.h"
#include "conversion/Utf8.h"

#include <algorithm>
#include <array>

namespace brelvix::cli {

namespace {

// Writes the tool's answers and errors, as JSON objects or as plain lines, by appending to the
// output's buffer and closing each line with EndLine. A JSON object is opened by constructing a
// TJsonObject and closed by its destructor, so the nesting of scopes in the code is the nesting of
// the JSON. Nothing sorts the keys on the way out, so the order of the Key calls is the order in
// the text and has to be kept alphabetical by hand. Plain lines instead pass text that came from
// the user through AppendShown.
std::string_view FormName(const TFormDefinition& definition) {
    return definition.subcommand.empty() ? std::string_view("conversion") : definition.subcommand;
}

// An object being written; its keys must come in the order QJsonDocument writes them,
// sorted.
class TJsonObject {
public:
    // The object holds a reference to the caller's string, which must outlive it. Copying is ruled
    // out because each copy would write a closing brace of its own.
    explicit TJsonObject(std::string& out) : out_(out) { out_ += '{'; }
    ~TJsonObject() { out_ += '}'; }
    TJsonObject(const TJsonObject&) = delete;
    TJsonObject& operator=(const TJsonObject&) = delete;

    // Writes the comma if one is due, then the key, and returns the buffer so that the caller can
    // append the value. Exactly one value must follow before the next Key call or the end of the
    // object.
    std::string& Key(std::string_view key) {
        // The keys are the tool's own, plain ASCII and short: one append each.
        char quoted[32];
        // The comma, two quotes and colon take 4 of the 32 characters, so a key may have at most
        // 28. It is copied without escaping.
        std::size_t n = 0;
        if (!first_) {
            quoted[n++] = ',';
        }
        first_ = false;
        quoted[n++] = '"';
        key.copy(quoted + n, key.size());
        n += key.size();
        quoted[n++] = '"';
        quoted[n++] = ':';
        out_.append(quoted, n);
        return out_;
    }

private:
    std::string& out_;
    bool first_ = true;
};

void AppendError(TJsonObject& object, TFormErrorKind kind, std::u16string_view message) {
    // The inner object closes when the function returns, before the caller can write its next key.
    TJsonObject error(object.Key("error"));
    AppendJsonString(error.Key("kind"), kind == TFormErrorKind::Usage ? "usage" : "calculation");
    AppendJsonString(error.Key("message"), message);
}

// Every field, in the order of its name, as the object's keys must come; sorted once.
const std::array<TField, static_cast<std::size_t>(TField::Count)>& FieldsByName() {
    static const auto fields = [] {
        std::array<TField, static_cast<std::size_t>(TField::Count)> sorted{};
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            // This relies on the fields being numbered from 0 to Count - 1 without gaps.
            sorted[i] = static_cast<TField>(i);
        }
        std::sort(sorted.begin(), sorted.end(),
                  [](TField a, TField b) { return FieldName(a) < FieldName(b); });
        return sorted;
    }();
    return fields;
}

void AppendInputs(TJsonObject& object, const TFormInputs& inputs) {
    TJsonObject fields(object.Key("inputs"));
    for (const TField field : FieldsByName()) {
        // Fields that were not given are left out; with none given, "inputs" is still written, as
        // an empty object.
        if (inputs.Has(field)) {
            AppendJsonString(fields.Key(FieldName(field)), inputs.Get(field));
        }
    }
}

} // namespace

void WriteAnswerJson(TOutput& out, const TFormDefinition& definition, const TFormInputs& inputs,
                     const TFormAnswer& answer, long answers) {
    // A series' tubes first, an object each, as its lines come.
    if (const auto* series = std::get_if<TFormResult>(&answer)) {
        for (const TFormResult& row : series->rows) {
            // Each row is written by this same function as a complete line, with the same inputs
            // and the same line number as the series' own object that follows. This must be done
            // before that object is opened, as both use the one buffer.
            WriteAnswerJson(out, definition, inputs, row, answers);
        }
    }
    {
        // The extra block makes the destructor add the closing brace before EndLine is called
        // below.
        TJsonObject object(out.Buffer());
        const auto* result = std::get_if<TFormResult>(&answer);
        if (result && !result->parts.empty()) {
            // This is the output buffer itself, not a separate string, so the brackets and entries
            // land in place as they are appended.
            std::string& parts = object.Key("components");
            parts += '[';
            for (std::size_t i = 0; i < result->parts.size(); ++i) {
                parts += i == 0 ? "" : ",";
                const TFormResult& part = result->parts[i];
                TJsonObject entry(parts);
                AppendJsonString(entry.Key("name"), part.name);
                AppendJsonString(entry.Key("text"), part.line);
                AppendJsonString(entry.Key("unit"), part.unit);
                AppendJsonNumber(entry.Key("value"), part.value);
                if (part.weight) {
                    TJsonObject weight(entry.Key("weight"));
                    AppendJsonString(weight.Key("source"), part.weight->Source());
                    AppendJsonString(weight.Key("unit"), part.weight->unit);
                    AppendJsonNumber(weight.Key("value"), part.weight->value);
                }
            }
            parts += ']';
        }
        if (result && result->diluent) {
            AppendJsonNumber(object.Key("diluent"), *result->diluent);
            AppendJsonString(object.Key("diluentUnit"), result->diluentUnit);
        }
        // An answer is either a result or an error. For an error result is null, and the object
        // holds just error, form, inputs and perhaps line.
        if (const auto* error = std::get_if<TFormError>(&answer)) {
            AppendError(object, error->kind, error->message);
        }
        AppendJsonString(object.Key("form"), FormName(definition));
        AppendInputs(object, inputs);
        // A number of 0 or less leaves the key out.
        if (answers > 0) {
            AppendJsonInteger(object.Key("line"), answers);
        }
        if (result) {
            if (!result->notes.empty()) {
                std::string& notes = object.Key("notes");
                notes += '[';
                for (std::size_t i = 0; i < result->notes.size(); ++i) {
                    notes += i == 0 ? "" : ",";
                    AppendJsonString(notes, result->notes[i]);
                }
                notes += ']';
            }
            AppendJsonString(object.Key("text"), result->line);
            AppendJsonString(object.Key("unit"), result->unit);
            AppendJsonNumber(object.Key("value"), result->value);
            if (!result->values.empty()) {
                // In name order, as every object of the line.
                std::vector<const TNamedValue*> values;
                for (const TNamedValue& value : result->values) {
                    values.push_back(&value);
                }
                // Pointers are sorted instead of the values, since the result is const and its own
                // order stays as it was.
                std::sort(
                    values.begin(), values.end(),
                    [](const TNamedValue* a, const TNamedValue* b) { return a->name < b->name; });
                TJsonObject named(object.Key("values"));
                for (const TNamedValue* value : values) {
                    TJsonObject entry(named.Key(value->name));
                    AppendJsonString(entry.Key("unit"), value->unit);
                    AppendJsonNumber(entry.Key("value"), value->value);
                }
            }
            if (result->weight) {
                TJsonObject weight(object.Key("weight"));
                AppendJsonString(weight.Key("source"), result->weight->Source());
                AppendJsonString(weight.Key("unit"), result->weight->unit);
                AppendJsonNumber(weight.Key("value"), result->weight->value);
            }
        }
    }
    out.EndLine(answers);
}

void WriteErrorJson(TOutput& out, const TFormDefinition* definition, long answers,
                    std::u16string_view message) {
    {
        // An error that arises before a form is known comes with a null definition, and the "form"
        // key is then left out.
        TJsonObject object(out.Buffer());
        AppendError(object, TFormErrorKind::Usage, message);
        if (definition) {
            AppendJsonString(object.Key("form"), FormName(*definition));
        }
        if (answers > 0) {
            AppendJsonInteger(object.Key("line"), answers);
        }
    }
    out.EndLine(answers);
}

void WriteAnswerLine(TOutput& out, std::u16string_view line, std::u16string_view name,
                     long answers) {
    // One UTF-16 unit needs at most 3 bytes in UTF-8, and a surrogate pair needs 4 for its two
    // units, so the space is enough. "µg" gets 6 bytes and uses 3; the resize after the writing
    // drops the rest.
    std::string& buffer = out.Buffer();
    const std::size_t start = buffer.size();
    buffer.resize(start + line.size() * 3);
    // The name is encoded apart from the rest so that its length in bytes is known. A line that
    // does not start with it has an echoed part of 0.
    const std::size_t echoed = line.starts_with(name) ? name.size() : 0;
    char* const nameEnd = WriteUtf8(buffer.data() + start, line.substr(0, echoed));
    char* const end = WriteUtf8(nameEnd, line.substr(echoed));
    const auto nameBytes = static_cast<std::size_t>(nameEnd - (buffer.data() + start));
    buffer.resize(static_cast<std::size_t>(end - buffer.data()));
    // The rest of the line is the calculation's own, made of what the readers accepted.
    const std::string_view written = std::string_view(buffer).substr(start);
    if (NeedsShowing(written.substr(0, nameBytes), false)) {
        // The copy is needed because written points into the buffer, which is cut back and
        // appended to next.
        const std::string raw(written);
        buffer.resize(start);
        AppendShown(buffer, std::string_view(raw).substr(0, nameBytes), false);
        buffer += std::string_view(raw).substr(nameBytes);
    }
    out.EndLine(answers);
}

// Unlike an answer line, the bytes here go through AppendShown as a whole.
void WriteCopiedLine(TOutput& out, std::string_view bytes, long answers) {
    AppendShown(out.Buffer(), bytes, true);
    out.EndLine(answers);
}

void Report(std::FILE* errors, std::string_view prefix, std::string_view message) {
    // The line is put together first and handed over in one write, with the prefix as given and
    // only the message passed through AppendShown.
    std::string line(prefix);
    AppendShown(line, message, false);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), errors);
}

} // namespace brelvix::cli
