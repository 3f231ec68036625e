// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/FileErrors.h"

#include <QFileInfo>
#include <cstring>

namespace brelvix {

QString TrimSystemDescription(const QString& description) {
    qsizetype end = description.size();
    while (end > 0) {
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
    if (errorNumber == 0) {
        return fallback;
    }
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

namespace {

QString LockedText(const QString& path, const QString& user, const QString& host,
                   const QDateTime& since) {
    return QStringLiteral("%1 is being saved by %2 on %3 since %4")
        .arg(QFileInfo(path).fileName(), user, host,
             since.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

} // namespace

TFileLockedError::TFileLockedError(const QString& path, const QString& user, const QString& host,
                                   const QDateTime& since)
    : TProgramError(LockedText(path, user, host, since).toStdU16String()),
      TFileErrorPlace(path, LockedText(path, user, host, since)) {}

QString TFileLockedError::InUseReason() {
    return QStringLiteral("Der Prozess kann nicht auf die Datei zugreifen, da sie von einem "
                          "anderen Prozess verwendet wird");
}

TChangesKeptError::TChangesKeptError(const TProgramError& cause, const QString& keptAt)
    : TProgramError(cause.Message() + u"\n" +
                    QStringLiteral("The changes are kept in %1; the next start offers to apply "
                                   "them.")
                        .arg(keptAt)
                        .toStdU16String()),
      keptAt_(keptAt) {}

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

TFileTooLargeError::TFileTooLargeError(const QString& path, qint64 size)
    : TProgramError((QStringLiteral("Datei \"") + path +
                     QStringLiteral("\" kann nicht geöffnet werden. Datei zu groß (") +
                     QString::number(size) + QStringLiteral(" Bytes)."))
                        .toStdU16String()),
      path_(path), size_(size) {}

} // namespace brelvix
