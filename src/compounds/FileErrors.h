// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "conversion/NumberErrors.h"

#include <QString>

namespace brelvix {

// The system's description of an error, trimmed of trailing blanks, control characters
// and periods, as the error report shows it.
QString TrimSystemDescription(const QString& description);

// The C library's text for an error number, in the user's language (strerror under the
// process locale). Falls back to fallback when no error number was left.
QString SystemErrorDescription(int errorNumber, const QString& fallback = QString());

// What a file error is about, for the tool's English messages.
class TFileErrorPlace {
public:
    TFileErrorPlace(QString path, QString reason)
        : path_(std::move(path)), reason_(std::move(reason)) {}
    const QString& Path() const { return path_; }
    const QString& Reason() const { return reason_; } // trimmed as the report shows it

private:
    QString path_;
    QString reason_;
};

// "Datei <path> kann nicht geöffnet werden. <reason>"
class TFileOpenError : public TProgramError, public TFileErrorPlace {
public:
    TFileOpenError(const QString& path, const QString& reason);
};

// "Datei "<path>" kann nicht erstellt werden. <reason>"
class TFileCreateError : public TProgramError, public TFileErrorPlace {
public:
    TFileCreateError(const QString& path, const QString& reason);
};

// A new compound file that could not be made as a copy of its seed (the starter database):
// the creation error for the file, with the reason of the read of the seed or of the write.
class TSeedCopyError : public TFileCreateError {
public:
    TSeedCopyError(const QString& path, QString seed, const QString& reason)
        : TFileCreateError(path, reason), seed_(std::move(seed)) {}
    const QString& Seed() const { return seed_; }

private:
    QString seed_;
};

// A weight the load rejects, with where it stands: its message stays the weight's own error,
// which the window shows; the tool words it from the line number and the weight's text.
class TWeightLineError : public TProgramError {
public:
    TWeightLineError(const TProgramError& cause, long lineNumber, QString weightText,
                     bool tooLarge);
    long LineNumber() const { return lineNumber_; }
    const QString& WeightText() const { return weightText_; }
    bool TooLarge() const { return tooLarge_; } // a number beyond the range of a double

private:
    long lineNumber_;
    QString weightText_;
    bool tooLarge_;
};

// A file with a byte-order mark that does not decode in that encoding; or a file without one
// that mixes UTF-8 with bytes that are not, at the line of the first such byte (counted from
// 1), which the message names: "... vorhanden. (Zeile N)".
class TEncodingError : public TProgramError {
public:
    TEncodingError();
    explicit TEncodingError(long lineNumber);
    long LineNumber() const { return lineNumber_; } // 0: no line named

private:
    long lineNumber_ = 0;
};

// A file refused before it is read: its lines could not be the table's rows, or it would not
// fit into the memory left. "Datei "<path>" kann nicht geöffnet werden. Datei zu groß (N Bytes)."
class TFileTooLargeError : public TProgramError {
public:
    TFileTooLargeError(const QString& path, qint64 size);
    const QString& Path() const { return path_; }
    qint64 Size() const { return size_; }

private:
    QString path_;
    qint64 size_;
};

} // namespace brelvix
