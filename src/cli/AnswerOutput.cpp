// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "cli/AnswerOutput.h"

#include "compounds/QtText.h"
#include "conversion/Utf8.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <vector>

namespace brelvix::cli {

namespace {

QString Text(std::u16string_view text) {
    return ToQString(text);
}

QString FormName(const TFormDefinition& definition) {
    return definition.subcommand.empty()
               ? QStringLiteral("conversion")
               : QString::fromLatin1(definition.subcommand.data(),
                                     qsizetype(definition.subcommand.size()));
}

QString JsonName(std::string_view field) {
    return QString::fromLatin1(field.data(), qsizetype(field.size()));
}

QJsonObject ErrorJson(TFormErrorKind kind, std::u16string_view message) {
    return {{QStringLiteral("kind"), kind == TFormErrorKind::Usage ? QStringLiteral("usage")
                                                                   : QStringLiteral("calculation")},
            {QStringLiteral("message"), Text(message)}};
}

} // namespace

QJsonObject AnswerJson(const TFormDefinition& definition, const TFormInputs& inputs,
                       const TFormAnswer& answer, std::optional<long> lineNumber) {
    QJsonObject object;
    if (lineNumber) {
        object.insert(QStringLiteral("line"), static_cast<qint64>(*lineNumber));
    }
    object.insert(QStringLiteral("form"), FormName(definition));
    QJsonObject given;
    inputs.ForEach([&](TField field, std::u16string_view text) {
        given.insert(JsonName(FieldName(field)), Text(text));
    });
    object.insert(QStringLiteral("inputs"), given);
    if (const auto* error = std::get_if<TFormError>(&answer)) {
        object.insert(QStringLiteral("error"), ErrorJson(error->kind, error->message));
        return object;
    }
    const TFormResult& result = std::get<TFormResult>(answer);
    object.insert(QStringLiteral("value"), result.value);
    object.insert(QStringLiteral("unit"), Text(result.unit));
    if (result.diluent) {
        object.insert(QStringLiteral("diluent"), *result.diluent);
        object.insert(QStringLiteral("diluentUnit"), Text(result.diluentUnit));
    }
    if (result.weight) {
        object.insert(QStringLiteral("weight"),
                      QJsonObject{{QStringLiteral("value"), result.weight->value},
                                  {QStringLiteral("unit"), Text(result.weight->unit)},
                                  {QStringLiteral("source"), Text(result.weight->Source())}});
    }
    if (!result.notes.empty()) {
        QJsonArray notes;
        for (const std::u16string& note : result.notes) {
            notes.append(Text(note));
        }
        object.insert(QStringLiteral("notes"), notes);
    }
    object.insert(QStringLiteral("text"), Text(result.line));
    return object;
}

QJsonObject LineErrorJson(const TFormDefinition& definition, long lineNumber,
                          std::u16string_view message) {
    return {{QStringLiteral("line"), static_cast<qint64>(lineNumber)},
            {QStringLiteral("form"), FormName(definition)},
            {QStringLiteral("error"), ErrorJson(TFormErrorKind::Usage, message)}};
}

void WriteJsonLine(std::FILE* out, const QJsonObject& object) {
    const QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), out);
    std::fputc('\n', out);
}

void WriteUtf8Line(std::FILE* out, std::u16string_view text) {
    // One buffer for all the lines of a batch, grown as needed.
    thread_local std::vector<char> buffer;
    if (buffer.size() < text.size() * 3 + 1) {
        buffer.resize(text.size() * 3 + 1);
    }
    char* end = WriteUtf8(buffer.data(), text);
    *end++ = '\n';
    std::fwrite(buffer.data(), 1, static_cast<std::size_t>(end - buffer.data()), out);
}

} // namespace brelvix::cli
