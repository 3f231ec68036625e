// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <memory>

namespace brelvix {

// What a file held when it was read: its size and a 128-bit hash of its bytes. A close
// compares it with the file as it is now to tell whether anyone saved the file meanwhile,
// without decoding and sorting the file again.
struct TFileFingerprint {
    qint64 size = 0;
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    friend bool operator==(const TFileFingerprint&, const TFileFingerprint&) = default;
};

// Builds a fingerprint from the bytes of a file in the order they are read, in pieces of
// any size.
class TFingerprintBuilder {
public:
    TFingerprintBuilder();
    ~TFingerprintBuilder();
    TFingerprintBuilder(const TFingerprintBuilder&) = delete;
    TFingerprintBuilder& operator=(const TFingerprintBuilder&) = delete;

    void Add(QByteArrayView bytes);
    // Starts again, for a file that is read again from its beginning.
    void Reset();
    TFileFingerprint Result() const;

private:
    struct TState;
    std::unique_ptr<TState> state_;
    qint64 size_ = 0;
};

// The fingerprint of the file at path as it is now. Throws TFileOpenError when it cannot be
// read.
TFileFingerprint FingerprintOfFile(const QString& path);

} // namespace brelvix
