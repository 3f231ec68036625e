// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/CompoundTable.h"
#include "compounds/FileFingerprint.h"
#include "compounds/LocaleCodec.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace brelvix {

// The text of a compound file: by its byte-order mark UTF-8, UTF-16 LE or BE, else the
// locale's code set. Throws TEncodingError when the text does not fit its mark.
QString DecodeCompoundText(QByteArrayView bytes, const TLocaleCodec& codec);

// Lines ended by CR LF, a lone CR or a lone LF; a break at the very end adds no line.
std::vector<QStringView> SplitLines(QStringView text);

// The entries of a compound file's bytes in the order of their sorted lines, the two DNA
// entries added where missing; TCompoundTable::Assign brings them into name order. Throws the
// conversion or overflow error of a rejected weight.
std::vector<TCompound> ParseCompoundFile(QByteArray bytes, const TTextComparison& comparison,
                                         const TLocaleCodec& codec);

// The same from the decoded text, the names left in that text as records.
TCompoundRecords ParseCompoundText(QString text, const TTextComparison& comparison);

// The bytes a table is saved as: lines sorted as whole lines, each ended by CR LF, in the
// locale's code set (a BOM when that is UTF-8); as UTF-8 with its BOM when a name does not
// fit the code set; nothing at all for an empty table.
QByteArray EncodeCompoundFile(const std::vector<TCompound>& entries,
                              const TTextComparison& comparison, const TLocaleCodec& codec);
QByteArray EncodeCompoundRecords(const TCompoundRecords& records, const TTextComparison& comparison,
                                 const TLocaleCodec& codec);

// Fills the table from the file at path. No file (or a folder): an empty table. A link of
// another user in the file's place, or a FIFO, a device or a socket, is an open error and
// is never opened. On any error the table is left as it was and the error is thrown. When
// asked, also gives the fingerprint of the bytes read (none when there was no file).
void LoadCompoundFile(const QString& path, TCompoundTable& table,
                      const TLocaleCodec& codec = TLocaleCodec(),
                      std::optional<TFileFingerprint>* fingerprint = nullptr);

// Writes the whole table to path (WriteFileWhole): through a temporary file in the same
// folder, so that the file is either the old one or the new one, never a part; in a folder
// the user cannot write, a writable file is written in place when there is room. A link is
// followed only where it belongs to this user or root; a FIFO, a device or a socket in the
// file's place is left alone. Throws TFileCreateError with the C library's description of
// the failing call's error.
void SaveCompoundFile(const QString& path, const TCompoundTable& table,
                      const TLocaleCodec& codec = TLocaleCodec());

} // namespace brelvix
