// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/FileErrors.h"

#include <cstring>

namespace brelvix {

// Turns failures around the compound file into exceptions with a finished German message. The open
// and create errors pass that message to TProgramError and keep the path and the reason apart in
// TFileErrorPlace, so that other wording can be made from the same object. Both copies of the
// reason are trimmed alike, since system texts may end in a period or line break.
QString TrimSystemDescription(const QString& description) {
    qsizetype end = description.size();
    while (end > 0) {
        // Blanks, periods and control characters may come in any mix: "Not found. " followed by a
        // line break ends as "Not found".
        const QChar c = description[end - 1];
        if (c == QLatin1Char(' ') || c == QLatin1Char('.') ||
            c.category() == QChar::Other_Control) {
            --end;
        } else {
            break;
        }
    }
    return description.left(end);
}

QString SystemErrorDescription(int errorNumber, const QString& fallback) {
    // The C library has a text for 0 as well, one that speaks of success, which would mislead in
    // an error message.
    if (errorNumber == 0) {
        return fallback;
    }
    // The text is copied into a QString at once, because a later strerror call may overwrite its
    // buffer.
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

TFileOpenError::TFileOpenError(const QString& path, const QString& reason)
    : TProgramError((QStringLiteral("Datei ") + path +
                     QStringLiteral(" kann nicht geöffnet werden. ") +
                     TrimSystemDescription(reason))
                        .toStdU16String()),
      TFileErrorPlace(path, TrimSystemDescription(reason)) {}

TFileCreateError::TFileCreateError(const QString& path, const QString& reason)
    : TProgramError((QStringLiteral("Datei \"") + path +
                     QStringLiteral("\" kann nicht erstellt werden. ") +
                     TrimSystemDescription(reason))
                        .toStdU16String()),
      TFileErrorPlace(path, TrimSystemDescription(reason)) {}

TWeightLineError::TWeightLineError(const TProgramError& cause, long lineNumber, QString weightText,
                                   bool tooLarge)
    : TProgramError(cause.Message()), lineNumber_(lineNumber), weightText_(std::move(weightText)),
      tooLarge_(tooLarge) {}

namespace {

constexpr char16_t kNoMappingText[] =
    u"Keine Zuordnung für Unicode-Zeichen in der Multibyte-Zielcodeseite vorhanden";

} // namespace

TEncodingError::TEncodingError() : TProgramError(kNoMappingText) {}

TEncodingError::TEncodingError(long lineNumber)
    : TProgramError(std::u16string(kNoMappingText) + u". (Zeile " +
                    QString::number(lineNumber).toStdU16String() + u")"),
      lineNumber_(lineNumber) {}

// This type has no TFileErrorPlace base, so a handler for that class does not catch it; the path
// and size are kept here instead.
TFileTooLargeError::TFileTooLargeError(const QString& path, qint64 size)
    : TProgramError((QStringLiteral("Datei \"") + path +
                     QStringLiteral("\" kann nicht geöffnet werden. Datei zu groß (") +
                     QString::number(size) + QStringLiteral(" Bytes)."))
                        .toStdU16String()),
      path_(path), size_(size) {}

} // namespace brelvix
