// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace brelvix::platform {

// The code set of the process's locale as the C library names it ("UTF-8", "ISO-8859-15",
// "ANSI_X3.4-1968", ...).
QByteArray LocaleCodeSetName();

// Text in the named code set through the system's converter. Decoding: every byte sequence
// decodes, one the code set does not know becomes U+FFFD; nullopt when the system has no
// converter for the code set. Encoding: nullopt also when a character has no place in it.
std::optional<QString> DecodeCodeSet(const QByteArray& codeSet, QByteArrayView bytes);
std::optional<QByteArray> EncodeCodeSet(const QByteArray& codeSet, QStringView text);

} // namespace brelvix::platform
