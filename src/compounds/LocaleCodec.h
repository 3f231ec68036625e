// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace brelvix {

// The 8-bit or multi-byte character set of the user's locale, which the compound file is
// written in. The plain C locale's ASCII cannot hold a single byte above 0x7F, so there the
// code set is UTF-8, as Qt takes it for its own 8-bit texts.
class TLocaleCodec {
public:
    TLocaleCodec();
    explicit TLocaleCodec(QByteArray codeSet);

    const QByteArray& CodeSet() const { return codeSet_; }
    bool IsUtf8() const { return isUtf8_; }

    // Every byte sequence decodes; one the code set does not know becomes U+FFFD. Bytes that
    // are not UTF-8 where the code set is UTF-8 are a file from older Windows programs, read
    // as Windows-1252 whole (see DecodeWindows1252), so that no character is lost.
    QString Decode(QByteArrayView bytes) const;
    // The same, but nullopt where the code set is UTF-8 and the bytes are not: a piece of a
    // file that has to be read whole by Decode.
    std::optional<QString> DecodeUtf8Piece(QByteArrayView bytes) const;
    // nullopt when a character has no place in the code set.
    std::optional<QByteArray> Encode(QStringView text) const;

private:
    QByteArray codeSet_;
    bool isUtf8_;
};

// Windows-1252 as browsers read it: Latin-1 with 27 other characters at 0x80-0x9F, and the
// five bytes that code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) as the C1
// controls of the same number, so that every byte has a character and comes back.
QString DecodeWindows1252(QByteArrayView bytes);

} // namespace brelvix
